// FileServices: what the library asks of the file system, through the
// platform's file operations.
#include "outside/file_services.h"

#include "orvcom/class_factory.h"
#include "orvcom/files.h"
#include "providers/handed_over_file.h"
#include "providers/provider_classes.h"
#include "service_arguments.h"

#include <string_view>
#include <utility>

namespace orv::providers {

namespace {

constexpr std::u16string_view Source = u"Orvane.FileServices";

// What follows the last dot of the last path element; a dot in a folder name
// never counts, and a name ending in a slash has no file name at all.
std::u16string_view ExtensionOf(std::u16string_view path) {
    const auto slash = path.find_last_of(com::files::PathSeparators());
    const auto name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind(u'.');
    return dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot + 1);
}

class FileServices final : public com::ComObject<IFileServices> {
public:
    HRESULT STDMETHODCALLTYPE FileExists(BSTR* path, VARIANT_BOOL* result) override {
        return com::GuardedResult(Source, result, [&] {
            return com::files::IsRegularFile(TextAt(path)) ? VARIANT_TRUE : VARIANT_FALSE;
        });
    }

    // The size of a regular file this process can open for reading: the open
    // that the reading of a file with data goes on with (handed_over_file.h).
    HRESULT STDMETHODCALLTYPE FileSize(BSTR path, DOUBLE* result) override {
        return com::GuardedResult(Source, result, [&] {
            HandedOverFile::Slot().Drop();
            com::files::OpenFailure failure{};
            auto file = com::files::OpenReadOnly(com::BstrView(path), failure);
            if (!file)
                return -1.0;
            const auto size = static_cast<DOUBLE>(file->size());
            if (size > 0)
                HandedOverFile::Slot().Put(com::BstrView(path), std::move(*file));
            return size;
        });
    }

    HRESULT STDMETHODCALLTYPE FileExtension(BSTR path, BSTR* result) override {
        return com::GuardedResult(Source, result,
                                  [&] { return com::AllocBstr(ExtensionOf(com::BstrView(path))); });
    }
};

} // namespace

HRESULT CreateFileServices(REFIID riid, void** ppv) {
    return com::CreateInstanceOf<FileServices>(riid, ppv);
}

} // namespace orv::providers
