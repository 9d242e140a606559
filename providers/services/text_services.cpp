// TextServices: building and cutting the key=value text of a serialised
// format, and the chooser's step trace. Positions count UTF-16 characters
// from 1, as the component counts them.
#include "outside/text_services.h"

#include "orvcom/class_factory.h"
#include "orvcom/com_error.h"
#include "orvcom/files.h"
#include "orvcom/ole_text.h"
#include "orvcom/text.h"
#include "providers/provider_classes.h"
#include "service_arguments.h"
#include "value_encoding.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

namespace orv::providers {

namespace {

constexpr std::u16string_view Source = u"Orvane.TextServices";

// The optional trace of the chooser's steps: when ORVANE_TRACE_STEPS names a
// file, each label is appended to it as a line; otherwise nothing is
// recorded. Throws run-time error 75 when the trace file cannot be written.
void NoteStepInTrace(std::u16string_view label) {
    const char* traceFile = std::getenv("ORVANE_TRACE_STEPS");
    if (!traceFile || !*traceFile)
        return;
    const std::string line = com::Utf16ToUtf8(label) + '\n';
    // One write of the whole line, so that lines from several threads or
    // processes never interleave.
    if (!com::files::AppendToFile(com::Utf8ToUtf16(traceFile), line))
        com::ThrowRuntimeError(com::RuntimeError::PathFileAccessError);
}

struct Token {
    std::u16string_view text;
    LONG found; // position of the delimiter, 0 when the text ends first
};

// A start before the first character is an invalid argument (run-time error
// 5); a start past the end gives the empty token. An empty delimiter occurs at
// the start itself.
Token ReadTokenOf(std::u16string_view text, LONG start, std::u16string_view delimiter) {
    if (start < 1)
        com::ThrowRuntimeError(com::RuntimeError::IllegalFunctionCall);
    const auto from = static_cast<std::size_t>(start) - 1;
    if (from > text.size())
        return {{}, 0};
    const auto at = text.find(delimiter, from);
    if (at == std::u16string_view::npos)
        return {text.substr(from), 0};
    return {text.substr(from, at - from), static_cast<LONG>(at + 1)};
}

class TextServices final : public com::ComObject<ITextServices> {
public:
    HRESULT STDMETHODCALLTYPE SetKeyValue(BSTR* text, BSTR* key, BSTR* value, BSTR* joiner,
                                          LONG* option, BSTR* separator, BSTR* result) override {
        return com::GuardedResult(Source, result, [&] {
            // The option is reserved: callers pass 0 and nothing depends on it.
            com::Required(option);
            const auto before = TextAt(text);
            const auto between = TextAt(separator);
            const auto keyText = TextAt(key);
            const auto joinerText = TextAt(joiner);
            const std::size_t gap = before.empty() ? 0 : between.size();
            const EncodedValue encoded(TextAt(value), between);
            // Written in place: the result is the one new string of a call.
            const std::size_t length =
                before.size() + gap + keyText.size() + joinerText.size() + encoded.length();
            com::Bstr pairs =
                com::Bstr::attach(SysAllocStringLen(nullptr, static_cast<UINT>(length)));
            if (!pairs.get())
                throw std::bad_alloc();
            char16_t* out = com::TextOf(pairs.get());
            out = std::copy(before.begin(), before.end(), out);
            out = std::copy(between.begin(), between.begin() + gap, out);
            out = std::copy(keyText.begin(), keyText.end(), out);
            out = std::copy(joinerText.begin(), joinerText.end(), out);
            encoded.WriteTo(out);
            return pairs.detach();
        });
    }

    HRESULT STDMETHODCALLTYPE ReadToken(BSTR* text, LONG* start, BSTR* delimiter, LONG* found,
                                        LONG* option1, LONG* option2, BSTR* result) override {
        return com::GuardedResult(Source, result, [&] {
            // The two options are reserved: callers pass -1 and -1.
            com::Required(option1);
            com::Required(option2);
            LONG& delimiterAt = com::Required(found);
            const Token token = ReadTokenOf(TextAt(text), com::Required(start), TextAt(delimiter));
            delimiterAt = token.found;
            return com::AllocBstr(token.text);
        });
    }

    HRESULT STDMETHODCALLTYPE DecodeValue(BSTR* value, BSTR* result) override {
        return com::GuardedResult(
            Source, result, [&] { return com::AllocBstr(providers::DecodeValue(TextAt(value))); });
    }

    HRESULT STDMETHODCALLTYPE NoteStep(BSTR label) override {
        return com::Guarded(Source, [&] { NoteStepInTrace(com::BstrView(label)); });
    }
};

} // namespace

HRESULT CreateTextServices(REFIID riid, void** ppv) {
    return com::CreateInstanceOf<TextServices>(riid, ppv);
}

} // namespace orv::providers
