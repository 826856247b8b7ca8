/*
 * Prepares the sharing plug-ins and server profiles at start-up, then turns the reports of upload
 * threads into values the export flow can poll. beginUpload gives each upload a number and a
 * UploadReports object that passes the number on with what the plug-in says; the report functions
 * drop a number that is outdated or stopped. Outcome, progress and message are written under
 * m_messageMutex, while a stop is only an atomic flag and a wake-up. A failure alert runs on the
 * main thread while the upload's thread waits for it. So a main thread that wants to wait for
 * uploads has to call abortUpload first, as the destructor does.
 */
#include "editor/qt/exporter/PelluxOutputManager.h"

#include "editor/qt/application/VeltranoZuBundleInfoHelper.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/exporter/HyperlinkButton.h"
#include "editor/qt/exporter/PelluxError.h"
#include "vtlog/Log.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QUrl>
#include <condition_variable>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace VtEditor {

char const* const PelluxOutputManager::failureAlertName = "pelluxShareFailedAlert";

std::string PelluxOutputManager::pluginsPath() {
    return (fs::path(VeltranoZuBundleInfoHelper::bundleName()) / "Plugins").string();
}

std::string PelluxOutputManager::profilesPath() {
    return (fs::path(VeltranoZuBundleInfoHelper::bundleName()) / "Profiles").string();
}

// Errors do not throw here, and the path is returned even if the folder could not be made, so a
// caller gets a name and no proof that the folder exists. An absolute shortPath would replace the
// data folder, as joining paths works that way.
std::string PelluxOutputManager::createDirectoryForShortPath(std::string const& shortPath) {
    fs::path const full = KrySharing::KrySharingPluginManager::userDataFolder() / shortPath;
    std::error_code ignored;
    fs::create_directories(full, ignored);
    return full.string();
}

void PelluxOutputManager::copyOverPluginInfoFrom(std::string const& folder) {
    for (auto const& [name, shortPath] :
         {std::pair{"Plugins", pluginsPath()}, std::pair{"Profiles", profilesPath()}}) {
        fs::path const source = fs::path(folder) / name;
        fs::path const destination = createDirectoryForShortPath(shortPath);
        std::error_code error;
        // Without a source the destination keeps what it holds: removing it first would lose it.
        if (!fs::is_directory(source, error))
            continue;
        // The old tree goes first: the copy has no overwrite option and would report an error at a
        // file that already exists, and files the source no longer has would stay behind. The copy
        // then makes the destination folder again.
        fs::remove_all(destination, error);
        fs::copy(source, destination, fs::copy_options::recursive, error);
        if (error)
            VtLog::warn("The sharing ", name, " were not all copied from ", source.string(), ": ",
                        error.message());
    }
}

QString PelluxOutputManager::bundleID() {
    return "com.ardenwick.Veltrano.Pellux";
}

namespace {

// A static inside the function is made at its first use, so a provider can be installed from
// start-up code whatever the order in which other statics are made.
PelluxOutputManager::Provider& pelluxManagerProvider() {
    static PelluxOutputManager::Provider provider;
    return provider;
}

} // namespace

void PelluxOutputManager::setManagerProvider(Provider provider) {
    pelluxManagerProvider() = std::move(provider);
}

PelluxOutputManager* PelluxOutputManager::providedManager() {
    // Calling an empty std::function throws, so the missing provider is answered with null before
    // the call.
    return pelluxManagerProvider() ? pelluxManagerProvider()() : nullptr;
}

// The order counts: the folders are made before anything is loaded from them, the settings path is
// set before loadProfiles, and the profiles are loaded before one is looked up for the view.
PelluxOutputManager::PelluxOutputManager() : m_alertWait(std::make_shared<AlertWait>()) {
    createDirectoryForShortPath(pluginsPath());
    std::string const profiles = createDirectoryForShortPath(profilesPath());
    m_pluginManager = std::make_unique<KrySharing::KrySharingPluginManager>(pluginsPath());
    m_pluginManager->loadAllBundles();
    m_profileManager.setSettingsPathOnDisk(QUrl::fromLocalFile(QString::fromStdString(profiles)));
    m_profileManager.loadProfiles();
    m_viewController = m_pluginManager->profileViewControllerForIdentifier(bundleID());
    if (m_viewController) {
        // Both observers capture this, so the destructor has to remove them. They are in place
        // before setProfile below, so that a view change during that call also reaches m_loggedIn.
        m_loginObserver = m_viewController->addObserver(KrySharing::VPLoginViewDidBecomeVisibleNotification,
                                                        [this](auto&) { loginViewDidBecomeVisible(); });
        m_profileObserver =
            m_viewController->addObserver(KrySharing::VPProfileViewDidBecomeVisibleNotification,
                                          [this](auto&) { profileViewDidBecomeVisible(); });
        std::vector<KrySharing::KrySharingProfilePtr> const saved =
            m_profileManager.profilesForIdentifier(bundleID());
        if (!saved.empty())
            m_viewController->setProfile(saved.back());
    }
    m_shareManager.setProgressDelegate(this);
}

