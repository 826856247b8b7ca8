// Runs one upload of a sharing plug-in on a detached thread of its own: the plug-in's share handler
// is called there with the capture, the progress delegate and the profile, and when it returns the
// caller's clean-up runs on that thread. Made and used on the main thread; the delegate is not owned
// and is shared with the thread, so it must outlive every upload (the output manager's does).
#pragma once

#include "krysharingplugin/KrySharingProtocols.h"

#include <QVariantMap>
#include <functional>
#include <memory>

namespace VtEditor {

class KrySharingShareManager {
public:
    KrySharing::KrySharingProgressDelegateProtocol* progressDelegate() const { return m_progressDelegate; }
    void setProgressDelegate(KrySharing::KrySharingProgressDelegateProtocol* delegate) {
        m_progressDelegate = delegate;
    }

    // Starts the upload and returns at once. A missing handler starts nothing (false); a missing
    // profile reaches the handler as none. afterHandlerReturned, when given, runs on the upload's
    // thread once the handler has returned (the caller's files may go then).
    bool shareCapture(KrySharing::KrySharingCaptureInfo const& captureInfo,
                      KrySharing::KrySharingShareHandlerProtocol* shareHandler,
                      KrySharing::KrySharingProfilePtr const& profile,
                      std::function<void()> afterHandlerReturned = {});

private:
    struct ThreadInfo {
        KrySharing::KrySharingCaptureInfo captureInfo;
        KrySharing::KrySharingShareHandlerProtocol* shareHandler = nullptr;
        KrySharing::KrySharingProfilePtr profile;
        KrySharing::KrySharingProgressDelegateProtocol* progressDelegate = nullptr;
        std::function<void()> afterHandlerReturned;
    };
    static void startThreadWithInfo(ThreadInfo info);

    KrySharing::KrySharingProgressDelegateProtocol* m_progressDelegate = nullptr;
};

} // namespace VtEditor
