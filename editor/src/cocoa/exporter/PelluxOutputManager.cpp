/*
 * Connects the application to a sharing plug-in: it loads the plug-ins and saved profiles from the
 * user data folder, offers the plug-in's settings view, and turns the callbacks of a running
 * upload into state that can be polled. The constructor puts a saved profile back into the view
 * controller, and the destructor stores the current one under the same bundle identifier. An
 * upload begins with `beginUpload`; the share callbacks then move the atomic progress and success
 * values, while the finish message is kept under a mutex. Once the abort flag is set, later
 * callbacks leave that state alone.
 */
#include "editor/cocoa/exporter/PelluxOutputManager.h"

#include "editor/cocoa/application/VeltranoZuBundleInfoHelper.h"
#include "editor/cocoa/dialogs/AlertSupport.h"
#include "editor/cocoa/exporter/HyperlinkButton.h"
#include "editor/cocoa/exporter/PelluxError.h"
#include "vtlog/Log.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QUrl>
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

// Resolves a path relative to the user data folder and makes the folders missing on the way. A
// failure to make them is swallowed and the path is returned regardless, so a returned path does
// not prove that the folder exists.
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
        // `fs::copy` without an overwrite option reports an error for a file that is already
        // there, so the old folder goes first and the copy makes it anew.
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

// The local static is built on first use, so a provider can be set even while other statics are
// still being initialised.
PelluxOutputManager::Provider& pelluxManagerProvider() {
    static PelluxOutputManager::Provider provider;
    return provider;
}

} // namespace

void PelluxOutputManager::setManagerProvider(Provider provider) {
    pelluxManagerProvider() = std::move(provider);
}

// Null when no provider was set, and also when the provider itself returns null.
PelluxOutputManager* PelluxOutputManager::providedManager() {
    return pelluxManagerProvider() ? pelluxManagerProvider()() : nullptr;
}

PelluxOutputManager::PelluxOutputManager() {
    createDirectoryForShortPath(pluginsPath());
    std::string const profiles = createDirectoryForShortPath(profilesPath());
    m_pluginManager = std::make_unique<KrySharing::KrySharingPluginManager>(pluginsPath());
    // The plug-in folder is created before it is scanned, and the bundles are loaded before the
    // view controller is looked up; that lookup can give null.
    m_pluginManager->loadAllBundles();
    m_profileManager.setSettingsPathOnDisk(QUrl::fromLocalFile(QString::fromStdString(profiles)));
    m_profileManager.loadProfiles();
    m_viewController = m_pluginManager->profileViewControllerForIdentifier(bundleID());
    if (m_viewController) {
        m_loginObserver = m_viewController->addObserver(KrySharing::VPLoginViewDidBecomeVisibleNotification,
                                                        [this](auto&) { loginViewDidBecomeVisible(); });
        m_profileObserver =
            m_viewController->addObserver(KrySharing::VPProfileViewDidBecomeVisibleNotification,
                                          [this](auto&) { profileViewDidBecomeVisible(); });
        std::vector<KrySharing::KrySharingProfilePtr> const saved =
            m_profileManager.profilesForIdentifier(bundleID());
        // Of several saved profiles the last one is shown; with none, no profile is set here.
        if (!saved.empty())
            m_viewController->setProfile(saved.back());
    }
    m_shareManager.setProgressDelegate(this);
}

// The observers capture `this`, so they must be removed before the object goes. Without a view
// controller none were added and there is no profile to store.
PelluxOutputManager::~PelluxOutputManager() {
    if (!m_viewController)
        return;
    m_viewController->removeObserver(m_loginObserver);
    m_viewController->removeObserver(m_profileObserver);
    if (KrySharing::KrySharingProfilePtr const profile = m_viewController->profile()) {
        m_profileManager.setProfile(profile, bundleID());
        m_profileManager.saveProfiles();
    }
}

QWidget* PelluxOutputManager::pelluxPluginView() const {
    return m_viewController ? m_viewController->prefsView() : nullptr;
}

QString PelluxOutputManager::finishMsg() const {
    std::lock_guard const lock(m_messageMutex);
    return m_finishMsg;
}

// Must come before each new upload: an abort flag left from the last one would make the callbacks
// of the new one return early.
void PelluxOutputManager::beginUpload() {
    {
        std::lock_guard const lock(m_messageMutex);
        m_finishMsg.clear();
    }
    m_aborted.store(false, std::memory_order_release);
    m_shareSuccess.store(false, std::memory_order_release);
    m_shareProgress.store(0, std::memory_order_release);
}

// Only raises a flag. The sharing code learns of it when its next `shareUpdateProgress` call
// returns false.
void PelluxOutputManager::abortUpload() {
    m_aborted.store(true, std::memory_order_release);
}

bool PelluxOutputManager::shareUpdateProgress(float progress, KrySharing::KrySharingProfilePtr const&,
                                              KrySharing::KrySharingCaptureInfo const&, std::int32_t,
                                              std::int32_t) {
    if (uploadAborted())
        return false;
    m_shareProgress.store(progress, std::memory_order_release);
    VtLog::info("progress! ", progress);
    return true;
}

void PelluxOutputManager::shareCompletedSuccessfully(KrySharing::KrySharingProfilePtr const&,
                                                     KrySharing::KrySharingCaptureInfo const&,
                                                     QString const& message) {
    if (uploadAborted())
        return;
    {
        std::lock_guard const lock(m_messageMutex);
        m_finishMsg = message;
    }
    m_shareSuccess.store(true, std::memory_order_release);
    // Progress is stored last: a reader that sees this 1 through an acquiring load also sees the
    // success flag and the message.
    m_shareProgress.store(1.0f, std::memory_order_release);
}

// A failure after an abort is logged but not shown. Otherwise progress becomes 1 only after the
// alert is closed, so a progress of 1 means finished, and the success flag tells how.
void PelluxOutputManager::shareFailed(KrySharing::KrySharingProfilePtr const&,
                                      KrySharing::KrySharingCaptureInfo const&,
                                      KrySharing::KrySharingError const& error) {
    VtLog::warn("share failed! ", error.domain.toStdString(), " ", error.code, ": ",
                error.localizedDescription.toStdString());
    if (uploadAborted())
        return;
    SharingError shown;
    shown.description = error.localizedDescription;
    for (auto entry = error.userInfo.cbegin(); entry != error.userInfo.cend(); ++entry)
        shown.userInfo.insert(entry.key(), entry.value().toString());
    // Captures the texts by copy and asks for the active window inside the lambda, so the widgets
    // are touched only on the thread that runs it.
    auto const showAlert = [shown] {
        std::unique_ptr<QMessageBox> const alert(
            AlertError::alertWithPelluxError(shown, QApplication::activeWindow()));
        alert->setObjectName(failureAlertName);
        if (shown.userInfo.contains(NSLocalizedRecoverySuggestionErrorKey))
            alert->setInformativeText(shown.userInfo.value(NSLocalizedRecoverySuggestionErrorKey));
        prepareAlert(*alert);
        alert->exec();
    };
    // A blocking queued call to the caller's own thread would wait for itself forever, so on the
    // main thread the alert is run directly.
    QObject* const mainThreadObject = QCoreApplication::instance();
    if (!mainThreadObject)
        VtLog::error("No application to show the upload's failure in.");
    else if (QThread::currentThread() == mainThreadObject->thread())
        showAlert();
    else
        QMetaObject::invokeMethod(mainThreadObject, showAlert, Qt::BlockingQueuedConnection);
    m_shareSuccess.store(false, std::memory_order_release);
    m_shareProgress.store(1.0f, std::memory_order_release);
}

} // namespace VtEditor
