// Playing user actions on a shown form, the same for every window presenter
// and for the scripted test user: what a user can reach (a control that
// exists, of the kind the action needs, shown and enabled as the window shows
// it), the entries a list has, and one wording for every failure. A window
// presenter gives only its toolkit's calls (PlayerWindow); the play loop and
// the rules are here.
//
//     class MyWindow final : public PlayerWindow { ... };   // the toolkit's calls
//     PlayScript(std::make_shared<MyWindow>(dialog), std::move(input));
#pragma once

#include "orvforms/form.h"
#include "orvforms/scripted_input.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orv::forms {

// What a user cannot do, and why ("the user cannot reach 'optMono': it is
// disabled"); each player reports it its own way: the window presenters with
// the file and line of the script, the scripted user as ComError(status).
class ORV_API UserCannot : public std::exception {
public:
    UserCannot(HRESULT status, std::u16string why);
    HRESULT Status() const { return status_; }
    const std::u16string& Why() const { return why_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    HRESULT status_;
    std::u16string why_;
    std::string what_;
};

// What an action needs of its control.
enum class Wanted { List, Button, OptionButton, CommandButton }; // Button: either kind

// Whether the user sees a control and can act on it, as a window shows it.
class UserView {
public:
    virtual bool Shown(const Control& control) const = 0;
    virtual bool Enabled(const Control& control) const = 0;

protected:
    ~UserView() = default;
};

// The control named so ("cboAudioFormat", "fraFormatOptions(4)"); throws
// UserCannot: E_INVALIDARG for no such control or one of another kind,
// E_ACCESSDENIED for one the user cannot see or act on.
ORV_API Control& Reach(const Form& form, std::u16string_view name, Wanted wanted,
                       const UserView& view);
// The position of the first entry with this text; throws UserCannot(E_INVALIDARG).
ORV_API SHORT EntryPosition(const ComboBox& list, std::u16string_view entry);
// Throws UserCannot(E_ACCESSDENIED) unless the form is shown.
ORV_API void RequireShown(const Form& form, bool shown);
// Why a script that ends while its form is still shown fails: nobody would
// be left to close it.
ORV_API std::u16string StillShown(const Form& form);

// The toolkit's calls for playing a script on a form's window.
class PlayerWindow : public UserView {
public:
    enum class Shot { Written, UnknownFormat, ScreenUnreadable, NotWritten };

    virtual Form& Model() const = 0;
    // Opens the list's entries as a user does; false when they did not open.
    virtual bool OpenList(ComboBox& list) = 0;
    // Takes the entry at position from the open list.
    virtual void Pick(ComboBox& list, SHORT position) = 0;
    virtual void Click(Control& button) = 0;
    // A key to the control with the focus, or to the window.
    virtual void Key(const ScriptedKey& key) = 0;
    // The title bar's close control.
    virtual void Close() = 0;
    virtual Shot Screenshot(const std::string& path) = 0;
    // Whether the display has ended (the form hid, or a failure ended it).
    virtual bool Ended() const = 0;
    // Whether it ends once what the actions set off has run (an animated
    // click takes a moment).
    virtual bool EndsAfterAll() = 0;
    // Runs step inside the display once what the last action set off has
    // been handled.
    virtual void Later(std::function<void()> step) = 0;

    virtual ~PlayerWindow() = default;
};

// Plays the actions in order, each after what the one before set off; call
// it once the window shows. An action the user could not do throws
// ComError naming its line, and so does a script that ends while the form is
// still shown.
ORV_API void PlayScript(std::shared_ptr<PlayerWindow> window, ScriptedInput input);

} // namespace orv::forms
