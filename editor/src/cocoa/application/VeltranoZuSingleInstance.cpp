/*
 * Keeps the editor to one process a user session by pairing a lock file with a name on the session
 * bus. A start calls claim first: taking the lock makes it the first editor, while failing to take
 * it sends the documents and the action to the holder over the bus. The first editor then calls
 * serveOpenRequests, which puts a Server at objectPath and only afterwards takes serviceName, the
 * name that claim polls for in a later start. Sender and receiver share the names below, so both
 * sides change together.
 */
#include "editor/cocoa/application/VeltranoZuSingleInstance.h"

#include "editor/cocoa/applescript/AppleScriptAnnouncer.h"
#include "editor/cocoa/applescript/AppleScriptBus.h"
#include "editor/cocoa/application/VeltranoZuBundleInfoHelper.h"
#include "editor/core/util/Localizer.h"
#include "vtlog/Log.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QDir>
#include <QStringList>
#include <QThread>
#include <cstdlib>

namespace VtEditor {

// The name the scripting interface answers at too: one name and one object tree for both.
QString const VeltranoZuSingleInstance::serviceName = "org.veltrano.Veltrano";
QString const VeltranoZuSingleInstance::objectPath = "/org/veltrano/Veltrano";
QString const VeltranoZuSingleInstance::interfaceName = "org.veltrano.Veltrano.Documents";

namespace {

char const* const openMethod = "OpenDocuments";
char const* const actionMethod = "ActivateAction";

} // namespace

// Answers the open requests of later starts at the root path, and the scripting interface at the
// root path and below.
class VeltranoZuSingleInstance::Server : public QDBusVirtualObject {
public:
    Server(std::function<void(std::vector<std::string> const&)> open,
           std::function<bool(std::string const&)> activate)
        : m_open(std::move(open)), m_activate(std::move(activate)) {}

    // Below the root only the scripting interface's description is returned; at the root this
    // editor's own interface is put in front of it. The action method is listed only when an
    // activate function was given, which matches handleMessage: without that function the call
    // ends as an unknown method.
    QString introspect(QString const& path) const override {
        QString const scripting = AppleScriptBus::introspect(path);
        if (path != objectPath)
            return scripting;
        QString const action = m_activate ? QString("<method name=\"") + actionMethod +
                                                "\"><arg name=\"name\" type=\"s\" direction=\"in\"/></method>"
                                          : QString();
        return "<interface name=\"" + interfaceName + "\"><method name=\"" + openMethod +
               "\"><arg name=\"paths\" type=\"as\" direction=\"in\"/></method>" + action + "</interface>" +
               scripting;
    }

    bool handleMessage(QDBusMessage const& message, QDBusConnection const& connection) override {
        // Dispatch goes by interface name. A call that names another interface, or none, goes to
        // the scripting bus, so a sender has to set interfaceName as claim does.
        if (message.interface() != interfaceName)
            return AppleScriptBus::handleMessage(message, connection);
        // A call of the action method with another argument count or type falls through to the
        // next check, where its member is not openMethod, and is answered as unknown.
        if (m_activate && message.path() == objectPath && message.member() == actionMethod &&
            message.arguments().size() == 1 &&
            message.arguments().front().metaType() == QMetaType::fromType<QString>()) {
            std::string const name = message.arguments().front().toString().toStdString();
            // The function only queues the action: the answer goes out before it runs, since it may
            // show windows and alerts that wait for the user.
            if (!m_activate(name)) {
                connection.send(message.createErrorReply(QDBusError::InvalidArgs,
                                                         "Unknown action " + QString::fromStdString(name)));
                return true;
            }
            connection.send(message.createReply());
            return true;
        }
        if (message.path() != objectPath || message.member() != openMethod ||
            message.arguments().size() != 1) {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, "Unknown method"));
            return true;
        }
        std::vector<std::string> paths;
        // The list may be empty: claim sends an empty one for a start with neither documents nor
        // action, and m_open is still called with it.
        for (QString const& path : message.arguments().front().toStringList())
            paths.push_back(path.toStdString());
        // The reply is sent before the documents are opened, because the sender blocks on it and
        // gives up after 10 seconds.
        connection.send(message.createReply());
        m_open(paths);
        return true;
    }

private:
    std::function<void(std::vector<std::string> const&)> m_open;
    std::function<bool(std::string const&)> m_activate;
};

QString VeltranoZuSingleInstance::lockFilePath() {
    char const* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An unset and an empty variable both fall back to the temporary folder. Two starts exclude
    // each other only if they arrive at the same path here.
    QString const folder = runtime && *runtime ? QString::fromLocal8Bit(runtime) : QDir::tempPath();
    return QDir(folder).filePath("Veltrano.lock");
}

