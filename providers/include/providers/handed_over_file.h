// The one open of an audio file, shared by the size check and the read: the
// library asks FileServices.FileSize of a path and then, when it has data,
// a new codec component opens the same path on the same thread. FileSize
// leaves its open file here, and the codec component's OpenFile takes it
// when it is its thread's and names the same path; otherwise the component
// opens the file itself. One file waits at most, held by the module (so
// closed when the module goes) rather than by a thread: a size check on
// another thread replaces it, and the next OpenFile or size check of its
// own thread ends it.
#pragma once

#include "orvcom/files.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace orv::providers {

class HandedOverFile {
public:
    static HandedOverFile& Slot() {
        static HandedOverFile slot;
        return slot;
    }

    void Put(std::u16string_view path, com::files::ReadOnlyFile file) {
        std::lock_guard lock(mutex_);
        waiting_.emplace(
            Waiting{std::this_thread::get_id(), std::u16string(path), std::move(file)});
    }

    // Closes what this thread's last size check left.
    void Drop() { Take({}); }

    // The file this thread's last size check opened at that path, if it waits.
    std::optional<com::files::ReadOnlyFile> Take(std::u16string_view path) {
        std::lock_guard lock(mutex_);
        if (!waiting_ || waiting_->thread != std::this_thread::get_id())
            return std::nullopt;
        std::optional<com::files::ReadOnlyFile> file;
        if (!path.empty() && waiting_->path == path)
            file.emplace(std::move(waiting_->file));
        waiting_.reset();
        return file;
    }

private:
    struct Waiting {
        std::thread::id thread;
        std::u16string path;
        com::files::ReadOnlyFile file;
    };
    std::mutex mutex_;
    std::optional<Waiting> waiting_;
};

} // namespace orv::providers
