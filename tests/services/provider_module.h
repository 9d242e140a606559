// Creates a service class through its creator, the function that the providers
// module's class factory calls, and asks it for the interface under test.
#pragma once

#include "orvcom/class_factory.h"
#include "orvcom/com_error.h"
#include "outside/file_services.h"
#include "outside/text_services.h"
#include "providers/provider_classes.h"

namespace orv::testing {

template <class I> com::ComPtr<I> CreateService(com::InstanceCreator create) {
    com::ComPtr<I> service;
    com::ThrowIfFailed(create(com::InterfaceId<I>(), service.put_void()));
    return service;
}

} // namespace orv::testing