std::string VeltranoZuSingleInstance::alreadyRunningText() {
    std::string text = Localizer::localizeString("%@ is already running.", "Veltrano startup");
    // Only the first placeholder is filled; a translation without one is returned unchanged.
    if (std::string::size_type const at = text.find("%@"); at != std::string::npos)
        text.replace(at, 2, VeltranoZuBundleInfoHelper::bundleName());
    return text;
}

VeltranoZuSingleInstance::VeltranoZuSingleInstance() = default;

VeltranoZuSingleInstance::~VeltranoZuSingleInstance() {
    // Only an editor that serves requests has a server. A start that handed its documents over
    // must not touch a name it does not hold. The object leaves the bus before m_server is
    // destroyed, which happens after this body.
    if (m_server) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(objectPath);
        bus.unregisterService(serviceName);
    }
}

VeltranoZuSingleInstance::Outcome VeltranoZuSingleInstance::claim(std::vector<std::string> const& documents,
                                                                  std::string const& action,
                                                                  std::chrono::milliseconds patience) {
    // The lock stays in a local until it is taken, so m_lock is set only in the first editor. A
    // stale time of zero means that age alone never makes a lock stale, however long its editor
    // has been running.
    auto lock = std::make_unique<QLockFile>(lockFilePath());
    // The lock of an editor that ended without letting go (its process is gone) is taken over.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return Outcome::First;
    }
    QStringList paths;
    // Relative paths are resolved here because the running editor may have another working
    // directory: "demo" given in /tmp/x is sent as /tmp/x/demo.
    for (std::string const& document : documents)
        paths << QDir::current().absoluteFilePath(QString::fromStdString(document));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        VtLog::warn("No session bus to reach the running editor");
        return Outcome::AlreadyRunning;
    }
    // The running editor answers once its start-up is through, which a question to the user (about
    // autosaved projects, an unfinished recording) holds up for as long as the user takes; an editor
    // that ends meanwhile leaves the lock to this one.
    QDeadlineTimer const deadline(patience);
    // Each turn looks for the name, then tries the lock, then checks the deadline. Even with no
    // patience at all, the name and the lock are therefore tried once before giving up.
    while (!bus.interface()->isServiceRegistered(serviceName)) {
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
            return Outcome::First;
        }
        if (deadline.hasExpired()) {
            VtLog::warn("The running editor did not answer at ", serviceName.toStdString(), " in time");
            return Outcome::AlreadyRunning;
        }
        QThread::msleep(100);
    }
    // Documents go first, and an action follows only when they were accepted. An action alone
    // skips this call; a start with neither sends the empty list.
    if (!paths.isEmpty() || action.empty()) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, openMethod);
        call << paths;
        // Waits at most 10000 ms. A timeout comes back as an error message, so anything but a
        // reply counts as not delivered.
        QDBusMessage const reply = bus.call(call, QDBus::Block, 10000);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            VtLog::warn("The running editor did not take the documents: ",
                        reply.errorMessage().toStdString());
            return Outcome::AlreadyRunning;
        }
    }
    if (!action.empty()) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, actionMethod);
        call << QString::fromStdString(action);
        QDBusMessage const reply = bus.call(call, QDBus::Block, 10000);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            VtLog::warn("The running editor did not run the action ", action, ": ",
                        reply.errorMessage().toStdString());
            return Outcome::AlreadyRunning;
        }
    }
    return Outcome::HandedOver;
}

bool VeltranoZuSingleInstance::serveOpenRequests(std::function<void(std::vector<std::string> const&)> open,
                                                 std::function<bool(std::string const&)> activate) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // Held in a local until both registrations succeed; on a failure it is destroyed on return and
    // m_server is left as it was.
    auto server = std::make_unique<Server>(std::move(open), std::move(activate));
    if (!bus.registerVirtualObject(objectPath, server.get(), QDBusConnection::SubPath)) {
        VtLog::warn("Cannot answer open requests: ", bus.lastError().message().toStdString());
        return false;
    }
    // The name is taken last, since a waiting start sends its call as soon as the name appears and
    // the object must be there to answer. If the name is refused, the object is withdrawn before
    // its server is destroyed.
    if (!bus.registerService(serviceName)) {
        bus.unregisterObject(objectPath);
        VtLog::warn("Cannot answer open requests: ", bus.lastError().message().toStdString());
        return false;
    }
    m_server = std::move(server);
    // Scripts that only listen hear the editor's changes from the moment it answers at its name.
    AppleScriptAnnouncer::shared().announceOn(bus);
    return true;
}

} // namespace VtEditor
