#include "format/audio_format.h"
#include "orvcom/com_error.h"
namespace orv::format {
std::u16string AudioFormat::Description() const { throw com::ComError(E_NOTIMPL, u"not yet"); }
std::u16string AudioFormat::WMAProfileDescription(LONG) const { throw com::ComError(E_NOTIMPL, u"not yet"); }
}
