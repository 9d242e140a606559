// The registry file: where it lives, exact round trips of any UTF-16 text,
// keys and names that ignore ASCII case, tree removal, and a corrupt or
// truncated file that is reported and never overwritten.
#include "orvcom/com_error.h"
#include "orvcom/registry.h"
#include "support/file_bytes.h"
#include "support/registry_sandbox.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

namespace registry = orv::com::registry;
using orv::com::ComError;
using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;

HRESULT StatusOf(const std::function<void()>& action) {
    try {
        action();
        return S_OK;
    } catch (const ComError& error) {
        return error.status();
    }
}

class Registry : public ::testing::Test {
protected:
    orv::testing::RegistrySandbox sandbox;
};

TEST_F(Registry, LivesUnderTheDataHome) {
    EXPECT_EQ(registry::FilePath(), sandbox.folder() / "orvane" / "registry");
}

TEST_F(Registry, RelativeDataHomeIsIgnored) {
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "relative/share", 1);
    setenv("HOME", sandbox.folder().c_str(), 1);
    const auto path = registry::FilePath();
    setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(path, sandbox.folder() / ".local" / "share" / "orvane" / "registry");
}

TEST_F(Registry, MissingFileReadsAsEmptyAndIsNotCreated) {
    EXPECT_EQ(registry::Read(u"CLSID\\{00000000-0000-0000-0000-000000000000}"), std::nullopt);
    registry::RemoveTrees({u"Nothing.Here"});
    EXPECT_FALSE(std::filesystem::exists(registry::FilePath()));
}

TEST_F(Registry, CreatesItsFolders) {
    const auto nested = sandbox.folder() / "not" / "yet";
    setenv("XDG_DATA_HOME", nested.c_str(), 1);
    registry::Write({{u"Key", u"", u"value"}});
    EXPECT_TRUE(std::filesystem::exists(nested / "orvane" / "registry"));
    EXPECT_EQ(registry::Read(u"Key"), u"value");
}

// A text that the registry file's encoding must carry unchanged.
struct OddText {
    const char* name;
    std::u16string text;
};
void PrintTo(const OddText& odd, std::ostream* out) {
    *out << odd.name;
}

class RegistryRoundTrip : public ::testing::TestWithParam<OddText> {
protected:
    orv::testing::RegistrySandbox sandbox;
};

