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

// A Wayland client needs its compositor's socket, which Qt would otherwise
// fail to reach and then end the process.
bool CompositorReachable() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const std::filesystem::path socket = display && *display ? display : "wayland-0";
    if (socket.is_absolute())
        return std::filesystem::exists(socket);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime && std::filesystem::exists(runtime / socket);
}

} // namespace

PlatformVerdict JudgePlatforms(std::string_view choice) {
    const QStringList candidates =
        QString::fromLocal8Bit(choice.data(), static_cast<qsizetype>(choice.size()))
            .split(u';', Qt::SkipEmptyParts);
    const QStringList keys = PlatformKeys();
    bool waylandMissing = false;
    for (const QString& candidate : candidates) {
        const QString name = candidate.section(u':', 0, 0);
        if (name == u"xcb")
            return {.reachesX = true, .missing = std::nullopt};
        if (!keys.contains(name, Qt::CaseInsensitive))
            continue;
        if (!name.startsWith(u"wayland") || CompositorReachable())
            return {};
        waylandMissing = true;
    }
    const std::u16string chosen = com::Utf8ToUtf16(choice);
    if (waylandMissing)
        return {.reachesX = false,
                .missing = u"QT_QPA_PLATFORM is '" + chosen +
                           u"', but no Wayland compositor can be reached (set WAYLAND_DISPLAY, "
                           u"or choose another platform, for example offscreen)"};
    return {.reachesX = false,
            .missing = u"QT_QPA_PLATFORM is '" + chosen +
                       u"', which is no platform that Qt has here (it has " +
                       keys.join(u", ").toStdU16String() + u"; unset QT_QPA_PLATFORM for X)"};
}

} // namespace orv::forms::qt
