// Type libraries are the system's (oaidl.h, oleauto.h).
#pragma once

#include "orvcom/interface_id.h"
#include "orvcom/types.h"

ORV_INTERFACE(ITypeInfo, IUnknown, IID_ITypeInfo);
ORV_INTERFACE(ITypeLib, IUnknown, IID_ITypeLib);

// The SDK declares the paths without const although the function only reads them.
inline HRESULT RegisterTypeLib(ITypeLib* ptlib, const OLECHAR* szFullPath,
                               const OLECHAR* szHelpDir) {
    return RegisterTypeLib(ptlib, const_cast<OLECHAR*>(szFullPath),
                           const_cast<OLECHAR*>(szHelpDir));
}
