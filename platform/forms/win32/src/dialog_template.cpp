#include "dialog_template.h"

#include "control_ids.h"
#include "orvcom/com_error.h"

#include <commctrl.h>
#include <limits>

namespace orv::forms::win32 {

namespace {

// Predefined window classes, by the ordinal a template names them with.
constexpr WORD ButtonClass = 0x0080;
constexpr WORD StaticClass = 0x0082;
constexpr WORD ComboBoxClass = 0x0085;

struct Styles {
    DWORD style;
    DWORD extended;
};

Styles WindowStyles(BorderStyle border) {
    constexpr DWORD Titled = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    switch (border) {
    case BorderStyle::None:
        return {WS_POPUP, 0};
    case BorderStyle::FixedSingle:
    case BorderStyle::FixedDialog:
        // Neither resizable nor with a minimise or maximise control.
        return {Titled | DS_MODALFRAME, WS_EX_DLGMODALFRAME};
    case BorderStyle::Sizable:
        return {Titled | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0};
    case BorderStyle::FixedToolWindow:
        return {Titled, WS_EX_TOOLWINDOW};
    case BorderStyle::SizableToolWindow:
        return {Titled | WS_THICKFRAME, WS_EX_TOOLWINDOW};
    }
    return {Titled, 0};
}

bool IsOption(const Control& control) {
    return control.Kind() == ControlKind::OptionButton;
}

} // namespace

UnitRect TemplatePlace(const Control& control, const DialogUnits& units) {
    Bounds place = PlaceOnForm(control);
    if (control.Kind() == ControlKind::ComboBox)
        place.height += DroppedListTwips;
    return units.Rect(place);
}

DialogTemplate::DialogTemplate(const Form& form, const DialogUnits& units, const DialogFont& font) {
    const auto& controls = form.Controls();
    if (controls.size() >
        static_cast<std::size_t>(std::numeric_limits<WORD>::max() - FirstControlId))
        throw com::ComError(E_INVALIDARG,
                            u"Form '" + form.Name() + u"' has too many controls for a dialog");
    Header(form, units, font, static_cast<WORD>(controls.size()));
    // The order of the items is the order of the windows one above the
    // other, which is the order of the Tab key and, within a group, of the
    // arrow keys.
    const Control* previous = nullptr;
    for (const Control* item : form.KeyboardOrder()) {
        const Control& control = *item;
        const bool groupGoesOn = previous && IsOption(*previous) && IsOption(control) &&
                                 previous->Container() == control.Container();
        // A group starts at every control but a second option button of its group.
        DWORD style = groupGoesOn ? 0 : WS_GROUP;
        if (control.Kind() == ControlKind::OptionButton && !groupGoesOn)
            style |= WS_TABSTOP;
        Item(control, ControlId(form, control), style, units);
        previous = &control;
    }
}

void DialogTemplate::Header(const Form& form, const DialogUnits& units, const DialogFont& font,
                            WORD items) {
    const Styles styles = WindowStyles(form.Border());
    const UnitRect client = units.Size(form.ClientWidth(), form.ClientHeight());
    Word(1);       // dlgVer
    Word(0xFFFF);  // signature: extended template
    DoubleWord(0); // helpID
    DoubleWord(styles.extended);
    // Visible once made: the steps played inside the display act on a shown window.
    DoubleWord(styles.style | DS_SHELLFONT | WS_VISIBLE);
    Word(items);
    Word(0); // x, y: the dialog places itself when it starts
    Word(0);
    Word(static_cast<WORD>(client.cx));
    Word(static_cast<WORD>(client.cy));
    Word(0); // no menu
    Word(0); // the dialog class
    Text(form.Caption());
    Word(font.points);
    Word(FW_NORMAL);
    Word(MAKEWORD(FALSE, DEFAULT_CHARSET)); // italic, charset
    Text(font.face);
}

void DialogTemplate::Item(const Control& control, WORD id, DWORD style, const DialogUnits& units) {
    AlignToDoubleWord();
    style |= WS_CHILD;
    WORD atom = 0;
    const char16_t* className = nullptr;
    switch (control.Kind()) {
    case ControlKind::Label:
        atom = StaticClass;
        style |= SS_LEFT;
        break;
    case ControlKind::ComboBox:
        atom = ComboBoxClass;
        style |= CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
        break;
    case ControlKind::OptionButton:
        atom = ButtonClass;
        // Automatic, so that the arrow keys switch the group's buttons as in
        // any dialog; the mirror puts back what the model decides.
        style |= BS_AUTORADIOBUTTON;
        break;
    case ControlKind::Frame:
        atom = ButtonClass;
        style |= BS_GROUPBOX;
        break;
    case ControlKind::TabControl:
        className = u"SysTabControl32";
        style |= WS_TABSTOP;
        break;
    case ControlKind::CommandButton:
        atom = ButtonClass;
        style |= BS_PUSHBUTTON | WS_TABSTOP;
        break;
    }
    const UnitRect place = TemplatePlace(control, units);
    DoubleWord(0); // helpID
    DoubleWord(0); // exStyle
    DoubleWord(style);
    Word(static_cast<WORD>(place.x));
    Word(static_cast<WORD>(place.y));
    Word(static_cast<WORD>(place.cx));
    Word(static_cast<WORD>(place.cy));
    DoubleWord(id);
    if (className) {
        Text(className);
    } else {
        Word(0xFFFF);
        Word(atom);
    }
    Word(0); // no text: the mirror sets it
    Word(0); // no creation data
}

void DialogTemplate::DoubleWord(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
}

void DialogTemplate::Text(const std::u16string& text) {
    for (const char16_t unit : text)
        Word(static_cast<WORD>(unit));
    Word(0);
}

void DialogTemplate::AlignToDoubleWord() {
    if (words_.size() % 2 != 0)
        Word(0);
}

} // namespace orv::forms::win32
