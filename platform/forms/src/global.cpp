#include "orvforms/global.h"

#include "orvcom/com_error.h"
#include "orvcom/resources.h"
#include "orvcom/text.h"
#include "orvforms/presenter.h"

#include <string>

namespace orv::forms {

void Screen::SetPointer(MousePointer pointer) {
    if (pointer == pointer_)
        return;
    pointer_ = pointer;
    PointerChanged.Emit(pointer_);
}

Global::Global() {
    ShowScreenPointer(screen_);
}

Global& Global::OfThread() {
    thread_local Global global;
    return global;
}

std::u16string Global::LoadResString(const void* moduleAddress, LONG id) const {
    const auto text = id < 0
                          ? std::nullopt
                          : com::resources::StringOf(moduleAddress, static_cast<std::uint32_t>(id));
    if (!text)
        com::ThrowRuntimeError(com::RuntimeError::ResourceNotFound, u"Resource with identifier '" +
                                                                        com::DecimalText(id) +
                                                                        u"' not found");
    return *text;
}

} // namespace orv::forms
