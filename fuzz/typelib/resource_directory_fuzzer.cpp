// Any bytes either parse as a directory whose entries lie inside them, or
// are rejected with a ComError.
#include "orvcom/com_error.h"
#include "orvcom/resources.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv::com;
    const auto bytes = std::as_bytes(std::span(data, size));
    try {
        const auto directory = resources::Directory::Parse(bytes);
        for (std::uint32_t id = 0; id < 4; ++id)
            if (const auto found = directory.Find(resources::TypeLib, id))
                if (found->data() < bytes.data() ||
                    found->data() + found->size() > bytes.data() + bytes.size())
                    std::abort();
    } catch (const ComError&) {
    }
    return 0;
}
