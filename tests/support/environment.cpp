#include "support/environment.h"

#include <cstdlib>

namespace orv::testing {

ScopedEnvironment::~ScopedEnvironment() {
    for (const auto& [name, value] : saved_)
        SetEnvironment(name.c_str(), value ? value->c_str() : nullptr);
}

void ScopedEnvironment::Set(const std::string& name, const std::string& value) {
    Save(name);
    SetEnvironment(name.c_str(), value.c_str());
}

void ScopedEnvironment::Remove(const std::string& name) {
    Save(name);
    SetEnvironment(name.c_str(), nullptr);
}

void ScopedEnvironment::Save(const std::string& name) {
    if (saved_.contains(name))
        return;
    const char* value = std::getenv(name.c_str());
    saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace orv::testing
