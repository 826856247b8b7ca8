#include "editor/qt/application/VeltranoZuSingleInstance.h"

#include "editor/core/project/AppPackage.h"
#include "editor/core/project/ProjectPackagePath.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/application/VeltranoZuBundleInfoHelper.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/scripting/AppleScriptAnnouncer.h"
#include "editor/qt/scripting/AppleScriptBus.h"
#include "vtlog/Log.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QDir>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>

namespace VtEditor {

// The name the scripting interface answers at too: one name and one object tree for both.
QString const VeltranoZuSingleInstance::serviceName = "org.veltrano.Veltrano";
QString const VeltranoZuSingleInstance::objectPath = "/org/veltrano/Veltrano";
QString const VeltranoZuSingleInstance::interfaceName = "org.veltrano.Veltrano.Documents";

namespace {

char const* const openMethod = "OpenDocuments";
char const* const actionMethod = "ActivateAction";

// Why the path cannot be opened as a project, before anything is tried; none for a project package
// or a recording bundle. A script hears it as its call's error, and no window shows.
std::optional<AppleScriptError> openRefusal(QString const& given) {
    using Kind = AppleScriptError::Kind;
    if (given.isEmpty() || !QDir::isAbsolutePath(given))
        return AppleScriptError(Kind::InvalidArgument, "\"" + given.toStdString() +
                                                           "\" is not an absolute path to a project package");
    QString const path = QString::fromStdString(ProjectPackagePath::normalised(given.toStdString()));
    std::filesystem::path const file(path.toStdString());
    std::error_code error;
    std::filesystem::file_status const status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status))
        return AppleScriptError(Kind::NoSuchFile, "there is no file or folder at " + path.toStdString());
    std::filesystem::path const package = file.filename().empty() ? file.parent_path() : file;
    bool const folder = std::filesystem::is_directory(status);
    if (folder && package.extension() == ".vlrec")
        return std::nullopt;
    if (folder && std::filesystem::is_regular_file(file / AppPackage::projectFileName, error))
        return std::nullopt;
    return AppleScriptError(
        Kind::NotAProject,
        path.toStdString() + (folder ? " is not a Veltrano project: the folder holds no project document"
                                     : " is not a Veltrano project: a project is a package whose name ends "
                                       "in .vlproj"));
}

// The refusal of a call whose arguments are not the one the method takes.
QDBusMessage wrongArguments(QDBusMessage const& message, QString const& takes) {
    return message.createErrorReply(QDBusError::InvalidArgs, message.member() + " takes one argument, " +
                                                                 takes + ", not (" + message.signature() +
                                                                 ")");
}

// Whether the call only reads a property's value.
bool onlyReads(QDBusMessage const& message) {
    return message.interface() == "org.freedesktop.DBus.Properties" &&
           (message.member() == "Get" || message.member() == "GetAll");
}

// The introspection and the peer's calls, which the bus library answers itself.
bool answeredByTheBus(QDBusMessage const& message) {
    return message.interface() == "org.freedesktop.DBus.Peer" ||
           message.interface() == "org.freedesktop.DBus.Introspectable" ||
           (message.interface().isEmpty() && message.member() == "Introspect");
}

} // namespace

// Answers the open requests of later starts at the root path, and the scripting interface at the
// root path and below.
class VeltranoZuSingleInstance::Server : public QDBusVirtualObject {
public:
    Server(std::function<std::vector<std::string>(std::vector<std::string> const&)> open,
           std::function<bool(std::string const&)> activate)
        : m_open(std::move(open)), m_activate(std::move(activate)) {}

    // The bus hands each call to this object as an event of the main thread: those that came are
    // delivered now, the reads answered and the others kept, in order, for the event loop.
    void answerWaitingReads() {
        bool const outer = std::exchange(m_readsOnly, true);
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        m_readsOnly = outer;
    }

