#include "orvcom/com_error.h"
#include "orvcom/files.h"
#include "orvcom/text.h"
#include "wma_profile.h"

#include <utility>

namespace orv::providers {

namespace {

[[noreturn]] void Fail(com::RuntimeError error, const std::string& path,
                       const std::string& reason) {
    com::ThrowRuntimeErrorAbout(error,
                                u"'" + com::PathToUtf16(path) + u"' " + com::Utf8ToUtf16(reason));
}

[[noreturn]] void FailAccess(const std::string& path, const std::string& reason) {
    Fail(com::RuntimeError::PathFileAccessError, path, reason);
}

[[noreturn]] void FailTooLarge(const std::string& path) {
    throw com::ComError(E_FAIL, u"The profile file '" + com::PathToUtf16(path) +
                                    u"' is larger than " + com::DecimalText(MaxProfileFileSize) +
                                    u" bytes, the most a profile file may hold");
}

} // namespace

std::string ReadProfileFile(const std::string& utf8Path) {
    com::files::ReadFailure failure{};
    auto text = com::files::ReadWholeFile(com::PathToUtf16(utf8Path), MaxProfileFileSize, failure);
    if (text)
        return std::move(*text);
    switch (failure.kind) {
    case com::files::ReadFailure::NotFound:
        Fail(com::RuntimeError::FileNotFound, utf8Path, "does not exist");
    case com::files::ReadFailure::Folder:
    case com::files::ReadFailure::NotRegular:
        FailAccess(utf8Path, "is not a regular file");
    case com::files::ReadFailure::TooLarge:
        FailTooLarge(utf8Path);
    case com::files::ReadFailure::CannotRead:
        FailAccess(utf8Path, "cannot be read: " + failure.reason);
    case com::files::ReadFailure::CannotOpen:
        break;
    }
    FailAccess(utf8Path, "cannot be opened: " + failure.reason);
}

} // namespace orv::providers
