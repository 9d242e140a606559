#include "apartment.h"

#include "orvcom/com_error.h"
#include "orvcom/runtime.h"

namespace orv::cli {

Apartment::Apartment() {
    orv::com::ThrowIfFailed(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

Apartment::~Apartment() {
    CoUninitialize();
}

} // namespace orv::cli
