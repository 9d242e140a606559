// The registry values of one in-process class, as the documented
// self-registration of an in-process server writes them: the class key with
// its description, InprocServer32 with the module path and ThreadingModel,
// the class's ProgID, and the ProgID key pointing back to the class.
#include "orvcom/server_registration.h"

#include "orvcom/com_error.h"
#include "orvcom/text.h"

namespace orv::com {

namespace {
std::u16string ClassKey(const ServerClass& entry) {
    return u"CLSID\\" + GuidText(entry.clsid);
}
} // namespace

std::vector<registry::Value> ServerClassValues(const ServerClass& entry,
                                               const std::filesystem::path& modulePath) {
    const std::u16string classKey = ClassKey(entry);
    std::vector<registry::Value> values = {
        {classKey, u"", entry.description},
        {classKey + u"\\InprocServer32", u"", PathText(modulePath)},
        {classKey + u"\\InprocServer32", u"ThreadingModel", u"Apartment"},
    };
    if (!entry.progId.empty()) {
        values.push_back({classKey + u"\\ProgID", u"", entry.progId});
        values.push_back({entry.progId, u"", entry.description});
        values.push_back({entry.progId + u"\\CLSID", u"", GuidText(entry.clsid)});
    }
    return values;
}

std::vector<std::u16string> ServerClassKeys(const ServerClass& entry) {
    std::vector<std::u16string> keys = {ClassKey(entry)};
    if (!entry.progId.empty())
        keys.push_back(entry.progId);
    return keys;
}

} // namespace orv::com
