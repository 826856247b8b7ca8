// The system's sleep, wake and user-switch notices, as logind gives them on the system bus: the
// manager's PrepareForSleep (true before sleeping, false after waking) and the Active property of this
// process's session (false when the user switches away, true when the user comes back). Each notice
// calls its handler on the main thread. Without a system bus or logind nothing is ever called.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace VtEditor {

class SystemSleepMonitor : public QObject {
    Q_OBJECT

public:
    struct Handlers {
        std::function<void()> willSleep;
        std::function<void()> sessionDidResignActive;
        std::function<void()> sessionDidBecomeActive;
        std::function<void()> didWake;
    };

    explicit SystemSleepMonitor(Handlers handlers);
    // On the given bus (the tests' own); the default is the system bus.
    SystemSleepMonitor(Handlers handlers, QDBusConnection bus);
    ~SystemSleepMonitor() override;

    // This process's session as logind names it; empty when it has none.
    QString const& sessionPath() const { return m_sessionPath; }
    // Whether that session was active at logind's last word.
    bool sessionActive() const { return m_sessionActive; }

private slots:
    void prepareForSleep(bool start);
    void sessionPropertiesChanged(QString const& interfaceName, QVariantMap const& changed,
                                  QStringList const& invalidated);

private:
    void observe();

    Handlers m_handlers;
    QDBusConnection m_bus;
    QString m_sessionPath;
    bool m_sessionActive = true;
};

} // namespace VtEditor
