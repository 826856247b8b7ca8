// Runs each upload of a sharing plug-in on a thread of its own: the plug-in's share handler is called
// there with the capture, the progress delegate and the profile, and when it returns the caller's
// clean-up runs on that thread. Made and used on the main thread. The threads are joined once done,
// and all of them when the manager goes: its owner first asks the plug-in to stop (its delegate
// answers false), so a server that keeps its answer back does not keep the program from ending. The
// delegates are not owned and must outlive the manager's threads.
#pragma once

#include "krysharingplugin/KrySharingProtocols.h"

#include <QVariantMap>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace VtEditor {

class KrySharingShareManager {
public:
    KrySharingShareManager() = default;
    ~KrySharingShareManager();
    KrySharingShareManager(KrySharingShareManager const&) = delete;
    KrySharingShareManager& operator=(KrySharingShareManager const&) = delete;

    KrySharing::KrySharingProgressDelegateProtocol* progressDelegate() const { return m_progressDelegate; }
    void setProgressDelegate(KrySharing::KrySharingProgressDelegateProtocol* delegate) {
        m_progressDelegate = delegate;
    }

    // Starts the upload and returns at once. A missing handler starts nothing (false); a missing
    // profile reaches the handler as none. afterHandlerReturned, when given, runs on the upload's
    // thread once the handler has returned (the caller's files may go then). The upload reports to
    // uploadDelegate when one is given, else to the manager's delegate.
    bool shareCapture(KrySharing::KrySharingCaptureInfo const& captureInfo,
                      KrySharing::KrySharingShareHandlerProtocol* shareHandler,
                      KrySharing::KrySharingProfilePtr const& profile,
                      std::function<void()> afterHandlerReturned = {},
                      std::shared_ptr<KrySharing::KrySharingProgressDelegateProtocol> uploadDelegate = {});

    // Waits until every upload's thread has returned.
    void waitForUploads();

private:
    struct ThreadInfo {
        KrySharing::KrySharingCaptureInfo captureInfo;
        KrySharing::KrySharingShareHandlerProtocol* shareHandler = nullptr;
        KrySharing::KrySharingProfilePtr profile;
        KrySharing::KrySharingProgressDelegateProtocol* progressDelegate = nullptr;
        std::shared_ptr<KrySharing::KrySharingProgressDelegateProtocol> uploadDelegate;
        std::function<void()> afterHandlerReturned;
        std::shared_ptr<std::atomic<bool>> returned;
    };
    static void startThreadWithInfo(ThreadInfo info);

    struct Upload {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> returned;
    };

    KrySharing::KrySharingProgressDelegateProtocol* m_progressDelegate = nullptr;
    std::vector<Upload> m_uploads;
};

} // namespace VtEditor
