// Build tool: writes the image of the Orvane type library.
//   orvane_typelib_compiler <output>
#include "type_library/orvane_type_library.h"

#include <cstdio>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: orvane_typelib_compiler <output>\n";
        return 2;
    }
    try {
        const auto image = orv::com::typelib::WriteImage(orv::component::OrvaneTypeLibrary());
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(image.data()),
                       static_cast<std::streamsize>(image.size())) ||
            !out.flush())
            throw std::runtime_error("cannot write the image");
    } catch (const std::exception& error) {
        std::remove(argv[1]);
        std::cerr << "orvane_typelib_compiler: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
