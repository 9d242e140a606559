/*
 * Finds types by name and measures interface function tables. Resolve searches the given library
 * before the standard one, so a library's own type hides a standard type of the same name.
 * VtableSlots uses Resolve to climb from an interface through its bases.
 */
#include "references.h"

#include "orvcom/com_error.h"

namespace orv::com::typelib {

namespace {
std::optional<std::size_t> IndexOf(const LibraryDescription& library, std::u16string_view name) {
    for (std::size_t i = 0; i < library.types.size(); ++i)
        if (library.types[i].name == name)
            return i;
    return std::nullopt;
}
} // namespace

std::optional<TypeReference> Resolve(const LibraryDescription& library, std::u16string_view name) {
    if (auto own = IndexOf(library, name))
        return TypeReference{&library, *own, false};
    const LibraryDescription& standard = StandardTypes();
    // Types of the standard library itself come back from the search above with standard false, so
    // their handles carry no high bit.
    if (&library != &standard)
        if (auto shared = IndexOf(standard, name))
            return TypeReference{&standard, *shared, true};
    return std::nullopt;
}

std::size_t VtableSlots(const TypeReference& interfaceType) {
    std::size_t slots = 0;
    std::optional<TypeReference> current = interfaceType;
    // A chain longer than both libraries together has to revisit a type.
    std::size_t steps = interfaceType.library->types.size() + StandardTypes().types.size() + 1;
    while (current) {
        if (steps-- == 0)
            throw ComError(E_INVALIDARG,
                           u"Interface " + interfaceType.type().name + u" derives from itself");
        const TypeDescription& type = current->type();
        // Only the first implemented entry is followed as the base, and it is looked up from the
        // library of the current type.
        slots += type.functions.size();
        current = type.implemented.empty()
                      ? std::nullopt
                      : Resolve(*current->library, type.implemented.front().name);
    }
    return slots;
}

} // namespace orv::com::typelib
