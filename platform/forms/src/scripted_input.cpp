#include "orvforms/scripted_input.h"

#include "orvcom/com_error.h"
#include "orvcom/files.h"
#include "orvcom/text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace orv::forms {

namespace {

using Kind = ScriptedAction::Kind;

struct Verb {
    std::string_view word;
    Kind kind;
    bool namesControl;
    bool takesArgument;
};

constexpr std::array<Verb, 5> Verbs{{
    {"select", Kind::Select, true, true},
    {"click", Kind::Click, true, false},
    {"key", Kind::Key, false, true},
    {"close", Kind::Close, false, false},
    {"screenshot", Kind::Screenshot, false, true},
}};

// The path as the user wrote it, whatever the system's own path encoding.
std::string Utf8Path(const std::filesystem::path& file) {
    const std::u8string text = file.u8string();
    return std::string(text.begin(), text.end());
}

[[noreturn]] void Fail(const std::filesystem::path& file, int line, const std::string& why) {
    ThrowScriptError(file, line, E_INVALIDARG, com::Utf8ToUtf16(why));
}

using Code = ScriptedKey::Code;

struct KeyName {
    std::string_view name;
    Code code;
};

constexpr std::array<KeyName, 22> KeyNames{{
    {"return", Code::Return},   {"enter", Code::Enter},
    {"escape", Code::Escape},   {"esc", Code::Escape},
    {"tab", Code::Tab},         {"backtab", Code::Backtab},
    {"space", Code::Space},     {"backspace", Code::Backspace},
    {"delete", Code::Delete},   {"del", Code::Delete},
    {"insert", Code::Insert},   {"ins", Code::Insert},
    {"home", Code::Home},       {"end", Code::End},
    {"pgup", Code::PageUp},     {"pageup", Code::PageUp},
    {"pgdown", Code::PageDown}, {"pagedown", Code::PageDown},
    {"up", Code::Up},           {"down", Code::Down},
    {"left", Code::Left},       {"right", Code::Right},
}};

// The key itself, after the modifiers.
bool NameKey(std::string_view name, ScriptedKey& key) {
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        key.code = Code::Character;
        key.character = com::AsciiUpper(name[0]);
        return true;
    }
    const std::string lower = com::AsciiLowered(name);
    for (const auto& [word, code] : KeyNames)
        if (word == lower) {
            key.code = code;
            return true;
        }
    int number = 0;
    const char* end = lower.data() + lower.size();
    if (lower.size() >= 2 && lower[0] == 'f' &&
        std::from_chars(lower.data() + 1, end, number).ptr == end && number >= 1 && number <= 12) {
        key.code = Code::Function;
        key.function = number;
        return true;
    }
    return false;
}

// The first word and the rest after the one space that ends it.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
    const auto space = text.find(' ');
    if (space == std::string_view::npos)
        return {text, {}};
    return {text.substr(0, space), text.substr(space + 1)};
}

std::string_view TrimEnd(std::string_view text) {
    const auto last = text.find_last_not_of(" \t");
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

ScriptedAction ParseLine(std::string_view text, const std::filesystem::path& file, int line) {
    const auto [word, rest] = SplitWord(text);
    const Verb* verb = nullptr;
    for (const auto& candidate : Verbs)
        if (candidate.word == word)
            verb = &candidate;
    if (!verb)
        Fail(file, line, "unknown action '" + std::string(word) + "'");

    ScriptedAction action{verb->kind, {}, {}, line, {}};
    std::string_view remaining = rest;
    if (verb->namesControl) {
        const auto [control, after] = SplitWord(remaining);
        if (TrimEnd(control).empty())
            Fail(file, line, std::string(word) + " needs a control name");
        action.control = TrimEnd(control);
        remaining = after;
    }
    // An entry's text is taken as it is, spaces included; other arguments
    // are single words or paths.
    const std::string_view argument = verb->kind == Kind::Select ? remaining : TrimEnd(remaining);
    if (verb->takesArgument && argument.empty())
        Fail(file, line,
             std::string(word) + " needs " +
                 (verb->kind == Kind::Select ? "an entry's text"
                  : verb->kind == Kind::Key  ? "a key"
                                             : "a file name"));
    if (!verb->takesArgument && !argument.empty())
        Fail(file, line,
             std::string(word) + " takes nothing after " +
                 (verb->namesControl ? "the control name" : "it"));
    action.argument = argument;
    if (verb->kind == Kind::Key) {
        const auto key = KeyNamed(argument);
        if (!key)
            Fail(file, line, "'" + std::string(argument) + "' is not a key");
        action.key = *key;
    }
    return action;
}

} // namespace

