// A host of the registered orvcore1.dll, as a Windows program written against
// the host header and the system's COM would be: it creates CAudioFormat by
// ProgID, calls it through the vtable and through IDispatch, sinks Edited
// through IConnectionPoint, keeps to the apartment rule across threads, loads
// the type library the DLL carries and asks the DLL's exports directly,
// registering into a registry of its own; it checks the keys that
// registration wrote in its bitness's view, and the class information that
// hosts which connect to events late ask for.
//   automation_client <path of orvcore1.dll>
#include "orvane/orvane.h"

#include <cstdio>
#include <cwchar>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

int passed = 0;
int failed = 0;

void Check(const char* name, bool ok, const std::string& detail = {}) {
    if (ok) {
        ++passed;
        return;
    }
    ++failed;
    std::printf("FAILED: %s%s%s\n", name, detail.empty() ? "" : ": ", detail.c_str());
}

std::string Hex(HRESULT status) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(status));
    return text;
}

void CheckStatus(const char* name, HRESULT status, HRESULT expected = S_OK) {
    Check(name, status == expected, "got " + Hex(status) + ", expected " + Hex(expected));
}

template <class T> struct Ref {
    T* p = nullptr;
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() {
        if (p)
            p->Release();
    }
    T* operator->() const { return p; }
    void** out() { return reinterpret_cast<void**>(&p); }
};

// A plain dispatch sink for __CAudioFormat that records each Edited call.
class EditedSink final : public IDispatch {
public:
    std::vector<VARIANT_BOOL> received;
    bool wellFormed = true;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == DIID___CAudioFormat) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs_; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                                     VARIANT*, EXCEPINFO*, UINT*) override {
        wellFormed = wellFormed && id == DISPID___CAudioFormat_Edited && riid == IID_NULL &&
                     flags == DISPATCH_METHOD && params && params->cArgs == 1 &&
                     params->rgvarg[0].vt == VT_BOOL;
        if (params && params->cArgs == 1)
            received.push_back(params->rgvarg[0].boolVal);
        return S_OK;
    }
    ULONG refs() const { return refs_; }

private:
    ULONG refs_ = 1;
};

HRESULT GetProperty(IDispatch& object, const wchar_t* name, VARIANT& result) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT status = object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(status))
        return status;
    DISPPARAMS none{};
    VariantInit(&result);
    return object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result,
                         nullptr, nullptr);
}

void ThroughTheVtable(_CAudioFormat& format) {
    VARIANT_BOOL edited = VARIANT_TRUE;
    CheckStatus("get_Edited", format.get_Edited(&edited));
    Check("a new object is not edited", edited == VARIANT_FALSE);
    SHORT bits = 0;
    CheckStatus("get_BitsPerSample", format.get_BitsPerSample(&bits));
    Check("BitsPerSample is 16", bits == 16);
    CheckStatus("put_SampleRate", format.put_SampleRate(FQ_22_KHZ));
    CheckStatus("get_Edited after a change", format.get_Edited(&edited));
    Check("a change marks the object edited", edited == VARIANT_TRUE);
    LONG bytes = 0;
    CheckStatus("get_BytesPerSecond", format.get_BytesPerSecond(&bytes));
    Check("22050 Hz stereo 16-bit PCM is 88200 bytes a second", bytes == 88200,
          std::to_string(bytes));
    BSTR text = nullptr;
    CheckStatus("get_Serialisation", format.get_Serialisation(&text));
    Check("the serialisation names the rate",
          text && std::wcscmp(text, L"FormatType=WAV SampleRate=22050 Channels=2 "
                                    L"WAVFormatTag=1") == 0);
    SysFreeString(text);
    _CAudioFormat* copy = nullptr;
    CheckStatus("Copy", format.Copy(&copy));
    Check("Copy gives an object", copy != nullptr);
    if (copy)
        copy->Release();
}

