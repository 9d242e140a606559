#include "registration.h"

#include "orvane/orvane.h"
#include "orvcom/registry.h"
#include "orvcom/server_registration.h"
#include "type_library/orvane_type_info.h"

namespace orv::component {

namespace {
com::ServerClass AudioFormatClass() {
    return {CLSID_CAudioFormat, ProgID_CAudioFormat, u"CAudioFormat"};
}
} // namespace

void RegisterServer() {
    const auto path = com::ThisModulePath();
    RegisterOrvaneTypeLibrary(path);
    com::registry::Write(com::ServerClassValues(AudioFormatClass(), path));
}

void UnregisterServer() {
    com::registry::RemoveTrees(com::ServerClassKeys(AudioFormatClass()));
    UnregisterOrvaneTypeLibrary();
}

} // namespace orv::component
