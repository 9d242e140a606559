// The dialog's control ids: a control's place in its form's list of controls,
// above the ids the dialog manager gives to Enter and Escape (IDOK, IDCANCEL).
#pragma once

#include <cstddef>
#include <windows.h>

namespace orv::forms::win32 {

inline constexpr WORD FirstControlId = 100;

inline WORD ControlId(std::size_t position) {
    return static_cast<WORD>(FirstControlId + position);
}

} // namespace orv::forms::win32
