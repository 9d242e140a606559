// The one open of an audio file, shared by the size check and the read: the
// library asks FileServices.FileSize of a path and then, when it has data,
// opens a new codec component on the same path, on the same thread. FileSize
// leaves its open file here; the next codec component created on the thread
// takes it, and uses it if its OpenFile names that path (it opens the file
// itself otherwise). So no handle outlives the next codec component or the
// next size check of its thread.
#pragma once

#include "orvcom/files.h"

#include <optional>
#include <string>
#include <utility>

namespace orv::providers {

struct HandedOverFile {
    std::u16string path;
    com::files::ReadOnlyFile file;
};

inline std::optional<HandedOverFile>& HandedOverFileSlot() {
    thread_local std::optional<HandedOverFile> slot;
    return slot;
}

inline void HandOverFile(std::u16string path, com::files::ReadOnlyFile file) {
    HandedOverFileSlot().emplace(HandedOverFile{std::move(path), std::move(file)});
}

inline std::optional<HandedOverFile> TakeHandedOverFile() {
    return std::exchange(HandedOverFileSlot(), std::nullopt);
}

} // namespace orv::providers
