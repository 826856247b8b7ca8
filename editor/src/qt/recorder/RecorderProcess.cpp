#include "editor/qt/recorder/RecorderProcess.h"

#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/recorder/AsyncKeywordWaiter.h"
#include "editor/qt/recorder/KeywordWatcher.h"
#include "editor/qt/recorder/RecorderAlert.h"
#include "editor/qt/recorder/RecorderErrorFile.h"
#include "editor/qt/recorder/Soundflower.h"
#include "medialib/datatypes/Observer.h"
#include "recorderipc/Communicator.h"
#include "recorderipc/Params.h"
#include "vtbase/platform/GraphicalDisplay.h"
#include "vtbase/platform/PrivateTempFolder.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QDir>
#include <QProcessEnvironment>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace VtEditor {

namespace {

std::unique_ptr<RecorderProcess>& theInstance() {
    static std::unique_ptr<RecorderProcess> instance;
    return instance;
}

// The command channel of this editor alone, made once, before its first channel object: the login
// session and the editor's process in its names, after what the surroundings gave. Two editors of
// one user then never hear each other's commands; the recorders an editor starts are handed the
// suffix.
std::string const& editorChannelSuffix() {
    static std::string const suffix = [] {
        std::string session;
        if (char const* id = std::getenv("XDG_SESSION_ID"))
            for (char const c : std::string(id).substr(0, 16))
                if (std::isalnum(static_cast<unsigned char>(c)))
                    session += c;
        std::string made = VtRecorderIPC::Params::channelSuffix() + "_" +
                           (session.empty() ? "" : session + "_") + std::to_string(::getpid());
        // The shared names take at most 64 characters of suffix: the end, with the process, stays.
        if (made.size() > 64)
            made = made.substr(made.size() - 64);
        VtRecorderIPC::Params::setChannelSuffix(made);
        return made;
    }();
    return suffix;
}

std::unique_ptr<VtRecorderIPC::Communicator> editorCommunicator() {
    editorChannelSuffix();
    return VtRecorderIPC::Communicator::create();
}

// The recording's bundle name among the recorder's arguments ("-n<name>"); empty without one.
std::string recordingName(QStringList const& arguments) {
    for (QString const& argument : arguments)
        if (argument.startsWith(QLatin1String("-n")))
            return argument.mid(2).toStdString();
    return {};
}

QString& chosenRecorderFolder() {
    static QString folder;
    return folder;
}

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

constexpr char const* kErrorFileName = "recorderError.txt";
constexpr double kPauseTimeoutSeconds = 10.0;
constexpr double kForceQuitAfterSeconds = 2.0;
// How long the recorder waits for the user's answer to a Wayland desktop's Share dialog.
constexpr double kScreenChoiceSeconds = 300.0;

// Stops the recorder after a device notice, unless it ended while the notice's alert was open (the
// alert's event loop delivers the process's end): a stop then would leave the status at Quitting.
void stopAfterDeviceNotice() {
    RecorderProcess* process = RecorderProcess::instance();
    if (process->status() < RecorderProcess::Quitting)
        process->stop();
}

// The three listeners of the recorder's device notices.
class DeviceChangeWarning : public VtMediaLib::Observer {
public:
    void observerUpdate() override {
        if (Soundflower::isDefaultOutputDevice())
            return;
        RecorderAlert::run(
            {recorderText("Default System Output Device Changed", "RecorderProcess"),
             recorderText("The default system output device was changed while recording system "
                          "audio, this will result in the loss of the ability to record system "
                          "audio.",
                          "RecorderProcess"),
             recorderText("Close")});
    }
};

class DeviceRemovedError : public VtMediaLib::Observer {
public:
    void observerUpdate() override {
        RecorderAlert::run(
            {recorderText("Device Removed While Recording System Audio", "RecorderProcess"),
             recorderText("Recording had to be stopped because a device was removed while we were "
                          "recording.",
                          "RecorderProcess"),
             recorderText("Close")});
        stopAfterDeviceNotice();
    }
};

class WavLimitError : public VtMediaLib::Observer {
public:
    void observerUpdate() override {
        RecorderAlert::run({recorderText("Wav Limit Reached for System Audio", "RecorderProcess"),
                            recorderText("Recording had to be stopped because system audio has reached the "
                                         "maxiumum size allowed by the wav format.",
                                         "RecorderProcess"),
                            recorderText("Close")});
        stopAfterDeviceNotice();
    }
};

} // namespace

