// Owner of one global memory block: it is freed however the computation ends,
// and a Lock keeps it locked only while in scope.
#pragma once

#include "orvacm/acm.h"
#include "orvcom/com_error.h"

namespace orv::acm {

class GlobalMemory {
public:
    // Throws run-time error 7 (out of memory) when the block cannot be had.
    GlobalMemory(UINT flags, SIZE_T bytes) : handle_(GlobalAlloc(flags, bytes)) {
        if (!handle_)
            com::ThrowRuntimeError(com::RuntimeError::OutOfMemory);
    }
    GlobalMemory(const GlobalMemory&) = delete;
    GlobalMemory& operator=(const GlobalMemory&) = delete;
    ~GlobalMemory() {
        if (handle_)
            GlobalFree(handle_);
    }

    HGLOBAL get() const { return handle_; }

    class Lock {
    public:
        explicit Lock(const GlobalMemory& memory)
            : handle_(memory.get()), data_(GlobalLock(handle_)) {
            if (!data_)
                com::ThrowRuntimeError(com::RuntimeError::OutOfMemory);
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        ~Lock() { GlobalUnlock(handle_); }

        void* data() const { return data_; }

    private:
        HGLOBAL handle_;
        void* data_;
    };

private:
    HGLOBAL handle_;
};

} // namespace orv::acm
