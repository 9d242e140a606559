// Opens an audio file by its path and reads its stream properties,
// telling the container by its content, never by the file name.
#pragma once

#include "stream_properties.h"

#include <string_view>

namespace orv::providers::codec {

// Throws com::ComError with a description that names the file and the fault.
StreamProperties ReadAudioFile(std::u16string_view path);

} // namespace orv::providers::codec
