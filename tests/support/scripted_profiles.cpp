#include "support/scripted_profiles.h"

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
    HRESULT STDMETHODCALLTYPE LoadProfileFile(BSTR path) override {
        const std::string file = com::Utf16ToUtf8(com::BstrView(path));
        const HRESULT status = Profiles().Answer(CallText("LoadProfileFile", file));
        if (SUCCEEDED(status))
            file_ = file;
        return status;
    }
    HRESULT STDMETHODCALLTYPE get_ProfileCount(LONG* result) override {
        return Read("get_ProfileCount", static_cast<LONG>(Profiles().profiles.size()), result);
    }
    HRESULT STDMETHODCALLTYPE SelectProfile(LONG number) override {
        if (const HRESULT status = Profiles().Answer(CallText("SelectProfile", number));
            FAILED(status))
            return status;
        selected_ = Numbered(number);
        return selected_ ? S_OK : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_ProfileName(BSTR* result) override {
        return Field("get_ProfileName", &Profile::name, result);
    }
    HRESULT STDMETHODCALLTYPE get_ProfileDescription(BSTR* result) override {
        return Field("get_ProfileDescription", &Profile::description, result);
    }
    HRESULT STDMETHODCALLTYPE get_ProfileSampleRate(LONG* result) override {
        return Field("get_ProfileSampleRate", &Profile::sampleRate, result);
    }
    HRESULT STDMETHODCALLTYPE get_ProfileChannels(LONG* result) override {
        return Field("get_ProfileChannels", &Profile::channels, result);
    }
    HRESULT STDMETHODCALLTYPE get_ProfileBitRate(LONG* result) override {
        return Field("get_ProfileBitRate", &Profile::bitRate, result);
    }
    HRESULT STDMETHODCALLTYPE get_ProfileBitsPerSample(LONG* result) override {
        return Field("get_ProfileBitsPerSample", &Profile::bitsPerSample, result);
    }

private:
    std::optional<Profile> Numbered(LONG number) const {
        const ProfileScript& script = Profiles();
        if (script.everyNumber) {
            Profile profile = *script.everyNumber;
            profile.name += u" " + com::DecimalText(number);
            if (!file_.empty())
                profile.name += u" of " + com::Utf8ToUtf16(file_);
            return profile;
        }
        if (number < 1 || number > static_cast<LONG>(script.profiles.size()))
            return std::nullopt;
        return script.profiles[static_cast<std::size_t>(number - 1)];
    }
    static HRESULT Read(const char* call, LONG value, LONG* result) {
        *result = 0;
        const HRESULT status = Profiles().Answer(call);
        if (SUCCEEDED(status))
            *result = value;
        return status;
    }
    // What the selected profile holds; reading before a selection is a
    // mistake of the caller.
    template <class Out, class Value>
    HRESULT Field(const char* call, Value Profile::*field, Out* result) const {
        *result = Out{};
        const HRESULT status = Profiles().Answer(call);
        if (FAILED(status))
            return status;
        if (!selected_)
            return E_UNEXPECTED;
        *result = HandedOut(*selected_.*field);
        return S_OK;
    }
    static LONG HandedOut(LONG value) { return value; }
    static BSTR HandedOut(const std::u16string& text) { return com::AllocBstr(text); }

    std::string file_;
    std::optional<Profile> selected_;
    CountedIn<ProfileScript> counted_{Profiles()};
};

} // namespace

HRESULT CreateScriptedProfiles(REFIID riid, void** ppv) {
    return com::CreateInstanceOf<ScriptedProfiles>(riid, ppv);
}

} // namespace orv::testing
