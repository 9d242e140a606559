// Each test gets a registry of its own; RegisteredHost has run
// `orvane register` into it first, as a user following the README would.
#pragma once

#include "orvane_process.h"
#include "support/registry_sandbox.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace orv::testing {

class UnregisteredHost : public ::testing::Test {
protected:
    // A folder for the test's own files, removed with the registry.
    std::filesystem::path scratch() const { return sandbox_.folder(); }

private:
    RegistrySandbox sandbox_;
};

class RegisteredHost : public UnregisteredHost {
protected:
    void SetUp() override {
        const ProcessResult registered = RunOrvane({"register"});
        ASSERT_EQ(registered.exitStatus, 0) << registered.err;
    }
};

// Test names of cases that carry a name.
struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// The labelled lines of a format report ("Description:   text") by label.
std::map<std::string, std::string> ReportFields(const std::string& text);

// One line on standard error and nothing on standard output.
::testing::AssertionResult FailedWithOneLine(const ProcessResult& result, int exitStatus);

} // namespace orv::testing
