// Identifiers of the standard interfaces and of the standard automation
// marshaler, as the component object model and OLE automation documentation
// publish them.
#include "orvcom/connection_points.h"
#include "orvcom/dispatch.h"
#include "orvcom/error_info.h"
#include "orvcom/type_library.h"

#include <cstdint>

namespace {
constexpr GUID OleGuid(std::uint32_t data1) {
    return {data1, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
}
constexpr GUID ConnectionGuid(std::uint32_t data1) {
    return {data1, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
}
} // namespace

const IID IID_IUnknown = OleGuid(0x00000000);
const IID IID_IClassFactory = OleGuid(0x00000001);
const IID IID_IDispatch = OleGuid(0x00020400);
const IID IID_IConnectionPointContainer = ConnectionGuid(0xB196B284);
const IID IID_IEnumConnectionPoints = ConnectionGuid(0xB196B285);
const IID IID_IConnectionPoint = ConnectionGuid(0xB196B286);
const IID IID_IEnumConnections = ConnectionGuid(0xB196B287);
const IID IID_IProvideClassInfo = ConnectionGuid(0xB196B283);
const IID IID_IProvideClassInfo2 = {
    0xA6BC3AC0, 0xDBAA, 0x11CE, {0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};
const IID IID_IErrorInfo = {
    0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
const IID IID_ICreateErrorInfo = {
    0x22F03340, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
const IID IID_ISupportErrorInfo = {
    0xDF0B3D60, 0x548F, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
const IID IID_ITypeInfo = OleGuid(0x00020401);
const IID IID_ITypeLib = OleGuid(0x00020402);
const CLSID CLSID_PSOAInterface = OleGuid(0x00020424);
