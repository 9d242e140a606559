#include "read_fixture.h"

#include "fixtures/audio_fixtures.h"
#include "orvcom/text.h"
#include "outside/create.h"
#include "providers/provider_classes.h"
#include "scripted_codec.h"

namespace orv::testing {

FormatValues ValuesOf(const format::AudioFormat& format) {
    return {format.FormatType(),   format.BitRate(),    format.Channels(),     format.SampleRate(),
            format.WAVFormatTag(), format.WMAProfile(), format.BitsPerSample()};
}

void PrintTo(const FormatValues& v, std::ostream* out) {
    *out << "{type " << v.formatType << ", " << v.bitRate << " kbit/s, " << v.channels << " ch, "
         << v.sampleRate << " Hz, tag " << v.wavFormatTag << ", profile " << v.wmaProfile << ", "
         << v.bitsPerSample << " bits}";
}

ReadFixture::ReadFixture(CodecKind kind)
    : fileServices(ProgID_FileServices, CLSID_FileServices, providers::CreateFileServices),
      format([this](VARIANT_BOOL) { events.push_back(ValuesOf(format)); }, nullptr) {
    if (kind == CodecKind::Real)
        codec.emplace(ProgID_AudioCodecComponent, CLSID_AudioCodecComponent,
                      providers::CreateAudioCodecComponent);
    else if (kind == CodecKind::Scripted)
        codec.emplace(ProgID_AudioCodecComponent, CLSID_AudioCodecComponent, CreateScriptedCodec);
    Codec() = {};
}

std::u16string ReadFixture::FixturePath(const std::string& file) {
    return com::Utf8ToUtf16((FixturesFolder() / file).string());
}

bool ReadFixture::ReadFixtureFile(const std::string& file) {
    return format.ReadFromAudioFile(FixturePath(file));
}

ScriptedReadFixture::ScriptedReadFixture() : ReadFixture(CodecKind::Scripted) {}

} // namespace orv::testing
