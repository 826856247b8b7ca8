// The editor's one controller of the recorder process: starts "VtRecorder" (beside the editor's own
// program) with the argument list the application shell built, sends it the user's commands over the
// command channel, follows its status lines, asks the user when an expected one is late, learns how
// the process ended (and reads the recorder's error file after an error ending), and tells its
// observers after every change of status. The recorder runs with TMPDIR set to the editor's private
// temporary folder, where it leaves its error file, and with the suffix of this editor's own command
// channel; every end is logged with the recording's name and the exit status or signal. Main thread
// only; observers are told inside the operation that changed the status.
#pragma once

#include "medialib/datatypes/Subject.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

namespace VtRecorderIPC {
class Communicator;
}

namespace VtEditor {

class AsyncKeywordWaiter;
class KeywordWatcher;
class KeywordWatcherObserver;

class RecorderProcess : public VtMediaLib::Subject {
public:
    // Compared by number by its callers.
    enum Status {
        Launched = 0,
        Prepared = 1,
        Recording = 2,
        Pausing = 3,
        Paused = 4,
        Quitting = 5,
        Aborted = 6,
        Error = 7,
        Finished = 8,
        Crashed = 9,
    };

    static RecorderProcess* instance();
    // Whether the instance has been made (and not cleaned up since).
    static bool hasInstance();
    // Destroys the instance (the command queue goes with it); the next instance() makes a new one.
    static void cleanup();

    ~RecorderProcess() override;
    RecorderProcess(RecorderProcess const&) = delete;
    RecorderProcess& operator=(RecorderProcess const&) = delete;

    // Starts a recorder with exactly these arguments and sends it prepare.
    void launch(QStringList const& arguments);
    void start();
    // Stop and abort end the recorder: a status line it was awaited for ("%prepared", "%paused") no
    // longer changes the status when it comes, and its time-out no longer asks or terminates.
    void stop();
    void pause();
    void unpause();
    void abort();

    Status status() const { return m_status; }
    // The recorder error file read at the last error ending; nothing when there was none.
    static std::optional<QVariantMap> errorDictionary();

    // The folder the recorder is started from: the editor program's own, or the one set.
    static QString vtrecorderPath();
    static QString vtrecorderExecName();
    static QString vtrecorderExecPath();
    // Starts the recorder from another folder (a second installation); empty goes back to the
    // program's own.
    static void setVtrecorderPath(QString const& folder);
    // The recorder's temporary folder, which holds its error file: the editor's private 0700 folder.
    static QString recorderTemporaryFolder();

    // How long "%prepared" is awaited before the user is asked: 10 s (on a Wayland desktop 310 s, the
    // time its Share dialog is given), or with the default "debugAttachSleepSeconds" set, 1000 times
    // its value more.
    static double preparedTimeoutSeconds();
    // The status of an ended recorder: exit codes 0, 30, 31 and 127 (each also + 128) are regular
    // ends, as is any end after the user chose to quit during preparation; a death by a signal is
    // never read as a code.
    static Status statusForEnd(QProcess::ExitStatus exitStatus, int exitCode, bool quitWhilePreparing);

    // How long a command may wait for room in the command queue.
    void setCommandTimeoutMs(int timeoutMs);
    // The running (or last) recorder's process id; 0 without one.
    qint64 processId() const;
    bool isWaitingForKeyword() const;

private:
    RecorderProcess();

    // Sends one command; false (after telling the user) when the channel refused it.
    bool send(void (VtRecorderIPC::Communicator::*command)(), char const* name);
    void waitForKeyword(QString const& keyword, double timeoutSeconds, bool (RecorderProcess::*keepWaiting)(),
                        Status found);
    void setStatusAndNotify(Status status);
    void childTerminated(int exitCode, QProcess::ExitStatus exitStatus);
    void failedToStart();
    void endOfProcess();
    void appKiller();
    void releaseTask();
    void readErrorFile();

    bool askIfKeepPreparing();
    bool askIfKeepPausing();
    void runForceQuitDialog();

    Status m_status = Finished;
    std::unique_ptr<VtRecorderIPC::Communicator> m_communicator;
    std::unique_ptr<QProcess> m_task;
    std::shared_ptr<KeywordWatcher> m_watcher;
    std::unique_ptr<AsyncKeywordWaiter> m_waiter;
    std::vector<std::unique_ptr<VtMediaLib::Observer>> m_deviceListeners;
    std::vector<std::unique_ptr<KeywordWatcherObserver>> m_deviceRegistrations;
    std::optional<QVariantMap> m_errorDictionary;
    double m_quitTime = 0.0;
    bool m_quitWhilePreparing = false;
};

} // namespace VtEditor
