// Environment variables of the test process, on the system's own calls.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace orv::testing {

// Sets name to value, or removes it when value is null.
void SetEnvironment(const char* name, const char* value);

// Variables set or removed for a while: each is put back as it was before
// this first changed it.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const std::string& name, const std::string& value);
    void Remove(const std::string& name);

private:
    void Save(const std::string& name);

    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace orv::testing
