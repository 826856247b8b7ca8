/*
 * Gives the scripting tests a session bus of their own, with the editor's scripting service and
 * its test client in one process. The first call that needs the bus starts the daemon and the
 * service, and every later call shares that one result, failure included. Requests go out through
 * the client, whose waiting keeps the main thread's event loop turning so that the service can
 * answer. Two helpers call from elsewhere: one from a second thread while that loop stands still,
 * one from a separate gdbus process. Tests ask whether the bus is ready before anything else.
 */
#include "AppleScriptBusTestSupport.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/qt/application/VeltranoZuSingleInstance.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Timeline.h"
#include "qt/documents/DocumentWindowsSupport.h"
#include "qt/support/QtTestApplication.h"
#include "support/TestProcess.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace AppleScriptBusTest {
namespace {

QString const service = "org.veltrano.Veltrano";
QString const prefix = "org.veltrano.Veltrano.";
// Connections are looked up by this name: the one opened during set-up is the one the script's
// thread picks up later.
QString const stretchScriptName = "veltrano-test-stretch";

// What the bus needs for as long as the tests run. A failed set-up leaves its reason in why and
// ready false; ready turns true only as the last step.
struct PrivateBus {
    VtMediaLibTest::ScratchFolder folder;
    KryCaptureTest::TestProcess daemon;
    std::unique_ptr<VtEditor::VeltranoZuSingleInstance> instance;
    QString address;
    std::string why;
    bool ready = false;
};

// Made once and never deleted, so the daemon and the service outlast every test. A failed set-up
// is not tried again: later callers get the same reason.
PrivateBus& privateBus() {
    static PrivateBus* bus = [] {
        auto* made = new PrivateBus();
        // Project windows draw their preview with OpenGL: on the private X server when it runs.
        DocumentWindowsSupport::setUpDocumentWindows();
        VtEditorCocoaTest::qtApplication();
        if (!KryCaptureTest::programExists("dbus-daemon")) {
            made->why = "no dbus-daemon for a private session bus";
            return made;
        }
        std::filesystem::path const socket = made->folder.path() / "bus";
        made->address = QString::fromStdString("unix:path=" + socket.string());
        if (!made->daemon.start({"dbus-daemon", "--session", "--nofork", "--nopidfile",
                                 "--address=" + made->address.toStdString()})) {
            made->why = "the private session bus did not start";
            return made;
        }
        // The daemon makes its socket some time after its start, so this waits for the file, at
        // most 1000 times 10 ms, or 10 s.
        for (int i = 0; i < 1000 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::setenv("DBUS_SESSION_BUS_ADDRESS", made->address.toUtf8().constData(), 1);
        // Made only once the environment names the private bus, because Qt reads that variable
        // when the session bus is first opened; earlier, the service could land on the user's own
        // bus.
        made->instance = std::make_unique<VtEditor::VeltranoZuSingleInstance>();
        if (!made->instance->serveOpenRequests(
                [](std::vector<std::string> const&) { return std::vector<std::string>(); })) {
            made->why = "the scripting interface could not take its name on the private bus";
            return made;
        }
        // The connection of the script that calls while the main thread is in a stretch, made here:
        // a connection takes its first messages once the main thread's event loop has turned, which
        // a stretch does not.
        QDBusConnection::connectToBus(made->address, stretchScriptName);
        QCoreApplication::processEvents();
        made->ready = true;
        return made;
    }();
    return *bus;
}

// The service answers from this same process, so a plain blocking call would hold up the loop that
// has to serve it. BlockWithGui keeps events running until the reply or the 120 s limit.
QDBusMessage waitFor(QDBusConnection& connection, QDBusMessage const& message) {
    return connection.call(message, QDBus::BlockWithGui, 120000);
}

} // namespace

// Builds the project through commands. The mixer comes before the tracks because each track's
// command is handed it; with tracks at 0 the mixer stays without any added here.
std::shared_ptr<ZuMediaLib::ZuProject> documentProject(float width, float height, int tracks) {
    auto project = ZuMediaLib::ZuProject::create(30, 1);
    auto const timeline = project->timeline();
    project->execute(VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeWidth(), width));
    project->execute(VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeHeight(), height));
    project->execute(VtMediaLib::NewMixerCmd::create(VtEditor::Veltrano::unifiedMixerName()));
    for (int i = 0; i < tracks; ++i)
        project->execute(std::make_shared<NewNamedTrackCmd>(VtEditor::Veltrano::unifiedMixer(project), -1));
    return project;
}

// The first call does the whole set-up. A null why is allowed; otherwise it gets the reason, empty
// when the bus is ready.
bool busReady(std::string* why) {
    PrivateBus& bus = privateBus();
    if (why)
        *why = bus.why;
    return bus.ready;
}

QString busAddress() {
    return privateBus().address;
}

ScriptClient::ScriptClient()
    : m_connection(QDBusConnection::connectToBus(busAddress(), "veltrano-test-script")) {
    // Qt can only marshal a list of maps once its type is registered, and make sends one.
    qDBusRegisterMetaType<QList<QVariantMap>>();
}

