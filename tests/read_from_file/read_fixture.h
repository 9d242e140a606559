// CAudioFormat as a host meets it: created by ProgID from the registered
// library, with the providers module registered for the file services and
// the audio codec component (or a scripted codec registered in-process in its
// place), every call through _CAudioFormat, and a sink that takes a snapshot
// of the values at each Edited event.
#pragma once

#include "orvane/orvane.h"
#include "support/edited_events.h"
#include "support/error_description.h"
#include "support/host_values.h"
#include "support/registry_sandbox.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace orv::testing {

class ReadFixture : public ::testing::Test {
protected:
    enum class CodecKind { Real, Scripted, NotInstalled };
    explicit ReadFixture(CodecKind kind = CodecKind::Real) : kind_(kind) {}
    void SetUp() override;
    void TearDown() override;

    // ReadFromAudioFile through the interface; the status goes to *status
    // when given, and must be S_OK otherwise.
    bool ReadPath(const std::u16string& path, HRESULT* status = nullptr);
    bool ReadFixtureFile(const std::string& file, HRESULT* status = nullptr);
    static std::u16string FixturePath(const std::string& file);

    HostValues Values() { return ReadHostValues(*format); }
    VARIANT_BOOL Edited();

    RegistrySandbox sandbox;
    std::optional<StandIn> codec;
    std::optional<StandIn> fileServices;
    std::vector<HostValues> events; // the values at each Edited event, in order
    com::ComPtr<_CAudioFormat> format;

private:
    CodecKind kind_;
    std::optional<EditedEvents> edited_;
};

class ScriptedReadFixture : public ReadFixture {
protected:
    ScriptedReadFixture() : ReadFixture(CodecKind::Scripted) {}
};

} // namespace orv::testing
