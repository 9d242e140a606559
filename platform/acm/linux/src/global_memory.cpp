// Global memory blocks. Every live block is recorded by its handle, so that a
// stale or foreign handle is refused rather than followed.
#include "orvacm/global_memory.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace orv::acm {

namespace {

struct FreeMemory {
    void operator()(void* data) const { std::free(data); }
};

struct Block {
    std::unique_ptr<void, FreeMemory> data;
    SIZE_T size = 0;
    bool moveable = false;
    DWORD locks = 0;
};

class BlockTable {
public:
    HGLOBAL Add(UINT flags, SIZE_T bytes) {
        // One byte at least, so that every block has an address of its own.
        const SIZE_T allocated = bytes ? bytes : 1;
        void* data = (flags & GMEM_ZEROINIT) ? std::calloc(allocated, 1) : std::malloc(allocated);
        if (!data)
            return nullptr;
        auto block = std::make_unique<Block>();
        block->data.reset(data);
        block->size = bytes;
        block->moveable = (flags & GMEM_MOVEABLE) != 0;
        // A moveable block's handle names its record, not its memory, so
        // only GlobalLock leads to the data.
        const HGLOBAL handle = block->moveable ? static_cast<HGLOBAL>(block.get()) : data;
        std::lock_guard guard(mutex_);
        blocks_.emplace(handle, std::move(block));
        return handle;
    }

    LPVOID Lock(HGLOBAL handle) {
        std::lock_guard guard(mutex_);
        Block* block = Find(handle);
        if (!block || (block->moveable && block->size == 0))
            return nullptr;
        if (block->moveable)
            ++block->locks;
        return block->data.get();
    }

    BOOL Unlock(HGLOBAL handle) {
        std::lock_guard guard(mutex_);
        Block* block = Find(handle);
        if (!block || block->locks == 0)
            return 0;
        return --block->locks > 0 ? 1 : 0;
    }

    bool Free(HGLOBAL handle) {
        std::lock_guard guard(mutex_);
        return blocks_.erase(handle) == 1;
    }

    SIZE_T Size(HGLOBAL handle) {
        std::lock_guard guard(mutex_);
        const Block* block = Find(handle);
        return block ? block->size : 0;
    }

private:
    Block* Find(HGLOBAL handle) {
        const auto found = blocks_.find(handle);
        return found == blocks_.end() ? nullptr : found->second.get();
    }

    std::mutex mutex_;
    std::unordered_map<HGLOBAL, std::unique_ptr<Block>> blocks_;
};

BlockTable& Blocks() {
    static BlockTable table;
    return table;
}

} // namespace

} // namespace orv::acm

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
    return orv::acm::Blocks().Add(uFlags, dwBytes);
}

LPVOID GlobalLock(HGLOBAL hMem) {
    return orv::acm::Blocks().Lock(hMem);
}

BOOL GlobalUnlock(HGLOBAL hMem) {
    return orv::acm::Blocks().Unlock(hMem);
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
    if (!hMem || orv::acm::Blocks().Free(hMem))
        return nullptr;
    return hMem;
}

SIZE_T GlobalSize(HGLOBAL hMem) {
    return orv::acm::Blocks().Size(hMem);
}

void RtlMoveMemory(void* Destination, const void* Source, SIZE_T Length) {
    // A null range is refused here instead of being followed.
    if (Length && Destination && Source)
        std::memmove(Destination, Source, Length);
}
