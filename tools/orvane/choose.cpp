// orvane choose: the chooser in a window; the chosen format's text on OK.
#include "command.h"
#include "enumeration_arguments.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "registered_classes.h"

#include <iostream>

namespace orv::cli {

namespace {

using orv::com::ThrowIfFailed;

constexpr OptionRule Options[] = {{"allowed", true}, {"flags", true}, {"initial", true}};

// The method's own defaults: every type but MP3, every option group.
constexpr LONG DefaultAllowedTypes = -5;
constexpr LONG DefaultFlags = FF_ALL;

ExitStatus Run(const ParsedArguments& arguments) {
    const auto allowed = arguments.value("allowed");
    const auto flags = arguments.value("flags");
    const LONG allowedTypes = allowed ? ParseFormatTypes(*allowed) : DefaultAllowedTypes;
    const LONG chooserFlags = flags ? ParseChooserFlags(*flags) : DefaultFlags;

    const auto format = CreateAudioFormat();
    if (const auto initial = arguments.value("initial"))
        ThrowIfFailed(
            format->put_Serialisation(orv::com::Bstr(orv::com::Utf8ToUtf16(*initial)).get()));
    VARIANT_BOOL accepted = VARIANT_FALSE;
    ThrowIfFailed(format->ShowFormatChooser(static_cast<enFormatType>(allowedTypes),
                                            static_cast<enFormatChooserFlags>(chooserFlags),
                                            &accepted));
    if (!accepted)
        return ExitStatus::Declined;
    orv::com::Bstr text;
    ThrowIfFailed(format->get_Serialisation(text.put()));
    std::cout << orv::com::Utf16ToUtf8(text.view()) << '\n';
    return ExitStatus::Success;
}

} // namespace

const Command ChooseCommand{
    .name = "choose",
    .usage = "choose [--allowed TYPES] [--flags FLAGS] [--initial TEXT]",
    .summary = "let the user choose a format in the chooser window",
    .details = "Opens the Choose Audio Format window and, on OK, prints the serialisation\n"
               "text of the chosen format (an empty line for \"None\"). Cancel ends with\n"
               "exit status 1 and prints nothing. The window needs a display.\n"
               "\n"
               "Options:\n"
               "  --allowed TYPES  the format types offered: a comma-separated list of\n"
               "                   none, wav, mp3, ogg, wma, mp2, all, or the enFormatType\n"
               "                   names or numbers (default -5: every type but mp3)\n"
               "  --flags FLAGS    the option groups the user may change: a comma-separated\n"
               "                   list of samplerate, channels, wavformat, profile, bitrate,\n"
               "                   all, none, or the enFormatChooserFlags names or numbers\n"
               "                   (default all)\n"
               "  --initial TEXT   the serialisation text of the format to start from\n",
    .options = Options,
    .operands = {"no operands", 0, 0},
    .run = Run,
};

} // namespace orv::cli
