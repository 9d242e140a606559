#include "scripted_profiles.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/class_factory.h"
#include "orvcom/text.h"
#include "outside/wma_profile_component.h"

namespace orv::testing {

ProfileScript& Profiles() {
    static ProfileScript script;
    return script;
}

namespace {

class ScriptedProfiles final : public com::ComObject<IWmaProfileComponent> {
public:
    ScriptedProfiles() { ++Profiles().alive; }

    HRESULT STDMETHODCALLTYPE LoadProfileFile(BSTR path) override {
        file_ = com::Utf16ToUtf8(com::BstrView(path));
        return Answer("LoadProfileFile " + file_);
    }
    HRESULT STDMETHODCALLTYPE SelectProfile(LONG number) override {
        selected_ = number;
        return Answer("SelectProfile " + std::to_string(number));
    }
    HRESULT STDMETHODCALLTYPE get_ProfileName(BSTR* result) override {
        *result = nullptr;
        const HRESULT status = Answer("ProfileName");
        if (SUCCEEDED(status)) {
            std::string name = "Profile " + std::to_string(selected_);
            if (!file_.empty())
                name += " of " + file_;
            *result = com::AllocBstr(com::Utf8ToUtf16(name));
        }
        return status;
    }
    // The derived values of a profile: 22,050 Hz mono, 32 kbit/s, 16 bits.
    HRESULT STDMETHODCALLTYPE get_ProfileChannels(LONG* result) override {
        return Number("ProfileChannels", 1, result);
    }
    HRESULT STDMETHODCALLTYPE get_ProfileSampleRate(LONG* result) override {
        return Number("ProfileSampleRate", 22050, result);
    }
    HRESULT STDMETHODCALLTYPE get_ProfileBitRate(LONG* result) override {
        return Number("ProfileBitRate", 32000, result);
    }
    HRESULT STDMETHODCALLTYPE get_ProfileBitsPerSample(LONG* result) override {
        return Number("ProfileBitsPerSample", 16, result);
    }
    HRESULT STDMETHODCALLTYPE get_ProfileDescription(BSTR* result) override {
        *result = nullptr;
        return Answer("ProfileDescription");
    }
    HRESULT STDMETHODCALLTYPE get_ProfileCount(LONG* result) override {
        return Number("ProfileCount", 8, result);
    }

private:
    ~ScriptedProfiles() override { --Profiles().alive; }

    static HRESULT Answer(const std::string& call) {
        Profiles().calls.push_back(call);
        const auto name = call.substr(0, call.find(' '));
        return name == Profiles().failing ? Profiles().failure : S_OK;
    }
    static HRESULT Number(const std::string& call, LONG value, LONG* result) {
        const HRESULT status = Answer(call);
        *result = SUCCEEDED(status) ? value : 0;
        return status;
    }

    std::string file_;
    LONG selected_ = 0;
};

} // namespace

HRESULT CreateScriptedProfiles(REFIID riid, void** ppv) {
    return com::CreateInstanceOf<ScriptedProfiles>(riid, ppv);
}

} // namespace orv::testing
