/* A host in C that knows only the binary contract: it loads the platform
 * runtime and the library, registers the library into a private registry,
 * creates Orvane.CAudioFormat by its ProgID and checks the object through
 * its vtable and through IDispatch, with a dispatch-only event sink. */
#define _GNU_SOURCE
#include "contract.h"

#include <dlfcn.h>
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static HRESULT (*pCoCreateInstance)(const GUID*, void*, uint32_t, const GUID*, void**);
static void (*pCoFreeUnusedLibraries)(void);
static HRESULT (*pCLSIDFromProgID)(const OLECHAR*, GUID*);
static BSTR (*pSysAllocString)(const OLECHAR*);
static void (*pSysFreeString)(BSTR);
static uint32_t (*pSysStringLen)(BSTR);
static HRESULT (*pVariantClear)(VARIANT*);
static HRESULT (*pGetErrorInfo)(uint32_t, IErrorInfo**);
static HRESULT (*pLibraryGetClassObject)(const GUID*, const GUID*, void**);
static HRESULT (*pLibraryCanUnloadNow)(void);

static int passed, failed;

#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (cond) {                                                                                \
            ++passed;                                                                              \
        } else {                                                                                   \
            ++failed;                                                                              \
            fprintf(stderr, "%s:%d: %s: check failed: %s\n", __FILE__, __LINE__, __func__, #cond); \
        }                                                                                          \
    } while (0)

static void* Symbol(void* module, const char* name) {
    void* s = dlsym(module, name);
    if (!s) {
        fprintf(stderr, "missing export %s\n", name);
        exit(2);
    }
    return s;
}

static int TextIs(BSTR s, const char16_t* expected) {
    size_t n = 0;
    while (expected[n])
        ++n;
    if (!s)
        return n == 0;
    return pSysStringLen(s) == n && memcmp(s, expected, n * sizeof(OLECHAR)) == 0;
}

/* ---- a dispatch-only sink for the Edited event ---------------------------- */

typedef enum {
    SINK_COUNT,
    SINK_RELEASE_SOURCE,
    SINK_UNADVISE_SELF,
    SINK_WRITE_SOURCE
} SinkBehaviour;

typedef struct {
    IDispatch base;
    int refs;
    int events;
    VARIANT_BOOL values[16];
    int badCalls; /* anything but Invoke(1, IID_NULL, METHOD, one VT_BOOL) */
    SinkBehaviour behaviour;
    CAudioFormat* source;
    IConnectionPoint* point;
    uint32_t cookie;
} Sink;

static int SameGuid(const GUID* a, const GUID* b) {
    return memcmp(a, b, sizeof(GUID)) == 0;
}

static HRESULT SinkQueryInterface(IDispatch* self, const GUID* iid, void** out) {
    if (SameGuid(iid, &IID_IUnknown) || SameGuid(iid, &IID_IDispatch)) {
        *out = self;
        self->lpVtbl->AddRef(self);
        return S_OK;
    }
    *out = NULL;
    return E_NOINTERFACE;
}
static uint32_t SinkAddRef(IDispatch* self) {
    return (uint32_t)++((Sink*)self)->refs;
}
static uint32_t SinkRelease(IDispatch* self) {
    return (uint32_t)--((Sink*)self)->refs;
}
static HRESULT SinkGetTypeInfoCount(IDispatch* self, uint32_t* n) {
    (void)self;
    *n = 0;
    return S_OK;
}
static HRESULT SinkGetTypeInfo(IDispatch* self, uint32_t i, uint32_t lcid, void** out) {
    (void)self, (void)i, (void)lcid;
    *out = NULL;
    return E_NOINTERFACE;
}
static HRESULT SinkGetIDsOfNames(IDispatch* self, const GUID* iid, OLECHAR** names, uint32_t n,
                                 uint32_t lcid, DISPID* ids) {
    (void)self, (void)iid, (void)names, (void)n, (void)lcid, (void)ids;
    return DISP_E_UNKNOWNNAME;
}
static HRESULT SinkInvoke(IDispatch* self, DISPID id, const GUID* iid, uint32_t lcid,
                          uint16_t flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* info,
                          uint32_t* argErr) {
    (void)lcid, (void)result, (void)info, (void)argErr;
    Sink* sink = (Sink*)self;
    if (id != 1 || !SameGuid(iid, &IID_NULL) || flags != DISPATCH_METHOD || params->cArgs != 1 ||
        params->cNamedArgs != 0 || params->rgvarg[0].vt != VT_BOOL) {
        ++sink->badCalls;
        return DISP_E_MEMBERNOTFOUND;
    }
    if (sink->events < 16)
        sink->values[sink->events] = params->rgvarg[0].u.boolVal;
    ++sink->events;
    switch (sink->behaviour) {
    case SINK_RELEASE_SOURCE:
        if (sink->source) {
            CAudioFormat* source = sink->source;
            sink->source = NULL;
            source->lpVtbl->Release(source);
        }
        break;
    case SINK_UNADVISE_SELF:
        if (sink->cookie) {
            uint32_t cookie = sink->cookie;
            sink->cookie = 0;
            sink->point->lpVtbl->Unadvise(sink->point, cookie);
        }
        break;
    case SINK_WRITE_SOURCE:
        /* a nested write from inside the event, once */
        if (sink->events == 1)
            sink->source->lpVtbl->put_BitRate(sink->source, 999);
        break;
    case SINK_COUNT:
        break;
    }
    return S_OK;
}

