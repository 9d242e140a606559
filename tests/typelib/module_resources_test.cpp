// Resources of a built module: found in the running module through the
// loader and in the file without loading it; a damaged file is an error.
#include "orvcom/com_error.h"
#include "orvcom/resources.h"
#include "orvcom/type_library_description.h"
#include "support/file_bytes.h"
#include "support/registry_sandbox.h"
#include "type_library/orvane_type_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <unistd.h>

namespace orv::testing {
namespace {

using namespace com::resources;

std::string Text(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::vector<std::byte> ReadAll(const std::filesystem::path& path) {
    const std::string text = FileBytes(path);
    const auto bytes = std::as_bytes(std::span(text));
    return {bytes.begin(), bytes.end()};
}

// What the test module was built to carry, checked the same way whichever
// way the directory was found.
void ExpectModuleResources(const Directory& directory) {
    const auto image = directory.Find(TypeLib, 1);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(com::typelib::ReadImage(*image), orv::component::OrvaneTypeLibrary());

    const auto version = directory.Find(Version, 1);
    ASSERT_TRUE(version.has_value());
    const std::string block = Text(*version);
    EXPECT_NE(block.find("\nOLESelfRegister=\n"), std::string::npos) << block;
    EXPECT_NE(block.find("FileVersion=1.2."), std::string::npos) << block;
    EXPECT_NE(block.find("FileDescription="), std::string::npos) << block;

    const std::string greeting = Text(ReadAll(TYPELIB_GREETING));
    for (const auto& [type, id] : {std::pair{String, 7u}, std::pair{Dialog, 3u}}) {
        const auto data = directory.Find(type, id);
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(Text(*data), greeting);
    }
    EXPECT_FALSE(directory.Find(String, 1));
}

class LoadedTestModule : public ::testing::Test {
protected:
    void SetUp() override {
        handle_ = dlopen(TYPELIB_TEST_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        auto address = reinterpret_cast<const void* (*)()>(dlsym(handle_, "TestModuleAddress"));
        ASSERT_NE(address, nullptr);
        inside_ = address();
    }
    void TearDown() override {
        if (handle_)
            dlclose(handle_);
    }
    void* handle_ = nullptr;
    const void* inside_ = nullptr;
};

TEST_F(LoadedTestModule, RunningModuleCarriesItsResources) {
    ExpectModuleResources(OfModule(inside_));
}

TEST(ModuleResources, ModuleWithoutResourcesHasAnEmptyDirectory) {
    EXPECT_TRUE(OfModule(reinterpret_cast<const void*>(&::write)).empty());
    EXPECT_TRUE(OfModule(reinterpret_cast<const void*>(&ReadAll)).empty());
}

TEST(ModuleResources, AddressOutsideEveryModuleIsAnError) {
    const auto heap = std::make_unique<int>(0);
    try {
        OfModule(heap.get());
        FAIL() << "found a module";
    } catch (const com::ComError& error) {
        EXPECT_EQ(error.status(), E_FAIL);
    }
}

TEST(ModuleResources, FileCarriesTheSameResources) {
    const FileResources file = OfFile(TYPELIB_TEST_MODULE);
    ExpectModuleResources(file.directory());
}

TEST(ModuleResources, DirectoryOutlivesAMove) {
    FileResources file = OfFile(TYPELIB_TEST_MODULE);
    const FileResources moved = std::move(file);
    ExpectModuleResources(moved.directory());
}

// The offsets of the ELF64 header fields and of the note that the tests damage.
constexpr std::size_t ClassAt = 4;
constexpr std::size_t ProgramHeadersAt = 32;
constexpr std::size_t ProgramHeaderSizeAt = 54;
constexpr std::size_t ProgramHeaderCountAt = 56;

std::size_t OwnerNameAt(const std::vector<std::byte>& bytes) {
    const std::string text = Text(bytes);
    const auto at = text.find(std::string("ORVRESOURCE\0", 12));
    return at == std::string::npos ? 0 : at;
}

struct FileDamage {
    const char* what;
    std::function<void(std::vector<std::byte>&)> apply;
};
void PrintTo(const FileDamage& c, std::ostream* out) {
    *out << c.what;
}

void Put(std::vector<std::byte>& bytes, std::size_t at, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<std::byte>(value >> (8 * i));
}

class DamagedModuleFile : public ::testing::TestWithParam<FileDamage> {
protected:
    RegistrySandbox scratch_; // a private folder for the damaged copy
};

TEST_P(DamagedModuleFile, IsRejected) {
    auto bytes = ReadAll(TYPELIB_TEST_MODULE);
    ASSERT_NE(OwnerNameAt(bytes), 0u);
    GetParam().apply(bytes);
    const auto path = scratch_.folder() / "damaged.so";
    WriteFileBytes(path, Text(bytes));
    try {
        OfFile(path);
        FAIL() << "read";
    } catch (const com::ComError& error) {
        EXPECT_EQ(error.status(), TYPE_E_CANTLOADLIBRARY);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ModuleResources, DamagedModuleFile,
    ::testing::Values(FileDamage{"empty",
                                 [](auto& b) {
                                     b.clear();
                                 }},
                      FileDamage{"truncated_header",
                                 [](auto& b) {
                                     b.resize(40);
                                 }},
                      FileDamage{"truncated_before_notes",
                                 [](auto& b) {
                                     b.resize(OwnerNameAt(b));
                                 }},
                      FileDamage{"not_elf",
                                 [](auto& b) {
                                     b[1] = std::byte{'X'};
                                 }},
                      FileDamage{"thirty_two_bit",
                                 [](auto& b) {
                                     b[ClassAt] = std::byte{1};
                                 }},
                      FileDamage{"program_headers_past_end",
                                 [](auto& b) {
                                     Put(b, ProgramHeadersAt, 0xFFFFFFFFFFFFFF00ull, 8);
                                 }},
                      FileDamage{"program_header_count_past_end",
                                 [](auto& b) {
                                     Put(b, ProgramHeaderCountAt, 0xFFFF, 2);
                                 }},
                      FileDamage{"program_header_size",
                                 [](auto& b) {
                                     Put(b, ProgramHeaderSizeAt, 12, 2);
                                 }},
                      FileDamage{"note_owner_size",
                                 [](auto& b) {
                                     Put(b, OwnerNameAt(b) - 12, 0xFFFFFFF0, 4);
                                 }},
                      FileDamage{"note_data_size",
                                 [](auto& b) {
                                     Put(b, OwnerNameAt(b) - 8, 0x7FFFFFFF, 4);
                                 }},
                      FileDamage{"directory_count",
                                 [](auto& b) {
                                     Put(b, OwnerNameAt(b) + 12 + 8, 0xFFFFFF, 4);
                                 }}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(ModuleResources, MissingFileIsAnError) {
    EXPECT_THROW(OfFile("/nonexistent/liborvnothing.so"), com::ComError);
}

} // namespace
} // namespace orv::testing
