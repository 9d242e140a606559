// Presenters put a form in front of the user. The model decides everything;
// a presenter only mirrors it and forwards the user's input to it. One
// presenter per process serves every modal show.
#pragma once

#include "orvcom/types.h"

#include <memory>

namespace orv::forms {

class Form;

class ORV_API Presenter {
public:
    virtual ~Presenter();
    // Shows the form, which is visible when this is called, and returns once
    // it is no longer visible (hidden from code, or closed by the user).
    virtual void ShowModal(Form& form) = 0;
};

// Installs the process's presenter, or none; returns the one it replaces.
ORV_API std::shared_ptr<Presenter> InstallPresenter(std::shared_ptr<Presenter> presenter);
ORV_API std::shared_ptr<Presenter> CurrentPresenter();

// Installs a presenter for its lifetime and puts the previous one back.
class ScopedPresenter {
public:
    explicit ScopedPresenter(std::shared_ptr<Presenter> presenter)
        : previous_(InstallPresenter(std::move(presenter))) {}
    ~ScopedPresenter() { InstallPresenter(std::move(previous_)); }
    ScopedPresenter(const ScopedPresenter&) = delete;
    ScopedPresenter& operator=(const ScopedPresenter&) = delete;

private:
    std::shared_ptr<Presenter> previous_;
};

} // namespace orv::forms