static const IDispatchVtbl SinkVtbl = {
    SinkQueryInterface, SinkAddRef,        SinkRelease, SinkGetTypeInfoCount,
    SinkGetTypeInfo,    SinkGetIDsOfNames, SinkInvoke};

static void SinkInit(Sink* sink, SinkBehaviour behaviour) {
    memset(sink, 0, sizeof *sink);
    sink->base.lpVtbl = &SinkVtbl;
    sink->refs = 1;
    sink->behaviour = behaviour;
}

static void Connect(CAudioFormat* format, Sink* sink) {
    IConnectionPointContainer* container = NULL;
    CHECK(format->lpVtbl->QueryInterface(format, &IID_IConnectionPointContainer,
                                         (void**)&container) == S_OK);
    CHECK(container->lpVtbl->FindConnectionPoint(container, &DIID___CAudioFormat, &sink->point) ==
          S_OK);
    container->lpVtbl->Release(container);
    CHECK(sink->point->lpVtbl->Advise(sink->point, (IUnknown*)sink, &sink->cookie) == S_OK);
    CHECK(sink->cookie != 0);
}

static void Disconnect(Sink* sink) {
    if (sink->cookie)
        sink->point->lpVtbl->Unadvise(sink->point, sink->cookie);
    sink->cookie = 0;
    sink->point->lpVtbl->Release(sink->point);
    sink->point = NULL;
}

/* ---- helpers ---------------------------------------------------------------- */

static CAudioFormat* NewFormat(void) {
    GUID clsid;
    CAudioFormat* format = NULL;
    if (pCLSIDFromProgID(u"Orvane.CAudioFormat", &clsid) != S_OK ||
        !SameGuid(&clsid, &CLSID_CAudioFormat) ||
        pCoCreateInstance(&clsid, NULL, 1, &IID__CAudioFormat, (void**)&format) != S_OK) {
        fprintf(stderr, "cannot create Orvane.CAudioFormat\n");
        exit(2);
    }
    return format;
}

static BSTR ErrorDescription(void) {
    IErrorInfo* info = NULL;
    BSTR text = NULL;
    if (pGetErrorInfo(0, &info) == S_OK && info) {
        info->lpVtbl->GetDescription(info, &text);
        info->lpVtbl->Release(info);
    }
    return text;
}

static DISPID IdOf(CAudioFormat* format, const char16_t* name) {
    OLECHAR* names[1] = {(OLECHAR*)name};
    DISPID id = 12345;
    HRESULT hr = format->lpVtbl->GetIDsOfNames(format, &IID_NULL, names, 1, 0, &id);
    return hr == S_OK ? id : (hr == DISP_E_UNKNOWNNAME && id == DISPID_UNKNOWN ? -1 : -2);
}

static HRESULT DispatchGet(CAudioFormat* format, DISPID id, VARIANT* result) {
    DISPPARAMS none = {NULL, NULL, 0, 0};
    return format->lpVtbl->Invoke(format, id, &IID_NULL, 0, DISPATCH_PROPERTYGET, &none, result,
                                  NULL, NULL);
}

static HRESULT DispatchPut(CAudioFormat* format, DISPID id, VARIANT value, EXCEPINFO* info,
                           uint32_t* argErr) {
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&value, &named, 1, 1};
    return format->lpVtbl->Invoke(format, id, &IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, NULL,
                                  info, argErr);
}

