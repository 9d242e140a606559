// The COM class behind Orvane.WmaProfileComponent: a profile set (the built-in
// one until a file is loaded) and the number of the selected profile.
#include "outside/wma_profile_component.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/class_factory.h"
#include "orvcom/com_error.h"
#include "orvcom/member_boundary.h"
#include "orvcom/text.h"
#include "providers/provider_classes.h"
#include "wma_profile.h"

#include <optional>
#include <string>
#include <utility>

namespace orv::providers {

namespace {

constexpr std::u16string_view Source = u"Orvane.WmaProfileComponent";

com::ComError InvalidArgument(const std::u16string& detail) {
    return com::RuntimeErrorAbout(com::RuntimeError::IllegalFunctionCall, detail);
}

class WmaProfileComponent final : public com::ComObject<IWmaProfileComponent> {
public:
    HRESULT STDMETHODCALLTYPE LoadProfileFile(BSTR path) override {
        return com::Guarded(Source, [&] { load(com::BstrView(path)); });
    }
    HRESULT STDMETHODCALLTYPE SelectProfile(LONG number) override {
        // Every WMA file read from disk has the profile number 0, and its
        // description and byte rate ask for it: refused without an exception.
        if (number < 1 || static_cast<std::size_t>(number) > profiles_->size())
            return com::ReportError(NoSuchProfile(number), Source);
        return com::Guarded(Source, [&] { selected_ = static_cast<std::size_t>(number - 1); });
    }
    HRESULT STDMETHODCALLTYPE get_ProfileCount(LONG* result) override {
        return com::GuardedResult(Source, result,
                                  [&] { return static_cast<LONG>(profiles_->size()); });
    }
    HRESULT STDMETHODCALLTYPE get_ProfileName(BSTR* result) override {
        return com::GuardedResult(Source, result, [&] { return com::AllocBstr(selected().name); });
    }
    HRESULT STDMETHODCALLTYPE get_ProfileDescription(BSTR* result) override {
        return com::GuardedResult(Source, result,
                                  [&] { return com::AllocBstr(selected().description); });
    }
    HRESULT STDMETHODCALLTYPE get_ProfileChannels(LONG* result) override {
        return com::GuardedResult(Source, result, [&] { return selected().channels; });
    }
    HRESULT STDMETHODCALLTYPE get_ProfileSampleRate(LONG* result) override {
        return com::GuardedResult(Source, result, [&] { return selected().sampleRate; });
    }
    HRESULT STDMETHODCALLTYPE get_ProfileBitRate(LONG* result) override {
        return com::GuardedResult(Source, result, [&] { return selected().bitRate; });
    }
    HRESULT STDMETHODCALLTYPE get_ProfileBitsPerSample(LONG* result) override {
        return com::GuardedResult(Source, result, [&] { return selected().bitsPerSample; });
    }

private:
    // The set changes only once the whole file has been read and checked.
    void load(std::u16string_view path) {
        if (path.empty()) {
            adopt(BuiltInProfiles());
            return;
        }
        // The system call would stop at the null and open another file.
        if (path.find(u'\0') != std::u16string_view::npos)
            throw InvalidArgument(u"the profile file path contains a null character");
        const std::string utf8Path = com::Utf16ToPath(path);
        adopt(std::make_shared<const WmaProfileSet>(
            ParseProfileFile(ReadProfileFile(utf8Path), utf8Path)));
    }

    void adopt(std::shared_ptr<const WmaProfileSet> profiles) {
        profiles_ = std::move(profiles);
        selected_.reset();
    }

    com::ComError NoSuchProfile(LONG number) const {
        return InvalidArgument(u"there is no profile " + com::DecimalText(number) +
                               u"; the profiles are numbered 1 to " +
                               com::DecimalText(profiles_->size()));
    }

    const WmaProfile& selected() const {
        if (!selected_)
            throw InvalidArgument(u"no profile is selected; call SelectProfile first");
        return (*profiles_)[*selected_];
    }

    std::shared_ptr<const WmaProfileSet> profiles_ = BuiltInProfiles();
    std::optional<std::size_t> selected_;
};

} // namespace

HRESULT CreateWmaProfileComponent(REFIID riid, void** ppv) {
    return com::CreateInstanceOf<WmaProfileComponent>(riid, ppv);
}

} // namespace orv::providers
