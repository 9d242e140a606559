// The chooser in its window, as a user in front of it and the host see it:
// ShowFormatChooser through the component boundary, the user choosing with
// mouse and keys, and the host's object afterwards.
#include "chooser_host.h"
#include "window_host.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <functional>

namespace orv::testing {
namespace {

class ChooserWindow : public ChooserHost {
protected:
    // Shows the chooser; act runs once its window is on the screen.
    ChooserOutcome ShowActing(_CAudioFormat& format, LONG allowedTypes,
                              std::function<void(QtUser&)> act) {
        host.WhenShown(std::move(act));
        auto outcome = Show(format, allowedTypes, FF_ALL);
        EXPECT_TRUE(host.Acted()) << "no window showed";
        return outcome;
    }

    WindowHost host;
};

TEST_F(ChooserWindow, WhatTheUserChoosesIsWhatTheHostGets) {
    struct Case {
        const char* what;
        LONG allowedTypes;
        std::function<void(QtUser&)> choose;
        HostValues expected;
    };
    const Case cases[] = {
        {"Ogg Vorbis, mono, with Enter",
         0,
         [](QtUser& u) {
             u.Choose("cboAudioFormat", "Ogg Vorbis (OGG)");
             u.Choose("cboOggSampleRate", "22,050Hz");
             u.Click("optOggMono");
             u.Choose("cboOggBitRate", "64 kbps");
             u.Press(Qt::Key_Return);
         },
         {.formatType = ft_OGG,
          .sampleRate = 22050,
          .channels = 1,
          .bitRate = 64,
          .wavFormatTag = 0}},
        {"MP3, mono, with the OK button",
         ft_MP3 | ft_WAV,
         [](QtUser& u) {
             u.Choose("cboAudioFormat", "MPEG Layer 3 (MP3)");
             u.Choose("cboMP3SampleRate", "22,050Hz");
             u.Click("optMP3Mono");
             u.Choose("cboMP3BitRate", "48 kbps");
             u.Click("cmdOK");
         },
         {.formatType = ft_MP3,
          .sampleRate = 22050,
          .channels = 1,
          .bitRate = 48,
          .wavFormatTag = 0}},
        {"MP2, stereo after mono, with Enter on the keypad",
         0,
         [](QtUser& u) {
             u.Choose("cboAudioFormat", "MPEG Layer 2 (MP2)");
             u.Choose("cboMP2SampleRate", "48,000Hz");
             u.Click("optMP2Mono");
             u.Click("optMP2Stereo");
             u.Choose("cboMp2BitRate", "192 kbps");
             u.Press(Qt::Key_Enter);
         },
         {.formatType = ft_MP2,
          .sampleRate = 48000,
          .channels = 2,
          .bitRate = 192,
          .wavFormatTag = 0}},
        {"WAV, IMA ADPCM, mono",
         -5,
         [](QtUser& u) {
             u.Choose("cboAudioFormat", "Windows WAV (WAV)");
             u.Choose("cboACMFormat", "IMA ADPCM (4:1 Compressed)");
             u.Choose("cboWavSampleRate", "11,025Hz");
             u.Click("optWavMono");
             u.Press(Qt::Key_Return);
         },
         {.formatType = ft_WAV,
          .sampleRate = 11025,
          .channels = 1,
          .bitRate = 0,
          .wavFormatTag = IMA_ADPCM}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto format = CreateAudioFormat();
        const auto outcome = ShowActing(*format, c.allowedTypes, c.choose);
        ASSERT_EQ(outcome.status, S_OK) << outcome.error;
        EXPECT_EQ(outcome.accepted, VARIANT_TRUE);
        // What the type does not carry is no choice: the WAV bit rate comes
        // from the byte rate, the format tag is WAV's alone.
        EXPECT_EQ(ReadCarriedValues(*format), c.expected);
    }
}

TEST_F(ChooserWindow, EscapeCancelAndTheCloseControlLeaveTheHostsFormatAlone) {
    struct Case {
        const char* what;
        std::function<void(QtUser&)> leave;
    };
    const Case cases[] = {
        {"Escape",
         [](QtUser& u) {
             u.Press(Qt::Key_Escape);
         }},
        {"the Cancel button",
         [](QtUser& u) {
             u.Click("cmdCancel");
         }},
        {"the title-bar close control",
         [](QtUser& u) {
             u.Close();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto format = CreateAudioFormat();
        ASSERT_EQ(format->put_FormatType(ft_OGG), S_OK);
        ASSERT_EQ(format->put_BitRate(BR_128_KBPS), S_OK);
        const std::string before = SerialisationOf(*format);
        const auto outcome = ShowActing(*format, 0, [&c](QtUser& u) {
            u.Choose("cboAudioFormat", "Windows WAV (WAV)");
            u.Choose("cboWavSampleRate", "8,000Hz");
            c.leave(u);
        });
        ASSERT_EQ(outcome.status, S_OK) << outcome.error;
        EXPECT_EQ(outcome.accepted, VARIANT_FALSE);
        EXPECT_EQ(SerialisationOf(*format), before);
    }
}

TEST_F(ChooserWindow, TheWindowShowsTheHostsFormatAndTheDialogsLook) {
    auto format = CreateAudioFormat();
    ASSERT_EQ(format->put_FormatType(ft_OGG), S_OK);
    ASSERT_EQ(format->put_SampleRate(FQ_22_KHZ), S_OK);
    ASSERT_EQ(format->put_Channels(MONO), S_OK);
    const auto outcome = ShowActing(*format, FT_ALL, [](QtUser& u) {
        QDialog& window = u.Window();
        EXPECT_EQ(window.windowTitle(), "Choose Audio Format");
        const auto sizes = window.windowIcon().availableSizes();
        for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(48, 48)})
            EXPECT_TRUE(sizes.contains(size)) << size.width() << " pixels";
        EXPECT_EQ(window.minimumSize(), window.maximumSize());
        EXPECT_FALSE(window.windowFlags() & Qt::WindowMinMaxButtonsHint);
        EXPECT_EQ(window.font(), QApplication::font()) << "the default dialog font";
        // Centred, give or take the frame the window system draws around it.
        const QSize border = window.frameGeometry().size() - window.size();
        EXPECT_LE((window.geometry().center() - window.screen()->availableGeometry().center())
                      .manhattanLength(),
                  border.width() + border.height() + 2)
            << "with no owner window, centred on the screen";

        EXPECT_EQ(u.Find<QComboBox>("cboAudioFormat").currentText(), "Ogg Vorbis (OGG)");
        EXPECT_EQ(u.Find<QComboBox>("cboOggSampleRate").currentText(), "22,050Hz");
        EXPECT_TRUE(u.Find<QRadioButton>("optOggMono").isChecked());
        EXPECT_FALSE(u.Find<QRadioButton>("optOggStereo").isChecked());
        EXPECT_EQ(u.Find<QTabWidget>("tbsFormatOptions").tabText(0), "Ogg Vorbis (OGG)");
        EXPECT_EQ(u.Find<QLabel>("lblAudioFormat").text(), "Audio Format");
        EXPECT_EQ(u.Find<QPushButton>("cmdOK").text(), "&OK");
        EXPECT_TRUE(u.Find<QPushButton>("cmdOK").isDefault());
        for (const char* frame :
             {"fraFormatOptions(1)", "fraFormatOptions(2)", "fraFormatOptions(4)",
              "fraFormatOptions(16)", "fraFormatOptions(32)"})
            EXPECT_FALSE(u.Find<QWidget>(frame).isVisible()) << frame;
        EXPECT_TRUE(u.Find<QWidget>("fraFormatOptions(8)").isVisible());

        u.Choose("cboAudioFormat", "MPEG Layer 2 (MP2)");
        EXPECT_FALSE(u.Find<QWidget>("fraFormatOptions(8)").isVisible());
        EXPECT_TRUE(u.Find<QWidget>("fraFormatOptions(32)").isVisible());
        EXPECT_EQ(u.Find<QTabWidget>("tbsFormatOptions").tabText(0), "MPEG Layer 2 (MP2)");
        u.Press(Qt::Key_Escape);
    });
    EXPECT_EQ(outcome.status, S_OK) << outcome.error;
}

TEST_F(ChooserWindow, LockedOptionGroupsAreGreyedAndOutOfReach) {
    auto format = CreateAudioFormat();
    ASSERT_EQ(format->put_FormatType(ft_MP3), S_OK);
    host.WhenShown([](QtUser& u) {
        EXPECT_FALSE(u.Find<QRadioButton>("optMP3Mono").isEnabled());
        EXPECT_FALSE(u.Find<QComboBox>("cboMP3BitRate").isEnabled());
        EXPECT_NE(u.Find<QComboBox>("cboMP3BitRate").palette().color(QPalette::Base),
                  u.Find<QComboBox>("cboMP3SampleRate").palette().color(QPalette::Base))
            << "a locked list is shown in the button face colour";
        EXPECT_TRUE(u.Find<QComboBox>("cboMP3SampleRate").isEnabled());
        u.Click("optMP3Mono");
        u.Press(Qt::Key_Return);
    });
    const auto outcome = Show(*format, FT_ALL, FF_SAMPLERATESELECTION);
    ASSERT_EQ(outcome.status, S_OK) << outcome.error;
    EXPECT_EQ(ReadCarriedValues(*format).channels, 2) << "a click on a disabled option changed it";
}

TEST_F(ChooserWindow, TheHostsApplicationStaysAndServesTwoCallsInARow) {
    QCoreApplication* own = QCoreApplication::instance();
    auto format = CreateAudioFormat();
    for (const char* rate : {"8,000Hz", "48,000Hz"}) {
        SCOPED_TRACE(rate);
        const auto outcome = ShowActing(*format, 0, [rate](QtUser& u) {
            u.Choose("cboAudioFormat", "Ogg Vorbis (OGG)");
            u.Choose("cboOggSampleRate", rate);
            u.Press(Qt::Key_Return);
        });
        ASSERT_EQ(outcome.status, S_OK) << outcome.error;
        EXPECT_EQ(QCoreApplication::instance(), own);
    }
    EXPECT_EQ(ReadCarriedValues(*format).sampleRate, 48000);
}

} // namespace
} // namespace orv::testing
