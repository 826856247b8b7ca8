/*
 * Turns logind's D-Bus signals into calls of the four handlers. The constructor runs observe(),
 * which subscribes to the sleep signal at once but must first ask for the session's path before it
 * can follow that session's properties. The answer comes later through the event loop; until then
 * m_sessionPath is empty and m_sessionActive keeps its initial true.
 */
#include "editor/qt/application/SystemSleepMonitor.h"

#include "vtlog/Log.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <unistd.h>

namespace VtEditor {

namespace {

QString const login1Service = QStringLiteral("org.freedesktop.login1");
QString const login1Path = QStringLiteral("/org/freedesktop/login1");
QString const managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
QString const sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
QString const propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

} // namespace

SystemSleepMonitor::SystemSleepMonitor(Handlers handlers)
    : SystemSleepMonitor(std::move(handlers), QDBusConnection::systemBus()) {}

SystemSleepMonitor::SystemSleepMonitor(Handlers handlers, QDBusConnection bus)
    : m_handlers(std::move(handlers)), m_bus(std::move(bus)) {
    observe();
}

SystemSleepMonitor::~SystemSleepMonitor() {
    if (!m_bus.isConnected())
        return;
    m_bus.disconnect(login1Service, login1Path, managerInterface, QStringLiteral("PrepareForSleep"), this,
                     SLOT(prepareForSleep(bool)));
    // The path is set just before the session's signal is connected, so an empty one means there
    // is nothing to disconnect.
    if (!m_sessionPath.isEmpty())
        m_bus.disconnect(login1Service, m_sessionPath, propertiesInterface,
                         QStringLiteral("PropertiesChanged"), this,
                         SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
}

void SystemSleepMonitor::observe() {
    if (!m_bus.isConnected()) {
        VtLog::info("no system bus: sleep, wake and user switches are not followed");
        return;
    }
    VtLog::info("adding observer for NSWorkspaceWillSleepNotification");
    // The slot is found by its text at run time, so a renamed slot or changed parameter types must
    // be followed here and in the destructor; the compiler does not notice a mismatch.
    m_bus.connect(login1Service, login1Path, managerInterface, QStringLiteral("PrepareForSleep"), this,
                  SLOT(prepareForSleep(bool)));
    VtLog::info("adding observer for NSWorkspaceSessionDidResignActiveNotification");
    VtLog::info("adding observer for NSWorkspaceSessionDidBecomeActiveNotification");
    // This process's session, the one logind gives for its process id, asked without waiting.
    QDBusMessage const ask = QDBusMessage::createMethodCall(login1Service, login1Path, managerInterface,
                                                            QStringLiteral("GetSessionByPID"))
                             << quint32(::getpid());
    // The watcher is a child of this object, which is also the connection's context: if the
    // monitor goes before the answer comes, the lambda with its captured pointer never runs.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* answered) {
        // Deleted later because the watcher is still emitting the signal that runs this code.
        answered->deleteLater();
        QDBusPendingReply<QDBusObjectPath> const session = *answered;
        if (session.isError()) {
            VtLog::info("no login session for this process: user switches are not followed (",
                        session.error().message().toStdString(), ")");
            return;
        }
        m_sessionPath = session.value().path();
        m_bus.connect(login1Service, m_sessionPath, propertiesInterface, QStringLiteral("PropertiesChanged"),
                      this, SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
    });
    VtLog::info("adding observer for NSWorkspaceDidWakeNotification");
    VtLog::info("done adding observers");
}

void SystemSleepMonitor::prepareForSleep(bool start) {
    std::function<void()> const& handler = start ? m_handlers.willSleep : m_handlers.didWake;
    if (handler)
        handler();
}

void SystemSleepMonitor::sessionPropertiesChanged(QString const& interfaceName, QVariantMap const& changed,
                                                  QStringList const&) {
    // The signal covers every interface of the session object and names only what changed. Without
    // the check for the key, a change of another property would read as false, that is, as a
    // switch away.
    if (interfaceName != sessionInterface || !changed.contains(QStringLiteral("Active")))
        return;
    bool const active = changed.value(QStringLiteral("Active")).toBool();
    // Only a change calls a handler: the reports true, false, false, true give one resign and one
    // activation, as the state starts as true.
    if (active == m_sessionActive)
        return;
    m_sessionActive = active;
    std::function<void()> const& handler =
        active ? m_handlers.sessionDidBecomeActive : m_handlers.sessionDidResignActive;
    if (handler)
        handler();
}

} // namespace VtEditor
