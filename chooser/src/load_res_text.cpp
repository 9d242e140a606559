#include "chooser/load_res_text.h"

#include "orvcom/com_error.h"
#include "orvforms/global.h"

namespace orv::chooser {

std::u16string LoadResText(LONG id) {
    try {
        return forms::Global::OfThread().LoadResString(reinterpret_cast<const void*>(&LoadResText),
                                                       id);
    } catch (const com::ComError&) {
        return {};
    }
}

} // namespace orv::chooser
