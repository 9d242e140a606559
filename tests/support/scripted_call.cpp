#include "support/scripted_call.h"

#include "orvcom/com_error.h"
#include "orvcom/text.h"

namespace orv::testing {

HRESULT CallScript::Answer(const std::string& call) {
    calls.push_back(call);
    const std::string name = call.substr(0, call.find('('));
    if (!failing.contains(name) && !failing.contains(call))
        return S_OK;
    if (!describesFailures)
        return failure;
    return com::Guarded(u"ScriptedComponent", [&] {
        throw com::ComError(failure, u"scripted failure of " + com::Utf8ToUtf16(name));
    });
}

} // namespace orv::testing
