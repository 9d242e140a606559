// The optional trace of the chooser's steps: when ORVANE_TRACE_STEPS names a
// file, each label is appended to it as a line; otherwise nothing is recorded.
#pragma once

#include <string_view>

namespace orv::providers {

// Throws run-time error 75 when the trace file cannot be written.
void NoteStepInTrace(std::u16string_view label);

} // namespace orv::providers
