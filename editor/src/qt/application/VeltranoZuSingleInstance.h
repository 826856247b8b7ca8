// One editor a user session: the first start holds a lock file in the user's runtime folder and
// answers, on the session bus, requests to open documents and to run one of the desktop entry's
// actions; a later start hands its documents and its action to the first over the bus and ends, or,
// when no bus carries the request, tells the user that the editor is already running. Main thread
// only.
#pragma once

#include <QLockFile>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VtEditor {

class VeltranoZuSingleInstance {
public:
    enum class Outcome {
        // This is the only editor of the session.
        First,
        // Another editor runs and took the documents.
        HandedOver,
        // Another editor runs and could not be reached.
        AlreadyRunning,
        // Another editor runs and refused the documents, or some did not open: refusal() says why.
        Refused,
    };

    // The bus name and object path the first editor answers at.
    static QString const serviceName;
    static QString const objectPath;
    static QString const interfaceName;

    // $XDG_RUNTIME_DIR/Veltrano.lock, else the temporary folder's.
    static QString lockFilePath();

    VeltranoZuSingleInstance();
    ~VeltranoZuSingleInstance();
    VeltranoZuSingleInstance(VeltranoZuSingleInstance const&) = delete;
    VeltranoZuSingleInstance& operator=(VeltranoZuSingleInstance const&) = delete;

    // How long a later start waits for the editor that holds the lock to answer on the bus.
    static constexpr std::chrono::milliseconds startUpPatience = std::chrono::seconds(30);

    // Takes the lock, or hands the documents (absolute paths) and the desktop action (its name, or
    // empty for none) to the editor that holds it, waiting up to `patience` while that editor is still
    // starting (it answers once its start-up questions are answered), or takes the lock when that
    // editor ends meanwhile. A start with an action and no documents opens nothing in the first
    // editor but runs the action.
    Outcome claim(std::vector<std::string> const& documents, std::string const& action = {},
                  std::chrono::milliseconds patience = startUpPatience);
    // While this editor is the first: the documents later starts hand over go to `open`, which
    // answers why each one that did not open did not (the caller hears that as its call's error),
    // their desktop actions to `activate`, which queues the action to run once the caller has its
    // answer and answers false for a name it does not know. False when the session bus cannot carry
    // requests (the lock still holds).
    bool serveOpenRequests(std::function<std::vector<std::string>(std::vector<std::string> const&)> open,
                           std::function<bool(std::string const&)> activate = {});

    // Answers the calls that came meanwhile and read (a property, the introspection) from inside a
    // stretch of the main thread that does not return to the event loop yet (a window being built):
    // the bus is not held up for all of it. A call that changes something, and every later call of
    // the same script, waits for the event loop and is answered then, in the order they came.
    // Nothing happens while no editor serves the bus.
    static void answerWaitingReads();

    // Why the running editor refused the documents of the last claim.
    std::string const& refusal() const { return m_refusal; }

    // "%@ is already running." filled with the application's name.
    static std::string alreadyRunningText();

private:
    class Server;
    // The server of the editor that serves the bus, for answerWaitingReads.
    static Server* s_server;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<Server> m_server;
    std::string m_refusal;
};

} // namespace VtEditor
