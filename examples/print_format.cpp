// A minimal host: creates Orvane.CAudioFormat by its ProgID, optionally reads
// a file into it, and prints the format.
#include "orvane/orvane.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_ptr.h"
#include "orvcom/text.h"

#include <cstdio>
#include <string>

using orv::com::Bstr;
using orv::com::ComPtr;

int main(int argc, char** argv) {
    CLSID clsid{};
    ComPtr<_CAudioFormat> format;
    if (FAILED(CLSIDFromProgID(ProgID_CAudioFormat, &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID__CAudioFormat,
                                format.put_void()))) {
        std::fprintf(stderr, "Orvane.CAudioFormat is not registered\n");
        return 1;
    }
    if (argc > 1) {
        Bstr path(orv::com::Utf8ToUtf16(argv[1]));
        VARIANT_BOOL read = VARIANT_FALSE;
        if (FAILED(format->ReadFromAudioFile(path.get(), &read)) || !read) {
            std::fprintf(stderr, "%s: cannot read the format\n", argv[1]);
            return 1;
        }
    }
    Bstr description;
    Bstr text;
    LONG bytesPerSecond = 0;
    if (FAILED(format->get_description(description.put())) ||
        FAILED(format->get_Serialisation(text.put())) ||
        FAILED(format->get_BytesPerSecond(&bytesPerSecond))) {
        std::fprintf(stderr, "cannot describe the format\n");
        return 1;
    }
    std::printf("%s\n%s\n%d bytes per second\n", orv::com::Utf16ToUtf8(description.view()).c_str(),
                orv::com::Utf16ToUtf8(text.view()).c_str(), static_cast<int>(bytesPerSecond));
    return 0;
}