RecorderProcess* RecorderProcess::instance() {
    std::unique_ptr<RecorderProcess>& instance = theInstance();
    if (!instance)
        instance.reset(new RecorderProcess());
    return instance.get();
}

bool RecorderProcess::hasInstance() {
    return theInstance() != nullptr;
}

void RecorderProcess::cleanup() {
    theInstance().reset();
}

RecorderProcess::RecorderProcess()
    : m_communicator(editorCommunicator()), m_waiter(std::make_unique<AsyncKeywordWaiter>()) {}

RecorderProcess::~RecorderProcess() {
    m_waiter->abort();
    m_deviceRegistrations.clear();
    m_deviceListeners.clear();
    m_watcher.reset();
    releaseTask();
}

QString RecorderProcess::vtrecorderPath() {
    QString const& chosen = chosenRecorderFolder();
    return chosen.isEmpty() ? QString::fromStdString(VtBase::platform::programDirectory().string()) : chosen;
}

QString RecorderProcess::vtrecorderExecName() {
    return QStringLiteral("VtRecorder");
}

QString RecorderProcess::vtrecorderExecPath() {
    return QDir(vtrecorderPath()).filePath(vtrecorderExecName());
}

void RecorderProcess::setVtrecorderPath(QString const& folder) {
    chosenRecorderFolder() = folder;
}

QString RecorderProcess::recorderTemporaryFolder() {
    return QString::fromStdString(VtBase::platform::PrivateTempFolder::userFolder());
}

double RecorderProcess::preparedTimeoutSeconds() {
    // On a Wayland desktop the recorder is ready only once the user has answered the desktop's own
    // Share dialog, which waits five minutes for the answer: no device is slow while it is open.
    double const ready = VtBase::platform::waylandSession() ? kScreenChoiceSeconds + 10.0 : 10.0;
    UserDefaults& defaults = UserDefaults::standard();
    QString const key = VeltranoZuPrefs::debugAttachSleepSecondsKey;
    if (!defaults.object(key).isValid())
        return ready;
    return 1000.0 * double(unsigned(defaults.integerValue(key))) + ready;
}

RecorderProcess::Status RecorderProcess::statusForEnd(QProcess::ExitStatus exitStatus, int exitCode,
                                                      bool quitWhilePreparing) {
    if (exitStatus != QProcess::NormalExit)
        return quitWhilePreparing ? Aborted : Crashed;
    int const low = exitCode & 0x7F;
    bool const regular = low == 0 || low == 30 || low == 31 || low == 127 || quitWhilePreparing;
    if (!regular)
        return Crashed;
    if (exitCode == 31)
        return Error;
    return exitCode != 0 ? Aborted : Finished;
}

void RecorderProcess::setCommandTimeoutMs(int timeoutMs) {
    m_communicator->setTimeout(timeoutMs);
}

qint64 RecorderProcess::processId() const {
    return m_task ? m_task->processId() : 0;
}

bool RecorderProcess::isWaitingForKeyword() const {
    return m_waiter->isWaiting();
}

std::optional<QVariantMap> RecorderProcess::errorDictionary() {
    return instance()->m_errorDictionary;
}

void RecorderProcess::releaseTask() {
    if (!m_task)
        return;
    QProcess* task = m_task.release();
    QObject::disconnect(task, nullptr, nullptr, nullptr);
    // A recorder still running is not killed: its process object goes once it has ended.
    if (task->state() == QProcess::NotRunning) {
        task->deleteLater();
        return;
    }
    QObject::connect(task, &QProcess::finished, task, &QObject::deleteLater);
}

