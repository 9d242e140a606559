// A label: a caption and nothing else.
#pragma once

#include "orvforms/control.h"

namespace orv::forms {

class ORV_API Label final : public CaptionedControl {
public:
    Label(Form& form, Control* container, std::u16string name, SHORT index)
        : CaptionedControl(ControlKind::Label, form, container, std::move(name), index) {}
};

} // namespace orv::forms
