// A host's sink for the Edited event: connected to one CAudioFormat through
// its connection point for its own lifetime, recording every event's value.
#pragma once

#include "orvane/orvane.h"

#include <functional>
#include <memory>
#include <vector>

namespace orv::testing {

class EditedEvents {
public:
    // Called with each event's value, after it is recorded.
    using Listener = std::function<void(VARIANT_BOOL)>;

    // Throws std::runtime_error when the object offers no Edited connection.
    explicit EditedEvents(_CAudioFormat& format, Listener listener = {});
    ~EditedEvents();
    EditedEvents(const EditedEvents&) = delete;
    EditedEvents& operator=(const EditedEvents&) = delete;

    std::vector<VARIANT_BOOL>& values();
    // Calls that were not Edited with one VT_BOOL argument.
    int faults() const;

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

} // namespace orv::testing
