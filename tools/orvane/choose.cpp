// orvane choose: the chooser in a window; the chosen format's text on OK.
#include "command.h"
#include "enumeration_arguments.h"
#include "host_runtime.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "serialisation_remarks.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace orv::cli {

namespace {

using orv::com::ThrowIfFailed;

constexpr OptionRule Options[] = {
    {"allowed", true}, {"flags", true}, {"initial", true}, {"timeout", true}};

// The method's own defaults: every type but MP3, every option group.
constexpr LONG DefaultAllowedTypes = -5;
constexpr LONG DefaultFlags = FF_ALL;

// Qt's platforms that draw for nobody to see: a window there waits for ever
// unless actions are played into it.
bool ShowsToNobody(std::string_view platform) {
    const std::string_view first = platform.substr(0, platform.find_first_of(";:"));
    return first == "offscreen" || first == "minimal";
}

void RefuseAWindowNobodySees(bool timed) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* script = std::getenv("ORVANE_SCRIPTED_INPUT");
    if (!platform || !ShowsToNobody(platform) || (script && *script) || timed)
        return;
    throw CliError(ExitStatus::ComponentFailure,
                   "QT_QPA_PLATFORM is '" + std::string(platform) +
                       "', which shows the window to nobody, so it would wait for ever: set "
                       "DISPLAY to an X server and unset QT_QPA_PLATFORM, give the user's "
                       "actions in ORVANE_SCRIPTED_INPUT, or end the wait with --timeout");
}

// Said and done from the signal handler, which may only write and exit.
char TimeoutMessage[128];
std::size_t TimeoutMessageLength = 0;

extern "C" void EndUnanswered(int) {
    [[maybe_unused]] const ssize_t written =
        ::write(STDERR_FILENO, TimeoutMessage, TimeoutMessageLength);
    ::_exit(static_cast<int>(ExitStatus::Declined));
}

// Ends the process as a cancel does, saying why, once seconds have passed.
void EndAfter(LONG seconds) {
    const int length =
        std::snprintf(TimeoutMessage, sizeof TimeoutMessage,
                      "orvane choose: no answer within %ld second%s, so it ends as a cancel does\n",
                      static_cast<long>(seconds), seconds == 1 ? "" : "s");
    TimeoutMessageLength = static_cast<std::size_t>(length);
    struct sigaction action {};
    action.sa_handler = EndUnanswered;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, nullptr);
    ::alarm(static_cast<unsigned>(seconds));
}

ExitStatus Run(const ParsedArguments& arguments) {
    const auto allowed = arguments.value("allowed");
    const auto flags = arguments.value("flags");
    const LONG allowedTypes = allowed ? ParseFormatTypes(*allowed) : DefaultAllowedTypes;
    const LONG chooserFlags = flags ? ParseChooserFlags(*flags) : DefaultFlags;
    const auto timeout = arguments.value("timeout");
    const LONG seconds = timeout ? ParseWholeNumber(*timeout, "a number of seconds") : 0;
    if (timeout && seconds <= 0)
        throw UsageError("the timeout must be at least 1 second");
    RefuseAWindowNobodySees(timeout.has_value());

    const auto format = CreateAudioFormat();
    if (const auto initial = arguments.value("initial"))
        if (const auto problem = WriteSerialisation(*format, *initial))
            throw UsageError("--initial: " + *problem);
    if (timeout)
        EndAfter(seconds);
    VARIANT_BOOL accepted = VARIANT_FALSE;
    const HRESULT shown =
        format->ShowFormatChooser(static_cast<enFormatType>(allowedTypes),
                                  static_cast<enFormatChooserFlags>(chooserFlags), &accepted);
    // An answer given in time is printed whole.
    ::alarm(0);
    ThrowIfFailed(shown);
    if (!accepted)
        return ExitStatus::Declined;
    const auto text = orv::com::Get(*format, &_CAudioFormat::get_Serialisation);
    std::cout << orv::com::Utf16ToPath(text.view()) << '\n';
    return ExitStatus::Success;
}

} // namespace

const Command ChooseCommand{
    .name = "choose",
    .usage = "choose [--allowed TYPES] [--flags FLAGS] [--initial TEXT] [--timeout SECONDS]",
    .summary = "let the user choose a format in the chooser window",
    .details = "Opens the Choose Audio Format window and, on OK, prints the serialisation\n"
               "text of the chosen format (an empty line for \"None\"). Cancel ends with\n"
               "exit status 1 and prints nothing. The window needs a display; on one\n"
               "that shows it to nobody (QT_QPA_PLATFORM=offscreen) it opens only to\n"
               "play the actions of ORVANE_SCRIPTED_INPUT, or with --timeout.\n"
               "\n"
               "Options:\n"
               "  --allowed TYPES    the format types offered: a comma-separated list of\n"
               "                     none, wav, mp3, ogg, wma, mp2, all, or the enFormatType\n"
               "                     names or numbers (default -5: every type but mp3)\n"
               "  --flags FLAGS      the option groups the user may change: a comma-separated\n"
               "                     list of samplerate, channels, wavformat, profile,\n"
               "                     bitrate, all, none, or the enFormatChooserFlags names or\n"
               "                     numbers (default all)\n"
               "  --initial TEXT     the serialisation text of the format to start from\n"
               "  --timeout SECONDS  when the user has not answered after SECONDS (a whole\n"
               "                     number), end as Cancel does: exit status 1, nothing\n"
               "                     printed, and a line on standard error that says so\n",
    .options = Options,
    .operands = {"no operands", 0, 0},
    .run = Run,
};

} // namespace orv::cli
