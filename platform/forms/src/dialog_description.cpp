#include "orvforms/dialog_description.h"

#include "orvcom/com_error.h"
#include "orvcom/text.h"

#include <charconv>
#include <optional>
#include <set>
#include <utility>

namespace orv::forms {

namespace {

constexpr std::size_t IndentWidth = 4;

struct Attribute {
    std::string key;
    std::string value;
    bool quoted = false;
};

struct Line {
    int number = 0;
    std::size_t depth = 0;
    std::string kind;
    std::string name;
    std::vector<Attribute> attributes;
};

[[noreturn]] void Fail(int line, std::string_view message) {
    throw com::ComError(E_INVALIDARG,
                        com::Utf8ToUtf16("Dialog description, line " + std::to_string(line) + ": " +
                                         std::string(message)));
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits one line into its kind, name and attributes.
Line Tokenise(std::string_view text, int number) {
    Line line;
    line.number = number;
    std::size_t spaces = 0;
    while (spaces < text.size() && text[spaces] == ' ')
        ++spaces;
    if (spaces < text.size() && text[spaces] == '\t')
        Fail(number, "indent with spaces, not tabs");
    if (spaces % IndentWidth != 0)
        Fail(number, "indentation is not a multiple of four spaces");
    line.depth = spaces / IndentWidth;

    std::size_t at = spaces;
    auto word = [&] {
        const std::size_t begin = at;
        while (at < text.size() && !IsBlank(text[at]) && text[at] != '=')
            ++at;
        return std::string(text.substr(begin, at - begin));
    };
    auto skipBlanks = [&] {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
    };
    line.kind = word();
    skipBlanks();
    line.name = word();
    if (line.name.empty())
        Fail(number, "'" + line.kind + "' has no name");
    for (skipBlanks(); at < text.size(); skipBlanks()) {
        Attribute attribute;
        attribute.key = word();
        if (attribute.key.empty() || at >= text.size() || text[at] != '=')
            Fail(number, "expected key=value");
        ++at;
        if (at < text.size() && text[at] == '"') {
            attribute.quoted = true;
            for (++at;; ++at) {
                if (at >= text.size())
                    Fail(number, "unterminated string");
                if (text[at] == '"')
                    break;
                if (text[at] == '\\') {
                    if (++at >= text.size() || (text[at] != '"' && text[at] != '\\'))
                        Fail(number, "unknown escape in string");
                }
                attribute.value += text[at];
            }
            ++at;
            if (at < text.size() && !IsBlank(text[at]))
                Fail(number, "expected a blank after a string");
        } else {
            attribute.value = word();
            if (attribute.value.empty())
                Fail(number, "attribute '" + attribute.key + "' has no value");
        }
        line.attributes.push_back(std::move(attribute));
    }
    return line;
}

LONG Number(const Line& line, const Attribute& a) {
    LONG value = 0;
    const auto* end = a.value.data() + a.value.size();
    const auto [stop, error] = std::from_chars(a.value.data(), end, value);
    if (a.quoted || error != std::errc() || stop != end)
        Fail(line.number, "'" + a.key + "' is not a whole number");
    return value;
}

bool Flag(const Line& line, const Attribute& a) {
    if (!a.quoted && a.value == "yes")
        return true;
    if (!a.quoted && a.value == "no")
        return false;
    Fail(line.number, "'" + a.key + "' must be yes or no");
}

std::u16string Text(const Line& line, const Attribute& a) {
    if (!a.quoted)
        Fail(line.number, "'" + a.key + "' must be a quoted string");
    return com::Utf8ToUtf16(a.value);
}

template <class Enum, std::size_t N>
Enum Choice(const Line& line, const Attribute& a,
            const std::pair<std::string_view, Enum> (&choices)[N]) {
    for (const auto& [word, value] : choices)
        if (!a.quoted && a.value == word)
            return value;
    Fail(line.number, "unknown value '" + a.value + "' of '" + a.key + "'");
}

constexpr std::pair<std::string_view, BorderStyle> Borders[] = {
    {"none", BorderStyle::None},
    {"fixed-single", BorderStyle::FixedSingle},
    {"sizable", BorderStyle::Sizable},
    {"fixed-dialog", BorderStyle::FixedDialog},
    {"fixed-tool-window", BorderStyle::FixedToolWindow},
    {"sizable-tool-window", BorderStyle::SizableToolWindow},
};
constexpr std::pair<std::string_view, StartUpPosition> Starts[] = {
    {"manual", StartUpPosition::Manual},
    {"centre-owner", StartUpPosition::CentreOwner},
    {"centre-screen", StartUpPosition::CentreScreen},
    {"system-default", StartUpPosition::SystemDefault},
};
constexpr std::pair<std::string_view, ControlKind> Kinds[] = {
    {"label", ControlKind::Label},         {"combo", ControlKind::ComboBox},
    {"option", ControlKind::OptionButton}, {"frame", ControlKind::Frame},
    {"tabs", ControlKind::TabControl},     {"button", ControlKind::CommandButton},
};

bool IsContainer(ControlKind kind) {
    return kind == ControlKind::Frame || kind == ControlKind::TabControl;
}
bool HasCaption(ControlKind kind) {
    return kind != ControlKind::ComboBox && kind != ControlKind::TabControl;
}

DialogDescription DescribeForm(const Line& line) {
    if (line.kind != "form" || line.depth != 0)
        Fail(line.number, "a description starts with an unindented form");
    DialogDescription form;
    form.name = com::Utf8ToUtf16(line.name);
    for (const auto& a : line.attributes) {
        if (a.key == "caption")
            form.caption = Text(line, a);
        else if (a.key == "border")
            form.border = Choice(line, a, Borders);
        else if (a.key == "start")
            form.start = Choice(line, a, Starts);
        else if (a.key == "taskbar")
            form.showInTaskbar = Flag(line, a);
        else if (a.key == "width")
            form.clientWidth = Number(line, a);
        else if (a.key == "height")
            form.clientHeight = Number(line, a);
        else
            Fail(line.number, "unknown form attribute '" + a.key + "'");
    }
    return form;
}

// "fraOptions(4)" is element 4 of the control array fraOptions.
void SplitName(const Line& line, ControlDescription& control) {
    const auto open = line.name.find('(');
    if (open == std::string::npos) {
        control.name = com::Utf8ToUtf16(line.name);
        return;
    }
    if (open == 0 || line.name.back() != ')')
        Fail(line.number, "bad control-array name '" + line.name + "'");
    const std::string digits = line.name.substr(open + 1, line.name.size() - open - 2);
    SHORT index = -1;
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || error != std::errc() || stop != digits.data() + digits.size() ||
        index < 0)
        Fail(line.number, "bad control-array index in '" + line.name + "'");
    control.name = com::Utf8ToUtf16(line.name.substr(0, open));
    control.index = index;
}

ControlDescription DescribeControl(const Line& line) {
    ControlDescription control;
    control.kind = Choice(line, Attribute{"kind", line.kind}, Kinds);
    SplitName(line, control);
    for (const auto& a : line.attributes) {
        if (a.key == "caption" && HasCaption(control.kind))
            control.caption = Text(line, a);
        else if (a.key == "left")
            control.place.left = Number(line, a);
        else if (a.key == "top")
            control.place.top = Number(line, a);
        else if (a.key == "width")
            control.place.width = Number(line, a);
        else if (a.key == "height")
            control.place.height = Number(line, a);
        else if (a.key == "visible")
            control.visible = Flag(line, a);
        else if (a.key == "enabled")
            control.enabled = Flag(line, a);
        else if (a.key == "default" && control.kind == ControlKind::CommandButton)
            control.isDefault = Flag(line, a);
        else if (a.key == "cancel" && control.kind == ControlKind::CommandButton)
            control.isCancel = Flag(line, a);
        else if (a.key == "tab" && control.kind == ControlKind::TabControl)
            control.tabCaptions.push_back(Text(line, a));
        else
            Fail(line.number, "'" + line.kind + "' has no attribute '" + a.key + "'");
    }
    return control;
}

} // namespace

DialogDescription ParseDialogDescription(std::string_view text) {
    std::optional<DialogDescription> form;
    // The open containers, outermost first: the children list and kind of each.
    std::vector<std::vector<ControlDescription>*> open;
    std::vector<bool> openIsContainer;
    std::set<std::pair<std::u16string, SHORT>> names;

    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        const auto first = raw.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || raw[first] == '#')
            continue;

        const Line line = Tokenise(raw, number);
        if (!form) {
            form = DescribeForm(line);
            open = {&form->controls};
            openIsContainer = {true};
            continue;
        }
        if (line.depth == 0)
            Fail(number, "a description holds one form");
        if (line.depth > open.size())
            Fail(number, "indented deeper than the element above");
        open.resize(line.depth);
        openIsContainer.resize(line.depth);
        if (!openIsContainer.back())
            Fail(number, "only a form, a frame or a tab control can hold controls");

        ControlDescription control = DescribeControl(line);
        if (!names.emplace(control.name, control.index).second)
            Fail(number, "the name '" + line.name + "' is used twice");
        const bool container = IsContainer(control.kind);
        open.back()->push_back(std::move(control));
        open.push_back(&open.back()->back().children);
        openIsContainer.push_back(container);
    }
    if (!form)
        throw com::ComError(E_INVALIDARG, u"Dialog description: no form");
    return std::move(*form);
}

} // namespace orv::forms
