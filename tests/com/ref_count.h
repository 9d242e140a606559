// The reference count of an object, read the only way the contract allows.
#pragma once

#include "orvcom/unknown.h"

inline ULONG RefCount(IUnknown* object) {
    object->AddRef();
    return object->Release();
}
