/* A host in C built from the host header and the platform runtime, as the
 * package gives them: it registers the library into a private registry
 * through the modules' own exports, creates Orvane.CAudioFormat by its
 * ProgID and checks the object through its vtable and through IDispatch,
 * with a dispatch-only event sink. */
#define _GNU_SOURCE
#include "orvane/orvane.h"

#include <dlfcn.h>
#include <ftw.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* The layout the documentation publishes, whatever the header says. */
_Static_assert(sizeof(GUID) == 16 && sizeof(VARIANT) == 24 && offsetof(VARIANT, lVal) == 8,
               "GUID and VARIANT");
_Static_assert(sizeof(DISPPARAMS) == 24 && offsetof(DISPPARAMS, cArgs) == 16, "DISPPARAMS");
_Static_assert(sizeof(EXCEPINFO) == 64 && offsetof(EXCEPINFO, scode) == 56, "EXCEPINFO");
#define SLOT(n) ((n) * sizeof(void*))
_Static_assert(offsetof(_CAudioFormatVtbl, Invoke) == SLOT(6) &&
                   offsetof(_CAudioFormatVtbl, get_Edited) == SLOT(7) &&
                   offsetof(_CAudioFormatVtbl, put_UserData) == SLOT(26) &&
                   offsetof(_CAudioFormatVtbl, get_description) == SLOT(27) &&
                   offsetof(_CAudioFormatVtbl, ShowFormatChooser) == SLOT(28) &&
                   offsetof(_CAudioFormatVtbl, ReadFromAudioFile) == SLOT(36) &&
                   sizeof(_CAudioFormatVtbl) == SLOT(37),
               "_CAudioFormat slots");
_Static_assert(offsetof(IConnectionPointVtbl, Advise) == SLOT(5) &&
                   offsetof(IConnectionPointContainerVtbl, FindConnectionPoint) == SLOT(4) &&
                   offsetof(IErrorInfoVtbl, GetDescription) == SLOT(5),
               "connection points and error information");
_Static_assert(DISPID_CAudioFormat_SampleRate == 0x68030009 &&
                   DISPID_CAudioFormat_Copy == 0x60030010 && DISPID___CAudioFormat_Edited == 1,
               "dispatch ids");

static PFN_DllGetClassObject pLibraryGetClassObject;
static PFN_DllCanUnloadNow pLibraryCanUnloadNow;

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
    return SysStringLen(s) == n && memcmp(s, expected, n * sizeof(OLECHAR)) == 0;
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
    _CAudioFormat* source;
    IConnectionPoint* point;
    DWORD cookie;
} Sink;

