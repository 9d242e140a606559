// A module built without the codec component serves no codec class, so that
// creating one fails as for any class that is not installed.
#include "providers/provider_classes.h"

namespace orv::providers {

std::span<const ProviderClass> CodecClasses() {
    return {};
}

} // namespace orv::providers
