#include "zonecommon/platform/WorkspaceAdditions.h"

#include "vtlog/Log.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace Zonecommon {

bool WorkspaceAdditions::revealInFinderWithPath(QString const& path) {
    QString expanded = path;
    if (expanded == QStringLiteral("~") || expanded.startsWith(QStringLiteral("~/")))
        expanded.replace(0, 1, QDir::homePath());
    if (!QFileInfo::exists(expanded))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(QFileInfo(expanded).absoluteFilePath()).toString()} << QString();
    if (!QDBusConnection::sessionBus().send(call)) {
        VtLog::warn("could not ask the file manager to show ", expanded.toStdString());
        return false;
    }
    return true;
}

} // namespace Zonecommon
