// Identifiers of the type library interfaces and of the standard automation
// marshaler, as OLE automation publishes them.
#include "orvcom/type_library.h"

namespace {
constexpr GUID OleAutomationGuid(std::uint32_t data1) {
    return {data1, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
}
} // namespace

const IID IID_ITypeInfo = OleAutomationGuid(0x00020401);
const IID IID_ITypeLib = OleAutomationGuid(0x00020402);
const CLSID CLSID_PSOAInterface = OleAutomationGuid(0x00020424);