TEST_P(RegistryRoundTrip, KeepsEveryCodeUnit) {
    const std::u16string& text = GetParam().text;
    const std::u16string key = u"Odd\\" + text + u"\\Key";
    registry::Write({{key, text, text}, {u"Odd", u"", text}});
    EXPECT_EQ(registry::Read(key, text), text);
    EXPECT_EQ(registry::Read(u"Odd"), text);
    EXPECT_EQ(registry::Read(key, text + u"x"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RegistryRoundTrip,
    ::testing::Values(
        OddText{"Empty", u""}, OddText{"Percent", u"%"}, OddText{"PercentCode", u"%0041"},
        OddText{"Tab", u"tab\there"}, OddText{"LineEnds", u"two\nlines\r\n"},
        OddText{"Delete", u"del\x7F"}, OddText{"LikeTheEndLine", u"end 0000000000000000"},
        OddText{"OuterSpaces", u"  spaced  "}, OddText{"NonAscii", u"caf\u00E9 \u65E5\u672C"},
        OddText{"SurrogatePair", u"pair \xD83C\xDFB5"},
        OddText{"LoneHighSurrogate", u"lone \xD83C high"},
        OddText{"LoneLowSurrogate", u"lone \xDFB5 low"},
        OddText{"ReversedPair", u"reversed \xDFB5\xD83C"}, OddText{"OnlyAHighSurrogate", u"\xD83C"},
        OddText{"Backslashes", u"\\back\\slashes\\"},
        OddText{"ReplacementAndByteOrderMark", u"\xFFFD\xFEFF"},
        OddText{"FourThousandUnits", std::u16string(4000, u'w')}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(Registry, ReadsWhatIsOnDiskNow) {
    // Same length and same folder: only the content tells the files apart.
    registry::Write({{u"Orv.Class\\CLSID", u"", u"{first}"}});
    const std::string first = FileBytes(registry::FilePath());
    registry::Write({{u"Orv.Class\\CLSID", u"", u"{other}"}});
    const std::string other = FileBytes(registry::FilePath());
    ASSERT_EQ(first.size(), other.size());
    for (int round = 0; round < 2; ++round) {
        WriteFileBytes(registry::FilePath(), first);
        EXPECT_EQ(registry::Read(u"Orv.Class\\CLSID"), u"{first}");
        WriteFileBytes(registry::FilePath(), other);
        EXPECT_EQ(registry::Read(u"Orv.Class\\CLSID"), u"{other}");
    }
}

TEST_F(Registry, KeysAndNamesIgnoreAsciiCase) {
    registry::Write({{u"CLSID\\{ABCDEF}\\InprocServer32", u"ThreadingModel", u"Apartment"}});
    EXPECT_EQ(registry::Read(u"clsid\\{abcdef}\\INPROCSERVER32", u"threadingmodel"), u"Apartment");
    registry::Write({{u"Clsid\\{AbcDef}\\InprocServer32", u"THREADINGMODEL", u"Both"}});
    EXPECT_EQ(registry::Read(u"CLSID\\{ABCDEF}\\InprocServer32", u"ThreadingModel"), u"Both");
}

TEST_F(Registry, CaseOutsideAsciiStaysDistinct) {
    registry::Write({{u"\u00C9t\u00E9", u"", u"upper"}, {u"\u00E9t\u00E9", u"", u"lower"}});
    EXPECT_EQ(registry::Read(u"\u00C9t\u00E9"), u"upper");
    EXPECT_EQ(registry::Read(u"\u00E9t\u00E9"), u"lower");
}

TEST_F(Registry, RemovingATreeTakesItsSubkeysOnly) {
    registry::Write({{u"Orv.Thing", u"", u"top"},
                     {u"Orv.Thing\\CLSID", u"", u"{x}"},
                     {u"Orv.Thing\\Deep\\Deeper", u"Name", u"deep"},
                     {u"Orv.ThingElse", u"", u"sibling"},
                     {u"Orv", u"", u"parent"}});
    registry::RemoveTrees({u"ORV.thing"});
    EXPECT_EQ(registry::Read(u"Orv.Thing"), std::nullopt);
    EXPECT_EQ(registry::Read(u"Orv.Thing\\CLSID"), std::nullopt);
    EXPECT_EQ(registry::Read(u"Orv.Thing\\Deep\\Deeper", u"Name"), std::nullopt);
    EXPECT_EQ(registry::Read(u"Orv.ThingElse"), u"sibling");
    EXPECT_EQ(registry::Read(u"Orv"), u"parent");
}

TEST_F(Registry, EmptyKeyIsRefusedAndChangesNothing) {
    registry::Write({{u"Kept", u"", u"yes"}});
    const std::string before = FileBytes(registry::FilePath());
    EXPECT_EQ(StatusOf([] {
                  registry::Write({{u"Other", u"", u"x"}, {u"", u"", u"root"}});
              }),
              E_INVALIDARG);
    EXPECT_EQ(StatusOf([] { registry::RemoveTrees({u""}); }), E_INVALIDARG);
    EXPECT_EQ(FileBytes(registry::FilePath()), before);
}

TEST_F(Registry, UpdatesLeaveNoTemporaryFiles) {
    for (int i = 0; i < 5; ++i)
        registry::Write({{u"Key" + std::u16string(1, char16_t(u'0' + i)), u"", u"v"}});
    registry::RemoveTrees({u"Key1"});
    for (const auto& entry :
         std::filesystem::directory_iterator(registry::FilePath().parent_path()))
        EXPECT_TRUE(entry.path().filename() == "registry" ||
                    entry.path().filename() == "registry.lock")
            << entry.path();
}

// Damage done to a valid file; every kind must be detected.
struct Damage {
    const char* name;
    std::function<std::string(std::string)> apply;
};
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class RegistryCorruption : public ::testing::TestWithParam<Damage> {
protected:
    orv::testing::RegistrySandbox sandbox;
};

TEST_P(RegistryCorruption, IsReportedAndTheFileIsLeftIntact) {
    registry::Write({{u"CLSID\\{ABCDEF}\\InprocServer32", u"", u"/opt/orvane/liborvcore1.so"},
                     {u"Orvane.CAudioFormat\\CLSID", u"", u"{ABCDEF}"}});
    const auto path = registry::FilePath();
    const std::string damaged = GetParam().apply(FileBytes(path));
    WriteFileBytes(path, damaged);

    EXPECT_EQ(StatusOf([] { registry::Read(u"Orvane.CAudioFormat\\CLSID"); }), REGDB_E_READREGDB);
    EXPECT_EQ(StatusOf([] { registry::Write({{u"New", u"", u"value"}}); }), REGDB_E_READREGDB);
    EXPECT_EQ(StatusOf([] { registry::RemoveTrees({u"Orvane.CAudioFormat"}); }), REGDB_E_READREGDB);
    EXPECT_EQ(FileBytes(path), damaged);
}

std::string FlipByte(std::string bytes, std::size_t at) {
    bytes[at] ^= 0x20;
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Kinds, RegistryCorruption,
                         ::testing::Values(Damage{"Empty",
                                                  [](std::string) {
                                                      return std::string();
                                                  }},
                                           Damage{"HeaderOnly",
                                                  [](std::string s) {
                                                      return s.substr(0, s.find('\n') + 1);
                                                  }},
                                           Damage{"TruncatedInTheEndLine",
                                                  [](std::string s) {
                                                      return s.substr(0, s.size() - 5);
                                                  }},
                                           Damage{"EndLineMissing",
                                                  [](std::string s) {
                                                      return s.substr(0, s.rfind("end "));
                                                  }},
                                           Damage{"TruncatedInAValue",
                                                  [](std::string s) {
                                                      return s.substr(0, s.size() / 2);
                                                  }},
                                           Damage{"ByteChangedInAValue",
                                                  [](std::string s) {
                                                      return FlipByte(s, s.find("liborvcore1") + 3);
                                                  }},
                                           Damage{"ByteChangedInTheChecksum",
                                                  [](std::string s) {
                                                      return FlipByte(s, s.size() - 3);
                                                  }},
                                           Damage{"LineAppended",
                                                  [](std::string s) {
                                                      return s + "Extra\t\tvalue\n";
                                                  }},
                                           Damage{"WrongHeader",
                                                  [](std::string s) {
                                                      return "x" + s;
                                                  }},
                                           Damage{"NotText",
                                                  [](std::string) {
                                                      return std::string("\x7F"
                                                                         "ELF\x02\x01\x01",
                                                                         7);
                                                  }}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
