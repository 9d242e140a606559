#include "format/audio_format.h"
#include "orvcom/com_error.h"
namespace orv::format {
LONG AudioFormat::BytesPerSecond() const { throw com::ComError(E_NOTIMPL, u"not yet"); }
}
