// One editor a user session: the first start holds a lock file in the user's runtime folder and
// answers, on the session bus, requests to open documents and to run one of the desktop entry's
// actions; a later start hands its documents and its action to the first over the bus and ends, or,
// when no bus carries the request, tells the user that the editor is already running. Main thread
// only.
#pragma once

#include <QLockFile>
#include <QString>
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

    // Takes the lock, or hands the documents (absolute paths) and the desktop action (its name, or
    // empty for none) to the editor that holds it. A start with an action and no documents opens
    // nothing in the first editor but runs the action.
    Outcome claim(std::vector<std::string> const& documents, std::string const& action = {});
    // While this editor is the first: the documents later starts hand over go to `open`, their
    // desktop actions to `activate`, which queues the action to run once the caller has its answer
    // and answers false for a name it does not know. False when the session bus cannot carry
    // requests (the lock still holds).
    bool serveOpenRequests(std::function<void(std::vector<std::string> const&)> open,
                           std::function<bool(std::string const&)> activate = {});

    // "%@ is already running." filled with the application's name.
    static std::string alreadyRunningText();

private:
    class Server;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<Server> m_server;
};

} // namespace VtEditor