static VARIANT Long(int32_t v) {
    VARIANT x;
    memset(&x, 0, sizeof x);
    x.vt = VT_I4;
    x.u.lVal = v;
    return x;
}

/* ---- the checks -------------------------------------------------------------- */

static void NewObjectDefaults(void) {
    CAudioFormat* f = NewFormat();
    VARIANT_BOOL b = 1;
    int32_t v = 0;
    int16_t s = 0;
    BSTR text = NULL;
    VARIANT data;
    CHECK(f->lpVtbl->get_Edited(f, &b) == S_OK && b == 0);
    CHECK(f->lpVtbl->get_InhibitEvents(f, &b) == S_OK && b == 0);
    CHECK(f->lpVtbl->get_FormatType(f, &v) == S_OK && v == 2);
    CHECK(f->lpVtbl->get_WMAProfile(f, &v) == S_OK && v == 0);
    CHECK(f->lpVtbl->get_SampleRate(f, &v) == S_OK && v == 44100);
    CHECK(f->lpVtbl->get_Channels(f, &v) == S_OK && v == 2);
    CHECK(f->lpVtbl->get_BitsPerSample(f, &s) == S_OK && s == 16);
    CHECK(f->lpVtbl->get_WAVFormatTag(f, &v) == S_OK && v == 1);
    /* 176400 bytes per second as the PCM driver suggests: 1411200 / 1024 */
    CHECK(f->lpVtbl->get_BitRate(f, &v) == S_OK && v == 1378);
    CHECK(f->lpVtbl->get_WMAPrxFile(f, &text) == S_OK && TextIs(text, u""));
    pSysFreeString(text);
    CHECK(f->lpVtbl->get_UserData(f, &data) == S_OK && data.vt == VT_BSTR &&
          TextIs(data.u.bstrVal, u""));
    pVariantClear(&data);
    f->lpVtbl->Release(f);
}

static void WritesMarkEditedAndRaiseEvents(void) {
    CAudioFormat* f = NewFormat();
    Sink sink;
    SinkInit(&sink, SINK_COUNT);
    Connect(f, &sink);
    VARIANT_BOOL edited = 1;

    CHECK(f->lpVtbl->put_SampleRate(f, 44100) == S_OK);
    CHECK(sink.events == 0);
    CHECK(f->lpVtbl->get_Edited(f, &edited) == S_OK && edited == 0);

    CHECK(f->lpVtbl->put_SampleRate(f, 22050) == S_OK);
    CHECK(sink.events == 1 && sink.values[0] == -1);
    CHECK(f->lpVtbl->get_Edited(f, &edited) == S_OK && edited == -1);

    CHECK(f->lpVtbl->put_Edited(f, -1) == S_OK);
    CHECK(f->lpVtbl->put_Edited(f, -1) == S_OK);
    CHECK(f->lpVtbl->put_Edited(f, 0) == S_OK);
    CHECK(sink.events == 4 && sink.values[1] == -1 && sink.values[2] == -1 && sink.values[3] == 0);

    /* inhibited: the flag records the change, no event now or afterwards */
    CHECK(f->lpVtbl->put_InhibitEvents(f, -1) == S_OK);
    CHECK(f->lpVtbl->put_Channels(f, 1) == S_OK);
    CHECK(f->lpVtbl->get_Edited(f, &edited) == S_OK && edited == -1);
    CHECK(f->lpVtbl->put_InhibitEvents(f, 0) == S_OK);
    CHECK(sink.events == 4);
    CHECK(sink.badCalls == 0);

    Disconnect(&sink);
    CHECK(sink.refs == 1); /* the object let go of the sink */
    f->lpVtbl->Release(f);
}

static void ValuesOutsideEnumerationsAreKept(void) {
    CAudioFormat* f = NewFormat();
    int32_t v = 0;
    CHECK(f->lpVtbl->put_SampleRate(f, 32000) == S_OK);
    CHECK(f->lpVtbl->get_SampleRate(f, &v) == S_OK && v == 32000);
    CHECK(f->lpVtbl->put_SampleRate(f, 33075) == S_OK);
    CHECK(f->lpVtbl->get_SampleRate(f, &v) == S_OK && v == 33075);
    CHECK(f->lpVtbl->put_FormatType(f, 0) == S_OK);
    CHECK(f->lpVtbl->get_FormatType(f, &v) == S_OK && v == 0);
    CHECK(f->lpVtbl->put_BitRate(f, 350) == S_OK);
    CHECK(f->lpVtbl->get_BitRate(f, &v) == S_OK && v == 350);
    f->lpVtbl->Release(f);
}

