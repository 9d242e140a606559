// The four exports of the in-process server, over the module's description:
// CAudioFormat and the type library Orvane it carries.
#include "audio_format_object.h"
#include "orvcom/server_registration.h"
#include "type_library/orvane_members.h"

using namespace orv;

namespace {

const com::ModuleClass Classes[] = {
    {&CLSID_CAudioFormat, ProgID_CAudioFormat, u"CAudioFormat",
     &component::AudioFormatObject::CreateInstance},
};

const com::ModuleInterface Interfaces[] = {
    {&IID__CAudioFormat, component::members::InterfaceName},
    {&DIID___CAudioFormat, component::members::EventsName, true},
};

const com::ModuleTypeLibrary TypeLibrary = {&LIBID_Orvane, component::members::LibraryHelp,
                                            Interfaces};

const com::ServerModule Module = {Orvane_MajorVersion, Orvane_MinorVersion, Classes, &TypeLibrary};

} // namespace

ORV_SERVER_EXPORTS(Module, u"orvcore1")
