#include "format/audio_format.h"
#include "orvcom/com_error.h"
namespace orv::format {
bool AudioFormat::ReadFromAudioFile(std::u16string_view) { throw com::ComError(E_NOTIMPL, u"not yet"); }
}
