#include "support/registry_file_text.h"

#include <cstdint>
#include <cstdio>

namespace orv::testing {

std::string WithRegistryEndLine(std::string_view body) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (char c : body) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    char line[32];
    std::snprintf(line, sizeof line, "end %016llx\n", static_cast<unsigned long long>(hash));
    return std::string(body) + line;
}

} // namespace orv::testing
