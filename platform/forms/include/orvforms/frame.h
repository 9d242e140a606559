// A frame: a captioned container. Option buttons inside one frame form one group.
#pragma once

#include "orvforms/control.h"

namespace orv::forms {

class ORV_API Frame final : public CaptionedControl {
public:
    Frame(Form& form, Control* container, std::u16string name, SHORT index)
        : CaptionedControl(ControlKind::Frame, form, container, std::move(name), index) {}
};

} // namespace orv::forms
