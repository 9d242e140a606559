#include "orvforms/presenter.h"

#include <mutex>

namespace orv::forms {

Presenter::~Presenter() = default;

bool RunResponse(const std::function<void()>& response, std::exception_ptr& firstFailure) noexcept {
    try {
        response();
        return true;
    } catch (...) {
        if (!firstFailure)
            firstFailure = std::current_exception();
        return false;
    }
}

namespace {
struct Slot {
    std::mutex lock;
    std::shared_ptr<Presenter> presenter;
    // Whether anyone installed a presenter (or none) on purpose; until then
    // a show gets the window presenter.
    bool chosen = false;
};
Slot& ProcessSlot() {
    static Slot slot;
    return slot;
}
} // namespace

std::shared_ptr<Presenter> InstallPresenter(std::shared_ptr<Presenter> presenter) {
    auto& slot = ProcessSlot();
    std::lock_guard guard(slot.lock);
    slot.chosen = true;
    std::swap(slot.presenter, presenter);
    return presenter;
}

std::shared_ptr<Presenter> CurrentPresenter() {
    auto& slot = ProcessSlot();
    std::lock_guard guard(slot.lock);
    if (!slot.chosen) {
        slot.presenter = LoadWindowPresenter();
        slot.chosen = true;
    }
    return slot.presenter;
}

} // namespace orv::forms
