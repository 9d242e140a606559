#include "thrown_exceptions.h"

#include <atomic>
#include <dlfcn.h>
#include <typeinfo>

namespace {
std::atomic<long> thrown{0};
}

// Declared here, not through <cxxabi.h>, whose declaration this definition
// replaces for the whole process.
extern "C" [[noreturn]] __attribute__((visibility("default"))) void
__cxa_throw(void* exception, std::type_info* type, void (*destroy)(void*)) {
    using Throw = void (*)(void*, std::type_info*, void (*)(void*));
    static const auto runtime = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
    ++thrown;
    runtime(exception, type, destroy);
    __builtin_unreachable();
}

namespace orv::testing {

long ThrownExceptions() {
    return thrown.load();
}

} // namespace orv::testing
