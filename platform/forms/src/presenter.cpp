#include "orvforms/presenter.h"

#include <mutex>

namespace orv::forms {

Presenter::~Presenter() = default;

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
