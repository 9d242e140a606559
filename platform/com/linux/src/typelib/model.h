// The records a served type library hands out, built once from a validated
// description and never changed afterwards, so any number of ITypeLib and
// ITypeInfo objects on any thread can share them.
#pragma once

#include "orvcom/type_library_description.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace orv::com::typelib {

// Constants of an enumeration get member ids from this base up, in order.
constexpr MEMBERID FirstConstantId = 0x40000000;

struct TypeRecords {
    TYPEATTR attributes{};
    std::vector<FUNCDESC> functions;
    std::vector<VARDESC> constants;
    std::vector<HREFTYPE> implemented;

    // What the records above point into; a deque never moves its elements.
    std::deque<TYPEDESC> pointees;
    std::deque<std::vector<ELEMDESC>> paramLists;
    std::deque<PARAMDESCEX> defaults;
    std::deque<VARIANT> values;
};

class LibraryModel {
public:
    // Throws as Validate does.
    explicit LibraryModel(LibraryDescription library);
    LibraryModel(const LibraryModel&) = delete;
    LibraryModel& operator=(const LibraryModel&) = delete;

    const LibraryDescription& library() const { return library_; }
    TLIBATTR* attributes() { return &attributes_; }
    std::size_t typeCount() const { return types_.size(); }
    TypeRecords& records(std::size_t index) { return *types_[index]; }

private:
    LibraryDescription library_;
    TLIBATTR attributes_{};
    std::vector<std::unique_ptr<TypeRecords>> types_;
};

} // namespace orv::com::typelib
