#include "orvcom/runtime.h"

STDAPI DllGetClassObject(const CLSID*, const IID*, void** ppv) {
    if (ppv)
        *ppv = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}
