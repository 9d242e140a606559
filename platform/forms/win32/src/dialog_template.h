// The extended dialog template (DLGTEMPLATEEX) of a form, made at run time
// from the form's twips layout: the window's border and caption, and one item
// a control with the system's control of its kind. The texts and states are
// the mirror's to set once the dialog exists; the template gives only the
// window classes, styles and places.
#pragma once

#include "dialog_units.h"
#include "orvforms/form.h"

#include <vector>
#include <windows.h>

namespace orv::forms::win32 {

// The height of a drop-down list's entries below its field, in twips: a
// template gives a combo box its field and its open list together.
inline constexpr LONG DroppedListTwips = 1800;

// Where a control lies in dialog units, its list included for a combo box.
UnitRect TemplatePlace(const Control& control, const DialogUnits& units);

class DialogTemplate {
public:
    DialogTemplate(const Form& form, const DialogUnits& units, const DialogFont& font);

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void Header(const Form& form, const DialogUnits& units, const DialogFont& font, WORD items);
    void Item(const Control& control, WORD id, DWORD style, const DialogUnits& units);
    void Word(WORD value) { words_.push_back(value); }
    void DoubleWord(DWORD value);
    void Text(const std::u16string& text);
    void AlignToDoubleWord();

    std::vector<WORD> words_;
};

} // namespace orv::forms::win32
