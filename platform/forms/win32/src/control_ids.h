// The dialog's control ids: a control's place in its form's list of controls,
// above the ids the dialog manager gives to Enter and Escape (IDOK, IDCANCEL).
#pragma once

#include "orvforms/form.h"

#include <algorithm>
#include <cstddef>
#include <windows.h>

namespace orv::forms::win32 {

inline constexpr WORD FirstControlId = 100;

inline WORD ControlId(std::size_t position) {
    return static_cast<WORD>(FirstControlId + position);
}

inline WORD ControlId(const Form& form, const Control& control) {
    const auto& controls = form.Controls();
    const auto found = std::find_if(controls.begin(), controls.end(), [&control](const auto& each) {
        return each.get() == &control;
    });
    return ControlId(static_cast<std::size_t>(found - controls.begin()));
}

} // namespace orv::forms::win32
