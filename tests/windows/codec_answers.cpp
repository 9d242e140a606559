// Answers, through the registered codec component's own interface, the way
// the chooser asks it (MP2 questions after naming layer II), which candidate
// bit rates the encoders accept. One question a line on standard input,
// "TYPE RATE CHANNELS CANDIDATE...", with TYPE MP2, MP3 or OGG; one answer a
// line on standard output: the accepted candidates, or "error N" with the
// number a script would see.
#include "outside/audio_codec_component.h"

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ErrorAnswer(HRESULT status) {
    const auto code = static_cast<unsigned long>(status);
    // A run-time error reaches a script as its own number.
    const long number = (code >> 16) == 0x800A ? static_cast<long>(code & 0xFFFF) : status;
    return "error " + std::to_string(number);
}

std::string Answer(const CLSID& codecClass, const std::string& question) {
    std::istringstream words(question);
    std::string type;
    LONG sampleRate = 0, channels = 0;
    words >> type >> sampleRate >> channels;
    IAudioCodecComponent* codec = nullptr;
    HRESULT status = CoCreateInstance(codecClass, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IAudioCodecComponent, reinterpret_cast<void**>(&codec));
    if (FAILED(status))
        return ErrorAnswer(status);
    if (type == "MP2")
        status = orv::outside::ChooseMpegLayer(*codec, orv::outside::MpegLayer2);
    std::string accepted;
    for (LONG candidate = 0; words >> candidate && SUCCEEDED(status);) {
        VARIANT_BOOL yes = VARIANT_FALSE;
        status = type == "OGG"
                     ? codec->SupportsOggBitRate(sampleRate, channels, candidate, 0, 0, &yes)
                     : codec->SupportsMpegBitRate(sampleRate, candidate, channels, &yes);
        if (yes)
            accepted += (accepted.empty() ? "" : " ") + std::to_string(candidate);
    }
    codec->Release();
    return FAILED(status) ? ErrorAnswer(status) : accepted;
}

} // namespace

int main() {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 2;
    CLSID codecClass{};
    const HRESULT found = CLSIDFromProgID(L"Orvane.AudioCodecComponent", &codecClass);
    for (std::string question; std::getline(std::cin, question);)
        std::cout << (FAILED(found) ? ErrorAnswer(found) : Answer(codecClass, question)) << '\n';
    CoUninitialize();
    return 0;
}
