#include "format/audio_format.h"
#include "orvcom/com_error.h"
namespace orv::format {
std::u16string AudioFormat::Serialisation() const { throw com::ComError(E_NOTIMPL, u"not yet"); }
void AudioFormat::SetSerialisation(std::u16string_view) { throw com::ComError(E_NOTIMPL, u"not yet"); }
}
