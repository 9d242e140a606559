// What the scripted stand-ins share: each records every call it takes as text,
// "Name" or "Name(argument, argument)", and fails the calls a test names with
// a status and error information of the test's choosing.
#pragma once

#include "orvcom/types.h"

#include <concepts>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orv::testing {

struct CallScript {
    // Call names ("get_StreamBitRate") or whole calls ("SelectProfile(3)")
    // that fail with failure and the description "scripted failure of <name>".
    std::set<std::string> failing;
    HRESULT failure = E_FAIL;
    // Off: the failing calls set no error information, as some components do.
    bool describesFailures = true;

    std::vector<std::string> calls;
    int created = 0; // instances made
    int alive = 0;   // instances not yet released

    // Records the call and answers it: S_OK, or the scripted failure.
    HRESULT Answer(const std::string& call);
};

inline std::string ArgumentText(std::integral auto value) {
    return std::to_string(value);
}
inline std::string ArgumentText(std::string text) {
    return text;
}

// "Name(1, 2)" from a name and its arguments, "Name" when there are none.
template <class... Arguments>
std::string CallText(std::string_view name, const Arguments&... arguments) {
    std::string text(name);
    const char* separator = "(";
    ((text += separator + ArgumentText(arguments), separator = ", "), ...);
    return sizeof...(arguments) == 0 ? text : text + ")";
}

// Counts the instances of one stand-in class in its script.
template <class Script> class CountedIn {
public:
    explicit CountedIn(Script& script) : script_(script) {
        ++script_.created;
        ++script_.alive;
    }
    ~CountedIn() { --script_.alive; }
    CountedIn(const CountedIn&) = delete;
    CountedIn& operator=(const CountedIn&) = delete;

private:
    Script& script_;
};

} // namespace orv::testing
