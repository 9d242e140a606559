// User actions from outside the process: ORVANE_SCRIPTED_INPUT names a file
// of actions that the window presenter plays once a form's window shows.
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

#include <QKeyCombination>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::forms::qt {

struct ScriptedAction {
    enum class Kind { Select, Click, Key, Close, Screenshot };
    Kind kind;
    std::string control;  // select and click
    std::string argument; // the entry, the key or the image's path
    int line = 0;
};

struct ScriptedInput {
    std::filesystem::path file;
    std::vector<ScriptedAction> actions;
};

inline constexpr char ScriptedInputVariable[] = "ORVANE_SCRIPTED_INPUT";

// A key with its modifiers in Qt's portable text ("Enter", "Alt+O"); nothing
// for a text that names no single key.
std::optional<QKeyCombination> KeyNamed(std::string_view name);

// Throws ComError(E_INVALIDARG) naming the file and line of a line that is
// no action.
ScriptedInput ParseScriptedInput(std::string_view text, const std::filesystem::path& file);
// The actions of the file the variable names; nothing when it is not set.
// Throws ComError for a file that cannot be read, and as ParseScriptedInput.
std::optional<ScriptedInput> ScriptedInputOfEnvironment();

} // namespace orv::forms::qt
