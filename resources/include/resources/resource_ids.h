// Identifiers of the module resources that the library carries. The string
// ids are those the dialog's code reads.
#pragma once

#include <cstdint>

namespace orv::resources {

inline constexpr std::uint32_t ChooseAudioFormatDialog = 101;
inline constexpr std::uint32_t ChooseAudioFormatIcon = 101;

} // namespace orv::resources
