// Opening the chooser for a format object: the dialog is created, loaded
// with the object's format when that is of an allowed type, shown modally,
// and its choice merged into the object unless the user cancelled.
#include "chooser/frm_choose_audio_format.h"
#include "format/component_internal.h"
#include "orvcom/com_error.h"
#include "orvcom/undo_on_failure.h"
#include "orvforms/global.h"

namespace orv::chooser {

bool ShowFormatChooser(_CAudioFormat& format, LONG allowedFormatTypes, LONG flags,
                       format::FormatFactory createFormat) {
    auto& screen = forms::Global::OfThread().Screen();
    screen.SetPointer(forms::MousePointer::Hourglass);
    // A failed call must not leave the user with a wait pointer.
    const com::UndoOnFailure restorePointer(
        [&screen] { screen.SetPointer(forms::MousePointer::Default); });
    frmChooseAudioFormat dialog(createFormat);
    dialog.SetAllowedFormatTypes(allowedFormatTypes);
    dialog.SetWMAPrxFile(com::Get(format, &_CAudioFormat::get_WMAPrxFile).view());
    format::ChooserFlagsOf(&format).StoreChooserFlags(flags);
    const LONG type = com::Get(format, &_CAudioFormat::get_FormatType);
    if ((type & allowedFormatTypes) == type)
        dialog.SetInitialFormat(&format);
    screen.SetPointer(forms::MousePointer::Default);

    // A user who closes the window expects nothing to change: that
    // counts as Cancel, like the button and Escape.
    const auto outcome = dialog.Window().ShowModal();
    const bool accepted =
        outcome != forms::ModalOutcome::ClosedByTitleBarControl && dialog.ResultTag() != u"CANCEL";
    if (accepted) {
        const auto chosen = dialog.Format();
        com::ThrowIfFailed(format.Merge(chosen.get()));
    }
    dialog.Window().Unload();
    return accepted;
}

} // namespace orv::chooser
