// The lecture server's sharing plug-in: its profile view (sign in to a server with a user name and
// password, or see who is signed in and sign out) and its share handler, which publishes a
// presentation package and every file it lists. The profile keeps the server and the user name; the
// password goes to the server once and the session lives only while the program runs. The view runs
// on the main thread; the share handler on the upload's thread.
#pragma once

#include "krysharingplugin/KrySharingProtocols.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <thread>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace Pellux {

class PelluxServerClient;

class PelluxProfileViewController : public KrySharing::KrySharingProfileViewControllerProtocol {
public:
    static constexpr char serverKey[] = "server";
    static constexpr char userKey[] = "user";
    static constexpr char sessionKey[] = "session";
    static constexpr char displayNameKey[] = "displayName";

    void setProfile(KrySharing::KrySharingProfilePtr profile) override;
    KrySharing::KrySharingProfilePtr profile() const override { return m_profile; }
    QWidget* prefsView() override;
    QWidget* initialFirstResponder() override;

    ~PelluxProfileViewController() override;

    void signIn();
    void signOut();

private:
    void build();
    void showSignedIn(bool signedIn, bool notify);
    void signInEnded(bool succeeded, QString const& text);

    KrySharing::KrySharingProfilePtr m_profile;
    // The application deletes the view with its other top-level widgets when it ends.
    QPointer<QWidget> m_view;
    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_server = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_signIn = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_signedInAs = nullptr;
    bool m_signingIn = false;
    // Signing in and ending a session on the server run beside the interface; the next of each
    // waits for the one before, and the controller's end stops both and waits for them.
    std::shared_ptr<PelluxServerClient> m_signInClient;
    std::thread m_signingInThread;
    std::shared_ptr<PelluxServerClient> m_signOutClient;
    std::thread m_signingOut;
    // What the sign-in's thread sends to the main thread goes through this object, so that nothing
    // reaches the controller once it is gone.
    QObject m_mainThreadReplies;
};

class PelluxShareHandler : public KrySharing::KrySharingShareHandlerProtocol {
public:
    void shareCapture(KrySharing::KrySharingCaptureInfo const& captureInfo,
                      KrySharing::KrySharingProgressDelegateProtocol* progressDelegate,
                      KrySharing::KrySharingProfilePtr const& profile) override;
};

} // namespace Pellux
