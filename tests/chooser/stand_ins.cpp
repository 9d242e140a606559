#include "stand_ins.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/class_factory.h"
#include "orvcom/text.h"
#include "outside/create.h"
#include "providers/provider_classes.h"

namespace orv::testing {

StepScript& Steps() {
    static StepScript script;
    return script;
}

namespace {

// Only NoteStep is asked of the text service by the dialog.
class RecordingTexts final : public com::ComObject<ITextServices> {
public:
    HRESULT STDMETHODCALLTYPE NoteStep(BSTR label) override {
        Steps().notes.emplace_back(com::BstrView(label));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetKeyValue(BSTR*, BSTR*, BSTR*, BSTR*, LONG*, BSTR*,
                                          BSTR*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ReadToken(BSTR*, LONG*, BSTR*, LONG*, LONG*, LONG*, BSTR*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DecodeValue(BSTR*, BSTR*) override { return E_NOTIMPL; }
};

} // namespace

StandIns::StandIns(Choice choice)
    : texts_(ProgID_TextServices, CLSID_TextServices,
             choice.realServices ? providers::CreateTextServices
                                 : com::CreateInstanceOf<RecordingTexts>),
      lists_(ProgID_ListControlServices, CLSID_ListControlServices,
             providers::CreateListControlServices) {
    Codec() = CodecScript();
    Profiles() = ProfileScript();
    Steps() = StepScript();
    if (choice.realServices)
        files_.emplace(ProgID_FileServices, CLSID_FileServices, providers::CreateFileServices);
    if (choice.codec)
        codec_.emplace(ProgID_AudioCodecComponent, CLSID_AudioCodecComponent, CreateScriptedCodec);
    if (choice.profiles)
        profiles_.emplace(ProgID_WmaProfileComponent, CLSID_WmaProfileComponent,
                          CreateScriptedProfiles);
}

} // namespace orv::testing
