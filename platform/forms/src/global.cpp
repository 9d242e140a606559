#include "orvforms/global.h"

#include "orvcom/com_error.h"
#include "orvcom/resources.h"
#include "orvcom/text.h"
#include "screen_pointer.h"

#include <string_view>

namespace orv::forms {

Global::Global() {
    ShowScreenPointer(screen_);
}

Global& Global::OfThread() {
    thread_local Global global;
    return global;
}

std::u16string Global::LoadResString(const void* moduleAddress, LONG id) const {
    const auto directory = com::resources::OfModule(moduleAddress);
    const auto data = id < 0
                          ? std::nullopt
                          : directory.Find(com::resources::String, static_cast<std::uint32_t>(id));
    if (!data)
        com::ThrowRuntimeError(com::RuntimeError::ResourceNotFound, u"Resource with identifier '" +
                                                                        com::DecimalText(id) +
                                                                        u"' not found");
    return com::Utf8ToUtf16(
        std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
}

} // namespace orv::forms
