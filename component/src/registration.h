// What registering the library writes, and what unregistering removes.
#pragma once

namespace orv::component {
void RegisterServer();
void UnregisterServer();
} // namespace orv::component
