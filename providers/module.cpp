// The providers module is an in-process server like any other: its classes
// are found through the class registry by ProgID.
#include "orvane/orvane.h"
#include "orvcom/server_registration.h"
#include "outside/create.h"
#include "providers/provider_classes.h"

using namespace orv;

namespace {

const com::ModuleClass Classes[] = {
    {&CLSID_AudioCodecComponent, ProgID_AudioCodecComponent, u"Audio file and codec component",
     &providers::CreateAudioCodecComponent},
    {&CLSID_WmaProfileComponent, ProgID_WmaProfileComponent, u"WMA profile component",
     &providers::CreateWmaProfileComponent},
    {&CLSID_FileServices, ProgID_FileServices, u"File services", &providers::CreateFileServices},
    {&CLSID_TextServices, ProgID_TextServices, u"Text services", &providers::CreateTextServices},
    {&CLSID_ListControlServices, ProgID_ListControlServices, u"List control services",
     &providers::CreateListControlServices},
};

// The providers ship with the library, under its version.
const com::ServerModule Module = {Orvane_MajorVersion, Orvane_MinorVersion, Classes};

} // namespace

ORV_SERVER_EXPORTS(Module, u"orvproviders")
