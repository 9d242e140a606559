// A small harness for the window tests under Wine: named cases, checks that
// record what failed and go on, and a summary with the exit status.
#pragma once

#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace orv::testing {

class Checks {
public:
    void Case(std::string name, const std::function<void()>& body);
    void Expect(bool ok, const std::string& what);
    template <class A, class B>
    void ExpectEqual(const A& actual, const B& expected, const std::string& what) {
        if (actual == expected)
            return Expect(true, what);
        std::ostringstream text;
        text << what << ": got " << actual << ", expected " << expected;
        Expect(false, text.str());
    }
    // Prints the summary; the process's exit status.
    int Summary() const;

private:
    std::string case_;
    int passed_ = 0;
    std::vector<std::string> failures_;
};

Checks& Check();

} // namespace orv::testing