void ThroughIDispatch(_CAudioFormat& format) {
    const struct {
        const wchar_t* name;
        VARTYPE vt;
    } properties[] = {
        {L"Edited", VT_BOOL},       {L"FormatType", VT_I4},    {L"InhibitEvents", VT_BOOL},
        {L"WMAProfile", VT_I4},     {L"SampleRate", VT_I4},    {L"Channels", VT_I4},
        {L"BitRate", VT_I4},        {L"BitsPerSample", VT_I2}, {L"WAVFormatTag", VT_I4},
        {L"UserData", VT_BSTR},     {L"description", VT_BSTR}, {L"Serialisation", VT_BSTR},
        {L"BytesPerSecond", VT_I4}, {L"WMAPrxFile", VT_BSTR},
    };
    for (const auto& property : properties) {
        VARIANT value;
        const HRESULT status = GetProperty(format, property.name, value);
        const std::string name(property.name, property.name + std::wcslen(property.name));
        Check(("IDispatch reads " + name).c_str(), SUCCEEDED(status), Hex(status));
        Check(("IDispatch gives " + name + " its declared type").c_str(), value.vt == property.vt,
              "vt " + std::to_string(value.vt));
        VariantClear(&value);
    }
    DISPID id = 0;
    LPOLESTR unknown[] = {const_cast<LPOLESTR>(L"NoSuchMember")};
    CheckStatus("an unknown name", format.GetIDsOfNames(IID_NULL, unknown, 1, 0, &id),
                DISP_E_UNKNOWNNAME);
    Check("an unknown name has DISPID_UNKNOWN", id == DISPID_UNKNOWN);

    // A failure inside Invoke comes back as DISP_E_EXCEPTION with EXCEPINFO.
    VARIANT channels;
    VariantInit(&channels);
    channels.vt = VT_I4;
    channels.lVal = 40000;
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{&channels, &put, 1, 1};
    EXCEPINFO exception{};
    const HRESULT status =
        format.Invoke(DISPID_CAudioFormat_Channels, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params,
                      nullptr, &exception, nullptr);
    CheckStatus("a failing put through Invoke", status, DISP_E_EXCEPTION);
    Check("EXCEPINFO carries the overflow", exception.scode == CTL_E_OVERFLOW,
          Hex(exception.scode));
    Check("EXCEPINFO names the source",
          exception.bstrSource && std::wcscmp(exception.bstrSource, L"Orvane.CAudioFormat") == 0);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
}

void SinkingEdited(_CAudioFormat& format) {
    Ref<IConnectionPointContainer> container;
    CheckStatus("IConnectionPointContainer",
                format.QueryInterface(IID_IConnectionPointContainer, container.out()));
    if (!container.p)
        return;
    Ref<IConnectionPoint> point;
    CheckStatus("FindConnectionPoint",
                container->FindConnectionPoint(DIID___CAudioFormat,
                                               reinterpret_cast<IConnectionPoint**>(point.out())));
    if (!point.p)
        return;
    EditedSink sink;
    DWORD cookie = 0;
    CheckStatus("Advise", point->Advise(&sink, &cookie));
    CheckStatus("put_Channels", format.put_Channels(MONO));
    CheckStatus("put_Edited False", format.put_Edited(VARIANT_FALSE));
    CheckStatus("put_InhibitEvents", format.put_InhibitEvents(VARIANT_TRUE));
    CheckStatus("put_Channels while inhibited", format.put_Channels(STEREO));
    Check("the sink received Edited(True), then Edited(False), and nothing while inhibited",
          sink.received == std::vector<VARIANT_BOOL>{VARIANT_TRUE, VARIANT_FALSE},
          std::to_string(sink.received.size()) + " calls");
    Check("each call is Invoke(1, IID_NULL, DISPATCH_METHOD) with one VT_BOOL", sink.wellFormed);
    CheckStatus("Unadvise", point->Unadvise(cookie));
    Check("Unadvise releases the sink", sink.refs() == 1, std::to_string(sink.refs()));
}

