// The stored description of a dialog: its window and its tree of controls,
// as a form is built from it before its load step runs.
//
// The text is UTF-8, one element per line; a line's indentation (four spaces
// a level) puts it inside the element above it. A line is a kind, a name and
// attributes:
//
//     form frmExample caption="Example" border=fixed-dialog start=centre-owner
//         width=4965 height=2775 taskbar=no
//         frame fraOptions(1) caption="" left=120 top=120 width=2000 height=900
//             option optOn caption="On" left=60 top=240 width=900 height=255
//
// (in a real description each element is on one line). Kinds: form, label,
// combo, option, frame, tabs, button. A name may carry a control-array index
// in brackets. Attributes: caption, left, top, width, height, visible,
// enabled, default, cancel, tab (one per tab, in order); on the form:
// caption, border, start, taskbar, width and height of the client area.
// Strings are in double quotes, with \" and \\ as escapes; flags are yes or
// no. Blank lines and lines starting with # are ignored.
#pragma once

#include "orvforms/control.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::forms {

enum class BorderStyle : SHORT {
    None = 0,
    FixedSingle = 1,
    Sizable = 2,
    FixedDialog = 3,
    FixedToolWindow = 4,
    SizableToolWindow = 5,
};

enum class StartUpPosition : SHORT {
    Manual = 0,
    CentreOwner = 1,
    CentreScreen = 2,
    SystemDefault = 3,
};

struct ControlDescription {
    ControlKind kind = ControlKind::Label;
    std::u16string name;
    SHORT index = NoIndex;
    std::u16string caption;
    Bounds place;
    bool visible = true;
    bool enabled = true;
    bool isDefault = false;
    bool isCancel = false;
    std::vector<std::u16string> tabCaptions;
    std::vector<ControlDescription> children;
};

struct DialogDescription {
    std::u16string name;
    std::u16string caption;
    BorderStyle border = BorderStyle::Sizable;
    StartUpPosition start = StartUpPosition::SystemDefault;
    bool showInTaskbar = true;
    LONG clientWidth = 0;
    LONG clientHeight = 0;
    std::vector<ControlDescription> controls;
};

// Throws ComError(E_INVALIDARG) naming the line for text that is not a
// description: an unknown kind or attribute, a bad value, a wrong
// indentation, a control outside a container, a repeated name.
ORV_API DialogDescription ParseDialogDescription(std::string_view text);

} // namespace orv::forms
