// A minimal host in C: creates Orvane.CAudioFormat by its ProgID, optionally
// reads a file into it, and prints the format. Texts cross in the user's
// locale (setlocale) and UTF-16.
#include "orvane/orvane.h"

#include <limits.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <uchar.h>

// The text as an automation string, or NULL when the locale cannot read it.
static BSTR AllocText(const char* text) {
    const size_t length = strlen(text);
    // A character never takes fewer bytes than UTF-16 units.
    OLECHAR* units = malloc((length + 1) * sizeof(OLECHAR));
    mbstate_t state;
    memset(&state, 0, sizeof state);
    size_t count = 0;
    const char* at = text;
    while (units && *at) {
        const size_t used = mbrtoc16(&units[count], at, length - (size_t)(at - text), &state);
        if (used == (size_t)-1 || used == (size_t)-2) {
            free(units);
            return NULL;
        }
        if (used != (size_t)-3) // -3: the second unit of a pair, from the same bytes
            at += used;
        ++count;
    }
    BSTR result = units ? SysAllocStringLen(units, (UINT)count) : NULL;
    free(units);
    return result;
}

static void PrintText(BSTR text) {
    mbstate_t state;
    memset(&state, 0, sizeof state);
    char bytes[MB_LEN_MAX];
    for (UINT i = 0; i < SysStringLen(text); ++i) {
        const size_t used = c16rtomb(bytes, text[i], &state);
        if (used != (size_t)-1)
            fwrite(bytes, 1, used, stdout);
    }
    putchar('\n');
}

int main(int argc, char** argv) {
    setlocale(LC_ALL, "");
    CLSID clsid;
    _CAudioFormat* format = NULL;
    if (FAILED(CLSIDFromProgID(ProgID_CAudioFormat, &clsid)) ||
        FAILED(CoCreateInstance(&clsid, NULL, CLSCTX_INPROC_SERVER, &IID__CAudioFormat,
                                (void**)&format))) {
        fprintf(stderr, "Orvane.CAudioFormat is not registered\n");
        return 1;
    }
    int status = 0;
    if (argc > 1) {
        BSTR path = AllocText(argv[1]);
        VARIANT_BOOL read = VARIANT_FALSE;
        if (!path || FAILED(format->lpVtbl->ReadFromAudioFile(format, path, &read)) || !read) {
            fprintf(stderr, "%s: cannot read the format\n", argv[1]);
            status = 1;
        }
        SysFreeString(path);
    }
    BSTR description = NULL;
    BSTR text = NULL;
    LONG bytesPerSecond = 0;
    if (status == 0 && (FAILED(format->lpVtbl->get_description(format, &description)) ||
                        FAILED(format->lpVtbl->get_Serialisation(format, &text)) ||
                        FAILED(format->lpVtbl->get_BytesPerSecond(format, &bytesPerSecond)))) {
        fprintf(stderr, "cannot describe the format\n");
        status = 1;
    }
    if (status == 0) {
        PrintText(description);
        PrintText(text);
        printf("%d bytes per second\n", (int)bytesPerSecond);
    }
    SysFreeString(description);
    SysFreeString(text);
    format->lpVtbl->Release(format);
    return status;
}
