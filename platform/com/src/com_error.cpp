#include "orvcom/com_error.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/com_ptr.h"
#include "orvcom/ole_text.h"
#include "orvcom/text.h"

#include <cstdio>
#include <new>
#include <string>

namespace orv::com {

namespace {

// The file's folder and name: enough to find it, without the build's own path.
std::string_view ShortFileName(std::string_view file) {
    const std::size_t last = file.find_last_of("/\\");
    if (last == std::string_view::npos || last == 0)
        return file;
    const std::size_t folder = file.find_last_of("/\\", last - 1);
    return folder == std::string_view::npos ? file : file.substr(folder + 1);
}

} // namespace

ComError::ComError(HRESULT status, std::u16string description, std::u16string source,
                   const char* file, unsigned line)
    : status_(status), description_(std::move(description)), source_(std::move(source)) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(status_));
    what_ = std::string(code) + (description_.empty() ? "" : ": " + Utf16ToUtf8(description_)) +
            " [" + std::string(ShortFileName(file)) + ":" + std::to_string(line) + "]";
}

void ThrowRuntimeError(RuntimeError error, const char* file, unsigned line) {
    ThrowRuntimeError(error, std::u16string(RuntimeErrorText(error)), file, line);
}

void ThrowRuntimeError(RuntimeError error, std::u16string description, const char* file,
                       unsigned line) {
    throw ComError(RuntimeErrorStatus(error), std::move(description), {}, file, line);
}

void ThrowRuntimeErrorAbout(RuntimeError error, std::u16string_view what, const char* file,
                            unsigned line) {
    throw RuntimeErrorAbout(error, what, file, line);
}

ComError RuntimeErrorAbout(RuntimeError error, std::u16string_view what, const char* file,
                           unsigned line) {
    return ComError(RuntimeErrorStatus(error),
                    std::u16string(RuntimeErrorText(error)) + u": " + std::u16string(what), {},
                    file, line);
}

namespace {
// Descriptions for failures that arrive without error information.
std::u16string StatusText(HRESULT status) {
    const auto code = static_cast<std::uint32_t>(status);
    if ((code & 0xFFFF0000u) == 0x800A0000u)
        return std::u16string(RuntimeErrorText(static_cast<int>(code & 0xFFFFu)));
    switch (status) {
    case E_OUTOFMEMORY:
        return std::u16string(RuntimeErrorText(RuntimeError::OutOfMemory));
    case E_INVALIDARG:
        return u"The parameter is incorrect";
    case E_POINTER:
        return u"Invalid pointer";
    case E_NOINTERFACE:
        return u"No such interface supported";
    case E_NOTIMPL:
        return u"Not implemented";
    case REGDB_E_CLASSNOTREG:
        return u"Class not registered";
    case CO_E_CLASSSTRING:
        return u"Invalid class string";
    default:
        return u"Unspecified error";
    }
}
} // namespace

void ThrowInvalidPointer(const char* file, unsigned line) {
    throw ComError(E_POINTER, StatusText(E_POINTER), {}, file, line);
}

std::optional<ComError> FailureOf(HRESULT status, const char* file, unsigned line) {
    if (SUCCEEDED(status))
        return std::nullopt;
    ComPtr<IErrorInfo> info;
    std::u16string description;
    std::u16string source;
    if (GetErrorInfo(0, info.put()) == S_OK && info) {
        Bstr text;
        if (SUCCEEDED(info->GetDescription(text.put())))
            description = text.str();
        if (SUCCEEDED(info->GetSource(text.put())))
            source = text.str();
    }
    return ComError(status, description.empty() ? StatusText(status) : description, source, file,
                    line);
}

void ThrowIfFailed(HRESULT status, const char* file, unsigned line) {
    if (auto failure = FailureOf(status, file, line))
        throw std::move(*failure);
}

namespace {
HRESULT Publish(HRESULT status, std::u16string description, std::u16string source) noexcept {
    ComPtr<ICreateErrorInfo> create;
    if (SUCCEEDED(CreateErrorInfo(create.put()))) {
        create->SetDescription(OleText(description.data()));
        create->SetSource(OleText(source.data()));
        if (auto info = create.query<IErrorInfo>())
            SetErrorInfo(0, info.get());
    }
    return status;
}
} // namespace

HRESULT ReportError(const ComError& error, std::u16string_view defaultSource) noexcept {
    return Publish(error.status(), error.description(),
                   std::u16string(error.source().empty() ? defaultSource : error.source()));
}

HRESULT PassOn(HRESULT status, std::u16string_view defaultSource) noexcept {
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.put()) == S_OK && info) {
        // Reading the information took it out of the thread's slot.
        SetErrorInfo(0, info.get());
        return status;
    }
    return Publish(status, StatusText(status), std::u16string(defaultSource));
}

HRESULT ReportCurrentException(std::u16string_view defaultSource) noexcept {
    HRESULT status = E_FAIL;
    std::u16string description;
    std::u16string source(defaultSource);
    try {
        throw;
    } catch (const ComError& error) {
        status = error.status();
        description = error.description();
        if (!error.source().empty())
            source = error.source();
    } catch (const std::bad_alloc&) {
        status = E_OUTOFMEMORY;
        description = StatusText(status);
    } catch (const std::exception& error) {
        description = Utf8ToUtf16(error.what());
    } catch (...) {
        description = StatusText(status);
    }
    return Publish(status, std::move(description), std::move(source));
}

} // namespace orv::com
