// The binary image of a type library: little-endian fields in the order of
// the description, strings as a 16-bit count of UTF-16 units and the units.
//   image    = magic library
//   library  = guid u16:major u16:minor u32:lcid u16:flags str:name str:doc u16:n type*n
//   type     = u8:kind guid u16:flags str:name str:doc
//              u16:n (str:name i32:flags)*n   implemented types
//              u16:n function*n  u16:n (str:name i32:value str:doc)*n
//   function = str:name i32:dispid u8:invokekind u16:flags value str:doc u16:n param*n
//   param    = str:name value u16:flags u8:hasdefault [i32:default]
//   value    = u16:vt u8:indirections [str:usertype when vt is VT_USERDEFINED]
#include "orvcom/com_error.h"
#include "orvcom/type_library_description.h"

#include <cstring>
#include <limits>

namespace orv::com::typelib {

namespace {
// ReadImage parses no field until all eight bytes match, so changing one makes it reject every
// image written with the old value.
constexpr unsigned char Magic[8] = {'O', 'R', 'V', 'T', 'L', 'B', 1, 0};

// Appends fields to a growing byte vector. Wider integers are split down to u8, so the result does
// not depend on the byte order of the host. ImageReader has to undo each encoding exactly; change
// the two together.
class ImageWriter {
public:
    void u8(std::uint8_t v) { bytes_.push_back(static_cast<std::byte>(v)); }
    // The low byte goes first: 0x1234 is stored as 34 12. u32 sends its low half first in turn, so
    // 0x12345678 becomes 78 56 34 12.
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void guid(const GUID& g) {
        u32(g.Data1);
        u16(g.Data2);
        u16(g.Data3);
        for (std::uint8_t b : g.Data4)
            u8(b);
    }
    // Throws rather than let the cast wrap: 65535 passes, but 65536 would be stored as 0 and the
    // reader would take the elements for the fields that follow.
    void count(std::size_t n) {
        // Validate keeps every list within this; strings are checked here.
        if (n > std::numeric_limits<std::uint16_t>::max())
            throw ComError(E_INVALIDARG, u"A name or list is too long for a type library image");
        u16(static_cast<std::uint16_t>(n));
    }
    // The count is in UTF-16 units, so a character outside the basic plane counts as two and takes
    // four bytes.
    void str(const std::u16string& s) {
        count(s.size());
        for (char16_t c : s)
            u16(c);
    }
    // A userType set beside another vt is not stored, and the reader leaves it empty.
    void value(const ValueType& v) {
        u16(v.vt);
        u8(v.indirections);
        if (v.vt == VT_USERDEFINED)
            str(v.userType);
    }
    // Moves the buffer out, so this has to be the last call on the writer.
    std::vector<std::byte> take() { return std::move(bytes_); }

private:
    std::vector<std::byte> bytes_;
};

// A cursor over borrowed bytes, which must outlive the reader; what it returns are copies. Only u8
// and skip advance at_, and both call need first, so at_ never passes the end.
class ImageReader {
public:
    explicit ImageReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::uint8_t u8() {
        need(1);
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::uint16_t u16() {
        // The low byte is read in a statement of its own because C++ does not fix the order in
        // which the operands of | are evaluated, and both calls move the cursor. u32 does the same
        // with its halves.
        const std::uint16_t low = u8();
        return static_cast<std::uint16_t>(low | (u8() << 8));
    }
    std::uint32_t u32() {
        const std::uint32_t low = u16();
        return low | (static_cast<std::uint32_t>(u16()) << 16);
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    GUID guid() {
        GUID g{};
        g.Data1 = u32();
        g.Data2 = u16();
        g.Data3 = u16();
        for (std::uint8_t& b : g.Data4)
            b = u8();
        return g;
    }
    std::u16string str() {
        const std::size_t n = u16();
        // Checked before the string is allocated, so a count of 500 with ten bytes left fails at
        // once.
        need(n * 2);
        std::u16string s(n, u'\0');
        for (char16_t& c : s)
            c = u16();
        return s;
    }
    ValueType value() {
        ValueType v;
        v.vt = u16();
        v.indirections = u8();
        if (v.vt == VT_USERDEFINED)
            v.userType = str();
        return v;
    }
    // Lists are read element by element: a hostile count runs out of bytes
    // long before it can exhaust memory.
    template <class Read> auto list(Read&& read) {
        // The element type comes from the callable's return type, without calling it here. The
        // count is read once, before the first element.
        std::vector<decltype(read())> items;
        for (std::size_t n = u16(); n > 0; --n)
            items.push_back(read());
        return items;
    }
    void skip(std::size_t n) {
        need(n);
        at_ += n;
    }
    // Bytes left over after the last field mean that the counts and the content disagree, so the
    // image is refused even though each field could be read.
    void end() const {
        if (at_ != bytes_.size())
            Invalid(u"data after the end of the type library");
    }
    // Static, so that ReadFunction and ReadImage can report damage of their own with the same code
    // and prefix.
    [[noreturn]] static void Invalid(std::u16string_view why) {
        throw ComError(TYPE_E_INVDATAREAD, u"Damaged type library: " + std::u16string(why));
    }

private:
    void need(std::size_t n) const {
        // Subtracting cannot wrap because at_ is at most the size, whereas at_ + n could.
        if (bytes_.size() - at_ < n)
            Invalid(u"truncated");
    }
    std::span<const std::byte> bytes_;
    std::size_t at_ = 0;
};

// Fields carry no tags, so the order of these calls is the format. ReadFunction must make the
// matching reads in the same order.
void WriteFunction(ImageWriter& out, const FunctionDescription& function) {
    out.str(function.name);
    out.i32(function.dispid);
    out.u8(static_cast<std::uint8_t>(function.invokeKind));
    out.u16(function.flags);
    out.value(function.result);
    out.str(function.doc);
    out.count(function.params.size());
    for (const ParamDescription& param : function.params) {
        out.str(param.name);
        out.value(param.type);
        out.u16(param.flags);
        // The marker keeps a missing default apart from a default of 0: the first is the single
        // byte 0, the second is 1 followed by four zero bytes.
        out.u8(param.defaultValue ? 1 : 0);
        if (param.defaultValue)
            out.i32(*param.defaultValue);
    }
}

FunctionDescription ReadFunction(ImageReader& in) {
    FunctionDescription function;
    function.name = in.str();
    function.dispid = in.i32();
    function.invokeKind = static_cast<INVOKEKIND>(in.u8());
    function.flags = in.u16();
    function.result = in.value();
    function.doc = in.str();
    function.params = in.list([&] {
        ParamDescription param;
        param.name = in.str();
        param.type = in.value();
        param.flags = in.u16();
        switch (in.u8()) {
        case 0:
            break;
        case 1:
            param.defaultValue = in.i32();
            break;
        // The writer emits only 0 or 1, so another value shows that the bytes are damaged or no
        // longer line up with the fields.
        default:
            ImageReader::Invalid(u"bad default marker");
        }
        return param;
    });
    return function;
}

void WriteType(ImageWriter& out, const TypeDescription& type) {
    out.u8(static_cast<std::uint8_t>(type.kind));
    out.guid(type.guid);
    out.u16(type.flags);
    out.str(type.name);
    out.str(type.doc);
    // Each of the three lists writes its count even when empty; without that 0 the reader would
    // take the next list for this one.
    out.count(type.implemented.size());
    for (const ImplementedType& implemented : type.implemented) {
        out.str(implemented.name);
        out.i32(implemented.flags);
    }
    out.count(type.functions.size());
    for (const FunctionDescription& function : type.functions)
        WriteFunction(out, function);
    out.count(type.constants.size());
    for (const ConstantDescription& constant : type.constants) {
        out.str(constant.name);
        out.i32(constant.value);
        out.str(constant.doc);
    }
}

TypeDescription ReadType(ImageReader& in) {
    TypeDescription type;
    type.kind = static_cast<TYPEKIND>(in.u8());
    type.guid = in.guid();
    type.flags = in.u16();
    type.name = in.str();
    type.doc = in.str();
    type.implemented = in.list([&] {
        ImplementedType implemented;
        implemented.name = in.str();
        implemented.flags = in.i32();
        return implemented;
    });
    type.functions = in.list([&] { return ReadFunction(in); });
    type.constants = in.list([&] {
        ConstantDescription constant;
        constant.name = in.str();
        constant.value = in.i32();
        constant.doc = in.str();
        return constant;
    });
    return type;
}
} // namespace

// The size test comes first so that memcmp never reads past a short or empty input.
bool LooksLikeImage(std::span<const std::byte> bytes) {
    return bytes.size() >= sizeof Magic && std::memcmp(bytes.data(), Magic, sizeof Magic) == 0;
}

std::vector<std::byte> WriteImage(const LibraryDescription& library) {
    // Runs before the first byte is written, so a description that Validate refuses yields no
    // image at all.
    Validate(library);
    ImageWriter out;
    for (unsigned char b : Magic)
        out.u8(b);
    out.guid(library.guid);
    out.u16(library.majorVersion);
    out.u16(library.minorVersion);
    out.u32(library.lcid);
    out.u16(library.flags);
    out.str(library.name);
    out.str(library.doc);
    out.count(library.types.size());
    for (const TypeDescription& type : library.types)
        WriteType(out, type);
    return out.take();
}

LibraryDescription ReadImage(std::span<const std::byte> image) {
    // Foreign data gets TYPE_E_UNSUPFORMAT, while an image that starts correctly and then fails
    // gets TYPE_E_INVDATAREAD.
    if (!LooksLikeImage(image))
        throw ComError(TYPE_E_UNSUPFORMAT, u"Not a type library");
    ImageReader in(image);
    in.skip(sizeof Magic);
    LibraryDescription library;
    library.guid = in.guid();
    library.majorVersion = in.u16();
    library.minorVersion = in.u16();
    library.lcid = in.u32();
    library.flags = in.u16();
    library.name = in.str();
    library.doc = in.str();
    library.types = in.list([&] { return ReadType(in); });
    in.end();
    // Readable fields can still form a bad library. Validate's ComError is reported again as a
    // damaged image, keeping its description, because here the fault lies in the data and not in a
    // caller's argument.
    try {
        Validate(library);
    } catch (const ComError& error) {
        ImageReader::Invalid(error.description());
    }
    return library;
}

} // namespace orv::com::typelib
