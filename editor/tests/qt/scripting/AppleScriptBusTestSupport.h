// What the scripting tests share: one private session bus for the test program (a dbus-daemon of its
// own), the editor's scripting interface served on it by the single-instance server as the program
// serves it, and a client connection of its own that calls it as an outside script would. Calls wait
// in a local event loop, so the interface answers on the test's main thread. Main thread only.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <string>

namespace ZuMediaLib {
class ZuProject;
}

namespace AppleScriptBusTest {

// A project as a new document makes it: 30 ticks a second, the canvas size, the unified mixer with
// that many tracks, each made through its command.
std::shared_ptr<ZuMediaLib::ZuProject> documentProject(float width, float height, int tracks);

// Starts the bus and the interface once; false with the reason when no bus can start.
bool busReady(std::string* why);

#define VT_REQUIRE_SCRIPTING_BUS()                                                                           \
    do {                                                                                                     \
        std::string why;                                                                                     \
        if (!AppleScriptBusTest::busReady(&why))                                                             \
            GTEST_SKIP() << why;                                                                             \
    } while (false)

// The address of the private bus.
QString busAddress();

// An outside script's connection to the editor.
class ScriptClient {
public:
    ScriptClient();

    QDBusMessage call(QString const& path, QString const& interface, QString const& member,
                      QVariantList const& arguments = {});
    // A handler with its one a{sv}; the interface without the "org.veltrano.Veltrano." prefix.
    QDBusMessage command(QString const& path, QString const& interface, QString const& member,
                         QVariantMap const& arguments = {});
    // make(key, properties) and delete(key, paths).
    QDBusMessage make(QString const& path, QString const& interface, QString const& key,
                      QList<QVariantMap> const& properties);
    QDBusMessage remove(QString const& path, QString const& interface, QString const& key,
                        QStringList const& paths);
    // Properties.Get; the reply's variant unwrapped (an invalid QVariant on an error).
    QVariant get(QString const& path, QString const& interface, QString const& property);
    QDBusMessage getMessage(QString const& path, QString const& interface, QString const& property);
    QDBusMessage set(QString const& path, QString const& interface, QString const& property,
                     QVariant const& value);

private:
    QDBusConnection m_connection;
};

// "org.veltrano.Veltrano.Error.<kind>" when the reply is that error; the reply's error name otherwise.
QString errorName(QDBusMessage const& reply);
// The first answer as an object path, or a list of them.
QString pathOf(QDBusMessage const& reply);
QStringList pathsOf(QDBusMessage const& reply);
QStringList pathsOf(QVariant const& value);

// Sends the call from a script of its own (on a thread of its own) while this thread stays in one
// stretch that answers the reads waiting for it and does not return to the event loop, until the
// answer comes: the answer, or an invalid message when none came within a minute.
QDBusMessage answerWithinAStretch(QDBusMessage const& call);

// Runs gdbus with the arguments on the private bus while the event loop runs; its standard output, or
// the error text after "ERROR: " when it fails.
QString gdbus(QStringList const& arguments);

} // namespace AppleScriptBusTest
