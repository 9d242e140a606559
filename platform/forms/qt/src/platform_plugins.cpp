#include "platform_plugins.h"

#include "orvcom/text.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QSet>
#include <QStringList>
#include <cstdlib>
#include <filesystem>

namespace orv::forms::qt {

namespace {

// The keys of every platform plugin Qt would look at, read from the files'
// metadata without loading them.
QStringList PlatformKeys() {
    QStringList folders;
    if (const char* own = std::getenv("QT_QPA_PLATFORM_PLUGIN_PATH"))
        folders += QString::fromLocal8Bit(own).split(u':', Qt::SkipEmptyParts);
    for (const QString& path : QCoreApplication::libraryPaths())
        folders += path + QStringLiteral("/platforms");
    QStringList keys;
    for (const QString& folder : folders) {
        for (const QString& file : QDir(folder).entryList(QDir::Files)) {
            const QJsonObject meta = QPluginLoader(folder + QLatin1Char('/') + file)
                                         .metaData()
                                         .value(u"MetaData")
                                         .toObject();
            for (const auto& key : meta.value(u"Keys").toArray())
                if (!keys.contains(key.toString(), Qt::CaseInsensitive))
                    keys += key.toString();
        }
    }
    keys.sort();
    return keys;
}

// A Wayland client needs its compositor's socket.
bool CompositorReachable() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const std::filesystem::path socket = display && *display ? display : "wayland-0";
    if (socket.is_absolute())
        return std::filesystem::exists(socket);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime && std::filesystem::exists(runtime / socket);
}

// The platforms that draw with EGL straight onto the screen need a
// graphics device.
bool GraphicsDevicePresent() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("card"))
            return true;
    return false;
}

// What a platform that Qt has needs and this machine lacks, where Qt would
// end the process for want of it.
std::optional<std::u16string> WhatItLacks(const QString& name) {
    if (name.startsWith(u"wayland") && !CompositorReachable())
        return u"no Wayland compositor can be reached (set WAYLAND_DISPLAY, or choose another "
               u"platform, for example offscreen)";
    if ((name == u"eglfs" || name == u"minimalegl") && !GraphicsDevicePresent())
        return u"there is no graphics device in /dev/dri for it (choose another platform, for "
               u"example offscreen)";
    return std::nullopt;
}

} // namespace

PlatformVerdict JudgePlatforms(std::string_view choice) {
    const QStringList candidates =
        QString::fromLocal8Bit(choice.data(), static_cast<qsizetype>(choice.size()))
            .split(u';', Qt::SkipEmptyParts);
    const QStringList keys = PlatformKeys();
    std::optional<std::u16string> lack;
    for (const QString& candidate : candidates) {
        const QString name = candidate.section(u':', 0, 0);
        if (name == u"xcb")
            return {.reachesX = true, .missing = std::nullopt};
        if (!keys.contains(name, Qt::CaseInsensitive))
            continue;
        const auto lacking = WhatItLacks(name);
        if (!lacking)
            return {};
        if (!lack)
            lack = lacking;
        // Qt goes on to the next platform only after Wayland; the others
        // end the process there.
        if (!name.startsWith(u"wayland"))
            break;
    }
    const std::u16string chosen = u"QT_QPA_PLATFORM is '" + com::Utf8ToUtf16(choice) + u"'";
    if (lack)
        return {.reachesX = false, .missing = chosen + u", but " + *lack};
    return {.reachesX = false,
            .missing = chosen + u", which is no platform that Qt has here (it has " +
                       keys.join(u", ").toStdU16String() + u"; unset QT_QPA_PLATFORM for X)"};
}

} // namespace orv::forms::qt