static HRESULT SinkQueryInterface(IDispatch* self, const GUID* iid, void** out) {
    if (IsEqualGUID(iid, &IID_IUnknown) || IsEqualGUID(iid, &IID_IDispatch)) {
        *out = self;
        self->lpVtbl->AddRef(self);
        return S_OK;
    }
    *out = NULL;
    return E_NOINTERFACE;
}
static ULONG SinkAddRef(IDispatch* self) {
    return (ULONG)++((Sink*)self)->refs;
}
static ULONG SinkRelease(IDispatch* self) {
    return (ULONG)--((Sink*)self)->refs;
}
static HRESULT SinkGetTypeInfoCount(IDispatch* self, UINT* n) {
    (void)self;
    *n = 0;
    return S_OK;
}
static HRESULT SinkGetTypeInfo(IDispatch* self, UINT i, LCID lcid, ITypeInfo** out) {
    (void)self, (void)i, (void)lcid;
    *out = NULL;
    return E_NOINTERFACE;
}
static HRESULT SinkGetIDsOfNames(IDispatch* self, const GUID* iid, OLECHAR** names, UINT n,
                                 LCID lcid, DISPID* ids) {
    (void)self, (void)iid, (void)names, (void)n, (void)lcid, (void)ids;
    return DISP_E_UNKNOWNNAME;
}
static HRESULT SinkInvoke(IDispatch* self, DISPID id, const GUID* iid, LCID lcid, WORD flags,
                          DISPPARAMS* params, VARIANT* result, EXCEPINFO* info, UINT* argErr) {
    (void)lcid, (void)result, (void)info, (void)argErr;
    Sink* sink = (Sink*)self;
    if (id != 1 || !IsEqualGUID(iid, &IID_NULL) || flags != DISPATCH_METHOD || params->cArgs != 1 ||
        params->cNamedArgs != 0 || params->rgvarg[0].vt != VT_BOOL) {
        ++sink->badCalls;
        return DISP_E_MEMBERNOTFOUND;
    }
    if (sink->events < 16)
        sink->values[sink->events] = params->rgvarg[0].boolVal;
    ++sink->events;
    switch (sink->behaviour) {
    case SINK_RELEASE_SOURCE:
        if (sink->source) {
            _CAudioFormat* source = sink->source;
            sink->source = NULL;
            source->lpVtbl->Release(source);
        }
        break;
    case SINK_UNADVISE_SELF:
        if (sink->cookie) {
            DWORD cookie = sink->cookie;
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

static void Connect(_CAudioFormat* format, Sink* sink) {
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

static _CAudioFormat* NewFormat(void) {
    GUID clsid;
    _CAudioFormat* format = NULL;
    if (CLSIDFromProgID(u"Orvane.CAudioFormat", &clsid) != S_OK ||
        !IsEqualGUID(&clsid, &CLSID_CAudioFormat) ||
        CoCreateInstance(&clsid, NULL, CLSCTX_INPROC_SERVER, &IID__CAudioFormat, (void**)&format) !=
            S_OK) {
        fprintf(stderr, "cannot create Orvane.CAudioFormat\n");
        exit(2);
    }
    return format;
}

static BSTR ErrorDescription(void) {
    IErrorInfo* info = NULL;
    BSTR text = NULL;
    if (GetErrorInfo(0, &info) == S_OK && info) {
        info->lpVtbl->GetDescription(info, &text);
        info->lpVtbl->Release(info);
    }
    return text;
}

static DISPID IdOf(_CAudioFormat* format, const char16_t* name) {
    OLECHAR* names[1] = {(OLECHAR*)name};
    DISPID id = 12345;
    HRESULT hr = format->lpVtbl->GetIDsOfNames(format, &IID_NULL, names, 1, 0, &id);
    return hr == S_OK ? id : (hr == DISP_E_UNKNOWNNAME && id == DISPID_UNKNOWN ? -1 : -2);
}

static HRESULT DispatchGet(_CAudioFormat* format, DISPID id, VARIANT* result) {
    DISPPARAMS none = {NULL, NULL, 0, 0};
    return format->lpVtbl->Invoke(format, id, &IID_NULL, 0, DISPATCH_PROPERTYGET, &none, result,
                                  NULL, NULL);
}

static HRESULT DispatchPut(_CAudioFormat* format, DISPID id, VARIANT value, EXCEPINFO* info,
                           UINT* argErr) {
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&value, &named, 1, 1};
    return format->lpVtbl->Invoke(format, id, &IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, NULL,
                                  info, argErr);
}

static VARIANT Long(int32_t v) {
    VARIANT x;
    memset(&x, 0, sizeof x);
    x.vt = VT_I4;
    x.lVal = v;
    return x;
}

/* ---- the checks -------------------------------------------------------------- */

static void NewObjectDefaults(void) {
    _CAudioFormat* f = NewFormat();
    VARIANT_BOOL b = 1;
    enFormatType type = 0;
    enWMAProfiles profile = 0;
    enFrequency rate = 0;
    enChannels channels = 0;
    enBitRate bitRate = 0;
    enWAVFormatTags tag = 0;
    int16_t s = 0;
    BSTR text = NULL;
    VARIANT data;
    CHECK(f->lpVtbl->get_Edited(f, &b) == S_OK && b == 0);
    CHECK(f->lpVtbl->get_InhibitEvents(f, &b) == S_OK && b == 0);
    CHECK(f->lpVtbl->get_FormatType(f, &type) == S_OK && type == 2);
    CHECK(f->lpVtbl->get_WMAProfile(f, &profile) == S_OK && profile == 0);
    CHECK(f->lpVtbl->get_SampleRate(f, &rate) == S_OK && rate == 44100);
    CHECK(f->lpVtbl->get_Channels(f, &channels) == S_OK && channels == 2);
    CHECK(f->lpVtbl->get_BitsPerSample(f, &s) == S_OK && s == 16);
    CHECK(f->lpVtbl->get_WAVFormatTag(f, &tag) == S_OK && tag == 1);
    /* 176400 bytes per second as the PCM driver suggests: 1411200 / 1024 */
    CHECK(f->lpVtbl->get_BitRate(f, &bitRate) == S_OK && bitRate == 1378);
    CHECK(f->lpVtbl->get_WMAPrxFile(f, &text) == S_OK && TextIs(text, u""));
    SysFreeString(text);
    CHECK(f->lpVtbl->get_UserData(f, &data) == S_OK && data.vt == VT_BSTR &&
          TextIs(data.bstrVal, u""));
    VariantClear(&data);
    f->lpVtbl->Release(f);
}

static void WritesMarkEditedAndRaiseEvents(void) {
    _CAudioFormat* f = NewFormat();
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
    _CAudioFormat* f = NewFormat();
    enFormatType type = 0;
    enFrequency rate = 0;
    enBitRate bitRate = 0;
    CHECK(f->lpVtbl->put_SampleRate(f, 32000) == S_OK);
    CHECK(f->lpVtbl->get_SampleRate(f, &rate) == S_OK && rate == 32000);
    CHECK(f->lpVtbl->put_SampleRate(f, 33075) == S_OK);
    CHECK(f->lpVtbl->get_SampleRate(f, &rate) == S_OK && rate == 33075);
    CHECK(f->lpVtbl->put_FormatType(f, 0) == S_OK);
    CHECK(f->lpVtbl->get_FormatType(f, &type) == S_OK && type == 0);
    CHECK(f->lpVtbl->put_BitRate(f, 350) == S_OK);
    CHECK(f->lpVtbl->get_BitRate(f, &bitRate) == S_OK && bitRate == 350);
    f->lpVtbl->Release(f);
}

static void BitRateOfWavStaysUntilRederived(void) {
    _CAudioFormat* f = NewFormat();
    enBitRate bitRate = 0;
    CHECK(f->lpVtbl->put_BitRate(f, 64) == S_OK);
    CHECK(f->lpVtbl->get_BitRate(f, &bitRate) == S_OK && bitRate == 64);
    CHECK(f->lpVtbl->put_Channels(f, 1) == S_OK);
    CHECK(f->lpVtbl->get_BitRate(f, &bitRate) == S_OK && bitRate == 689);
    f->lpVtbl->Release(f);
}

static void UserDataTakesTheTextForm(void) {
    _CAudioFormat* f = NewFormat();
    VARIANT in, out;
    memset(&in, 0, sizeof in);

    in.vt = VT_I4;
    in.lVal = 42;
    CHECK(f->lpVtbl->put_UserData(f, in) == S_OK); /* a 24-byte struct by value */
    CHECK(f->lpVtbl->get_UserData(f, &out) == S_OK && out.vt == VT_BSTR &&
          TextIs(out.bstrVal, u"42"));
    VariantClear(&out);

    in.vt = VT_BOOL;
    in.boolVal = -1;
    CHECK(f->lpVtbl->put_UserData(f, in) == S_OK);
    CHECK(f->lpVtbl->get_UserData(f, &out) == S_OK && TextIs(out.bstrVal, u"True"));
    VariantClear(&out);

    in.vt = VT_NULL;
    HRESULT hr = f->lpVtbl->put_UserData(f, in);
    CHECK(hr == CTL_E_INVALIDUSEOFNULL);
    BSTR why = ErrorDescription();
    CHECK(why && SysStringLen(why) > 0);
    SysFreeString(why);
    CHECK(f->lpVtbl->get_UserData(f, &out) == S_OK && TextIs(out.bstrVal, u"True"));
    VariantClear(&out);

    in.vt = VT_EMPTY;
    CHECK(f->lpVtbl->put_UserData(f, in) == S_OK);
    CHECK(f->lpVtbl->get_UserData(f, &out) == S_OK && out.vt == VT_BSTR &&
          TextIs(out.bstrVal, u""));
    VariantClear(&out);

    VARIANT_BOOL edited = 1;
    CHECK(f->lpVtbl->get_Edited(f, &edited) == S_OK && edited == 0);
    f->lpVtbl->Release(f);
}

static void ProfileFilePathMustExist(void) {
    _CAudioFormat* f = NewFormat();
    Sink sink;
    SinkInit(&sink, SINK_COUNT);
    Connect(f, &sink);
    BSTR path = SysAllocString(u"/nonexistent/folder/profile.prx");
    BSTR out = NULL;
    CHECK(f->lpVtbl->put_WMAPrxFile(f, path) == S_OK);
    CHECK(f->lpVtbl->get_WMAPrxFile(f, &out) == S_OK && TextIs(out, u""));
    SysFreeString(out);
    SysFreeString(path);

    char name[] = "/tmp/orvane-contract-XXXXXX";
    int fd = mkstemp(name);
    CHECK(fd >= 0);
    close(fd);
    OLECHAR wide[64];
    size_t i = 0;
    for (; name[i]; ++i)
        wide[i] = (OLECHAR)name[i];
    wide[i] = 0;
    path = SysAllocString(wide);
    CHECK(f->lpVtbl->put_WMAPrxFile(f, path) == S_OK);
    CHECK(f->lpVtbl->get_WMAPrxFile(f, &out) == S_OK && TextIs(out, wide));
    SysFreeString(out);
    SysFreeString(path);
    unlink(name);
    CHECK(sink.events == 0);
    Disconnect(&sink);
    f->lpVtbl->Release(f);
}

static void SinksMayReenterTheObject(void) {
    /* a sink that releases the host's only reference during the event */
    _CAudioFormat* f = NewFormat();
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
    enBitRate bitRate = 0;
    CHECK(f->lpVtbl->put_Channels(f, 1) == S_OK);
    CHECK(writing.events == 2); /* the outer event and the nested one */
    CHECK(f->lpVtbl->get_BitRate(f, &bitRate) == S_OK && bitRate == 999);
    Disconnect(&writing);
    f->lpVtbl->Release(f);
}

static void InterfaceRules(void) {
    static const GUID IID_Unknown_To_Anyone = {
        0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    _CAudioFormat* f = NewFormat();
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
    CoFreeUnusedLibraries();
    CHECK(pLibraryCanUnloadNow() == S_OK);
}

static void ThroughDispatch(void) {
    _CAudioFormat* f = NewFormat();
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
    CHECK(DispatchGet(f, rate, &result) == S_OK && result.vt == VT_I4 && result.lVal == 22050);

    /* a text that converts is taken, one that does not is a mismatch */
    VARIANT text;
    memset(&text, 0, sizeof text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(u"11025");
    CHECK(DispatchPut(f, rate, text, NULL, NULL) == S_OK);
    VariantClear(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(u"fast");
    UINT argErr = 99;
    CHECK(DispatchPut(f, rate, text, NULL, &argErr) == DISP_E_TYPEMISMATCH && argErr == 0);
    VariantClear(&text);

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
    CHECK(info.scode == CTL_E_INVALIDUSEOFNULL && info.bstrDescription &&
          SysStringLen(info.bstrDescription) > 0 &&
          TextIs(info.bstrSource, u"Orvane.CAudioFormat"));
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrHelpFile);

    /* Copy through dispatch hands out a new object */
    DISPPARAMS none = {NULL, NULL, 0, 0};
    CHECK(f->lpVtbl->Invoke(f, 0x60030010, &IID_NULL, 0, DISPATCH_METHOD, &none, &result, NULL,
                            NULL) == S_OK &&
          result.vt == VT_DISPATCH && result.punkVal != NULL && result.punkVal != (void*)f);
    VariantClear(&result);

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

    void* library = dlopen(ORV_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    void* providers = dlopen(ORV_PROVIDERS_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!library || !providers) {
        fprintf(stderr, "cannot load: %s\n", dlerror());
        return 2;
    }
    *(void**)&pLibraryGetClassObject = Symbol(library, "DllGetClassObject");
    *(void**)&pLibraryCanUnloadNow = Symbol(library, "DllCanUnloadNow");
    PFN_DllRegisterServer registerLibrary;
    PFN_DllRegisterServer registerProviders;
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
