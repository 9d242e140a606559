// The automation run-time errors this system raises, each written once: its
// name, its number (the low word of its status) and its standard text.
#pragma once

#include <cstdint>
#include <string_view>

// X(name, number, text)
#define ORV_RUNTIME_ERRORS(X)                                                                      \
    X(IllegalFunctionCall, 5, u"Invalid procedure call or argument")                               \
    X(Overflow, 6, u"Overflow")                                                                    \
    X(OutOfMemory, 7, u"Out of memory")                                                            \
    X(SubscriptOutOfRange, 9, u"Subscript out of range")                                           \
    X(TypeMismatch, 13, u"Type mismatch")                                                          \
    X(BadFileName, 52, u"Bad file name or number")                                                 \
    X(FileNotFound, 53, u"File not found")                                                         \
    X(PathFileAccessError, 75, u"Path/File access error")                                          \
    X(ObjectVariableNotSet, 91, u"Object variable not set")                                        \
    X(InvalidUseOfNull, 94, u"Invalid use of Null")                                                \
    X(InvalidFileFormat, 321, u"Invalid file format")                                              \
    X(ResourceNotFound, 326, u"Resource with this identifier not found")                           \
    X(ControlArrayElementMissing, 340, u"Control array element doesn't exist")                     \
    X(ObjectUnloaded, 364, u"Object was unloaded")                                                 \
    X(InvalidPropertyValue, 380, u"Invalid property value")                                        \
    X(InvalidPropertyArrayIndex, 381, u"Invalid property array index")                             \
    X(FormAlreadyShown, 400, u"Form already displayed; can't show modally")                        \
    X(CantCreateObject, 429, u"Component can't create object")                                     \
    X(ObjectDoesNotSupport, 438, u"Object doesn't support this property or method")

namespace orv::com {

enum class RuntimeError : std::uint16_t {
#define ORV_RUNTIME_ERROR_NAME(name, number, text) name = number,
    ORV_RUNTIME_ERRORS(ORV_RUNTIME_ERROR_NAME)
#undef ORV_RUNTIME_ERROR_NAME
};

// The standard text of a run-time error number; numbers this system never
// raises read as the generic application error.
constexpr std::u16string_view RuntimeErrorText(int number) {
    switch (number) {
#define ORV_RUNTIME_ERROR_TEXT(name, number, text)                                                 \
    case number:                                                                                   \
        return text;
        ORV_RUNTIME_ERRORS(ORV_RUNTIME_ERROR_TEXT)
#undef ORV_RUNTIME_ERROR_TEXT
    default:
        return u"Application-defined or object-defined error";
    }
}

constexpr std::u16string_view RuntimeErrorText(RuntimeError error) {
    return RuntimeErrorText(static_cast<int>(error));
}

} // namespace orv::com
