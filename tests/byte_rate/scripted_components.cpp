#include "scripted_components.h"

#include "orvcom/class_factory.h"
#include "outside/audio_codec_component.h"
#include "outside/file_services.h"
#include "outside/wma_profile_component.h"

namespace orv::byte_rate_test {

namespace {

class FindingFiles final : public com::ComObject<IFileServices> {
public:
    HRESULT STDMETHODCALLTYPE FileExists(BSTR*, VARIANT_BOOL* result) override {
        *result = VARIANT_TRUE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FileSize(BSTR, DOUBLE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FileExtension(BSTR, BSTR*) override { return E_NOTIMPL; }
};

} // namespace

InstalledStandIns::InstalledStandIns(bool codec, bool profiles)
    : files_(ProgID_FileServices, CLSID_FileServices, &com::CreateInstanceOf<FindingFiles>) {
    Codec() = {};
    Profiles() = {};
    Profiles().everyNumber.emplace();
    if (codec)
        codec_.emplace(ProgID_AudioCodecComponent, CLSID_AudioCodecComponent,
                       &testing::CreateScriptedCodec);
    if (profiles)
        profiles_.emplace(ProgID_WmaProfileComponent, CLSID_WmaProfileComponent,
                          &testing::CreateScriptedProfiles);
}

} // namespace orv::byte_rate_test
