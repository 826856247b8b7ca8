/*
 * Hands an upload to a share handler on a detached thread and reports only whether that was begun.
 * The thread works from its own ThreadInfo and never reaches back to the manager.
 */
#include "editor/cocoa/exporter/KrySharingShareManager.h"

#include "vtlog/Log.h"

#include <exception>
#include <thread>

namespace VtEditor {

bool KrySharingShareManager::shareCapture(KrySharing::KrySharingCaptureInfo const& captureInfo,
                                          KrySharing::KrySharingShareHandlerProtocol* shareHandler,
                                          KrySharing::KrySharingProfilePtr const& profile,
                                          std::function<void()> afterHandlerReturned) {
    if (!shareHandler) {
        VtLog::error("KrySharingShareManager: no share handler, nothing is uploaded.");
        // Runs on the caller's thread before returning, so the clean-up also happens when nothing
        // starts.
        if (afterHandlerReturned)
            afterHandlerReturned();
        return false;
    }
    // The delegate is taken now, so a later setProgressDelegate affects only later uploads. The
    // handler is a plain pointer and must live until its call returns.
    std::thread(startThreadWithInfo, ThreadInfo{captureInfo, shareHandler, profile, m_progressDelegate,
                                                std::move(afterHandlerReturned)})
        .detach();
    return true;
}

void KrySharingShareManager::startThreadWithInfo(ThreadInfo info) {
    try {
        info.shareHandler->shareCapture(info.captureInfo, info.progressDelegate, info.profile);
    } catch (std::exception const& failure) {
        // A plug-in's failure must not end the program; the delegate was told what the plug-in told it.
        VtLog::error("The sharing plug-in's upload ended with an error: ", failure.what());
    }
    // Also reached after a caught exception, so a failed upload still gets its clean-up.
    if (info.afterHandlerReturned)
        info.afterHandlerReturned();
}

} // namespace VtEditor
