// A scope guard that takes back a step when its scope is left by an exception
// and does nothing when the scope completes.
#pragma once

#include <exception>
#include <utility>

namespace orv::com {

template <class Undo> class UndoOnFailure {
public:
    explicit UndoOnFailure(Undo undo)
        : undo_(std::move(undo)), exceptionsAtEntry_(std::uncaught_exceptions()) {}
    UndoOnFailure(const UndoOnFailure&) = delete;
    UndoOnFailure& operator=(const UndoOnFailure&) = delete;
    ~UndoOnFailure() {
        if (std::uncaught_exceptions() <= exceptionsAtEntry_)
            return;
        // The failure in flight is the one to report: an undo that fails in
        // turn cannot replace it.
        try {
            undo_();
        } catch (...) {
        }
    }

private:
    Undo undo_;
    int exceptionsAtEntry_;
};

} // namespace orv::com
