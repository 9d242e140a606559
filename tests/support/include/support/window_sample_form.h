// The sample form that the window presenters' tests show: a labelled list, a
// frame with an option group, a tab control with two tabs, and default and
// cancel buttons. Geometry in whole pixels at 96 dots per inch (15 twips a
// pixel).
#pragma once

namespace orv::testing {

inline constexpr char WindowSampleForm[] = R"(
form frmSample caption="Sample" border=fixed-dialog start=centre-screen width=4500 height=3000
    label lblName caption="&Name" left=150 top=150 width=1200 height=300
    combo cboName left=1500 top=150 width=2700 height=315
    frame fraGroup caption="Group" left=150 top=600 width=4200 height=1200
        option optOne caption="One" left=150 top=300 width=1500 height=300
        option optTwo caption="Two" left=150 top=750 width=1500 height=300
    tabs tbsPages tab="First" tab="Second" left=150 top=1950 width=2400 height=900
    button cmdOK caption="&OK" default=yes left=2700 top=2400 width=750 height=450
    button cmdCancel caption="Cancel" cancel=yes left=3600 top=2400 width=750 height=450
)";

} // namespace orv::testing
