#include "step_trace.h"

#include "orvcom/com_error.h"
#include "orvcom/file_descriptor.h"
#include "orvcom/text.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace orv::providers {

void NoteStepInTrace(std::u16string_view label) {
    const char* traceFile = std::getenv("ORVANE_TRACE_STEPS");
    if (!traceFile || !*traceFile)
        return;
    const std::string line = com::Utf16ToUtf8(label) + '\n';
    // One write of the whole line to a file opened for appending, so that
    // lines from several threads or processes never interleave.
    const com::FileDescriptor file(
        ::open(traceFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644));
    if (!file.valid() ||
        ::write(file.get(), line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        com::ThrowRuntimeError(com::RuntimeError::PathFileAccessError);
}

} // namespace orv::providers
