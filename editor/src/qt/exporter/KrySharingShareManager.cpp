/*
 * Starts one thread for each upload and keeps it beside a shared flag that tells when its work is
 * over. shareCapture first joins the threads whose flag is set, then copies all the new upload
 * needs into a ThreadInfo. startThreadWithInfo calls the plug-in, then the clean-up, and sets the
 * flag last. The destructor waits for the rest, since destroying a thread that is still joinable
 * would terminate the program.
 */
#include "editor/qt/exporter/KrySharingShareManager.h"

#include "vtlog/Log.h"

#include <algorithm>
#include <exception>

namespace VtEditor {

KrySharingShareManager::~KrySharingShareManager() {
    waitForUploads();
}

bool KrySharingShareManager::shareCapture(
    KrySharing::KrySharingCaptureInfo const& captureInfo,
    KrySharing::KrySharingShareHandlerProtocol* shareHandler, KrySharing::KrySharingProfilePtr const& profile,
    std::function<void()> afterHandlerReturned,
    std::shared_ptr<KrySharing::KrySharingProgressDelegateProtocol> uploadDelegate) {
    if (!shareHandler) {
        VtLog::error("KrySharingShareManager: no share handler, nothing is uploaded.");
        // The clean-up is still owed to the caller here, and with no thread started it runs on the
        // calling thread.
        if (afterHandlerReturned)
            afterHandlerReturned();
        return false;
    }
    // Uploads that are over are joined here, so finished threads do not pile up.
    std::erase_if(m_uploads, [](Upload& upload) {
        if (!upload.returned->load(std::memory_order_acquire))
            return false;
        // The flag is the thread's last step, so this join waits only for the thread to exit. It
        // must come before the erase, which destroys the thread object.
        upload.thread.join();
        return true;
    });
    auto returned = std::make_shared<std::atomic<bool>>(false);
    m_uploads.push_back(
        {std::thread(startThreadWithInfo,
                     ThreadInfo{captureInfo, shareHandler, profile, m_progressDelegate,
                                std::move(uploadDelegate), std::move(afterHandlerReturned), returned}),
         returned});
    return true;
}

void KrySharingShareManager::waitForUploads() {
    for (Upload& upload : m_uploads)
        upload.thread.join();
    m_uploads.clear();
}

void KrySharingShareManager::startThreadWithInfo(ThreadInfo info) {
    KrySharing::KrySharingProgressDelegateProtocol* const delegate =
        info.uploadDelegate ? info.uploadDelegate.get() : info.progressDelegate;
    try {
        info.shareHandler->shareCapture(info.captureInfo, delegate, info.profile);
    } catch (std::exception const& failure) {
        // A plug-in's failure must not end the program; the delegate was told what the plug-in told it.
        VtLog::error("The sharing plug-in's upload ended with an error: ", failure.what());
    }
    // This runs after a caught failure too, so the caller's files are released either way. It
    // stands outside the try block and must not throw.
    if (info.afterHandlerReturned)
        info.afterHandlerReturned();
    info.returned->store(true, std::memory_order_release);
}

} // namespace VtEditor