// A WMA profile file in a folder and under a name beyond ASCII: the providers
// find and read it through the wide-character file API.
void AProfileFileBeyondAscii(_CAudioFormat& format) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"orvane \u00F1\u00FC\u20AC";
    const std::wstring path = folder + L"\\field \u00E9.prx";
    CreateDirectoryW(folder.c_str(), nullptr);
    const char profile[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<profiles version=\"1\"><profile name=\"Field\" description=\"Speech\">"
                           "<stream kind=\"audio\" bitrate=\"24000\"><waveformat channels=\"1\" "
                           "samplespersec=\"22050\" bitspersample=\"16\"/></stream></profile>"
                           "</profiles>\n";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    Check("the profile file is written",
          file != INVALID_HANDLE_VALUE &&
              WriteFile(file, profile, sizeof profile - 1, &written, nullptr));
    CloseHandle(file);

    CheckStatus("put_FormatType WMA", format.put_FormatType(ft_WMA));
    BSTR given = SysAllocString(path.c_str());
    CheckStatus("put_WMAPrxFile", format.put_WMAPrxFile(given));
    SysFreeString(given);
    BSTR kept = nullptr;
    CheckStatus("get_WMAPrxFile", format.get_WMAPrxFile(&kept));
    Check("the path beyond ASCII is kept, the file being there", kept && path == kept);
    SysFreeString(kept);
    CheckStatus("put_WMAProfile", format.put_WMAProfile(static_cast<enWMAProfiles>(1)));
    LONG bytes = 0;
    CheckStatus("get_BytesPerSecond from the file's profile", format.get_BytesPerSecond(&bytes));
    Check("the file's profile gives 3000 bytes a second", bytes == 3000, std::to_string(bytes));
    DeleteFileW(path.c_str());
    RemoveDirectoryW(folder.c_str());
}

void TheTypeLibrary(const wchar_t* dllPath) {
    Ref<ITypeLib> library;
    CheckStatus("LoadTypeLib on the DLL",
                LoadTypeLibEx(dllPath, REGKIND_NONE, reinterpret_cast<ITypeLib**>(library.out())));
    if (!library.p)
        return;
    TLIBATTR* attributes = nullptr;
    CheckStatus("GetLibAttr", library->GetLibAttr(&attributes));
    if (attributes) {
        Check("the library is Orvane's", attributes->guid == LIBID_Orvane);
        Check("version 1.2", attributes->wMajorVerNum == 1 && attributes->wMinorVerNum == 2);
        library->ReleaseTLibAttr(attributes);
    }
    BSTR name = nullptr;
    BSTR doc = nullptr;
    CheckStatus("GetDocumentation", library->GetDocumentation(-1, &name, &doc, nullptr, nullptr));
    Check("named Orvane", name && std::wcscmp(name, L"Orvane") == 0);
    Check("described as Orvane v1", doc && std::wcscmp(doc, L"Orvane v1") == 0);
    SysFreeString(name);
    SysFreeString(doc);
    // widl writes the types in the order of the IDL, enumerations first.
    const std::set<std::wstring> expected = {
        L"_CAudioFormat",   L"CAudioFormat", L"__CAudioFormat", L"enFormatChooserFlags",
        L"enFormatType",    L"enFrequency",  L"enBitRate",      L"enChannels",
        L"enWAVFormatTags", L"enWMAProfiles"};
    std::set<std::wstring> names;
    for (UINT i = 0; i < library->GetTypeInfoCount(); ++i) {
        BSTR typeName = nullptr;
        if (SUCCEEDED(library->GetDocumentation(static_cast<INT>(i), &typeName, nullptr, nullptr,
                                                nullptr)))
            names.insert(typeName ? typeName : L"");
        SysFreeString(typeName);
    }
    Check("the library holds the interface, the class, the events and the seven enumerations",
          names == expected && library->GetTypeInfoCount() == expected.size());
    Ref<ITypeInfo> info;
    CheckStatus(
        "the type information of _CAudioFormat",
        library->GetTypeInfoOfGuid(IID__CAudioFormat, reinterpret_cast<ITypeInfo**>(info.out())));
}

void TheExports(const wchar_t* dllPath, _CAudioFormat& alive) {
    HMODULE module = LoadLibraryW(dllPath);
    Check("LoadLibrary of the DLL", module != nullptr);
    if (!module)
        return;
    auto getClassObject = reinterpret_cast<HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**)>(
        reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
    auto canUnloadNow = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
    Check("the exports are there", getClassObject && canUnloadNow);
    if (getClassObject && canUnloadNow) {
        void* factory = reinterpret_cast<void*>(1);
        CheckStatus("DllGetClassObject for another class",
                    getClassObject(IID_IDispatch, IID_IClassFactory, &factory),
                    CLASS_E_CLASSNOTAVAILABLE);
        Check("it hands out nothing", factory == nullptr);
        alive.AddRef();
        CheckStatus("DllCanUnloadNow while an object lives", canUnloadNow(), S_FALSE);
        alive.Release();
    }
    FreeLibrary(module);
}

