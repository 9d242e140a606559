#include "orvcom/com_error.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/com_ptr.h"
#include "orvcom/ole_text.h"
#include "orvcom/text.h"

#include <cstdio>
#include <new>

namespace orv::com {

ComError::ComError(HRESULT status, std::u16string description, std::u16string source)
    : status_(status), description_(std::move(description)), source_(std::move(source)) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(status_));
    what_ = std::string(code) + (description_.empty() ? "" : ": " + Utf16ToUtf8(description_));
}

void ThrowRuntimeError(RuntimeError error) {
    ThrowRuntimeError(error, std::u16string(RuntimeErrorText(error)));
}

void ThrowRuntimeError(RuntimeError error, std::u16string description) {
    throw ComError(RuntimeErrorStatus(error), std::move(description));
}

void ThrowRuntimeErrorAbout(RuntimeError error, std::u16string_view what) {
    throw RuntimeErrorAbout(error, what);
}

ComError RuntimeErrorAbout(RuntimeError error, std::u16string_view what) {
    return ComError(RuntimeErrorStatus(error),
                    std::u16string(RuntimeErrorText(error)) + u": " + std::u16string(what));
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

void ThrowInvalidPointer() {
    throw ComError(E_POINTER, StatusText(E_POINTER));
}

void ThrowIfFailed(HRESULT status) {
    if (SUCCEEDED(status))
        return;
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
    throw ComError(status, description.empty() ? StatusText(status) : description, source);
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