QDBusMessage ScriptClient::call(QString const& path, QString const& interface, QString const& member,
                                QVariantList const& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, member);
    message.setArguments(arguments);
    return waitFor(m_connection, message);
}

// All arguments travel as one dictionary: "Media" with "addAction" and a time and duration calls
// org.veltrano.Veltrano.Media.addAction with a single map.
QDBusMessage ScriptClient::command(QString const& path, QString const& interface, QString const& member,
                                   QVariantMap const& arguments) {
    return call(path, prefix + interface, member, {QVariant::fromValue(arguments)});
}

QDBusMessage ScriptClient::make(QString const& path, QString const& interface, QString const& key,
                                QList<QVariantMap> const& properties) {
    return call(path, prefix + interface, "make", {key, QVariant::fromValue(properties)});
}

// The bus method is called delete, a word C++ reserves. The strings become object paths first, so
// that they go out with that D-Bus type and not as text.
QDBusMessage ScriptClient::remove(QString const& path, QString const& interface, QString const& key,
                                  QStringList const& paths) {
    QList<QDBusObjectPath> objects;
    for (QString const& one : paths)
        objects << QDBusObjectPath(one);
    return call(path, prefix + interface, "delete", {key, QVariant::fromValue(objects)});
}

QDBusMessage ScriptClient::getMessage(QString const& path, QString const& interface,
                                      QString const& property) {
    return call(path, "org.freedesktop.DBus.Properties", "Get", {prefix + interface, property});
}

QVariant ScriptClient::get(QString const& path, QString const& interface, QString const& property) {
    QDBusMessage const reply = getMessage(path, interface, property);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QVariant();
    return reply.arguments().front().value<QDBusVariant>().variant();
}

// Set takes its value as a D-Bus variant; without the QDBusVariant wrapper a double would go out
// as a bare double and the signature would not match.
QDBusMessage ScriptClient::set(QString const& path, QString const& interface, QString const& property,
                               QVariant const& value) {
    return call(path, "org.freedesktop.DBus.Properties", "Set",
                {prefix + interface, property, QVariant::fromValue(QDBusVariant(value))});
}

QString errorName(QDBusMessage const& reply) {
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorName() : QString();
}

// The list may arrive still marshalled, as a QDBusArgument that qdbus_cast has to read out, or
// already converted. A value of another type gives an empty list.
QStringList pathsOf(QVariant const& value) {
    QStringList paths;
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        for (QDBusObjectPath const& path : qdbus_cast<QList<QDBusObjectPath>>(value.value<QDBusArgument>()))
            paths << path.path();
    } else {
        for (QDBusObjectPath const& path : value.value<QList<QDBusObjectPath>>())
            paths << path.path();
    }
    return paths;
}

QString pathOf(QDBusMessage const& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QString();
    return reply.arguments().front().value<QDBusObjectPath>().path();
}

QStringList pathsOf(QDBusMessage const& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return pathsOf(reply.arguments().front());
}

// Sends the call from a second thread while this one never turns its event loop, so that a reply
// can come only through answerWaitingReads, called about every 20 ms for up to a minute. Without
// an answer by then the result is a default message, whose type is InvalidMessage. The bus must be
// ready, since the thread's connection is made there.
QDBusMessage answerWithinAStretch(QDBusMessage const& call) {
    std::mutex mutex;
    std::condition_variable told;
    std::optional<QDBusMessage> answer;
    std::thread script([&] {
        QDBusMessage const reply = QDBusConnection(stretchScriptName).call(call, QDBus::Block, 60000);
        std::lock_guard const lock(mutex);
        answer = reply;
        told.notify_all();
    });
    QDeadlineTimer const deadline(std::chrono::seconds(60));
    bool answered = false;
    while (!answered && !deadline.hasExpired()) {
        VtEditor::VeltranoZuSingleInstance::answerWaitingReads();
        std::unique_lock lock(mutex);
        // The predicate also catches an answer stored before this wait began, whose notification
        // nobody heard. The mutex is free while waiting reads are answered, so the script's thread
        // can store its reply.
        answered = told.wait_for(lock, std::chrono::milliseconds(20), [&] { return answer.has_value(); });
    }
    // Past the minute the script's own call gives up and the thread ends.
    script.join();
    return answered ? *answer : QDBusMessage();
}

// Waits in an event loop, not with waitForFinished, because gdbus is asking this very process and
// needs it to answer. Failures come back as text starting with "ERROR: ".
QString gdbus(QStringList const& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", busAddress());
    process.setProcessEnvironment(environment);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A program that cannot be started never emits finished, so this signal has to end the wait
    // too.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // A call the editor never answers ends the wait all the same, as a failure that says so.
    bool timedOut = false;
    // With the loop as its context the timer dies when the function returns, and cannot touch
    // locals that are gone.
    QTimer::singleShot(60000, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    process.start("gdbus", arguments);
    // A start that fails at once has already sent its quit, which a loop not yet running ignores;
    // entering it then would last the full 60 s.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    if (timedOut) {
        process.kill();
        process.waitForFinished(5000);
        return "ERROR: no answer within 60 s to gdbus " + arguments.join(' ');
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return "ERROR: " + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace AppleScriptBusTest