// What a host that connects to events late asks of the object: the class's
// type information and the identifier of its default source, to which it
// then connects.
void TheClassInformation(_CAudioFormat& format) {
    Ref<IProvideClassInfo2> info;
    CheckStatus("IProvideClassInfo2", format.QueryInterface(IID_IProvideClassInfo2, info.out()));
    if (!info.p)
        return;
    GUID source{};
    CheckStatus("GetGUID", info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source));
    Check("the default source is __CAudioFormat", source == DIID___CAudioFormat);
    Ref<ITypeInfo> coclass;
    CheckStatus("GetClassInfo", info->GetClassInfo(reinterpret_cast<ITypeInfo**>(coclass.out())));
    TYPEATTR* attributes = nullptr;
    if (coclass.p && SUCCEEDED(coclass->GetTypeAttr(&attributes))) {
        Check("the class information is the coclass CAudioFormat",
              attributes->typekind == TKIND_COCLASS && attributes->guid == CLSID_CAudioFormat);
        coclass->ReleaseTypeAttr(attributes);
    }
    Ref<IConnectionPointContainer> container;
    Ref<IConnectionPoint> point;
    if (SUCCEEDED(format.QueryInterface(IID_IConnectionPointContainer, container.out())))
        CheckStatus("the default source is the object's connection point",
                    container->FindConnectionPoint(
                        source, reinterpret_cast<IConnectionPoint**>(point.out())));
}

// The data of a string value in this process's view of the registry.
std::wstring RegistryText(const std::wstring& key, const wchar_t* name = L"") {
    wchar_t data[1024];
    DWORD bytes = sizeof data;
    if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, data, &bytes) !=
        ERROR_SUCCESS)
        return L"(absent)";
    return data;
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// The keys that hosts and tools read beside InprocServer32 and the ProgID,
// in the view of this host's bitness: the type library's path names the DLL.
void TheRegisteredKeys(const wchar_t* dllPath) {
    HMODULE module = LoadLibraryW(dllPath);
    wchar_t loadedFrom[MAX_PATH] = L"";
    if (module)
        GetModuleFileNameW(module, loadedFrom, MAX_PATH);
    const std::wstring clsid = L"{DF35B6D7-EE49-4BCB-A551-440732DAEF86}";
    const std::wstring libid = L"{49723168-266E-44AA-AB43-3332EC04374D}";
    const std::wstring classKey = L"CLSID\\" + clsid;
    const struct {
        std::wstring key;
        const wchar_t* name;
        std::wstring data;
    } expected[] = {
        {classKey + L"\\ProgID", L"", L"Orvane.CAudioFormat.1"},
        {classKey + L"\\VersionIndependentProgID", L"", L"Orvane.CAudioFormat"},
        {classKey + L"\\Version", L"", L"1.2"},
        {classKey + L"\\TypeLib", L"", libid},
        {L"Orvane.CAudioFormat\\CurVer", L"", L"Orvane.CAudioFormat.1"},
        {L"Orvane.CAudioFormat.1\\CLSID", L"", clsid},
        {L"TypeLib\\" + libid + L"\\1.2", L"", L"Orvane v1"},
        {L"TypeLib\\" + libid + (sizeof(void*) == 8 ? L"\\1.2\\0\\win64" : L"\\1.2\\0\\win32"), L"",
         loadedFrom},
        {L"Interface\\{862C148C-0840-464B-B86A-29976273DBB5}\\ProxyStubClsid32", L"",
         L"{00020424-0000-0000-C000-000000000046}"},
        {L"Interface\\{723174DC-B590-474E-8FB7-B875013E186E}\\ProxyStubClsid32", L"",
         L"{00020420-0000-0000-C000-000000000046}"},
    };
    for (const auto& e : expected) {
        const std::wstring found = RegistryText(e.key, e.name);
        Check(("registry " + Narrow(e.key)).c_str(), found == e.data,
              "got " + Narrow(found) + ", expected " + Narrow(e.data));
    }
    CLSID byVersion{};
    CheckStatus("CLSIDFromProgID of the version-dependent ProgID",
                CLSIDFromProgID(L"Orvane.CAudioFormat.1", &byVersion));
    Check("it names CAudioFormat", byVersion == CLSID_CAudioFormat);
    Ref<ITypeLib> registered;
    CheckStatus("LoadRegTypeLib", LoadRegTypeLib(LIBID_Orvane, 1, 2, 0,
                                                 reinterpret_cast<ITypeLib**>(registered.out())));
    if (module)
        FreeLibrary(module);
}