static void BitRateOfWavStaysUntilRederived(void) {
    CAudioFormat* f = NewFormat();
    int32_t v = 0;
    CHECK(f->lpVtbl->put_BitRate(f, 64) == S_OK);
    CHECK(f->lpVtbl->get_BitRate(f, &v) == S_OK && v == 64);
    CHECK(f->lpVtbl->put_Channels(f, 1) == S_OK);
    CHECK(f->lpVtbl->get_BitRate(f, &v) == S_OK && v == 689);
    f->lpVtbl->Release(f);
}

static void UserDataTakesTheTextForm(void) {
    CAudioFormat* f = NewFormat();
    VARIANT in, out;
    memset(&in, 0, sizeof in);

    in.vt = VT_I4;
    in.u.lVal = 42;
    CHECK(f->lpVtbl->put_UserData(f, in) == S_OK); /* a 24-byte struct by value */
    CHECK(f->lpVtbl->get_UserData(f, &out) == S_OK && out.vt == VT_BSTR &&
          TextIs(out.u.bstrVal, u"42"));
    pVariantClear(&out);

    in.vt = VT_BOOL;
    in.u.boolVal = -1;
    CHECK(f->lpVtbl->put_UserData(f, in) == S_OK);
    CHECK(f->lpVtbl->get_UserData(f, &out) == S_OK && TextIs(out.u.bstrVal, u"True"));
    pVariantClear(&out);

    in.vt = VT_NULL;
    HRESULT hr = f->lpVtbl->put_UserData(f, in);
    CHECK(hr == RUNTIME_ERROR(94));
    BSTR why = ErrorDescription();
    CHECK(why && pSysStringLen(why) > 0);
    pSysFreeString(why);
    CHECK(f->lpVtbl->get_UserData(f, &out) == S_OK && TextIs(out.u.bstrVal, u"True"));
    pVariantClear(&out);

    in.vt = VT_EMPTY;
    CHECK(f->lpVtbl->put_UserData(f, in) == S_OK);
    CHECK(f->lpVtbl->get_UserData(f, &out) == S_OK && out.vt == VT_BSTR &&
          TextIs(out.u.bstrVal, u""));
    pVariantClear(&out);

    VARIANT_BOOL edited = 1;
    CHECK(f->lpVtbl->get_Edited(f, &edited) == S_OK && edited == 0);
    f->lpVtbl->Release(f);
}

static void ProfileFilePathMustExist(void) {
    CAudioFormat* f = NewFormat();
    Sink sink;
    SinkInit(&sink, SINK_COUNT);
    Connect(f, &sink);
    BSTR path = pSysAllocString(u"/nonexistent/folder/profile.prx");
    BSTR out = NULL;
    CHECK(f->lpVtbl->put_WMAPrxFile(f, path) == S_OK);
    CHECK(f->lpVtbl->get_WMAPrxFile(f, &out) == S_OK && TextIs(out, u""));
    pSysFreeString(out);
    pSysFreeString(path);

    char name[] = "/tmp/orvane-contract-XXXXXX";
    int fd = mkstemp(name);
    CHECK(fd >= 0);
    close(fd);
    OLECHAR wide[64];
    size_t i = 0;
    for (; name[i]; ++i)
        wide[i] = (OLECHAR)name[i];
    wide[i] = 0;
    path = pSysAllocString(wide);
    CHECK(f->lpVtbl->put_WMAPrxFile(f, path) == S_OK);
    CHECK(f->lpVtbl->get_WMAPrxFile(f, &out) == S_OK && TextIs(out, wide));
    pSysFreeString(out);
    pSysFreeString(path);
    unlink(name);
    CHECK(sink.events == 0);
    Disconnect(&sink);
    f->lpVtbl->Release(f);
}