PelluxOutputManager::~PelluxOutputManager() {
    // An upload still under way is asked to stop, and its thread is waited for while everything it
    // reports to is still here.
    abortUpload();
    // This has to follow the abort: a thread held in reportFailure would otherwise wait for an
    // alert that the main thread, blocked here, cannot run.
    m_shareManager.waitForUploads();
    if (!m_viewController)
        return;
    m_viewController->removeObserver(m_loginObserver);
    m_viewController->removeObserver(m_profileObserver);
    // The profile the view holds now is saved under the identifier by which the constructor looks
    // it up at the next start.
    if (KrySharing::KrySharingProfilePtr const profile = m_viewController->profile()) {
        m_profileManager.setProfile(profile, bundleID());
        m_profileManager.saveProfiles();
    }
}

QWidget* PelluxOutputManager::pelluxPluginView() const {
    return m_viewController ? m_viewController->prefsView() : nullptr;
}

QString PelluxOutputManager::finishMsg() const {
    // The upload's thread may be assigning the message, so the copy is made under the lock.
    std::lock_guard const lock(m_messageMutex);
    return m_finishMsg;
}

// What an upload thread waiting for its failure alert waits on.
struct PelluxOutputManager::AlertWait {
    // Guards the closed flag of a waiting report. The queued alert shares ownership of this
    // struct, so it stays alive even if the manager is destroyed before the alert is closed.
    std::mutex lock;
    std::condition_variable changed;
};

// The delegate one upload reports to: its reports carry the upload's number.
class PelluxOutputManager::UploadReports : public KrySharing::KrySharingProgressDelegateProtocol {
public:
    UploadReports(PelluxOutputManager& owner, std::uint64_t upload) : m_owner(owner), m_upload(upload) {}

    bool shareUpdateProgress(float progress, KrySharing::KrySharingProfilePtr const&,
                             KrySharing::KrySharingCaptureInfo const&, std::int32_t, std::int32_t) override {
        return m_owner.reportProgress(m_upload, progress);
    }
    void shareCompletedSuccessfully(KrySharing::KrySharingProfilePtr const&,
                                    KrySharing::KrySharingCaptureInfo const&,
                                    QString const& message) override {
        m_owner.reportSuccess(m_upload, message);
    }
    void shareFailed(KrySharing::KrySharingProfilePtr const&, KrySharing::KrySharingCaptureInfo const&,
                     KrySharing::KrySharingError const& error) override {
        m_owner.reportFailure(m_upload, error);
    }

private:
    // A plain reference, so the manager must outlive each upload that reports here.
    PelluxOutputManager& m_owner;
    std::uint64_t const m_upload;
};

std::shared_ptr<KrySharing::KrySharingProgressDelegateProtocol> PelluxOutputManager::beginUpload() {
    std::uint64_t upload = 0;
    {
        // The number and the reset change under one lock, so a report of the former upload cannot
        // pass its check and then write over the fresh values. With upload 1 running, the new one
        // gets 2, and counts(1) is false from then on.
        std::lock_guard const lock(m_messageMutex);
        upload = m_upload.load() + 1;
        m_upload.store(upload, std::memory_order_release);
        m_finishMsg.clear();
        m_aborted.store(false, std::memory_order_release);
        m_shareSuccess.store(false, std::memory_order_release);
        m_shareProgress.store(0, std::memory_order_release);
    }
    // A thread of an older upload that still waits for its alert now finds its number outdated and
    // goes on.
    wakeAlertWaits();
    return std::make_shared<UploadReports>(*this, upload);
}

void PelluxOutputManager::abortUpload() {
    // The flag is set before the wake-up, or a woken thread would find nothing changed and sleep
    // again. Progress is left as it was and may never reach 1, so a reader has to look at
    // uploadAborted() too.
    m_aborted.store(true, std::memory_order_release);
    wakeAlertWaits();
}

void PelluxOutputManager::wakeAlertWaits() {
    if (!m_alertWait)
        return;
    // Taken so that a thread between its check and its wait does not miss the change.
    { std::lock_guard const held(m_alertWait->lock); }
    m_alertWait->changed.notify_all();
}

