// User actions from outside the process: ORVANE_SCRIPTED_INPUT names a file
// of actions that the window presenter plays once a form's window shows.
// Every window presenter reads the same language.
//
// One action a line; blank lines and lines starting with # are ignored, and
// a line may be indented:
//
//     select cboAudioFormat Ogg Vorbis (OGG)   pick the entry with this text
//     click optOggMono                         click a button or option button
//     key Enter                                a key (Escape, Alt+O, Down, ...)
//     close                                    the title-bar close control
//     screenshot chooser.png                   the window as a PNG image
//
// A control is named as the form names it ("fraFormatOptions(4)" for an
// element of a control array); the entry text of select is the rest of the
// line, exactly.
#pragma once

#include "orvcom/types.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::forms {

// A key with its modifiers, as "Alt+O", "Shift+Tab" or "Escape" name it:
// modifiers Ctrl, Alt and Shift joined by '+', then one letter or digit or
// one of the key names below, all without regard to case.
struct ScriptedKey {
    enum class Code {
        Character, // a letter (held in upper case) or a digit
        Return,    // the main keyboard's Enter
        Enter,     // the keypad's Enter
        Escape,
        Tab,
        Backtab, // Shift+Tab as one key
        Space,
        Backspace,
        Delete,
        Insert,
        Home,
        End,
        PageUp,
        PageDown,
        Up,
        Down,
        Left,
        Right,
        Function, // F1 to F12
    };
    Code code = Code::Character;
    char character = 0; // Character: 'A'-'Z' or '0'-'9'
    int function = 0;   // Function: 1-12
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

struct ScriptedAction {
    enum class Kind { Select, Click, Key, Close, Screenshot };
    Kind kind;
    std::string control;  // select and click
    std::string argument; // the entry, the key or the image's path
    int line = 0;
    ScriptedKey key; // key
};

struct ScriptedInput {
    std::filesystem::path file;
    std::vector<ScriptedAction> actions;
};

inline constexpr char ScriptedInputVariable[] = "ORVANE_SCRIPTED_INPUT";

// A failure of what a script asks, for the parser and the players alike:
// ComError(status) naming the variable, the file and, above 0, the line, then
// why ("ORVANE_SCRIPTED_INPUT 'x.txt' line 3: why").
[[noreturn]] ORV_API void ThrowScriptError(const std::filesystem::path& file, int line,
                                           HRESULT status, std::u16string_view why);

// Nothing for a text that names no single key.
ORV_API std::optional<ScriptedKey> KeyNamed(std::string_view name);

// Throws ComError(E_INVALIDARG) naming the file and line of a line that is
// no action.
ORV_API ScriptedInput ParseScriptedInput(std::string_view text, const std::filesystem::path& file);
// The actions of the file the variable names; nothing when it is not set.
// Throws ComError for a file that cannot be read, and as ParseScriptedInput.
ORV_API std::optional<ScriptedInput> ScriptedInputOfEnvironment();

} // namespace orv::forms