void RecorderProcess::launch(QStringList const& arguments) {
    releaseTask();
    m_waiter->abort();
    m_deviceRegistrations.clear();
    m_deviceListeners.clear();

    m_task = std::make_unique<QProcess>();
    m_watcher = KeywordWatcher::create(m_task.get());
    m_deviceListeners.push_back(std::make_unique<DeviceChangeWarning>());
    m_deviceListeners.push_back(std::make_unique<DeviceRemovedError>());
    m_deviceListeners.push_back(std::make_unique<WavLimitError>());
    char const* const keywords[] = {"%deviceChanged", "%deviceRemoved", "%wavLimit"};
    for (std::size_t i = 0; i < m_deviceListeners.size(); ++i)
        m_deviceRegistrations.push_back(std::make_unique<KeywordWatcherObserver>(
            m_watcher, QString::fromLatin1(keywords[i]), m_deviceListeners[i].get()));

    // The recorder writes its error file into its temporary folder: the editor's private one, so that
    // nobody else can plant or redirect the file the editor reads and deletes. A file left from an
    // earlier recorder would be taken for this one's.
    QString const temporary = recorderTemporaryFolder();
    QString const errorFile = QDir(temporary).filePath(kErrorFileName);
    if (::unlink(errorFile.toLocal8Bit().constData()) != 0 && errno != ENOENT)
        VtLog::warn("Cannot remove the old recorder error file ", errorFile.toStdString(), ": ",
                    std::strerror(errno));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    environment.insert(QStringLiteral("VT_RECORDER_CHANNEL_SUFFIX"),
                       QString::fromStdString(editorChannelSuffix()));
    m_task->setProcessEnvironment(environment);
    m_task->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_task->setInputChannelMode(QProcess::ForwardedInputChannel);
    m_task->setProgram(vtrecorderExecPath());
    m_task->setArguments(arguments);
    QObject::connect(
        m_task.get(), &QProcess::finished, m_task.get(),
        [this](int exitCode, QProcess::ExitStatus exitStatus) { childTerminated(exitCode, exitStatus); });
    m_task->start();
    if (!m_task->waitForStarted(-1)) {
        failedToStart();
        return;
    }

    // Each command wakes the recorder: it takes it at once, not at the end of its wait between commands,
    // so that a recording starts and stops when asked.
    m_communicator->setRecorderProcess(int(m_task->processId()));
    setStatusAndNotify(Launched);
    if (!send(&VtRecorderIPC::Communicator::prepare, "prepare")) {
        // A recorder that never hears prepare would wait for ever: it is ended as the user's quit is.
        m_quitWhilePreparing = true;
        appKiller();
        return;
    }
    waitForKeyword(QStringLiteral("%prepared"), preparedTimeoutSeconds(),
                   &RecorderProcess::askIfKeepPreparing, Prepared);
}

void RecorderProcess::failedToStart() {
    QString const path = vtrecorderExecPath();
    QString const reason = m_task ? m_task->errorString() : QString();
    VtLog::error("The recorder ", path.toStdString(), " could not be started: ", reason.toStdString());
    m_errorDictionary = QVariantMap{
        {QStringLiteral("localizedError"), recorderText("Unable to Start the Recorder", "RecorderProcess")},
        {QStringLiteral("localizedRecovery"),
         recorderText("The recorder program %1 could not be started: %2.", "RecorderProcess")
             .arg(path, reason)}};
    endOfProcess();
    setStatusAndNotify(Error);
}

bool RecorderProcess::send(void (VtRecorderIPC::Communicator::*command)(), char const* name) {
    try {
        ((*m_communicator).*command)();
        return true;
    } catch (std::exception const& error) {
        VtLog::error("The recorder's ", name, " command could not be sent: ", error.what());
        RecorderAlert::run({recorderText("Recorder Communication Error", "RecorderProcess"),
                            recorderText("The recorder did not take the command: %1", "RecorderProcess")
                                .arg(QString::fromUtf8(error.what())),
                            recorderText("Close")},
                           RecorderAlert::Style::Critical);
        return false;
    }
}

void RecorderProcess::waitForKeyword(QString const& keyword, double timeoutSeconds,
                                     bool (RecorderProcess::*keepWaiting)(), Status found) {
    m_waiter->wait(
        m_watcher, keyword, timeoutSeconds, [this, keepWaiting] { return (this->*keepWaiting)(); },
        [this] { appKiller(); }, [this, found] { setStatusAndNotify(found); });
}

void RecorderProcess::setStatusAndNotify(Status status) {
    m_status = status;
    notify();
}

void RecorderProcess::appKiller() {
    if (m_task && m_task->state() != QProcess::NotRunning)
        m_task->terminate();
}

void RecorderProcess::start() {
    if (send(&VtRecorderIPC::Communicator::start, "start"))
        setStatusAndNotify(Recording);
}

void RecorderProcess::pause() {
    if (m_status != Recording)
        return;
    if (!send(&VtRecorderIPC::Communicator::pause, "pause"))
        return;
    waitForKeyword(QStringLiteral("%paused"), kPauseTimeoutSeconds, &RecorderProcess::askIfKeepPausing,
                   Paused);
    setStatusAndNotify(Pausing);
}

void RecorderProcess::unpause() {
    if (send(&VtRecorderIPC::Communicator::resume, "resume"))
        setStatusAndNotify(Recording);
}

