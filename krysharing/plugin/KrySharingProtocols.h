// What a sharing plug-in offers the program and what the program offers it: the profile view (its
// sign-in and server-profile views, with the notifications it posts when it switches), the share
// handler that uploads a capture on the caller's thread, the progress delegate it reports to, the
// error it reports, and the entry point of its shared object. The view runs on the main thread, the
// share handler and the delegate's calls on the upload thread.
#pragma once

#include "krysharingplugin/KrySharingCaptureInfo.h"
#include "krysharingplugin/KrySharingProfile.h"

#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

class QWidget;

namespace KrySharing {

// An error a plug-in reports: its description and the texts of its alert ("VPHelpAnchorErrorKey",
// "VPHyperlinkTextKey", "VPHyperlinkUrlKey", the platform's recovery suggestion) in the user information.
struct KrySharingError {
    QString domain;
    long code = 0;
    QString localizedDescription;
    QVariantMap userInfo;
};

class KrySharingProgressDelegateProtocol {
public:
    virtual ~KrySharingProgressDelegateProtocol() = default;
    // False asks the plug-in to stop. The sizes are clamped to the 32-bit range.
    virtual bool shareUpdateProgress(float progress, KrySharingProfilePtr const& profile,
                                     KrySharingCaptureInfo const& captureInfo, std::int32_t bytesSent,
                                     std::int32_t totalSize) = 0;
    // The message is rich text (HTML) meant to be shown as it is.
    virtual void shareCompletedSuccessfully(KrySharingProfilePtr const& profile,
                                            KrySharingCaptureInfo const& captureInfo,
                                            QString const& message) = 0;
    virtual void shareFailed(KrySharingProfilePtr const& profile, KrySharingCaptureInfo const& captureInfo,
                             KrySharingError const& error) = 0;
};

class KrySharingShareHandlerProtocol {
public:
    virtual ~KrySharingShareHandlerProtocol() = default;
    // Uploads the capture, reports through the delegate and returns when done. Runs on the caller's
    // thread (not the main thread); the profile may be null.
    virtual void shareCapture(KrySharingCaptureInfo const& captureInfo,
                              KrySharingProgressDelegateProtocol* progressDelegate,
                              KrySharingProfilePtr const& profile) = 0;
};

// The notifications a profile view posts, with itself as their object.
inline constexpr char VPLoginViewDidBecomeVisibleNotification[] = "VPLoginViewDidBecomeVisibleNotification";
inline constexpr char VPProfileViewDidBecomeVisibleNotification[] =
    "VPProfileViewDidBecomeVisibleNotification";

class KrySharingProfileViewControllerProtocol {
public:
    using Observer = std::function<void(KrySharingProfileViewControllerProtocol&)>;

    virtual ~KrySharingProfileViewControllerProtocol() = default;
    virtual void setProfile(KrySharingProfilePtr profile) = 0;
    virtual KrySharingProfilePtr profile() const = 0;
    // The view the program embeds; owned by the controller.
    virtual QWidget* prefsView() = 0;
    virtual QWidget* initialFirstResponder() = 0;

    // Observers of one notification of this controller; the token removes it.
    int addObserver(QString const& name, Observer observer);
    void removeObserver(int token);

protected:
    void postNotification(QString const& name);

private:
    std::map<int, std::pair<QString, Observer>> m_observers;
    int m_nextToken = 1;
};

// The principal object of a plug-in's shared object, made once by its entry point and kept for the
// life of the process.
class KrySharingPluginInterface {
public:
    virtual ~KrySharingPluginInterface() = default;
    // Made on the main thread when first asked for.
    virtual KrySharingProfileViewControllerProtocol* profileViewController() = 0;
    virtual KrySharingShareHandlerProtocol* shareHandler() = 0;
};

} // namespace KrySharing

// The entry point a plug-in's shared object exports: its principal object for the bundle folder, or
// null when it cannot serve. Its interface version must equal the program's.
extern "C" {
inline constexpr int KrySharingPluginInterfaceVersion = 1;
using KrySharingPluginVersionFunction = int (*)();
using KrySharingPluginCreateFunction = KrySharing::KrySharingPluginInterface* (*)(char const* bundlePath);
}
