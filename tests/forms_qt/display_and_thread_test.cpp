// Where no window can be shown the call fails at once with the reason, and
// nothing hangs or ends the host's process: no display, an X server that
// does not answer, a host's application object that cannot show widgets, a
// call from another thread than the host's user interface.
#include "chooser_host.h"
#include "orvcom/runtime.h"
#include "support/environment.h"
#include "window_host.h"

#include <QCoreApplication>
#include <filesystem>
#include <thread>

namespace orv::testing {
namespace {

class NoWindow : public ChooserHost {
protected:
    void SetUp() override {
        ChooserHost::SetUp();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment_.Remove(name);
    }

    void ExpectFailureWithout(const char* reason) {
        auto format = CreateAudioFormat();
        const std::string before = SerialisationOf(*format);
        const auto outcome = Show(*format, 0, FF_ALL);
        EXPECT_EQ(outcome.status, E_FAIL);
        EXPECT_NE(outcome.error.find("'frmChooseAudioFormat' cannot be shown in a window"),
                  std::string::npos)
            << outcome.error;
        EXPECT_NE(outcome.error.find(reason), std::string::npos) << outcome.error;
        EXPECT_EQ(SerialisationOf(*format), before);
    }

    ScopedEnvironment environment_;
};

TEST_F(NoWindow, WithoutADisplay) {
    ExpectFailureWithout("DISPLAY is not set");
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST_F(NoWindow, WithAnXServerThatDoesNotAnswer) {
    int number = 4711;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
        ++number;
    environment_.Set("DISPLAY", ":" + std::to_string(number));
    ExpectFailureWithout("cannot be reached");
}

TEST_F(NoWindow, WhenTheHostsApplicationObjectIsNoQApplication) {
    environment_.Set("QT_QPA_PLATFORM", "offscreen");
    int count = 1;
    char name[] = "host";
    char* arguments[] = {name, nullptr};
    QCoreApplication host(count, arguments);
    ExpectFailureWithout("the host's application object is not a QApplication");
}

TEST_F(NoWindow, FromAThreadOtherThanTheHostsUserInterface) {
    environment_.Set("QT_QPA_PLATFORM", "offscreen");
    WindowHost host;
    ChooserOutcome outcome{};
    std::thread worker([&outcome] {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        {
            auto format = CreateAudioFormat();
            outcome = Show(*format, 0, FF_ALL);
        }
        CoUninitialize();
    });
    worker.join();
    EXPECT_EQ(outcome.status, E_FAIL);
    EXPECT_NE(outcome.error.find("must be shown on the thread of the host's QApplication"),
              std::string::npos)
        << outcome.error;
    EXPECT_FALSE(host.Acted());
}

} // namespace
} // namespace orv::testing