static void SinksMayReenterTheObject(void) {
    /* a sink that releases the host's only reference during the event */
    CAudioFormat* f = NewFormat();
    Sink releasing;
    SinkInit(&releasing, SINK_RELEASE_SOURCE);
    Connect(f, &releasing);
    releasing.point->lpVtbl->Release(releasing.point); /* the host keeps only the object */
    releasing.point = NULL;
    releasing.cookie = 0;
    releasing.source = f;
    CHECK(f->lpVtbl->put_SampleRate(f, 8000) == S_OK);
    CHECK(releasing.events == 1 && releasing.source == NULL);
    CHECK(releasing.refs == 1); /* the object died and let go of its sink */

    /* a sink that unadvises itself */
    f = NewFormat();
    Sink leaving;
    SinkInit(&leaving, SINK_UNADVISE_SELF);
    Connect(f, &leaving);
    CHECK(f->lpVtbl->put_SampleRate(f, 8000) == S_OK);
    CHECK(f->lpVtbl->put_SampleRate(f, 11025) == S_OK);
    CHECK(leaving.events == 1);
    Disconnect(&leaving);

    /* a sink that writes the object: the nested write runs completely */
    Sink writing;
    SinkInit(&writing, SINK_WRITE_SOURCE);
    writing.source = f;
    Connect(f, &writing);
    int32_t v = 0;
    CHECK(f->lpVtbl->put_Channels(f, 1) == S_OK);
    CHECK(writing.events == 2); /* the outer event and the nested one */
    CHECK(f->lpVtbl->get_BitRate(f, &v) == S_OK && v == 999);
    Disconnect(&writing);
    f->lpVtbl->Release(f);
}

static void InterfaceRules(void) {
    CAudioFormat* f = NewFormat();
    void* out = (void*)1;
    CHECK(f->lpVtbl->QueryInterface(f, &IID_Unknown_To_Anyone, &out) == E_NOINTERFACE &&
          out == NULL);
    IUnknown* a = NULL;
    IUnknown* b = NULL;
    IDispatch* d = NULL;
    CHECK(f->lpVtbl->QueryInterface(f, &IID_IUnknown, (void**)&a) == S_OK);
    CHECK(f->lpVtbl->QueryInterface(f, &IID_IDispatch, (void**)&d) == S_OK);
    CHECK(d->lpVtbl->QueryInterface(d, &IID_IUnknown, (void**)&b) == S_OK && a == b);
    a->lpVtbl->Release(a);
    b->lpVtbl->Release(b);
    d->lpVtbl->Release(d);
    CHECK(f->lpVtbl->get_SampleRate(f, NULL) == E_POINTER);
    CHECK(f->lpVtbl->get_description(f, NULL) == E_POINTER);

    IClassFactory* factory = NULL;
    static const GUID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    out = (void*)1;
    CHECK(pLibraryGetClassObject(&other, &IID_IClassFactory, &out) == CLASS_E_CLASSNOTAVAILABLE &&
          out == NULL);
    CHECK(pLibraryGetClassObject(&CLSID_CAudioFormat, &IID_IClassFactory, (void**)&factory) ==
          S_OK);
    CHECK(factory->lpVtbl->CreateInstance(factory, (IUnknown*)f, &IID_IUnknown, &out) ==
          CLASS_E_NOAGGREGATION);
    CHECK(pLibraryCanUnloadNow() == S_FALSE);
    factory->lpVtbl->Release(factory);
    CHECK(pLibraryCanUnloadNow() == S_FALSE); /* f is alive */
    f->lpVtbl->Release(f);
    /* Activation keeps this thread's class objects until it is told to let go. */
    pCoFreeUnusedLibraries();
    CHECK(pLibraryCanUnloadNow() == S_OK);
}

