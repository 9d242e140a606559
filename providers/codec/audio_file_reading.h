// Opens an audio file by its UTF-8 path and reads its stream properties,
// telling the container by its content, never by the file name.
#pragma once

#include "stream_properties.h"

#include <string>

namespace orv::providers::codec {

// Throws com::ComError with a description that names the file and the fault.
StreamProperties ReadAudioFile(const std::string& utf8Path);

} // namespace orv::providers::codec
