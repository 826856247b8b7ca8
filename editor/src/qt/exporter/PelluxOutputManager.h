// The application's one owner of the lecture-server sharing machinery: it prepares the plug-in and
// profile folders in the user's data folder, loads the sharing plug-ins and the saved server
// profiles, keeps the lecture-server plug-in's profile view, and is the plug-in's progress delegate,
// keeping the last upload's progress, outcome and finish message for the export flow to read. Made
// once by the application delegate; its own operations run on the main thread, the delegate
// operations on the upload's thread.
#pragma once

#include "editor/qt/exporter/KrySharingShareManager.h"
#include "krysharing/KrySharingPluginManager.h"
#include "krysharing/KrySharingProfileManager.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class QWidget;

namespace VtEditor {

class PelluxOutputManager : public KrySharing::KrySharingProgressDelegateProtocol {
public:
    PelluxOutputManager();
    ~PelluxOutputManager() override;
    PelluxOutputManager(PelluxOutputManager const&) = delete;
    PelluxOutputManager& operator=(PelluxOutputManager const&) = delete;

    // The folders relative to the user's data folder: "<application>/Plugins" and "<application>/Profiles".
    static std::string pluginsPath();
    static std::string profilesPath();
    // The data folder joined with the relative path, made with its missing parents (errors ignored).
    static std::string createDirectoryForShortPath(std::string const& shortPath);
    // Replaces this application's "Plugins" and "Profiles" by copies of the folder's. A folder of
    // the two that the source lacks is left as it is.
    static void copyOverPluginInfoFrom(std::string const& folder);
    // The lecture-server plug-in's identifier.
    static QString bundleID();

    // The application's lecture-server manager provider (its delegate, which installs itself at
    // start-up); null without one.
    using Provider = std::function<PelluxOutputManager*()>;
    static void setManagerProvider(Provider provider);
    static PelluxOutputManager* providedManager();

    // Null when the plug-in is not installed.
    QWidget* pelluxPluginView() const;
    KrySharing::KrySharingPluginManager& pluginManager() { return *m_pluginManager; }
    KrySharing::KrySharingProfileManager& profileManager() { return m_profileManager; }
    KrySharing::KrySharingProfileViewControllerProtocol* viewController() const { return m_viewController; }
    KrySharingShareManager& shareManager() { return m_shareManager; }

    // What the last upload reported. The progress is published last: once it reads 1, the outcome
    // and the message are those of the same report.
    float shareProgress() const { return m_shareProgress.load(std::memory_order_acquire); }
    bool shareSuccess() const { return m_shareSuccess.load(std::memory_order_acquire); }
    QString finishMsg() const;
    bool loggedIn() const { return m_loggedIn; }

    // A new upload starts from nothing: progress 0, no outcome, no message, not stopped. Answers the
    // delegate that upload reports to: once a newer upload began, what comes through it changes
    // nothing, shows no alert and asks the plug-in to stop. The delegate operations of the manager
    // itself report for the newest upload.
    std::shared_ptr<KrySharing::KrySharingProgressDelegateProtocol> beginUpload();
    // The user stopped watching the upload: the plug-in is asked to stop at its next report, and
    // what it reports afterwards changes nothing and shows no alert.
    void abortUpload();
    bool uploadAborted() const { return m_aborted.load(std::memory_order_acquire); }

    void loginViewDidBecomeVisible() { m_loggedIn = false; }
    void profileViewDidBecomeVisible() { m_loggedIn = true; }

    bool shareUpdateProgress(float progress, KrySharing::KrySharingProfilePtr const& profile,
                             KrySharing::KrySharingCaptureInfo const& captureInfo, std::int32_t bytesSent,
                             std::int32_t totalSize) override;
    void shareCompletedSuccessfully(KrySharing::KrySharingProfilePtr const& profile,
                                    KrySharing::KrySharingCaptureInfo const& captureInfo,
                                    QString const& message) override;
    // Shows the error's alert on the main thread and waits until it is closed, then ends the upload
    // without success.
    void shareFailed(KrySharing::KrySharingProfilePtr const& profile,
                     KrySharing::KrySharingCaptureInfo const& captureInfo,
                     KrySharing::KrySharingError const& error) override;

    // The failure alert's object name, by which tests find it.
    static char const* const failureAlertName;

private:
    class UploadReports;
    struct AlertWait;
    bool reportProgress(std::uint64_t upload, float progress);
    void reportSuccess(std::uint64_t upload, QString const& message);
    void reportFailure(std::uint64_t upload, KrySharing::KrySharingError const& error);
    void wakeAlertWaits();
    // Whether a report of that upload still counts: it is the newest and was not stopped.
    bool counts(std::uint64_t upload) const;

    std::unique_ptr<KrySharing::KrySharingPluginManager> m_pluginManager;
    KrySharing::KrySharingProfileManager m_profileManager;
    KrySharingShareManager m_shareManager;
    std::atomic<float> m_shareProgress{0};
    std::atomic<bool> m_shareSuccess{false};
    std::atomic<bool> m_aborted{false};
    bool m_loggedIn = false;
    // Held while a report is checked against the newest upload and kept, and while an upload begins.
    mutable std::mutex m_messageMutex;
    QString m_finishMsg;
    std::atomic<std::uint64_t> m_upload{0};
    // Wakes an upload thread that waits for its failure alert when the upload is stopped.
    std::shared_ptr<AlertWait> m_alertWait;
    KrySharing::KrySharingProfileViewControllerProtocol* m_viewController = nullptr;
    int m_loginObserver = 0;
    int m_profileObserver = 0;
};

} // namespace VtEditor
