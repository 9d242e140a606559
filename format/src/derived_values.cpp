#include "format/audio_format.h"
namespace orv::format {
void AudioFormat::UpdateDerivedValues() {}
}
