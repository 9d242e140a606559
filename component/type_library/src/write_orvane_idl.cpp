// Build tool: writes Orvane 1.2 as IDL, from the member lists, for an IDL
// compiler that makes the standard type library.
//   orvane_idl_writer <output.idl>
#include "type_library/orvane_members.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace orv::component;

std::string Uuid(const GUID& guid) {
    char text[40];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  static_cast<unsigned>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0],
                  guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                  guid.Data4[6], guid.Data4[7]);
    return text;
}

std::string Hex(DISPID dispid) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(dispid));
    return text;
}

// IDL's name for a type: the library's own by name, the others by the base
// type their VARTYPE stands for.
std::string IdlType(std::string_view spelled, VARTYPE vt) {
    const auto [name, indirections] = members::Unpointed(spelled);
    std::string type;
    if (members::IsLibraryType(name)) {
        type = name;
    } else {
        switch (vt) {
        case VT_BOOL:
            type = "VARIANT_BOOL";
            break;
        case VT_I2:
            type = "short";
            break;
        case VT_I4:
            type = "long";
            break;
        case VT_BSTR:
            type = "BSTR";
            break;
        case VT_VARIANT:
            type = "VARIANT";
            break;
        default:
            throw std::runtime_error("no IDL type for " + std::string(spelled));
        }
    }
    return type + std::string(indirections, '*');
}

std::string Parameter(const members::Parameter& parameter) {
    const std::string attributes =
        parameter.optional
            ? "[in, optional, defaultvalue(" + std::to_string(parameter.fallback) + ")]"
            : "[in]";
    return attributes + " " + IdlType(parameter.type, parameter.vt) + " " +
           std::string(parameter.name);
}

void Slot(std::ostream& out, const members::Slot& slot, std::string_view returned) {
    std::string attributes = "id(" + Hex(slot.dispid) + ")";
    std::vector<std::string> params;
    for (const members::Parameter& parameter : slot.params.view())
        params.push_back(Parameter(parameter));
    switch (slot.kind) {
    case members::Kind::Get:
        attributes += ", propget";
        params.push_back("[out, retval] " + IdlType(slot.type, slot.vt) + "* result");
        break;
    case members::Kind::Put:
        attributes += ", propput";
        params.push_back("[in] " + IdlType(slot.type, slot.vt) + " value");
        break;
    case members::Kind::Method:
        if (slot.vt != VT_EMPTY)
            params.push_back("[out, retval] " + IdlType(slot.type, slot.vt) + "* result");
        break;
    }
    out << "        [" << attributes << "] " << returned << " " << slot.name << "(";
    for (std::size_t i = 0; i < params.size(); ++i)
        out << (i ? ", " : "") << params[i];
    out << ");\n";
}

// An IDL compiler enters the types of the library block in the order it
// meets them, so the enumerations, which IDL declares before their use, come
// first in the standard type library. The event interface is declared ahead,
// outside the block, so that the class can name it and still come before it.
// An interface's attributes as IDL words, each after a comma.
#define ORV_IDL_ATTRIBUTE(word, flag) ", " #word

std::string Idl() {
    std::ostringstream out;
    out << "// Orvane " << Orvane_MajorVersion << "." << Orvane_MinorVersion
        << ", written by orvane_idl_writer from orvane/orvane_members.h.\n"
        << "import \"oaidl.idl\";\n\n"
        << "dispinterface " << members::EventsName << ";\n\n"
        << "[uuid(" << Uuid(LIBID_Orvane) << "), version(" << Orvane_MajorVersion << "."
        << Orvane_MinorVersion << "), helpstring(\"" << members::LibraryHelp << "\")]\n"
        << "library " << members::LibraryName << "\n{\n"
        << "    importlib(\"stdole2.tlb\");\n\n";
    for (const members::Enumeration& enumeration : members::Enumerations) {
        out << "    typedef enum " << enumeration.name << " {\n";
        for (const members::Constant& constant : enumeration.members)
            out << "        " << constant.name << " = " << constant.value << ",\n";
        out << "    } " << enumeration.name << ";\n\n";
    }
    out << "    [uuid(" << Uuid(IID__CAudioFormat) << ")"
        << ORVANE_CAUDIOFORMAT_ATTRIBUTES(ORV_IDL_ATTRIBUTE) "]\n"
        << "    interface " << members::InterfaceName << " : IDispatch\n    {\n";
    for (const members::Slot& slot : members::AudioFormatSlots)
        Slot(out, slot, "HRESULT");
    out << "    };\n\n"
        << "    [uuid(" << Uuid(CLSID_CAudioFormat) << ")]\n"
        << "    coclass " << members::ClassName << "\n    {\n"
        << "        [default] interface " << members::InterfaceName << ";\n"
        << "        [default, source] dispinterface " << members::EventsName << ";\n"
        << "    };\n\n"
        << "    [uuid(" << Uuid(DIID___CAudioFormat) << ")"
        << ORVANE_CAUDIOFORMAT_EVENTS_ATTRIBUTES(ORV_IDL_ATTRIBUTE) "]\n"
        << "    dispinterface " << members::EventsName << "\n    {\n"
        << "    properties:\n"
        << "    methods:\n";
    for (const members::Slot& slot : members::AudioFormatEvents)
        Slot(out, slot, "void");
    out << "    };\n};\n";
    return out.str();
}

#undef ORV_IDL_ATTRIBUTE

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: orvane_idl_writer <output.idl>\n";
        return 2;
    }
    try {
        const std::string idl = Idl();
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        if (!out.write(idl.data(), static_cast<std::streamsize>(idl.size())) || !out.flush())
            throw std::runtime_error("cannot write the file");
    } catch (const std::exception& error) {
        std::remove(argv[1]);
        std::cerr << "orvane_idl_writer: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
