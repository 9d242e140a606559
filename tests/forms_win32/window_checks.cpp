#include "window_checks.h"

#include <exception>

namespace orv::testing {

Checks& Check() {
    static Checks checks;
    return checks;
}

void Checks::Case(std::string name, const std::function<void()>& body) {
    case_ = std::move(name);
    const std::size_t failuresBefore = failures_.size();
    try {
        body();
    } catch (const std::exception& error) {
        Expect(false, std::string("unexpected exception: ") + error.what());
    }
    std::cout << (failures_.size() == failuresBefore ? "[ ok ] " : "[FAIL] ") << case_ << std::endl;
}

void Checks::Expect(bool ok, const std::string& what) {
    if (ok) {
        ++passed_;
        return;
    }
    failures_.push_back(case_ + ": " + what);
    std::cout << "    " << what << std::endl;
}

int Checks::Summary() const {
    for (const auto& failure : failures_)
        std::cout << "FAILED " << failure << "\n";
    std::cout << passed_ << " checks passed, " << failures_.size() << " failed" << std::endl;
    return failures_.empty() ? 0 : 1;
}

} // namespace orv::testing