    bool handleMessage(QDBusMessage const& message, QDBusConnection const& connection) override {
        // The bus's own introspection and peer calls go at once. Once a script's call waits, every
        // later one of that script waits behind it: its calls are answered in the order it made them.
        if (answeredByTheBus(message))
            return answer(message, connection);
        if ((m_readsOnly && !onlyReads(message)) || keepsCallsOf(message.service())) {
            m_kept.push_back({message, connection});
            // Queued to an object of its own: a stretch that delivers this object's waiting calls
            // would run it too.
            if (!std::exchange(m_keptAnswerQueued, true))
                QMetaObject::invokeMethod(
                    &m_keptAnswerer, [this] { answerKept(); }, Qt::QueuedConnection);
            return true;
        }
        return answer(message, connection);
    }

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

private:
    struct Kept {
        QDBusMessage message;
        QDBusConnection connection;
    };

    bool keepsCallsOf(QString const& sender) const {
        return std::any_of(m_kept.begin(), m_kept.end(),
                           [&](Kept const& kept) { return kept.message.service() == sender; });
    }

    // The kept calls, from the event loop; those that come while one of them is answered (it may open
    // a project, whose build answers reads) wait behind the rest.
    void answerKept() {
        while (!m_kept.empty()) {
            Kept const next = m_kept.front();
            m_kept.pop_front();
            bool const outer = std::exchange(m_readsOnly, false);
            answer(next.message, next.connection);
            m_readsOnly = outer;
        }
        m_keptAnswerQueued = false;
    }

    // The call as it comes: false for what the bus answers itself (its introspection, its peer).
    bool answer(QDBusMessage const& message, QDBusConnection const& connection) {
        if (message.interface() != interfaceName)
            return AppleScriptBus::handleMessage(message, connection);
        if (AppleScriptBus::isQuitting()) {
            connection.send(AppleScriptBus::quittingReply(message));
            return true;
        }
        bool const atRoot = message.path() == objectPath;
        if (atRoot && m_activate && message.member() == actionMethod) {
            if (message.signature() != "s") {
                connection.send(wrongArguments(message, "name (s)"));
                return true;
            }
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
        if (!atRoot || message.member() != openMethod) {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                                     "No method " + message.member() + " in " +
                                                         interfaceName + " at " + message.path()));
            return true;
        }
        if (message.signature() != "as") {
            connection.send(wrongArguments(message, "paths (as)"));
            return true;
        }
        std::vector<std::string> paths;
        for (QString const& path : message.arguments().front().toStringList()) {
            // Every path is looked at before any opens: a call that is refused opens nothing.
            if (std::optional<AppleScriptError> const refusal = openRefusal(path)) {
                connection.send(
                    message.createErrorReply(refusal->errorName(), QString::fromStdString(refusal->what())));
                return true;
            }
            paths.push_back(ProjectPackagePath::normalised(path.toStdString()));
        }
        // A package being read turns the event loop, and this call came in meanwhile: its packages
        // open after that one, from the event loop, and the call is answered then. A package asked
        // for twice so opens once, and its second call hears of it once it has opened.
        VeltranoZuDocController* const controller = VeltranoZuDocController::sharedDocumentController();
        if (controller && controller->isOpening()) {
            controller->whenNotOpening(
                [open = m_open, message, connection = QDBusConnection(connection), paths] {
                    if (AppleScriptBus::isQuitting()) {
                        connection.send(AppleScriptBus::quittingReply(message));
                        return;
                    }
                    answerOpen(open, message, connection, paths);
                });
            return true;
        }
        answerOpen(m_open, message, connection, paths);
        return true;
    }

    // Opens the packages and answers the call once they have: a script hears of one that does not
    // read as its call's error, naming each such package and why, and nothing shows on the screen.
    static void
    answerOpen(std::function<std::vector<std::string>(std::vector<std::string> const&)> const& open,
               QDBusMessage const& message, QDBusConnection const& connection,
               std::vector<std::string> const& paths) {
        std::vector<std::string> const failures = open(paths);
        // A quit that came while the packages were read opened none of them.
        if (AppleScriptBus::isQuitting()) {
            connection.send(AppleScriptBus::quittingReply(message));
            return;
        }
        if (failures.empty()) {
            connection.send(message.createReply());
            return;
        }
        std::string said;
        for (std::string const& failure : failures)
            said += (said.empty() ? "" : "; ") + failure;
        AppleScriptError const error(AppleScriptError::Kind::CannotOpenFile, said);
        connection.send(message.createErrorReply(error.errorName(), QString::fromStdString(error.what())));
    }

    std::function<std::vector<std::string>(std::vector<std::string> const&)> m_open;
    std::function<bool(std::string const&)> m_activate;
    // Delivering the waiting calls from inside a stretch of the main thread: only reads are answered.
    bool m_readsOnly = false;
    std::deque<Kept> m_kept;
    bool m_keptAnswerQueued = false;
    QObject m_keptAnswerer;
};

