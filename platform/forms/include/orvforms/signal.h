// A change signal: observers connect a function and are called in the order
// they connected. Only the object that owns a signal emits it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orv::forms {

template <class... Args> class Signal {
public:
    using Slot = std::function<void(Args...)>;
    using Connection = std::uint64_t;

    Signal() = default;
    // Observers belong to the object they watch; a copy would watch nothing.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Connection Connect(Slot slot) {
        const Connection id = next_++;
        slots_.push_back(std::make_shared<Entry>(Entry{id, std::move(slot), true}));
        return id;
    }
    void Disconnect(Connection id) {
        std::erase_if(slots_, [id](const auto& entry) {
            if (entry->id != id)
                return false;
            entry->connected = false;
            return true;
        });
    }

    // Observers may connect or disconnect while they are called: the ones
    // connected when Emit began are called unless disconnected by then.
    void Emit(Args... args) const {
        const auto snapshot = slots_;
        for (const auto& entry : snapshot)
            if (entry->connected)
                entry->slot(args...);
    }

private:
    struct Entry {
        Connection id;
        Slot slot;
        bool connected;
    };
    std::vector<std::shared_ptr<Entry>> slots_;
    Connection next_ = 1;
};

} // namespace orv::forms
