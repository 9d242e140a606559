// A widget for each control of a form, each one mirroring its control: what
// the model signals is applied to the widget, what the user does with the
// widget becomes the model's operation. Widgets are named like their
// controls ("cboAudioFormat", "fraFormatOptions(4)").
#pragma once

#include "orvforms/model_connections.h"
#include "twips_scale.h"

namespace orv::forms::qt {

class FormWindow;

void MirrorControls(FormWindow& window, ModelConnections& connections, const TwipsScale& scale);

} // namespace orv::forms::qt