static void ThroughDispatch(void) {
    CAudioFormat* f = NewFormat();
    const DISPID rate = IdOf(f, u"samplerate");
    CHECK(rate == 0x68030009);
    CHECK(IdOf(f, u"Serialisation") == 0x68030001);
    CHECK(IdOf(f, u"ReadFromAudioFile") == 0x60030016);
    CHECK(IdOf(f, u"NoSuchMember") == -1);

    Sink sink;
    SinkInit(&sink, SINK_COUNT);
    Connect(f, &sink);
    VARIANT result;
    CHECK(DispatchPut(f, rate, Long(22050), NULL, NULL) == S_OK);
    CHECK(sink.events == 1);
    CHECK(DispatchGet(f, rate, &result) == S_OK && result.vt == VT_I4 && result.u.lVal == 22050);

    /* a text that converts is taken, one that does not is a mismatch */
    VARIANT text;
    memset(&text, 0, sizeof text);
    text.vt = VT_BSTR;
    text.u.bstrVal = pSysAllocString(u"11025");
    CHECK(DispatchPut(f, rate, text, NULL, NULL) == S_OK);
    pVariantClear(&text);
    text.vt = VT_BSTR;
    text.u.bstrVal = pSysAllocString(u"fast");
    uint32_t argErr = 99;
    CHECK(DispatchPut(f, rate, text, NULL, &argErr) == DISP_E_TYPEMISMATCH && argErr == 0);
    pVariantClear(&text);

    CHECK(DispatchGet(f, 0x12345, &result) == DISP_E_MEMBERNOTFOUND);
    DISPPARAMS two = {NULL, NULL, 0, 0};
    VARIANT args[2] = {Long(1), Long(2)};
    two.rgvarg = args;
    two.cArgs = 2;
    CHECK(f->lpVtbl->Invoke(f, 0x60030010, &IID_NULL, 0, DISPATCH_METHOD, &two, &result, NULL,
                            NULL) == DISP_E_BADPARAMCOUNT);

    /* a failing member comes back as an exception with its description */
    EXCEPINFO info;
    memset(&info, 0, sizeof info);
    VARIANT null;
    memset(&null, 0, sizeof null);
    null.vt = VT_NULL;
    CHECK(DispatchPut(f, 0x68030004, null, &info, NULL) == DISP_E_EXCEPTION);
    CHECK(info.scode == RUNTIME_ERROR(94) && info.bstrDescription &&
          pSysStringLen(info.bstrDescription) > 0 &&
          TextIs(info.bstrSource, u"Orvane.CAudioFormat"));
    pSysFreeString(info.bstrDescription);
    pSysFreeString(info.bstrSource);
    pSysFreeString(info.bstrHelpFile);

    /* Copy through dispatch hands out a new object */
    DISPPARAMS none = {NULL, NULL, 0, 0};
    CHECK(f->lpVtbl->Invoke(f, 0x60030010, &IID_NULL, 0, DISPATCH_METHOD, &none, &result, NULL,
                            NULL) == S_OK &&
          result.vt == VT_DISPATCH && result.u.punkVal != NULL && result.u.punkVal != (void*)f);
    pVariantClear(&result);

    CHECK(sink.events == 2); /* 22050, then 11025 */
    CHECK(sink.badCalls == 0);
    Disconnect(&sink);
    f->lpVtbl->Release(f);
}

static int RemoveEntry(const char* path, const struct stat* info, int kind, struct FTW* walk) {
    (void)info, (void)kind, (void)walk;
    return remove(path);
}

int main(int argc, char** argv) {
    (void)argc, (void)argv;
    char folder[] = "/tmp/orvane-contract-registry-XXXXXX";
    if (!mkdtemp(folder))
        return 2;
    setenv("XDG_DATA_HOME", folder, 1);

    void* platform = dlopen(ORV_PLATFORM_PATH, RTLD_NOW | RTLD_GLOBAL);
    void* library = dlopen(ORV_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    void* providers = dlopen(ORV_PROVIDERS_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!platform || !library || !providers) {
        fprintf(stderr, "cannot load: %s\n", dlerror());
        return 2;
    }
    *(void**)&pCoCreateInstance = Symbol(platform, "CoCreateInstance");
    *(void**)&pCoFreeUnusedLibraries = Symbol(platform, "CoFreeUnusedLibraries");
    *(void**)&pCLSIDFromProgID = Symbol(platform, "CLSIDFromProgID");
    *(void**)&pSysAllocString = Symbol(platform, "SysAllocString");
    *(void**)&pSysFreeString = Symbol(platform, "SysFreeString");
    *(void**)&pSysStringLen = Symbol(platform, "SysStringLen");
    *(void**)&pVariantClear = Symbol(platform, "VariantClear");
    *(void**)&pGetErrorInfo = Symbol(platform, "GetErrorInfo");
    *(void**)&pLibraryGetClassObject = Symbol(library, "DllGetClassObject");
    *(void**)&pLibraryCanUnloadNow = Symbol(library, "DllCanUnloadNow");
    HRESULT (*registerLibrary)(void);
    HRESULT (*registerProviders)(void);
    *(void**)&registerLibrary = Symbol(library, "DllRegisterServer");
    *(void**)&registerProviders = Symbol(providers, "DllRegisterServer");
    if (registerLibrary() != S_OK || registerProviders() != S_OK) {
        fprintf(stderr, "registration failed\n");
        return 2;
    }

    NewObjectDefaults();
    WritesMarkEditedAndRaiseEvents();
    ValuesOutsideEnumerationsAreKept();
    BitRateOfWavStaysUntilRederived();
    UserDataTakesTheTextForm();
    ProfileFilePathMustExist();
    SinksMayReenterTheObject();
    InterfaceRules();
    ThroughDispatch();

    nftw(folder, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
