// Automation strings: a 32-bit byte count stored before the UTF-16 text, the
// text NUL-terminated, a null BSTR reading as the empty string.
#pragma once

#include "orvcom/contract_types.h"

STDAPI_(BSTR) SysAllocString(const OLECHAR* psz);
STDAPI_(BSTR) SysAllocStringLen(const OLECHAR* strIn, UINT ui);
STDAPI_(BSTR) SysAllocStringByteLen(const char* psz, UINT len);
STDAPI_(BOOL) SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len);
STDAPI_(void) SysFreeString(BSTR bstrString);
STDAPI_(UINT) SysStringLen(BSTR pbstr);
STDAPI_(UINT) SysStringByteLen(BSTR bstr);
