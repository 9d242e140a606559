#include "dialog_template.h"
#include "orvcom/ole_text.h"
#include "win32_presenter.h"

#include <commctrl.h>
#include <string>

namespace orv::forms::win32 {

namespace {

constexpr DWORD SystemColourBit = 0x80000000u;

// A state the control has only when it and each of its containers have it.
bool OnForm(const Control& control, bool (Control::*state)() const) {
    for (const Control* c = &control; c; c = c->Container())
        if (!(c->*state)())
            return false;
    return true;
}

// Frames and tab controls only draw around their controls, which are the
// dialog's windows like them: what a container's state or place does to
// its controls, the mirror does to their windows.
void ShowStates(const FormWindow& dialog, const Control& control) {
    HWND window = dialog.WindowOf(control);
    ShowWindow(window, OnForm(control, &Control::Visible) ? SW_SHOWNA : SW_HIDE);
    EnableWindow(window, OnForm(control, &Control::Enabled));
    for (const Control* child : control.Children())
        ShowStates(dialog, *child);
}

// A tab control comes before the controls on it in the order of the
// windows, which is the keyboard's order, and so lies above them: it keeps
// to its tabs and border, and they show through its display area.
void KeepOffDisplayArea(HWND tabs) {
    RECT whole{};
    GetClientRect(tabs, &whole);
    RECT area = whole;
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    HRGN outline = CreateRectRgnIndirect(&whole);
    HRGN inside = CreateRectRgnIndirect(&area);
    CombineRgn(outline, outline, inside, RGN_DIFF);
    DeleteObject(inside);
    // The window owns the region from here on.
    SetWindowRgn(tabs, outline, TRUE);
}

// Draws a tab control whole, its background under the tabs too: a caption
// set on a tab is drawn over the old one, which a shorter one leaves showing.
void RepaintTabs(HWND tabs) {
    RedrawWindow(tabs, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void ShowPlace(const FormWindow& dialog, const Control& control) {
    const UnitRect units = TemplatePlace(control, dialog.Units());
    RECT place{units.x, units.y, units.x + units.cx, units.y + units.cy};
    MapDialogRect(dialog.Window(), &place);
    HWND window = dialog.WindowOf(control);
    SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (control.Kind() == ControlKind::TabControl)
        KeepOffDisplayArea(window);
    for (const Control* child : control.Children())
        ShowPlace(dialog, *child);
}

class Mirror {
public:
    Mirror(FormWindow& dialog, ModelConnections& connections)
        : dialog_(dialog), connections_(connections) {}

    void Add(Control& control);

private:
    void Show(Label& label, HWND window);
    void Show(ComboBox& list, HWND window);
    void Show(OptionButton& option, HWND window);
    void Show(TabControl& tabs, HWND window);
    void Show(CommandButton& button, HWND window);
    void ShowCaption(CaptionedControl& control, HWND window);

    FormWindow& dialog_;
    ModelConnections& connections_;
};

void Mirror::Add(Control& control) {
    HWND window = dialog_.WindowOf(control);
    switch (control.Kind()) {
    case ControlKind::Label:
        Show(static_cast<Label&>(control), window);
        break;
    case ControlKind::ComboBox:
        Show(static_cast<ComboBox&>(control), window);
        break;
    case ControlKind::OptionButton:
        Show(static_cast<OptionButton&>(control), window);
        break;
    case ControlKind::Frame:
        ShowCaption(static_cast<Frame&>(control), window);
        break;
    case ControlKind::TabControl:
        Show(static_cast<TabControl&>(control), window);
        break;
    case ControlKind::CommandButton:
        Show(static_cast<CommandButton&>(control), window);
        break;
    }
    FormWindow& dialog = dialog_;
    ShowStates(dialog, control);
    connections_.Watch(control.VisibleChanged,
                       [&dialog, &control](bool) { ShowStates(dialog, control); });
    connections_.Watch(control.EnabledChanged,
                       [&dialog, &control](bool) { ShowStates(dialog, control); });
    connections_.Watch(control.PlaceChanged,
                       [&dialog, &control](const Bounds&) { ShowPlace(dialog, control); });
}

void Mirror::ShowCaption(CaptionedControl& control, HWND window) {
    const auto show = [window](const std::u16string& caption) {
        SetWindowTextW(window, com::OleText(caption));
    };
    show(control.Caption());
    connections_.Watch(control.CaptionChanged, show);
}

void Mirror::Show(Label& label, HWND window) {
    ShowCaption(label, window);
}

void Mirror::Show(ComboBox& list, HWND window) {
    const auto insert = [window, &list](SHORT position) {
        SendMessageW(window, CB_INSERTSTRING, position,
                     reinterpret_cast<LPARAM>(com::OleText(list.List(position))));
        SendMessageW(window, CB_SETITEMDATA, position, list.ItemData(position));
    };
    const auto showSelection = [window, &list] {
        SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(list.ListIndex()), 0);
    };
    for (SHORT i = 0; i < list.ListCount(); ++i)
        insert(i);
    showSelection();
    connections_.Watch(list.ItemAdded, [insert, showSelection](SHORT position) {
        insert(position);
        showSelection();
    });
    connections_.Watch(list.ItemRemoved, [window, showSelection](SHORT position) {
        SendMessageW(window, CB_DELETESTRING, static_cast<WPARAM>(position), 0);
        showSelection();
    });
    connections_.Watch(list.Cleared, [window] { SendMessageW(window, CB_RESETCONTENT, 0, 0); });
    connections_.Watch(list.ItemDataChanged, [window, &list](SHORT position) {
        SendMessageW(window, CB_SETITEMDATA, static_cast<WPARAM>(position),
                     list.ItemData(position));
    });
    connections_.Watch(list.ListIndexChanged, [showSelection](SHORT) { showSelection(); });
    connections_.Watch(list.BackColorChanged,
                       [window](OLE_COLOR) { InvalidateRect(window, nullptr, TRUE); });
}

void Mirror::Show(OptionButton& option, HWND window) {
    ShowCaption(option, window);
    const auto showValue = [window](bool on) {
        SendMessageW(window, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    };
    showValue(option.Value());
    connections_.Watch(option.ValueChanged, showValue);
}

void Mirror::Show(TabControl& tabs, HWND window) {
    const auto showTabs = [window, &tabs] {
        SendMessageW(window, TCM_DELETEALLITEMS, 0, 0);
        for (SHORT i = 0; i < tabs.Tabs(); ++i) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(com::OleText(tabs.TabCaption(i)));
            SendMessageW(window, TCM_INSERTITEMW, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&item));
        }
        SendMessageW(window, TCM_SETCURSEL, static_cast<WPARAM>(tabs.Tab()), 0);
        KeepOffDisplayArea(window);
        RepaintTabs(window);
    };
    showTabs();
    connections_.Watch(tabs.TabsChanged, showTabs);
    connections_.Watch(tabs.TabCaptionChanged, [window](SHORT tab, const std::u16string& caption) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(com::OleText(caption));
        SendMessageW(window, TCM_SETITEMW, static_cast<WPARAM>(tab),
                     reinterpret_cast<LPARAM>(&item));
        RepaintTabs(window);
    });
    connections_.Watch(tabs.TabChanged, [window](SHORT tab) {
        SendMessageW(window, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    });
}

void Mirror::Show(CommandButton& button, HWND window) {
    ShowCaption(button, window);
    HWND dialog = dialog_.Window();
    const auto showDefault = [dialog, window](bool isDefault) {
        SendMessageW(window, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        if (isDefault)
            SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(GetDlgCtrlID(window)), 0);
    };
    showDefault(button.Default());
    connections_.Watch(button.DefaultChanged, showDefault);
}

// The selection of a list's window, back as the model has it.
void ShowModelSelection(const FormWindow& dialog, const ComboBox& list) {
    SendMessageW(dialog.WindowOf(list), CB_SETCURSEL, static_cast<WPARAM>(list.ListIndex()), 0);
}

} // namespace

void MirrorControls(FormWindow& dialog, ModelConnections& connections) {
    Mirror mirror(dialog, connections);
    for (const auto& control : dialog.Model().Controls())
        mirror.Add(*control);
}

void ForwardCommand(FormWindow& dialog, Control& control, UINT code) {
    HWND window = dialog.WindowOf(control);
    switch (control.Kind()) {
    case ControlKind::ComboBox: {
        // A pick: an entry taken from the open list, the same one again
        // included, or a move with the keys while the list is closed. The
        // list tells it in one or two notifications, in an order of its own:
        // the model hears of it once, when they have been told.
        const bool picked =
            code == CBN_SELENDOK ||
            (code == CBN_SELCHANGE && !SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0));
        if (!picked || !dialog.MarkPending(control))
            return;
        dialog.Later([&dialog, &list = static_cast<ComboBox&>(control), window] {
            dialog.ClearPending(list);
            if (dialog.Ended())
                return;
            const auto position = static_cast<SHORT>(SendMessageW(window, CB_GETCURSEL, 0, 0));
            dialog.Forward([&list, position] { list.SetListIndex(position); });
            ShowModelSelection(dialog, list);
        });
        return;
    }
    case ControlKind::OptionButton: {
        if (code != BN_CLICKED)
            return;
        auto& option = static_cast<OptionButton&>(control);
        dialog.Forward([&option] { option.SetValue(true); });
        // The button switched itself and its group: back to the model's values.
        for (const auto& other : dialog.Model().Controls())
            if (other->Kind() == ControlKind::OptionButton &&
                other->Container() == option.Container())
                SendMessageW(dialog.WindowOf(*other), BM_SETCHECK,
                             static_cast<const OptionButton&>(*other).Value() ? BST_CHECKED
                                                                              : BST_UNCHECKED,
                             0);
        // Switching draws only the mark, over the focus rectangle that an
        // arrow key's move drew a moment before: drawn whole, the button
        // shows the focus again as the window's keyboard cues say.
        InvalidateRect(window, nullptr, TRUE);
        return;
    }
    case ControlKind::TabControl: {
        auto& tabs = static_cast<TabControl&>(control);
        if (code != static_cast<UINT>(TCN_SELCHANGE))
            return;
        const auto tab = static_cast<SHORT>(SendMessageW(window, TCM_GETCURSEL, 0, 0));
        if (tab >= 0 && tab != tabs.Tab())
            dialog.Forward([&tabs, tab] { tabs.SetTab(tab); });
        return;
    }
    case ControlKind::CommandButton:
        if (code == BN_CLICKED)
            dialog.Forward([&button = static_cast<CommandButton&>(control)] { button.Press(); });
        return;
    case ControlKind::Label:
    case ControlKind::Frame:
        return;
    }
}

HBRUSH ListBackground(const Control& control, HDC device) {
    if (control.Kind() != ControlKind::ComboBox)
        return nullptr;
    const OLE_COLOR colour = static_cast<const ComboBox&>(control).BackColor();
    if (colour == WindowBackground)
        return nullptr;
    const COLORREF shown = (colour & SystemColourBit)
                               ? GetSysColor(static_cast<int>(colour & ~SystemColourBit))
                               : static_cast<COLORREF>(colour);
    SetBkColor(device, shown);
    SetDCBrushColor(device, shown);
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

} // namespace orv::forms::win32
