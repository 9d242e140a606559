// Merge and Copy move a format between objects through its Serialisation
// text, so they carry exactly what the text carries, with its change marking.
#include "format/audio_format.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"

namespace orv::format {

void AudioFormat::Merge(_CAudioFormat* mergeFrom) {
    if (!mergeFrom) {
        // 0, not FT_NONE: a merge of nothing leaves no format at all.
        SetFormatType(0);
        return;
    }
    SetSerialisation(com::Get(*mergeFrom, &_CAudioFormat::get_Serialisation).view());
}

com::ComPtr<_CAudioFormat> AudioFormat::Copy() const {
    com::ComPtr<_CAudioFormat> copy = createFormat_ ? createFormat_() : nullptr;
    if (!copy)
        com::ThrowRuntimeError(com::RuntimeError::CantCreateObject);
    com::ThrowIfFailed(copy->put_Serialisation(Serialisation().get()));
    // Through the writer: the copy keeps the path only while the file exists.
    com::ThrowIfFailed(copy->put_WMAPrxFile(com::Bstr(wmaPrxFile_).get()));
    return copy;
}

} // namespace orv::format
