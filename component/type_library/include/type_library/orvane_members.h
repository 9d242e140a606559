// The Orvane type library as constant data, expanded from the lists of
// orvane/orvane_members.h: what the type-library description and the IDL are
// written from. Names are ASCII; nothing here depends on the target.
#pragma once

#include "orvane/orvane.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace orv::component::members {

struct Parameter {
    std::string_view name;
    std::string_view type; // as the lists spell it, with a trailing * for a pointer
    VARTYPE vt = VT_EMPTY;
    bool optional = false;
    std::int32_t fallback = 0; // the default of an optional parameter
};

// Up to two parameters besides a result.
struct Parameters {
    std::array<Parameter, 2> items{};
    std::size_t count = 0;

    constexpr Parameters() = default;
    template <class... P> constexpr Parameters(P... given) : items{given...}, count(sizeof...(P)) {
        static_assert(sizeof...(P) <= 2);
    }
    constexpr std::span<const Parameter> view() const { return {items.data(), count}; }
};

enum class Kind { Get, Put, Method };

// One slot of _CAudioFormat (or one event of __CAudioFormat). A read gives a
// value of `type` through a result parameter, a write takes one named
// "value", and a method takes `params` and gives a result unless its vt is
// VT_EMPTY.
struct Slot {
    std::string_view name;
    DISPID dispid = 0;
    Kind kind = Kind::Method;
    std::string_view type;
    VARTYPE vt = VT_EMPTY;
    Parameters params;
};

struct Constant {
    std::string_view name;
    std::int32_t value = 0;
};

struct Enumeration {
    std::string_view name;
    std::span<const Constant> members;
};

#define ORVANE_MEMBERS_IN(name, type, vt)                                                          \
    Parameter {                                                                                    \
#name, #type, vt, false, 0                                                                 \
    }
#define ORVANE_MEMBERS_OPTIONAL_IN(name, type, vt, fallback)                                       \
    Parameter {                                                                                    \
#name, #type, vt, true, fallback                                                           \
    }
#define ORVANE_MEMBERS_READ_ONLY(name, dispid, type, vt)                                           \
    Slot{#name, dispid, Kind::Get, #type, vt, {}},
#define ORVANE_MEMBERS_PROPERTY(name, dispid, type, vt)                                            \
    ORVANE_MEMBERS_READ_ONLY(name, dispid, type, vt) Slot{#name, dispid, Kind::Put, #type, vt, {}},
#define ORVANE_MEMBERS_METHOD(name, dispid, type, vt, ...)                                         \
    Slot{#name, dispid, Kind::Method, #type, vt, Parameters(__VA_ARGS__)},
#define ORVANE_MEMBERS_PROCEDURE(name, dispid, ...)                                                \
    Slot{#name, dispid, Kind::Method, {}, VT_EMPTY, Parameters(__VA_ARGS__)},

// _CAudioFormat's own slots in vtable order.
inline constexpr Slot AudioFormatSlots[] = {ORVANE_CAUDIOFORMAT_MEMBERS(
    ORVANE_MEMBERS_PROPERTY, ORVANE_MEMBERS_READ_ONLY, ORVANE_MEMBERS_METHOD,
    ORVANE_MEMBERS_PROCEDURE, ORVANE_MEMBERS_IN, ORVANE_MEMBERS_OPTIONAL_IN)};

// The members of the event interface __CAudioFormat.
inline constexpr Slot AudioFormatEvents[] = {
    ORVANE_CAUDIOFORMAT_EVENTS(ORVANE_MEMBERS_PROCEDURE, ORVANE_MEMBERS_IN)};

#define ORVANE_MEMBERS_CONSTANT(name, value) Constant{#name, value},
#define ORVANE_MEMBERS_CONSTANTS(name)                                                             \
    inline constexpr Constant name##Members[] = {                                                  \
        ORVANE_ENUMERATION_##name(ORVANE_MEMBERS_CONSTANT)};
ORVANE_ENUMERATIONS(ORVANE_MEMBERS_CONSTANTS)
#define ORVANE_MEMBERS_ENUMERATION(name) Enumeration{#name, name##Members},

// The enumerations in type-library order.
inline constexpr Enumeration Enumerations[] = {ORVANE_ENUMERATIONS(ORVANE_MEMBERS_ENUMERATION)};

#undef ORVANE_MEMBERS_ENUMERATION
#undef ORVANE_MEMBERS_CONSTANTS
#undef ORVANE_MEMBERS_CONSTANT
#undef ORVANE_MEMBERS_PROCEDURE
#undef ORVANE_MEMBERS_METHOD
#undef ORVANE_MEMBERS_PROPERTY
#undef ORVANE_MEMBERS_READ_ONLY
#undef ORVANE_MEMBERS_OPTIONAL_IN
#undef ORVANE_MEMBERS_IN

// The library and its three other types, in type-library order: the
// interface, the class, the event interface, then the enumerations.
inline constexpr std::string_view LibraryName = "Orvane";
inline constexpr std::string_view LibraryHelp = "Orvane v1";
inline constexpr std::string_view InterfaceName = "_CAudioFormat";
inline constexpr std::string_view ClassName = "CAudioFormat";
inline constexpr std::string_view EventsName = "__CAudioFormat";

// A type spelled without its pointer stars, and how many there are.
struct SpelledType {
    std::string_view name;
    std::uint8_t indirections = 0;
};

constexpr SpelledType Unpointed(std::string_view type) {
    SpelledType spelled{type, 0};
    while (spelled.name.ends_with('*')) {
        spelled.name.remove_suffix(1);
        ++spelled.indirections;
    }
    return spelled;
}

// True for the names of the library's own types, which are referred to by
// name; any other type is its VARTYPE.
constexpr bool IsLibraryType(std::string_view name) {
    if (name == InterfaceName || name == ClassName || name == EventsName)
        return true;
    for (const Enumeration& enumeration : Enumerations)
        if (enumeration.name == name)
            return true;
    return false;
}

} // namespace orv::component::members
