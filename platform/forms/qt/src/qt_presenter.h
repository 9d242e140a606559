// The window presenter: each modal show of a form is a Qt Widgets dialog on
// the calling thread, in the host's QApplication or in one made for the call;
// and the parts of that dialog that cross files.
#pragma once

#include "form_window.h"
#include "orvforms/combo_box.h"
#include "orvforms/model_connections.h"
#include "orvforms/presenter.h"
#include "orvforms/scripted_input.h"
#include "twips_scale.h"

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <cstddef>
#include <optional>
#include <vector>

namespace orv::forms::qt {

class QtPresenter final : public Presenter {
public:
    // Throws ComError, without showing anything, when no window can be shown
    // (no display, another thread than the host's user interface) or the
    // scripted input named by ORVANE_SCRIPTED_INPUT is wrong; a failure of
    // the model's response to the user ends the display and is thrown.
    void ShowModal(Form& form) override;
};

// A widget for each control of a form, each one mirroring its control: what
// the model signals is applied to the widget, what the user does with the
// widget becomes the model's operation. Widgets are named like their
// controls ("cboAudioFormat", "fraFormatOptions(4)").
void MirrorControls(FormWindow& window, ModelConnections& connections, const TwipsScale& scale);

// Automation colours in Qt terms: 0x00BBGGRR is that colour; a system colour
// is the colour of the palette role that plays its part; nothing for a system
// colour that has no palette role.
std::optional<QColor> ColourOf(OLE_COLOR colour, const QPalette& system);

// Plays scripted input on a form's window as a user would, by the forms
// runtime's rules, with Qt's test functions: mouse clicks on the widgets,
// keys to the one with the focus. Once the window shows, plays the actions in
// order (PlayScript).
void PlayWhenShown(FormWindow& window, ScriptedInput input);

// A form's icon, an .ico image, as a window icon with every size it holds; an
// empty icon for no data or data that is no icon.
QIcon WindowIcon(const std::vector<std::byte>& ico);

} // namespace orv::forms::qt
