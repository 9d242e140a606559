// orvane profiles: the WMA profiles as the chooser lists them.
#include "chooser/profile_names.h"
#include "command.h"
#include "error_text.h"
#include "host_runtime.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "outside/wma_profile_component.h"

#include <iostream>

namespace orv::cli {

namespace {

using orv::com::ThrowIfFailed;

constexpr OptionRule Options[] = {{"prx", true}};

// A profile file may put tabs or line breaks into a name; shown as spaces,
// every profile stays one line of number, tab, name.
std::u16string OneFieldOfText(std::u16string text) {
    for (char16_t& c : text)
        if (c < u' ' || c == u'\x7F')
            c = u' ';
    return text;
}

void LoadProfileFile(IWmaProfileComponent& profiles, const std::string& path) {
    try {
        ThrowIfFailed(profiles.LoadProfileFile(orv::com::Bstr(orv::com::PathToUtf16(path)).get()));
    } catch (const orv::com::ComError& error) {
        // A file that cannot be read, as describe's: the input, not the component.
        throw CliError(ExitStatus::Declined, "cannot load the profile file " + path + ": " +
                                                 FileSystemReason(path).value_or(ErrorText(error)));
    }
}

ExitStatus Run(const ParsedArguments& arguments) {
    const auto profiles = CreateWmaProfiles();
    if (const auto path = arguments.value("prx"))
        LoadProfileFile(*profiles, *path);
    const LONG count = orv::com::Get(*profiles, &IWmaProfileComponent::get_ProfileCount);
    for (LONG number = 1; number <= count; ++number) {
        ThrowIfFailed(profiles->SelectProfile(number));
        const auto name = orv::com::Get(*profiles, &IWmaProfileComponent::get_ProfileName);
        if (!orv::chooser::IsVideoProfile(name.view()))
            std::cout << number << '\t'
                      << orv::com::Utf16ToUtf8(
                             OneFieldOfText(orv::chooser::ProfileEntryText(name.view())))
                      << '\n';
    }
    return ExitStatus::Success;
}

} // namespace

const Command ProfilesCommand{
    .name = "profiles",
    .usage = "profiles [--prx FILE]",
    .summary = "the WMA profiles the chooser offers",
    .details = "Prints, one per line, each audio profile's number (the WMAProfile value)\n"
               "and its name as the chooser lists it: video profiles left out, names\n"
               "tidied. Without --prx, the built-in profiles.\n"
               "\n"
               "Options:\n"
               "  --prx FILE  the profiles of this profile file instead\n",
    .options = Options,
    .operands = {"no operands", 0, 0},
    .run = Run,
};

} // namespace orv::cli
