// Automation strings: a 32-bit byte count stored before the UTF-16 text, the
// text NUL-terminated, a null BSTR reading as the empty string.
#pragma once

#include "orvcom/types.h"

ORV_EXTERN_C ORV_API BSTR SysAllocString(const OLECHAR* psz);
ORV_EXTERN_C ORV_API BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui);
ORV_EXTERN_C ORV_API BSTR SysAllocStringByteLen(const char* psz, UINT len);
ORV_EXTERN_C ORV_API BOOL SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len);
ORV_EXTERN_C ORV_API void SysFreeString(BSTR bstrString);
ORV_EXTERN_C ORV_API UINT SysStringLen(BSTR pbstr);
ORV_EXTERN_C ORV_API UINT SysStringByteLen(BSTR bstr);
