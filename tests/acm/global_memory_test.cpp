// The global memory functions and the owner that the library uses for them.
#include "orvacm/global_memory.h"
#include "orvacm/global_memory_owner.h"

#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(GlobalMemory, FixedBlockHandleIsItsAddress) {
    const HGLOBAL block = GlobalAlloc(GMEM_FIXED, 40);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalLock(block), block);
    EXPECT_EQ(GlobalUnlock(block), 0);
    EXPECT_EQ(GlobalSize(block), 40u);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, MoveableBlockCountsItsLocks) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 18);
    ASSERT_NE(block, nullptr);
    void* data = GlobalLock(block);
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data, block);
    EXPECT_EQ(GlobalLock(block), data);
    EXPECT_NE(GlobalUnlock(block), 0) << "one lock is left";
    EXPECT_EQ(GlobalUnlock(block), 0) << "now unlocked";
    EXPECT_EQ(GlobalUnlock(block), 0) << "not locked at all";
    EXPECT_EQ(GlobalSize(block), 18u);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, ZeroInitClearsMemoryThatWasUsedBefore) {
    for (UINT flags : {GPTR, GHND}) {
        for (SIZE_T size : {SIZE_T{1}, SIZE_T{18}, SIZE_T{4096}}) {
            // Dirty a block of the same size first, so that reused memory shows.
            const HGLOBAL dirty = GlobalAlloc(flags & ~GMEM_ZEROINIT, size);
            std::memset(GlobalLock(dirty), 0xAB, size);
            GlobalUnlock(dirty);
            GlobalFree(dirty);

            const HGLOBAL block = GlobalAlloc(flags, size);
            const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
            ASSERT_NE(bytes, nullptr);
            for (SIZE_T i = 0; i < size; ++i)
                ASSERT_EQ(bytes[i], 0) << "flags " << flags << ", size " << size << ", byte " << i;
            GlobalUnlock(block);
            GlobalFree(block);
        }
    }
}

TEST(GlobalMemory, FreedOrForeignHandlesAreRefused) {
    const HGLOBAL freed = GlobalAlloc(GHND, 8);
    ASSERT_EQ(GlobalFree(freed), nullptr);
    int local = 0;
    for (HGLOBAL handle : {freed, static_cast<HGLOBAL>(&local)}) {
        EXPECT_EQ(GlobalLock(handle), nullptr);
        EXPECT_EQ(GlobalUnlock(handle), 0);
        EXPECT_EQ(GlobalSize(handle), 0u);
        EXPECT_EQ(GlobalFree(handle), handle) << "a failing free gives the handle back";
    }
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
}

TEST(GlobalMemory, LockedBlockCanBeFreed) {
    const HGLOBAL block = GlobalAlloc(GHND, 8);
    ASSERT_NE(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
}

TEST(GlobalMemory, EmptyMoveableBlockIsDiscarded) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, MoveMemoryCopiesOverlappingRanges) {
    char forward[] = "abcdef";
    RtlMoveMemory(forward + 1, forward, 5);
    EXPECT_STREQ(forward, "aabcde");
    char backward[] = "abcdef";
    RtlMoveMemory(backward, backward + 1, 5);
    EXPECT_STREQ(backward, "bcdeff");
    RtlMoveMemory(nullptr, backward, 3);
    EXPECT_STREQ(backward, "bcdeff");
}

TEST(GlobalMemoryOwner, FreesTheBlockHoweverTheScopeEnds) {
    HGLOBAL seen = nullptr;
    {
        const orv::acm::GlobalMemory memory(GHND, 20);
        seen = memory.get();
        EXPECT_EQ(GlobalSize(seen), 20u);
    }
    EXPECT_EQ(GlobalSize(seen), 0u);

    EXPECT_THROW(
        {
            const orv::acm::GlobalMemory memory(GHND, 20);
            seen = memory.get();
            throw std::runtime_error("computation failed");
        },
        std::runtime_error);
    EXPECT_EQ(GlobalSize(seen), 0u);
}

TEST(GlobalMemoryOwner, LockHoldsOnlyWhileInScope) {
    const orv::acm::GlobalMemory memory(GHND, 20);
    {
        const orv::acm::GlobalMemory::Lock lock(memory);
        ASSERT_NE(lock.data(), nullptr);
        ASSERT_EQ(GlobalLock(memory.get()), lock.data());
        EXPECT_NE(GlobalUnlock(memory.get()), 0) << "the owner's lock is still held";
    }
    ASSERT_NE(GlobalLock(memory.get()), nullptr);
    EXPECT_EQ(GlobalUnlock(memory.get()), 0) << "the owner's lock was released";
}

TEST(GlobalMemoryOwner, DiscardedBlockCannotBeLocked) {
    const orv::acm::GlobalMemory memory(GMEM_MOVEABLE, 0);
    try {
        const orv::acm::GlobalMemory::Lock lock(memory);
        FAIL() << "a discarded block gave an address";
    } catch (const orv::com::ComError& error) {
        EXPECT_EQ(error.status(), RuntimeErrorStatus(7)) << "out of memory";
    }
}

} // namespace