VeltranoZuSingleInstance::Server* VeltranoZuSingleInstance::s_server = nullptr;

void VeltranoZuSingleInstance::answerWaitingReads() {
    if (s_server)
        s_server->answerWaitingReads();
}

QString VeltranoZuSingleInstance::lockFilePath() {
    char const* runtime = std::getenv("XDG_RUNTIME_DIR");
    QString const folder = runtime && *runtime ? QString::fromLocal8Bit(runtime) : QDir::tempPath();
    return QDir(folder).filePath("Veltrano.lock");
}

std::string VeltranoZuSingleInstance::alreadyRunningText() {
    std::string text = Localizer::localizeString("%@ is already running.", "Veltrano startup");
    if (std::string::size_type const at = text.find("%@"); at != std::string::npos)
        text.replace(at, 2, VeltranoZuBundleInfoHelper::bundleName());
    return text;
}

VeltranoZuSingleInstance::VeltranoZuSingleInstance() = default;

VeltranoZuSingleInstance::~VeltranoZuSingleInstance() {
    if (m_server) {
        if (s_server == m_server.get())
            s_server = nullptr;
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(objectPath);
        bus.unregisterService(serviceName);
    }
}

VeltranoZuSingleInstance::Outcome VeltranoZuSingleInstance::claim(std::vector<std::string> const& documents,
                                                                  std::string const& action,
                                                                  std::chrono::milliseconds patience) {
    auto lock = std::make_unique<QLockFile>(lockFilePath());
    // The lock of an editor that ended without letting go (its process is gone) is taken over.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return Outcome::First;
    }
    QStringList paths;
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
    if (!paths.isEmpty() || action.empty()) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, openMethod);
        call << paths;
        QDBusMessage const reply = bus.call(call, QDBus::Block, 10000);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            VtLog::warn("The running editor did not take the documents: ",
                        reply.errorMessage().toStdString());
            // The running editor says why it opens none of them: the user hears that.
            if (reply.errorName().startsWith(AppleScriptBus::errorPrefix)) {
                m_refusal = reply.errorMessage().toStdString();
                return Outcome::Refused;
            }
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

bool VeltranoZuSingleInstance::serveOpenRequests(
    std::function<std::vector<std::string>(std::vector<std::string> const&)> open,
    std::function<bool(std::string const&)> activate) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    auto server = std::make_unique<Server>(std::move(open), std::move(activate));
    if (!bus.registerVirtualObject(objectPath, server.get(), QDBusConnection::SubPath)) {
        VtLog::warn("Cannot answer open requests: ", bus.lastError().message().toStdString());
        return false;
    }
    if (!bus.registerService(serviceName)) {
        bus.unregisterObject(objectPath);
        VtLog::warn("Cannot answer open requests: ", bus.lastError().message().toStdString());
        return false;
    }
    m_server = std::move(server);
    s_server = m_server.get();
    // Scripts that only listen hear the editor's changes from the moment it answers at its name.
    AppleScriptAnnouncer::shared().announceOn(bus);
    return true;
}

} // namespace VtEditor
