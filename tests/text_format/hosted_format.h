// CAudioFormat as a host holds it: created by ProgID from the registered
// library, every call through _CAudioFormat with its status checked, and a
// dispatch sink connected through the object's connection point that records
// the value of each Edited event.
#pragma once

#include "orvane/orvane.h"
#include "orvcom/com_ptr.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::testing {

class HostedFormat {
public:
    HostedFormat() = default;
    // Connects a sink to an object the host was handed, by creation or Copy.
    explicit HostedFormat(com::ComPtr<_CAudioFormat> object);
    // A new Orvane.CAudioFormat, created by its ProgID.
    static HostedFormat Create();

    // The interface itself, for calls whose status is what a test checks.
    _CAudioFormat* operator->() const { return get(); }
    _CAudioFormat* get() const;
    // The Edited values raised since the sink was connected (or last cleared).
    std::vector<VARIANT_BOOL>& events() const;

    VARIANT_BOOL Edited() const;
    void SetEdited(VARIANT_BOOL value) const;
    VARIANT_BOOL InhibitEvents() const;
    void SetInhibitEvents(VARIANT_BOOL value) const;
    LONG FormatType() const;
    void SetFormatType(LONG value) const;
    LONG WMAProfile() const;
    void SetWMAProfile(LONG value) const;
    LONG SampleRate() const;
    void SetSampleRate(LONG value) const;
    LONG Channels() const;
    void SetChannels(LONG value) const;
    LONG BitRate() const;
    void SetBitRate(LONG value) const;
    SHORT BitsPerSample() const;
    void SetBitsPerSample(SHORT value) const;
    LONG WAVFormatTag() const;
    void SetWAVFormatTag(LONG value) const;
    std::u16string UserData() const;
    void SetUserData(const VARIANT& value) const;
    std::u16string WMAPrxFile() const;
    void SetWMAPrxFile(std::u16string_view path) const;
    std::u16string Description() const;
    std::u16string Serialisation() const;
    void SetSerialisation(std::u16string_view text) const;

private:
    struct Connection;
    std::shared_ptr<Connection> connection_;
};

} // namespace orv::testing