// Reads only atomics, so the alert wait can call it without m_messageMutex. Code that writes a
// result calls it with that mutex held, so that the answer still holds at the write.
bool PelluxOutputManager::counts(std::uint64_t upload) const {
    return upload == m_upload.load(std::memory_order_acquire) && !uploadAborted();
}

bool PelluxOutputManager::shareUpdateProgress(float progress, KrySharing::KrySharingProfilePtr const&,
                                              KrySharing::KrySharingCaptureInfo const&, std::int32_t,
                                              std::int32_t) {
    return reportProgress(m_upload.load(std::memory_order_acquire), progress);
}

void PelluxOutputManager::shareCompletedSuccessfully(KrySharing::KrySharingProfilePtr const&,
                                                     KrySharing::KrySharingCaptureInfo const&,
                                                     QString const& message) {
    reportSuccess(m_upload.load(std::memory_order_acquire), message);
}

void PelluxOutputManager::shareFailed(KrySharing::KrySharingProfilePtr const&,
                                      KrySharing::KrySharingCaptureInfo const&,
                                      KrySharing::KrySharingError const& error) {
    reportFailure(m_upload.load(std::memory_order_acquire), error);
}

bool PelluxOutputManager::reportProgress(std::uint64_t upload, float progress) {
    std::lock_guard const lock(m_messageMutex);
    if (!counts(upload))
        return false;
    m_shareProgress.store(progress, std::memory_order_release);
    VtLog::info("progress! ", progress);
    return true;
}

void PelluxOutputManager::reportSuccess(std::uint64_t upload, QString const& message) {
    std::lock_guard const lock(m_messageMutex);
    if (!counts(upload))
        return;
    m_finishMsg = message;
    m_shareSuccess.store(true, std::memory_order_release);
    // Stored after the outcome: a poll that saw 1 any earlier could still read shareSuccess() as
    // false and take the upload for a failed one.
    m_shareProgress.store(1.0f, std::memory_order_release);
}

void PelluxOutputManager::reportFailure(std::uint64_t upload, KrySharing::KrySharingError const& error) {
    VtLog::warn("share failed! ", error.domain.toStdString(), " ", error.code, ": ",
                error.localizedDescription.toStdString());
    // An outdated or stopped upload leaves its line in the log but shows no alert.
    if (!counts(upload))
        return;
    SharingError shown;
    shown.description = error.localizedDescription;
    for (auto entry = error.userInfo.cbegin(); entry != error.userInfo.cend(); ++entry)
        shown.userInfo.insert(entry.key(), entry.value().toString());
    // The error is captured by value and this is not captured, because the alert may run after
    // reportFailure has returned and even after the manager is gone.
    auto const showAlert = [shown] {
        std::unique_ptr<QMessageBox> const alert(
            AlertError::alertWithPelluxError(shown, QApplication::activeWindow()));
        alert->setObjectName(failureAlertName);
        if (shown.userInfo.contains(NSLocalizedRecoverySuggestionErrorKey))
            alert->setInformativeText(shown.userInfo.value(NSLocalizedRecoverySuggestionErrorKey));
        prepareAlert(*alert);
        alert->exec();
    };
    QObject* const mainThreadObject = QCoreApplication::instance();
    if (!mainThreadObject) {
        VtLog::error("No application to show the upload's failure in.");
    } else if (QThread::currentThread() == mainThreadObject->thread()) {
        // Called directly on the main thread: a queued call could not run while this same thread
        // waited for it.
        showAlert();
    } else {
        // The upload waits until the alert is closed, or until the upload no longer counts: the main
        // thread may then be waiting for this thread, and the alert goes on by itself.
        std::shared_ptr<AlertWait> const wait = m_alertWait;
        auto const closed = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(
            mainThreadObject,
            [showAlert, wait, closed] {
                // Shown before the lock is taken. The alert runs its own event loop, from which
                // abortUpload may be called on this thread, and that call needs the same lock.
                showAlert();
                {
                    std::lock_guard const held(wait->lock);
                    *closed = true;
                }
                wait->changed.notify_all();
            },
            Qt::QueuedConnection);
        std::unique_lock held(wait->lock);
        // The condition is tested before the first sleep, so an alert closed earlier is not
        // missed. m_messageMutex is free meanwhile, so the main thread can still call finishMsg()
        // or beginUpload().
        wait->changed.wait(held, [&] { return *closed || !counts(upload); });
    }
    // Checked again, since the upload may have been stopped or replaced while the alert was open.
    // Progress 1 without success is how a poller learns of the failure; the finish message is not
    // touched.
    std::lock_guard const lock(m_messageMutex);
    if (!counts(upload))
        return;
    m_shareSuccess.store(false, std::memory_order_release);
    m_shareProgress.store(1.0f, std::memory_order_release);
}

} // namespace VtEditor
