// ListControlServices: finding a list entry by the number it stands for.
#include "outside/list_control_services.h"

#include "orvcom/class_factory.h"
#include "orvforms/combo_box.h"
#include "providers/provider_classes.h"
#include "service_arguments.h"

namespace orv::providers {

namespace {

constexpr std::u16string_view Source = u"Orvane.ListControlServices";

class ListControlServices final : public com::ComObject<IListControlServices> {
public:
    HRESULT STDMETHODCALLTYPE FindItemData(forms::ComboBox* list, LONG value,
                                           LONG* position) override {
        return com::GuardedResult(Source, position, [&] {
            const auto& entries = com::Required(list);
            for (SHORT i = 0; i < entries.ListCount(); ++i)
                if (entries.ItemData(i) == value)
                    return LONG{i};
            return LONG{-1};
        });
    }
};

} // namespace

HRESULT CreateListControlServices(REFIID riid, void** ppv) {
    return com::CreateInstanceOf<ListControlServices>(riid, ppv);
}

} // namespace orv::providers
