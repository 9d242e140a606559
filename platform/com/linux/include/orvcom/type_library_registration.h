// What registering a type library writes into the class registry:
//   TypeLib\{libid}\maj.min              = the library's doc string (or name)
//   TypeLib\{libid}\maj.min\lcid\linux64 = the file the library loads from
//   TypeLib\{libid}\maj.min\FLAGS        = its library flags
//   TypeLib\{libid}\maj.min\HELPDIR      = the help folder
// and, for every interface and dispatch interface of the library,
//   Interface\{iid}                      = its name
//   Interface\{iid}\ProxyStubClsid32     = the standard automation marshaler
//   Interface\{iid}\TypeLib              = {libid}, Version = "maj.min"
// Versions and locales are written in hexadecimal, as the registry layout
// documents them.
#pragma once

#include "orvcom/registry.h"
#include "orvcom/type_library.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::com::typelib {

ORV_API std::u16string VersionKey(REFGUID libid, WORD major, WORD minor);
// The key whose default value is the library's file; throws ComError(E_INVALIDARG)
// for a system kind this platform does not register (anything but SYS_WIN64).
ORV_API std::u16string PathKey(REFGUID libid, WORD major, WORD minor, LCID lcid, SYSKIND kind);
ORV_API std::u16string InterfaceKey(REFIID iid);

// An empty helpDir stands for the folder of path.
ORV_API std::vector<registry::Value> RegistrationValues(ITypeLib& library, std::u16string_view path,
                                                        std::u16string_view helpDir);
// The interfaces whose Interface\{iid} keys registration writes.
ORV_API std::vector<IID> RegisteredInterfaces(ITypeLib& library);

} // namespace orv::com::typelib