void ThrowScriptError(const std::filesystem::path& file, int line, HRESULT status,
                      std::u16string_view why) {
    const std::string where = std::string(ScriptedInputVariable) + " '" + Utf8Path(file) + "'" +
                              (line > 0 ? " line " + std::to_string(line) + ":" : "") + " ";
    throw com::ComError(status, com::Utf8ToUtf16(where) + std::u16string(why));
}

std::optional<ScriptedKey> KeyNamed(std::string_view name) {
    ScriptedKey key;
    // A '+' at the very end is the plus key's place: there is none here.
    for (auto plus = name.find('+'); plus != std::string_view::npos && plus + 1 < name.size();
         plus = name.find('+')) {
        const std::string modifier = com::AsciiLowered(name.substr(0, plus));
        if (modifier == "ctrl")
            key.ctrl = true;
        else if (modifier == "alt")
            key.alt = true;
        else if (modifier == "shift")
            key.shift = true;
        else
            return std::nullopt;
        name.remove_prefix(plus + 1);
    }
    if (!NameKey(name, key))
        return std::nullopt;
    return key;
}

ScriptedInput ParseScriptedInput(std::string_view text, const std::filesystem::path& file) {
    ScriptedInput input{file, {}};
    int line = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++line;
        if (raw.ends_with('\r'))
            raw.remove_suffix(1);
        const auto first = raw.find_first_not_of(" \t");
        if (first == std::string_view::npos || raw[first] == '#')
            continue;
        input.actions.push_back(ParseLine(raw.substr(first), file, line));
    }
    return input;
}

namespace {

// A file of actions holds a few lines; the bound keeps a huge file from
// being read into memory.
constexpr std::size_t MaxScriptBytes = 1024 * 1024;

// The file the variable names, as the process holds it now. On Windows a
// module's C runtime keeps a copy of the environment from when the module
// was loaded, which a host's later change of the variable does not reach.
std::optional<std::filesystem::path> NamedFile() {
#ifdef _WIN32
    const std::string_view variable(ScriptedInputVariable);
    const std::wstring name(variable.begin(), variable.end());
    std::wstring named(32767, L'\0');
    const DWORD length =
        GetEnvironmentVariableW(name.c_str(), named.data(), static_cast<DWORD>(named.size()));
    if (length == 0 || length >= named.size())
        return std::nullopt;
    named.resize(length);
    return std::filesystem::path(named);
#else
    const char* named = std::getenv(ScriptedInputVariable);
    if (!named || !*named)
        return std::nullopt;
    return std::filesystem::path(named);
#endif
}

} // namespace

std::optional<ScriptedInput> ScriptedInputOfEnvironment() {
    const auto named = NamedFile();
    if (!named)
        return std::nullopt;
    const std::filesystem::path& file = *named;
    const auto unreadable = [&](HRESULT status, const std::string& why) {
        return com::ComError(status, com::Utf8ToUtf16(std::string(ScriptedInputVariable) +
                                                      " names '" + Utf8Path(file) + "', " + why));
    };
    com::files::ReadFailure failure{};
    const auto text = com::files::ReadWholeFile(com::PathText(file), MaxScriptBytes, failure);
    if (!text)
        switch (failure.kind) {
        case com::files::ReadFailure::NotFound:
        case com::files::ReadFailure::CannotOpen:
            throw unreadable(CTL_E_FILENOTFOUND, "which cannot be read");
        case com::files::ReadFailure::Folder:
            throw unreadable(CTL_E_PATHFILEACCESSERROR,
                             "which is a folder; name a file of actions, one per line");
        case com::files::ReadFailure::NotRegular:
            throw unreadable(CTL_E_PATHFILEACCESSERROR,
                             "which is not a regular file; name a file of actions, one per line");
        case com::files::ReadFailure::TooLarge:
            throw unreadable(CTL_E_PATHFILEACCESSERROR,
                             "which is larger than 1 MB, more than any file of actions");
        case com::files::ReadFailure::CannotRead:
            throw unreadable(CTL_E_PATHFILEACCESSERROR, "which cannot be read to its end");
        }
    return ParseScriptedInput(*text, file);
}

} // namespace orv::forms
