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
        return com::Guarded(Source, [&] {
            Required(position) = -1;
            const auto& entries = Required(list);
            for (SHORT i = 0; i < entries.ListCount(); ++i) {
                if (entries.ItemData(i) == value) {
                    *position = i;
                    return;
                }
            }
        });
    }
};

} // namespace

HRESULT CreateListControlServices(REFIID riid, void** ppv) {
    return com::CreateInstanceOf<ListControlServices>(riid, ppv);
}

} // namespace orv::providers
