// A small form for the forms runtime tests: two option groups, a list, a
// frame that can be hidden, and OK/Cancel buttons.
#pragma once

#include "orvforms/form.h"

#include <string_view>

namespace orv::testing {

inline constexpr std::string_view SampleFormText = R"(
form frmSample caption="Sample" border=fixed-dialog start=centre-owner taskbar=no width=3000 height=2000
    combo cboItems left=100 top=100 width=2000 height=300
    option optTop caption="Top" left=100 top=500 width=900 height=255
    option optBottom caption="Bottom" left=100 top=800 width=900 height=255
    frame fraGroup(3) caption="Group" left=1100 top=500 width=1800 height=900
        option optLeft caption="Left" left=60 top=240 width=800 height=255
        option optRight caption="Right" left=900 top=240 width=800 height=255
        label lblInside caption="Inside" left=60 top=540 width=800 height=255
    button cmdOK caption="OK" default=yes left=1000 top=1500 width=900 height=375
    button cmdCancel caption="Cancel" cancel=yes left=2000 top=1500 width=900 height=375
)";

inline forms::DialogDescription SampleForm() {
    return forms::ParseDialogDescription(SampleFormText);
}

} // namespace orv::testing
