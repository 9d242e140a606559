// FileServices through the providers module: which paths count as files, their
// sizes, and the extension of a file name.
#include "orvcom/bstr_owner.h"
#include "orvcom/text.h"
#include "provider_module.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::testing {
namespace {

namespace fs = std::filesystem;

class FileServicesTest : public ::testing::Test {
protected:
    com::ComPtr<IFileServices> files = CreateService<IFileServices>(providers::CreateFileServices);
    TempFolder folder;

    static std::u16string Text(const fs::path& path) { return com::Utf8ToUtf16(path.string()); }

    bool Exists(std::u16string_view path) const {
        com::Bstr argument(path);
        VARIANT_BOOL result = 1;
        EXPECT_EQ(files->FileExists(argument.ref(), &result), S_OK);
        EXPECT_TRUE(result == VARIANT_TRUE || result == VARIANT_FALSE) << result;
        return result == VARIANT_TRUE;
    }
    double Size(std::u16string_view path) const {
        com::Bstr argument(path);
        DOUBLE result = 12345;
        EXPECT_EQ(files->FileSize(argument.get(), &result), S_OK);
        return result;
    }
};

TEST_F(FileServicesTest, OnlyExistingRegularFilesExist) {
    const auto file = folder.WriteFile("take one.wav", "RIFF");
    const auto unicode = folder.WriteFile("Chœur – été.prx", "<profile/>");
    fs::create_directory(folder.path() / "folder.prx");
    fs::create_symlink(file, folder.path() / "link.wav");
    fs::create_symlink(folder.path() / "gone.wav", folder.path() / "dangling.wav");

    const struct {
        fs::path path;
        bool exists;
    } cases[] = {
        {file, true},
        {unicode, true},
        {folder.path() / "link.wav", true},
        {folder.path() / "folder.prx", false},
        {folder.path(), false},
        {folder.path() / "missing.wav", false},
        {folder.path() / "dangling.wav", false},
        {file / "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Exists(Text(c.path)), c.exists) << c.path;
    EXPECT_FALSE(Exists(u""));
}

TEST_F(FileServicesTest, FileExistsLeavesThePathAsGiven) {
    const auto file = folder.WriteFile("a.prx", "x");
    for (const auto& path : {Text(file), Text(folder.path() / "none.prx")}) {
        com::Bstr argument(path);
        const BSTR before = argument.get();
        VARIANT_BOOL result = VARIANT_FALSE;
        ASSERT_EQ(files->FileExists(argument.ref(), &result), S_OK);
        EXPECT_EQ(argument.get(), before);
        EXPECT_EQ(argument.view(), path);
    }
}

TEST_F(FileServicesTest, APathWithANulInsideNamesNoFile) {
    // The system would see only the part before the NUL: an existing file.
    const auto file = folder.WriteFile("real.wav", "data");
    const std::u16string path = Text(file) + u'\0' + u".txt";
    EXPECT_FALSE(Exists(path));
    EXPECT_EQ(Size(path), -1);
}

TEST_F(FileServicesTest, SizeIsTheByteCountOfAReadableRegularFile) {
    const auto empty = folder.WriteFile("empty.wav", "");
    const auto five = folder.WriteFile("five.mp3", "12345");
    const auto binary = folder.WriteFile("nul.ogg", std::string("a\0b\0c\0", 6));
    fs::create_directory(folder.path() / "folder.wav");
    ASSERT_EQ(mkfifo((folder.path() / "pipe.wav").c_str(), 0600), 0);

    const struct {
        fs::path path;
        double size;
    } cases[] = {
        {empty, 0},
        {five, 5},
        {binary, 6},
        {folder.path() / "folder.wav", -1},
        {folder.path() / "pipe.wav", -1},
        {folder.path() / "missing.wav", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Size(Text(c.path)), c.size) << c.path;
    EXPECT_EQ(Size(u""), -1);
}

TEST_F(FileServicesTest, AFileThatCannotBeReadHasNoSize) {
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser can read every file";
    const auto locked = folder.WriteFile("locked.wav", "12345");
    fs::permissions(locked, fs::perms::none);
    EXPECT_EQ(Size(Text(locked)), -1);
}

TEST_F(FileServicesTest, ExtensionIsWhatFollowsTheLastDotOfTheFileName) {
    const struct {
        std::u16string path;
        std::u16string extension;
    } cases[] = {
        {u"a.b/c", u""},
        {u"x.tar.gz", u"gz"},
        {u".hidden", u"hidden"},
        {u"name.", u""},
        {u"/music/Song.MP3", u"MP3"},
        {u"/music/take.WaV", u"WaV"},
        {u"plain", u""},
        {u"", u""},
        {u"/folder.d/", u""},
        {u"/a.b/c.d/e.ogg", u"ogg"},
        {u"/tmp/été.wäv", u"wäv"},
        {u"/tmp/with space.m p3", u"m p3"},
    };
    for (const auto& c : cases) {
        com::Bstr path(c.path);
        com::Bstr extension;
        ASSERT_EQ(files->FileExtension(path.get(), extension.put()), S_OK);
        EXPECT_EQ(extension.view(), c.extension) << com::Utf16ToUtf8(c.path);
    }
}

TEST_F(FileServicesTest, MissingArgumentPointersAreRefused) {
    VARIANT_BOOL exists = VARIANT_TRUE;
    EXPECT_EQ(files->FileExists(nullptr, &exists), E_POINTER);
    EXPECT_EQ(exists, VARIANT_FALSE);
    com::Bstr path(u"x");
    EXPECT_EQ(files->FileExists(path.ref(), nullptr), E_POINTER);
    EXPECT_EQ(files->FileSize(path.get(), nullptr), E_POINTER);
    EXPECT_EQ(files->FileExtension(path.get(), nullptr), E_POINTER);
}

} // namespace
} // namespace orv::testing
