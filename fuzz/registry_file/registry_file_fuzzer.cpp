// Any bytes as the registry file, once as they are and once as a body with
// the end line its checksum asks for, so that the line reader is reached as
// well as the checksum. A lookup either answers or fails with
// REGDB_E_READREGDB naming the file; an answer never holds a NUL; and a
// file that reads takes an update and reads back what the update wrote.
#include "orvcom/com_error.h"
#include "orvcom/registry.h"
#include "support/registry_file_text.h"
#include "support/registry_sandbox.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace {

namespace registry = orv::com::registry;

const std::filesystem::path& RegistryPath() {
    static const auto path = [] {
        // A folder in memory where there is one: every update syncs the file.
        if (std::filesystem::is_directory("/dev/shm"))
            setenv("TMPDIR", "/dev/shm", 1);
        static orv::testing::RegistrySandbox sandbox;
        const auto file = registry::FilePath();
        std::filesystem::create_directories(file.parent_path());
        return file;
    }();
    return path;
}

void PutFile(std::string_view bytes) {
    std::ofstream out(RegistryPath(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        std::abort();
}

// Whether the lookup answered; a refusal must be the registry's own.
bool Reads(std::u16string_view key) {
    try {
        const auto value = registry::Read(key);
        if (value && value->find(u'\0') != std::u16string::npos)
            std::abort();
        return true;
    } catch (const orv::com::ComError& error) {
        if (error.status() != REGDB_E_READREGDB ||
            error.description().find(u"registry file") == std::u16string::npos)
            std::abort();
        return false;
    }
}

void Check(std::string_view bytes) {
    PutFile(bytes);
    // A key the bytes may well hold: the first field of their second line.
    const std::size_t lineStart = bytes.find('\n') + 1;
    const std::string_view line = bytes.substr(std::min(lineStart, bytes.size()));
    const std::string key(line.substr(0, line.find('\t')));
    if (!Reads(std::u16string(key.begin(), key.end())) || !Reads(u"Fuzz\\Probe"))
        return;
    registry::Write({{u"Fuzz\\Probe", u"", u"written"}});
    if (registry::Read(u"Fuzz\\Probe") != u"written")
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    Check(orv::testing::WithRegistryEndLine(bytes));
    return 0;
}
