#include "format/audio_format.h"
#include "orvcom/com_error.h"
namespace orv::format {
void AudioFormat::Merge(_CAudioFormat*) { throw com::ComError(E_NOTIMPL, u"not yet"); }
com::ComPtr<_CAudioFormat> AudioFormat::Copy() const { throw com::ComError(E_NOTIMPL, u"not yet"); }
}
