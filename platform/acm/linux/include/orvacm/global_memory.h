// The Windows global memory functions (GlobalAlloc, GlobalLock, GlobalUnlock,
// GlobalFree, GlobalSize and RtlMoveMemory reference pages). Handles are
// checked: an unknown or freed handle fails instead of touching memory.
#pragma once

#include "orvcom/types.h"

#include <cstddef>

using SIZE_T = std::size_t;
using LPVOID = void*;
using HGLOBAL = void*;

// A fixed block's handle is its address; a moveable block is reached only
// through GlobalLock.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// Null when the memory is not available.
ORV_C_API HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// Null for an unknown handle, or for a moveable block of 0 bytes (discarded).
ORV_C_API LPVOID GlobalLock(HGLOBAL hMem);
// Non-zero while the block stays locked; zero once unlocked, for a fixed block
// and for a handle that is not locked or not known.
ORV_C_API BOOL GlobalUnlock(HGLOBAL hMem);
// Null on success (a locked block is freed too); the handle itself when it is
// not a live block.
ORV_C_API HGLOBAL GlobalFree(HGLOBAL hMem);
// The size requested at allocation; 0 for an unknown handle.
ORV_C_API SIZE_T GlobalSize(HGLOBAL hMem);
// Copies Length bytes; the ranges may overlap.
ORV_C_API void RtlMoveMemory(void* Destination, const void* Source, SIZE_T Length);
