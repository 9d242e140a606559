// A host for the keyboard tests: opens the chooser of the library, registered
// in a private registry, on the format its argument serialises, with every
// type offered, and reports on standard output each control that takes the
// focus, as the window's own widgets say, while a person (xdotool) works it
// from the keyboard:
//
//     focus cboAudioFormat 84 32 233 21
//
// the control's name and its place in the window, in pixels. Ends with
// "accepted SERIALISATION" or "cancelled".
//     keyboard_host SERIALISATION
#include "orvcom/bstr_owner.h"
#include "orvcom/runtime.h"
#include "orvcom/text.h"
#include "support/registry_sandbox.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: keyboard_host SERIALISATION\n");
        return 2;
    }
    // The host's own application, which the window presenter keeps.
    QApplication application(argc, argv);
    const orv::testing::RegisteredModules modules(
        orv::testing::RegisteredModules::LibraryAndProviders);
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    auto format = orv::testing::CreateAudioFormat();
    const orv::com::Bstr initial(orv::com::Utf8ToUtf16(argv[1]));
    format->put_Serialisation(initial.get());

    // The modal display runs this thread's events, the timer's too.
    QTimer watcher;
    QWidget* reported = nullptr;
    QObject::connect(&watcher, &QTimer::timeout, [&reported] {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused == reported || focused->isWindow())
            return;
        reported = focused;
        // A tab control's focus rests on its row of tabs, which stands in for it.
        QWidget* control = focused;
        while (control->parentWidget() && control->parentWidget()->focusProxy() == control)
            control = control->parentWidget();
        const QPoint at = focused->mapTo(focused->window(), QPoint(0, 0));
        std::printf("focus %s %d %d %d %d\n", control->objectName().toUtf8().constData(), at.x(),
                    at.y(), focused->width(), focused->height());
        std::fflush(stdout);
    });
    watcher.start(10);
    VARIANT_BOOL accepted = VARIANT_FALSE;
    const HRESULT status = format->ShowFormatChooser(
        static_cast<enFormatType>(-1), static_cast<enFormatChooserFlags>(32767), &accepted);
    watcher.stop();
    if (FAILED(status)) {
        std::printf("failed 0x%08x\n", static_cast<unsigned>(status));
        return 1;
    }
    orv::com::Bstr text;
    format->get_Serialisation(text.put());
    if (accepted == VARIANT_TRUE)
        std::printf("accepted %s\n", orv::com::Utf16ToUtf8(text.view()).c_str());
    else
        std::printf("cancelled\n");
    format = nullptr;
    CoUninitialize();
    return 0;
}
