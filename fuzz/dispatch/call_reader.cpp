#include "call_reader.h"

#include "orvane/orvane.h"

#include <array>

namespace orv::fuzz {

std::uint8_t ByteSource::byte() {
    if (size_ == 0)
        return 0;
    --size_;
    return *data_++;
}

std::u16string ByteSource::text() {
    const std::size_t length = byte() % 48;
    std::u16string text;
    for (std::size_t i = 0; i < length && !empty(); ++i) {
        const std::uint8_t b = byte();
        // Mostly printable ASCII, so that keys and numbers of the
        // serialisation text turn up; any code unit now and then.
        text += b < 0xF0 ? static_cast<char16_t>(u' ' + b % 95) : number<char16_t>();
    }
    return text;
}

namespace {

constexpr std::array Members = {
    DISPID_CAudioFormat_Edited,        DISPID_CAudioFormat_FormatType,
    DISPID_CAudioFormat_InhibitEvents, DISPID_CAudioFormat_WMAProfile,
    DISPID_CAudioFormat_SampleRate,    DISPID_CAudioFormat_Channels,
    DISPID_CAudioFormat_BitRate,       DISPID_CAudioFormat_BitsPerSample,
    DISPID_CAudioFormat_WAVFormatTag,  DISPID_CAudioFormat_UserData,
    DISPID_CAudioFormat_description,   DISPID_CAudioFormat_ShowFormatChooser,
    DISPID_CAudioFormat_Merge,         DISPID_CAudioFormat_Copy,
    DISPID_CAudioFormat_Serialisation, DISPID_CAudioFormat_BytesPerSecond,
    DISPID_CAudioFormat_WMAPrxFile,    DISPID_CAudioFormat_ReadFromAudioFile,
};

IDispatch* ObjectArgument(ByteSource& source, const ArgumentObjects& objects) {
    switch (source.byte() % 4) {
    case 0:
        return nullptr;
    case 1:
        return objects.self;
    case 2:
        return objects.other;
    default:
        return objects.foreign;
    }
}

// One value of a type the bytes choose; by-reference values point into call.
VARIANT ReadValue(ByteSource& source, const ArgumentObjects& objects, Call& call, int depth) {
    VARIANT v;
    VariantInit(&v);
    switch (source.byte() % 20) {
    case 0:
        break; // VT_EMPTY
    case 1:
        v.vt = VT_NULL;
        break;
    case 2:
        v.vt = VT_I2;
        v.iVal = source.number<SHORT>();
        break;
    case 3:
        v.vt = VT_I4;
        v.lVal = source.number<LONG>();
        break;
    case 4:
        v.vt = VT_R8;
        v.llVal = source.number<LONGLONG>(); // every bit pattern: NaN, infinities, denormals
        break;
    case 5:
        v.vt = VT_BOOL;
        v.boolVal = source.number<SHORT>();
        break;
    case 6:
    case 7: {
        const std::u16string text = source.text();
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        break;
    }
    case 8:
        v.vt = VT_DISPATCH;
        v.pdispVal = ObjectArgument(source, objects);
        if (v.pdispVal)
            v.pdispVal->AddRef();
        break;
    case 9:
        v.vt = VT_UNKNOWN;
        v.punkVal = ObjectArgument(source, objects);
        if (v.punkVal)
            v.punkVal->AddRef();
        break;
    case 10:
        v.vt = VT_ERROR;
        v.scode = source.byte() % 2 ? DISP_E_PARAMNOTFOUND : source.number<SCODE>();
        break;
    case 11:
        v.vt = VT_CY;
        v.cyVal.int64 = source.number<LONGLONG>();
        break;
    case 12:
        v.vt = VT_DATE;
        v.llVal = source.number<LONGLONG>();
        break;
    case 13:
        v.vt = VT_I8;
        v.llVal = source.number<LONGLONG>();
        break;
    case 14:
        v.vt = VT_UI1;
        v.bVal = source.byte();
        break;
    case 15:
        v.vt = VT_UI4;
        v.ulVal = source.number<ULONG>();
        break;
    case 16:
        v.vt = VT_R4;
        v.lVal = source.number<LONG>();
        break;
    case 17:
        v.vt = VT_I4 | VT_BYREF;
        v.plVal = &call.referencedNumbers.emplace_back(source.number<LONG>());
        break;
    case 18: {
        const std::u16string text = source.text();
        v.vt = VT_BSTR | VT_BYREF;
        v.pbstrVal = &call.referencedTexts.emplace_back(
            SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
        break;
    }
    default:
        // A VARIANT by reference holds a value, never another reference.
        v.vt = VT_VARIANT | VT_BYREF;
        v.pvarVal = &call.referenced.emplace_back(depth == 0 ? ReadValue(source, objects, call, 1)
                                                             : VARIANT{});
        if (v.pvarVal->vt & VT_BYREF)
            v.pvarVal->vt = VT_EMPTY;
        break;
    }
    return v;
}

} // namespace

Call::~Call() {
    for (VARIANT& v : args)
        VariantClear(&v);
    for (VARIANT& v : referenced)
        VariantClear(&v);
    for (BSTR text : referencedTexts)
        SysFreeString(text);
}

DISPPARAMS Call::params() {
    return {args.empty() ? nullptr : args.data(), named.empty() ? nullptr : named.data(),
            static_cast<UINT>(args.size()), static_cast<UINT>(named.size())};
}

void ReadCall(ByteSource& source, const ArgumentObjects& objects, Call& call) {
    const std::uint8_t member = source.byte();
    call.member = member < 0xF0 ? Members[member % Members.size()] : source.number<DISPID>();
    const std::uint8_t flags = source.byte();
    call.flags = flags < 0xF0 ? static_cast<WORD>(flags & 0x0F) : source.number<WORD>();
    const std::size_t count = source.byte() % 4;
    for (std::size_t i = 0; i < count; ++i)
        call.args.push_back(ReadValue(source, objects, call, 0));
    const std::uint8_t named = source.byte() % 8;
    if (named == 1)
        call.named.push_back(DISPID_PROPERTYPUT);
    else if (named == 2)
        call.named.push_back(source.number<DISPID>());
    else if (named == 3)
        call.named = {DISPID_PROPERTYPUT, DISPID_PROPERTYPUT};
    const std::uint8_t out = source.byte();
    call.wantsResult = out & 1;
    call.wantsException = out & 2;
    call.wantsArgError = out & 4;
    call.cancelsChooser = out & 8;
}

} // namespace orv::fuzz
