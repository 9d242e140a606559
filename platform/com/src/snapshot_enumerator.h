// An IEnumXxx over a list fixed when the enumerator was made, the way the
// documented enumerator interfaces behave: Next hands out new references,
// Clone keeps the position, clones share the list.
#pragma once

#include "orvcom/com_object.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace orv::com {

// HandOut(held) gives the element that Next writes, with a reference the
// caller owns.
template <class Enum, class Element, class Held, Element (*HandOut)(const Held&)>
class SnapshotEnumerator final : public ComObject<Enum> {
public:
    using Items = std::shared_ptr<const std::vector<Held>>;
    explicit SnapshotEnumerator(Items items, std::size_t position = 0)
        : items_(std::move(items)), position_(position) {}

    HRESULT STDMETHODCALLTYPE Next(ULONG count, Element* out, ULONG* fetched) override {
        if (!out || (!fetched && count != 1))
            return E_POINTER;
        ULONG given = 0;
        while (given < count && position_ < items_->size())
            out[given++] = HandOut((*items_)[position_++]);
        if (fetched)
            *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        const std::size_t left = items_->size() - position_;
        position_ += std::min<std::size_t>(count, left);
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        position_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(Enum** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        try {
            *out = MakeObject<SnapshotEnumerator>(items_, position_).detach();
            return S_OK;
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }

private:
    Items items_;
    std::size_t position_;
};

} // namespace orv::com
