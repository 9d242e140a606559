// Opens an audio file by its path and reads its stream properties,
// telling the container by its content, never by the file name.
#pragma once

#include "orvcom/files.h"
#include "stream_properties.h"

#include <optional>
#include <string_view>

namespace orv::providers::codec {

// Reads the file that opened holds when given (the open of the size check
// before), otherwise opens it at path. A file that changes while it is read
// is read again from a new open, so that the answer is that of the whole
// file or of the file as it is now. Throws com::ComError with a description
// that names the file and the fault.
StreamProperties ReadAudioFile(std::u16string_view path,
                               std::optional<com::files::ReadOnlyFile> opened = std::nullopt);

} // namespace orv::providers::codec
