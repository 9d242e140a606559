// Presenters put a form in front of the user. The model decides everything;
// a presenter only mirrors it and forwards the user's input to it. One
// presenter per process serves every modal show.
#pragma once

#include "orvcom/types.h"

#include <exception>
#include <functional>
#include <memory>

namespace orv::forms {

class Form;
class Screen;

class ORV_API Presenter {
public:
    virtual ~Presenter();
    // Shows the form, which is visible when this is called, and returns once
    // it is no longer visible (hidden from code, or closed by the user).
    virtual void ShowModal(Form& form) = 0;
};

// For a window presenter: runs the model's response to the user's input and
// keeps the first failure of one display in firstFailure, to be thrown once
// the display has ended, since errors must not cross a toolkit's event loop.
// False when the response failed: the display is to end.
ORV_API bool RunResponse(const std::function<void()>& response,
                         std::exception_ptr& firstFailure) noexcept;

// Installs the process's presenter, or none; returns the one it replaces.
ORV_API std::shared_ptr<Presenter> InstallPresenter(std::shared_ptr<Presenter> presenter);
// The installed presenter. In a process that never installed one (a host),
// the first call loads the window presenter and keeps it installed; a
// failure to load it is thrown. Installing one, even none, turns that off.
ORV_API std::shared_ptr<Presenter> CurrentPresenter();

// The presenter that shows forms in real windows. On Windows it is part of
// the runtime (the system's dialogs). On Linux it lives in a module of its
// own so that its toolkit is never linked into the platform runtime; the
// module sits beside the runtime, or on the library search path, and exports
// a C function of this name that returns a new presenter (null on failure).
inline constexpr char WindowPresenterModule[] = "liborvforms_qt.so";
inline constexpr char WindowPresenterEntry[] = "orvforms_CreateWindowPresenter";
using CreateWindowPresenterFunction = Presenter* (*)();
// Loads that module; throws ComError(CO_E_DLLNOTFOUND) when it cannot be
// loaded and CO_E_ERRORINDLL when it has no working entry point.
ORV_API std::shared_ptr<Presenter> LoadWindowPresenter();

// From now on, for as long as screen lives, the system shows the pointer
// screen holds, before any form is shown too (while a dialog loads, say). On
// Windows that is the thread's cursor; on Linux nothing, as there is no window
// before the window presenter shows one.
void ShowScreenPointer(Screen& screen);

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