// The subkeys of a key, by name; empty when it cannot be read.
std::set<std::wstring> Subkeys(HKEY key, const wchar_t* path = nullptr) {
    std::set<std::wstring> names;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(key, path, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return names;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = 256;
        if (RegEnumKeyExW(opened, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.insert(name);
    }
    RegCloseKey(opened);
    return names;
}

// With HKEY_CLASSES_ROOT of this process pointed at an empty key of its own,
// unregistering removes everything registering wrote: only the empty folders
// that every registry has (CLSID, Interface, TypeLib) stay.
void RegistrationRoundTrip(const wchar_t* dllPath) {
    HMODULE module = LoadLibraryW(dllPath);
    auto registerServer = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        reinterpret_cast<void*>(GetProcAddress(module, "DllRegisterServer")));
    auto unregisterServer = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        reinterpret_cast<void*>(GetProcAddress(module, "DllUnregisterServer")));
    const wchar_t* const scratch = L"Software\\OrvaneAutomationClient";
    RegDeleteTreeW(HKEY_CURRENT_USER, scratch);
    HKEY root = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, scratch, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root,
                    nullptr);
    Check("a registry of the test's own", module && registerServer && unregisterServer && root);
    if (module && registerServer && unregisterServer && root) {
        RegOverridePredefKey(HKEY_CLASSES_ROOT, root);
        CheckStatus("DllRegisterServer into an empty registry", registerServer());
        Check("it writes the ProgID", Subkeys(root).count(L"Orvane.CAudioFormat") == 1);
        CheckStatus("DllUnregisterServer", unregisterServer());
        std::wstring left;
        for (const auto& name : Subkeys(root)) {
            // Registry names compare without regard to case.
            if (_wcsicmp(name.c_str(), L"CLSID") != 0 &&
                _wcsicmp(name.c_str(), L"Interface") != 0 &&
                _wcsicmp(name.c_str(), L"TypeLib") != 0)
                left += name + L" ";
            for (const auto& below : Subkeys(root, name.c_str()))
                left += name + L"\\" + below + L" ";
        }
        Check("DllUnregisterServer removes everything DllRegisterServer wrote", left.empty(),
              std::string(left.begin(), left.end()));
        RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    }
    if (root)
        RegCloseKey(root);
    RegDeleteTreeW(HKEY_CURRENT_USER, scratch);
    RegDeleteKeyW(HKEY_CURRENT_USER, scratch);
    if (module)
        FreeLibrary(module);
}

// The system hands an ended thread's identifier on to later threads; none of
// them may call the objects that thread created.
void NoLaterThreadInheritsAnEndedThreadsObject(REFCLSID clsid) {
    _CAudioFormat* orphan = nullptr;
    std::thread([&] {
        if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
            CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID__CAudioFormat,
                             reinterpret_cast<void**>(&orphan));
    }).join();
    Check("a thread creates an object", orphan != nullptr);
    if (!orphan)
        return;
    bool refused = true;
    for (int heir = 0; heir < 8; ++heir)
        std::thread([&] {
            if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
                refused = refused && orphan->put_SampleRate(FQ_8_KHZ) == RPC_E_WRONG_THREAD;
            CoUninitialize();
        }).join();
    Check("no later thread calls the object of a thread that ended", refused);
    orphan->Release();
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::printf("usage: automation_client <path of orvcore1.dll>\n");
        return 2;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 2;
    {
        CLSID clsid{};
        CheckStatus("CLSIDFromProgID", CLSIDFromProgID(L"Orvane.CAudioFormat", &clsid));
        Check("the ProgID names CAudioFormat", clsid == CLSID_CAudioFormat);
        Ref<_CAudioFormat> format;
        CheckStatus("CoCreateInstance", CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER,
                                                         IID__CAudioFormat, format.out()));
        if (format.p) {
            ThroughTheVtable(*format.p);
            ThroughIDispatch(*format.p);
            SinkingEdited(*format.p);
            AProfileFileBeyondAscii(*format.p);
            TheClassInformation(*format.p);
            TheExports(argv[1], *format.p);
        }
        NoLaterThreadInheritsAnEndedThreadsObject(clsid);
        TheTypeLibrary(argv[1]);
        TheRegisteredKeys(argv[1]);
    }
    RegistrationRoundTrip(argv[1]);
    CoUninitialize();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
