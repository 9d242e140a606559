// The view's observers of model signals, disconnected when the view goes:
// the model outlives every window that shows it.
#pragma once

#include "orvforms/signal.h"

#include <functional>
#include <utility>
#include <vector>

namespace orv::forms {

class ModelConnections {
public:
    ModelConnections() = default;
    ModelConnections(const ModelConnections&) = delete;
    ModelConnections& operator=(const ModelConnections&) = delete;
    ~ModelConnections() { Clear(); }

    // Disconnects every observer now, for a view that goes before its owner.
    void Clear() {
        for (auto& disconnect : disconnects_)
            disconnect();
        disconnects_.clear();
    }

    template <class... Args, class Observer>
    void Watch(Signal<Args...>& signal, Observer observer) {
        const auto id = signal.Connect(std::move(observer));
        disconnects_.push_back([&signal, id] { signal.Disconnect(id); });
    }

private:
    std::vector<std::function<void()>> disconnects_;
};

} // namespace orv::forms
