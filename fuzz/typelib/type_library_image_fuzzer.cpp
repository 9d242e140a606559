// Any bytes either read as a library that can be served and written back to
// the same image, or are rejected with a ComError.
#include "orvcom/com_error.h"
#include "orvcom/type_library_description.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv::com;
    const auto bytes = std::as_bytes(std::span(data, size));
    try {
        const typelib::LibraryDescription library = typelib::ReadImage(bytes);
        const auto image = typelib::WriteImage(library);
        if (!std::equal(image.begin(), image.end(), bytes.begin(), bytes.end()))
            std::abort();
        typelib::Serve(library);
    } catch (const ComError&) {
    }
    return 0;
}
