// Dialog templates measure in dialog units of the dialog's font: a quarter of
// the font's average character width across, an eighth of its height down.
// The forms runtime measures in twips, 1440 to the logical inch.
#pragma once

#include "orvforms/control.h"

#include <string>
#include <windows.h>

namespace orv::forms::win32 {

// The font every dialog uses: the system's default dialog font, since no
// form sets one.
struct DialogFont {
    std::u16string face = u"MS Shell Dlg";
    WORD points = 8;
};

// A rectangle in dialog units, as a template holds it.
struct UnitRect {
    SHORT x = 0;
    SHORT y = 0;
    SHORT cx = 0;
    SHORT cy = 0;
};

class DialogUnits {
public:
    // base: the font's average character width and height in pixels; dpi:
    // the screen's logical pixels per inch.
    DialogUnits(SIZE base, SIZE dpi) : base_(base), dpi_(dpi) {}
    // The base units of font on the screen, measured as the dialog manager
    // measures them. Throws ComError when the screen cannot be measured.
    static DialogUnits OfFont(const DialogFont& font);

    SIZE Base() const { return base_; }
    // Both edges are rounded on their own, so that controls that touch in
    // twips still touch in dialog units.
    UnitRect Rect(const Bounds& twips) const;
    UnitRect Size(LONG widthTwips, LONG heightTwips) const;

private:
    SHORT X(LONG twips) const;
    SHORT Y(LONG twips) const;

    SIZE base_;
    SIZE dpi_;
};

// Where a control lies on the form: its place added to those of its containers.
Bounds PlaceOnForm(const Control& control);

} // namespace orv::forms::win32
