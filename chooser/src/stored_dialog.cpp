#include "stored_dialog.h"

#include "orvcom/com_error.h"
#include "orvcom/resources.h"
#include "resources/resource_ids.h"

#include <string_view>

namespace orv::chooser {

namespace {
std::span<const std::byte> Resource(std::u16string_view type, std::uint32_t id) {
    // Any address inside this module finds the module's own resources.
    static const int anchor = 0;
    const auto directory = com::resources::OfModule(&anchor);
    const auto data = directory.Find(type, id);
    if (!data)
        throw com::ComError(E_FAIL, u"The library carries no " + std::u16string(type) +
                                        u" resource for the format chooser");
    return *data;
}
} // namespace

forms::DialogDescription StoredDialogDescription() {
    const auto bytes = Resource(com::resources::Dialog, resources::ChooseAudioFormatDialog);
    return forms::ParseDialogDescription(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::byte> StoredDialogIcon() {
    const auto bytes = Resource(com::resources::Icon, resources::ChooseAudioFormatIcon);
    return {bytes.begin(), bytes.end()};
}

} // namespace orv::chooser