void RecorderProcess::stop() {
    if (m_status == Quitting) {
        if (wallSeconds() - m_quitTime > kForceQuitAfterSeconds)
            runForceQuitDialog();
        return;
    }
    if (!send(&VtRecorderIPC::Communicator::stop, "stop") ||
        !send(&VtRecorderIPC::Communicator::quit, "quit"))
        return;
    // A status line still awaited ("%prepared", "%paused") comes from a recorder that is ending now: it
    // neither makes it ready to start or paused again nor, when late, gets it terminated.
    m_waiter->abort();
    m_quitTime = wallSeconds();
    setStatusAndNotify(Quitting);
}

void RecorderProcess::abort() {
    if (m_status == Quitting) {
        if (wallSeconds() - m_quitTime > kForceQuitAfterSeconds)
            runForceQuitDialog();
        return;
    }
    if (!send(&VtRecorderIPC::Communicator::abort, "abort") ||
        !send(&VtRecorderIPC::Communicator::quit, "quit"))
        return;
    // As after a stop: a status line still awaited no longer counts.
    m_waiter->abort();
    m_quitTime = wallSeconds();
    setStatusAndNotify(Quitting);
}

bool RecorderProcess::askIfKeepPreparing() {
    if (m_status != Launched)
        return false;
    int const answer = RecorderAlert::runModalWithTopMostModalWindowHack(
        {recorderText("Waiting for device initialization"),
         recorderText("The device is taking longer than expected to initialize. Check your device."),
         recorderText("Quit Recorder"), recorderText("Continue Waiting")});
    if (answer != 1)
        return true;
    // A recorder that got ready while the question was open is not taken for one that was quit.
    if (m_status == Launched)
        m_quitWhilePreparing = true;
    return false;
}

bool RecorderProcess::askIfKeepPausing() {
    if (m_status != Pausing)
        return false;
    int const answer = RecorderAlert::runModalWithTopMostModalWindowHack(
        {recorderText("Recorder Communication Timeout"), recorderText("The recorder is not responding."),
         recorderText("Terminate Recorder"), recorderText("Continue Waiting")});
    return answer != 1;
}

void RecorderProcess::runForceQuitDialog() {
    int const answer = RecorderAlert::runModalWithTopMostModalWindowHack(
        {recorderText("Recorder is not responding"),
         recorderText(
             "Recorder is not responding to our quit requests, would you like to continue to wait for "
             "recorder to quit."),
         recorderText("Force Quit"), recorderText("Continue Waiting")});
    if (answer == 1)
        appKiller();
}

void RecorderProcess::readErrorFile() {
    m_errorDictionary.reset();
    QString const path = QDir(recorderTemporaryFolder()).filePath(kErrorFileName);
    QByteArray const local = path.toLocal8Bit();
    // Never through a link: the file is read and then deleted.
    int const fd = ::open(local.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            VtLog::warn("Cannot read the recorder error file ", path.toStdString(), ": ",
                        std::strerror(errno));
        return;
    }
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        ssize_t const count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0)
            break;
        bytes.append(buffer, qsizetype(count));
    }
    ::close(fd);
    m_errorDictionary = RecorderErrorFile::dictionaryOf(bytes);
    if (!m_errorDictionary)
        VtLog::warn("The recorder error file ", path.toStdString(), " holds no property list");
    ::unlink(local.constData());
}

void RecorderProcess::childTerminated(int exitCode, QProcess::ExitStatus exitStatus) {
    Status const status = statusForEnd(exitStatus, exitCode, m_quitWhilePreparing);
    // How it ended, with the recording's name: what tells a recorder that went without a word.
    std::string const name = m_task ? recordingName(m_task->arguments()) : std::string();
    if (exitStatus != QProcess::NormalExit)
        VtLog::warn("The recorder of the recording \"", name, "\" was ended by signal ", exitCode);
    else if (exitCode != 0)
        VtLog::warn("The recorder of the recording \"", name, "\" ended with exit status ", exitCode);
    else
        VtLog::info("The recorder of the recording \"", name, "\" ended with exit status 0");
    if (status == Crashed) {
        setStatusAndNotify(Crashed);
    } else {
        if (status == Error)
            readErrorFile();
        setStatusAndNotify(status);
        m_quitWhilePreparing = false;
    }
    endOfProcess();
}

void RecorderProcess::endOfProcess() {
    // Its process id may be given to another program.
    m_communicator->setRecorderProcess(0);
    m_deviceRegistrations.clear();
    m_deviceListeners.clear();
    m_waiter->abort();
    m_watcher.reset();
}

} // namespace VtEditor
