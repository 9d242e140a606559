#include "step_trace.h"

#include "orvcom/com_error.h"
#include "orvcom/files.h"
#include "orvcom/text.h"

#include <cstdlib>
#include <string>

namespace orv::providers {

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

} // namespace orv::providers
