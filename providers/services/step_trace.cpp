#include "step_trace.h"

#include "orvcom/com_error.h"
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
    const int fd = ::open(traceFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0)
        com::ThrowRuntimeError(75);
    const auto written = ::write(fd, line.data(), line.size());
    ::close(fd);
    if (written != static_cast<ssize_t>(line.size()))
        com::ThrowRuntimeError(75);
}

} // namespace orv::providers
