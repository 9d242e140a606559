// How many C++ exceptions this process has thrown, on any thread and in any
// module: the program stands in for the run-time's __cxa_throw, which the
// modules it loads reach through the program's exported symbols first.
#pragma once

namespace orv::testing {

long ThrownExceptions();

} // namespace orv::testing
