/*
 * Offers a host application a sharing plug-in that signs a user in to a lecture server and
 * publishes a recording there. The view controller and the share handler meet only in the profile:
 * signing in stores the server address and session token, and shareCapture reads them back.
 * Sign-in and sign-out requests run on their own threads, and a sign-in's result is posted to the
 * main thread, where the profile and widgets are changed. Publishing runs on the caller's thread
 * and reports to the delegate. The two exported functions at the end hand the plug-in to the host.
 */
#include "PelluxPlugin.h"

#include "PelluxServerClient.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

namespace Pellux {

namespace {

// Runs on the main thread later, unless the receiver is gone by then.
void onMainThread(QObject* receiver, std::function<void()> step) {
    // Without an application object the step is dropped. Otherwise it is queued for the thread the
    // receiver belongs to, so that object must live on the main thread.
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(receiver, std::move(step), Qt::QueuedConnection);
}

// Byte counts above 2,147,483,647 stay at that value instead of turning negative: 3,000,000,000 is
// reported as 2,147,483,647.
std::int32_t clamped32(std::uint64_t value) {
    return std::int32_t(std::min<std::uint64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void PelluxProfileViewController::build() {
    m_view = new QWidget;
    m_view->setObjectName("pelluxProfileView");
    m_pages = new QStackedWidget(m_view);
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    auto* signInPage = new QWidget;
    auto* form = new QFormLayout(signInPage);
    m_server = new QLineEdit;
    m_server->setObjectName("pelluxServerField");
    m_server->setPlaceholderText("https://lectures.example.edu");
    m_user = new QLineEdit;
    m_user->setObjectName("pelluxUserField");
    m_password = new QLineEdit;
    m_password->setObjectName("pelluxPasswordField");
    m_password->setEchoMode(QLineEdit::Password);
    m_signIn = new QPushButton("Sign In");
    m_signIn->setObjectName("pelluxSignInButton");
    m_status = new QLabel;
    m_status->setObjectName("pelluxStatusLabel");
    // Plain text keeps QLabel from guessing the format, so markup in an error description is shown
    // as typed.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    form->addRow("Server:", m_server);
    form->addRow("User name:", m_user);
    form->addRow("Password:", m_password);
    form->addRow(m_status);
    form->addRow(m_signIn);

    auto* profilePage = new QWidget;
    auto* profileLayout = new QVBoxLayout(profilePage);
    m_signedInAs = new QLabel;
    m_signedInAs->setObjectName("pelluxProfileLabel");
    m_signedInAs->setTextFormat(Qt::PlainText);
    m_signedInAs->setWordWrap(true);
    auto* signOutButton = new QPushButton("Sign Out");
    signOutButton->setObjectName("pelluxSignOutButton");
    profileLayout->addWidget(m_signedInAs);
    profileLayout->addWidget(signOutButton, 0, Qt::AlignLeft);
    // The profile page is taller than the sign-in page's status line alone, so the host's dialog
    // changes its size with the page.
    profileLayout->addSpacing(40);

    // The order matters: showSignedIn and initialFirstResponder take page 0 as the sign-in page
    // and page 1 as the profile page.
    m_pages->addWidget(signInPage);
    m_pages->addWidget(profilePage);
    // The lambdas use this without a context object, so the controller must exist for as long as
    // these widgets can send signals.
    QObject::connect(m_signIn, &QPushButton::clicked, [this] { signIn(); });
    QObject::connect(m_password, &QLineEdit::returnPressed, [this] { signIn(); });
    QObject::connect(signOutButton, &QPushButton::clicked, [this] { signOut(); });
    // A profile set before the view existed was only stored, so it is applied now. Passing the
    // member to setProfile works because the parameter is a copy.
    if (m_profile)
        setProfile(m_profile);
    else
        showSignedIn(false, false);
}

PelluxProfileViewController::~PelluxProfileViewController() {
    // A server that keeps its answer back must not keep the program from ending.
    for (auto const& client : {m_signInClient, m_signOutClient})
        if (client)
            client->cancel();
    // Destroying a joinable std::thread ends the program, so both are joined here, after the
    // cancel that keeps the wait short. Replies still queued are dropped once their receiver is
    // gone.
    for (std::thread* thread : {&m_signingInThread, &m_signingOut})
        if (thread->joinable())
            thread->join();
}

QWidget* PelluxProfileViewController::prefsView() {
    if (!m_view)
        build();
    return m_view.data();
}

QWidget* PelluxProfileViewController::initialFirstResponder() {
    // Called for its effect: the pages and fields exist only after the view is built.
    prefsView();
    if (m_pages->currentIndex() == 1)
        return m_pages->currentWidget();
    // Picks the first empty field from the top. With server and user filled in from a profile, the
    // focus goes to the password, which is never filled in.
    return m_server->text().isEmpty() ? m_server : m_user->text().isEmpty() ? m_user : m_password;
}

void PelluxProfileViewController::setProfile(KrySharing::KrySharingProfilePtr profile) {
    m_profile = std::move(profile);
    // A null profile is stored but leaves the page as it is; without a view, build applies the
    // profile later.
    if (!m_view || !m_profile)
        return;
    m_server->setText(m_profile->value(serverKey));
    m_user->setText(m_profile->value(userKey));
    // The session token alone decides the page: no token in the transient values means signed out.
    showSignedIn(!m_profile->transientValue(sessionKey).isEmpty(), true);
}

void PelluxProfileViewController::showSignedIn(bool signedIn, bool notify) {
    // Compared before the page is switched, since afterwards the two would always be equal. It
    // limits notifications to real changes of page.
    bool const changed = m_pages->currentIndex() != (signedIn ? 1 : 0);
    if (signedIn && m_profile) {
        QString const name = m_profile->transientValue(displayNameKey);
        // Both values are filled in by one call, so a "%2" inside a display name is not taken for
        // a place to fill. The user name stands in for an empty display name.
        m_signedInAs->setText(
            QString("Signed in as %1 on %2")
                .arg(name.isEmpty() ? m_profile->value(userKey) : name, m_profile->value(serverKey)));
    }
    m_pages->setCurrentIndex(signedIn ? 1 : 0);
    // The view is as tall as the page it shows, not as its tallest page.
    for (int page = 0; page < m_pages->count(); ++page)
        m_pages->widget(page)->setSizePolicy(
            page == m_pages->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored,
            page == m_pages->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    // The stack's size hint follows from the policies just set, so the layout around it has to ask
    // again.
    m_pages->updateGeometry();
    if (notify && changed)
        postNotification(signedIn ? KrySharing::VPProfileViewDidBecomeVisibleNotification
                                  : KrySharing::VPLoginViewDidBecomeVisibleNotification);
}

void PelluxProfileViewController::signIn() {
    // Return in the password field also leads here and is not stopped by the disabled button, so
    // the flag prevents a second sign-in.
    if (m_signingIn)
        return;
    QString const server = m_server->text().trimmed();
    QString const user = m_user->text().trimmed();
    // Not trimmed like the other two, since spaces can be part of a password.
    QString const password = m_password->text();
    if (!server.startsWith("https://", Qt::CaseInsensitive)) {
        m_status->setText("Enter the server's address, beginning with https://.");
        return;
    }
    if (user.isEmpty() || password.isEmpty()) {
        m_status->setText("Enter your user name and password.");
        return;
    }
    // From here the password exists only in the local copy handed to the thread, and a failed
    // sign-in needs it typed again.
    m_password->clear();
    m_signingIn = true;
    m_signIn->setEnabled(false);
    m_status->setText("Signing in...");
    // The one before has reported its end: its thread is done or about to be.
    if (m_signingInThread.joinable())
        m_signingInThread.join();
    // Shared by the member, through which the destructor can cancel the request, and by the
    // thread, which keeps the client alive while using it.
    m_signInClient = std::make_shared<PelluxServerClient>(server);
    // Assigning to a thread that is still joinable would end the program, hence the join above.
    // The inputs are captured by value because the fields may change meanwhile.
    m_signingInThread = std::thread([this, client = m_signInClient, server, user, password] {
        try {
            PelluxSession const session = client->signIn(user, password);
            onMainThread(&m_mainThreadReplies, [this, server, user, session] {
                if (!m_profile)
                    m_profile = KrySharing::KrySharingProfile::create();
                // Address and user name are ordinary values and remain after signing out; token
                // and display name are transient and are cleared then.
                m_profile->setValue(serverKey, server);
                m_profile->setValue(userKey, user);
                m_profile->setTransientValue(sessionKey, session.token);
                m_profile->setTransientValue(displayNameKey, session.displayName);
                signInEnded(true, {});
            });
        } catch (PelluxServerFailure const& failure) {
            QString const text = failure.error.code == 401 ? QString("Incorrect user name or password.")
                                                           : failure.error.localizedDescription;
            onMainThread(&m_mainThreadReplies, [this, text] { signInEnded(false, text); });
        }
    });
}

void PelluxProfileViewController::signInEnded(bool succeeded, QString const& text) {
    // Reset before the view is checked, so a sign-in that ends without a view does not block the
    // next one.
    m_signingIn = false;
    if (!m_view)
        return;
    m_signIn->setEnabled(true);
    // The text is empty on success, which removes "Signing in...".
    m_status->setText(text);
    if (succeeded)
        showSignedIn(true, true);
}

void PelluxProfileViewController::signOut() {
    if (m_profile) {
        QString const server = m_profile->value(serverKey);
        // Read before the transient values are cleared, because the server still needs the token
        // to end the session.
        QString const token = m_profile->transientValue(sessionKey);
        m_profile->clearTransientValues();
        // Waits for an earlier sign-out request to finish, as its thread object is about to be
        // reused.
        if (m_signingOut.joinable())
            m_signingOut.join();
        if (!token.isEmpty()) {
            m_signOutClient = std::make_shared<PelluxServerClient>(server);
            // Captures the client and token but not this. The page changes below without waiting
            // for the server's answer.
            m_signingOut = std::thread([client = m_signOutClient, token] {
                try {
                    client->signOut(token);
                } catch (PelluxServerFailure const&) {
                    // The session ends with the server's own time-out.
                }
            });
        }
    }
    m_status->clear();
    showSignedIn(false, true);
}

void PelluxShareHandler::shareCapture(KrySharing::KrySharingCaptureInfo const& captureInfo,
                                      KrySharing::KrySharingProgressDelegateProtocol* delegate,
                                      KrySharing::KrySharingProfilePtr const& profile) {
    QString const token =
        profile ? profile->transientValue(PelluxProfileViewController::sessionKey) : QString();
    // The handler never signs in by itself: without a token it reports 401 and sends nothing.
    if (!profile || token.isEmpty()) {
        delegate->shareFailed(profile, captureInfo, pelluxStatusError(401, "not signed in"));
        return;
    }
    try {
        PelluxServerClient client(profile->value(PelluxProfileViewController::serverKey));
        // These four variables are shared by both callbacks without a lock, so the callbacks must
        // not run at the same time.
        float part = 0;
        std::uint64_t sentBytes = 0;
        std::uint64_t totalBytes = 0;
        auto asked = std::chrono::steady_clock::now();
        // The delegate is asked to go on also while the server keeps its answer back (a few times a
        // second at most), so that a stop never waits for the server.
        client.setKeepGoing([&] {
            auto const now = std::chrono::steady_clock::now();
            // Within 250 ms of the last report the answer is to go on, without asking the
            // delegate.
            if (now - asked < std::chrono::milliseconds(250))
                return true;
            asked = now;
            // Repeats the last known progress; the delegate's return value decides whether to go
            // on.
            return delegate->shareUpdateProgress(part, profile, captureInfo, clamped32(sentBytes),
                                                 clamped32(totalBytes));
        });
        QString const url = client.publish(
            token, captureInfo.fileURL().toLocalFile(), [&](std::uint64_t sent, std::uint64_t total) {
                // 1 is the delegate's sign of the end: the bytes alone never reach it.
                part = total ? std::min(0.99f, float(sent) / float(total)) : 0.f;
                // Remembered for the question above, which has no figures of its own. For part, 50
                // of 200 bytes give 0.25, 200 of 200 give 0.99, and a total of 0 gives 0 without
                // dividing.
                sentBytes = sent;
                totalBytes = total;
                // This report is itself a question to the delegate, so the 250 ms start again.
                asked = std::chrono::steady_clock::now();
                return delegate->shareUpdateProgress(part, profile, captureInfo, clamped32(sent),
                                                     clamped32(total));
            });
        // Escaped because the address is put into HTML twice, as the link's target and as its
        // text; the title is escaped for the same reason.
        QString const shown = url.toHtmlEscaped();
        delegate->shareCompletedSuccessfully(
            profile, captureInfo,
            QString("<p>Your presentation <b>%1</b> is published.</p><p><a href=\"%2\">%2</a></p>")
                .arg(captureInfo.title().toHtmlEscaped(), shown));
    } catch (PelluxServerFailure const& failure) {
        delegate->shareFailed(profile, captureInfo, failure.error);
    }
}

namespace {

class PelluxPlugin : public KrySharing::KrySharingPluginInterface {
public:
    // Both getters return pointers to members, so the plug-in keeps ownership and the host must
    // not delete them.
    KrySharing::KrySharingProfileViewControllerProtocol* profileViewController() override { return &m_view; }
    KrySharing::KrySharingShareHandlerProtocol* shareHandler() override { return &m_handler; }

private:
    PelluxProfileViewController m_view;
    PelluxShareHandler m_handler;
};

} // namespace

} // namespace Pellux

extern "C" __attribute__((visibility("default"))) int KrySharingPluginVersion() {
    return KrySharingPluginInterfaceVersion;
}

extern "C" __attribute__((visibility("default"))) KrySharing::KrySharingPluginInterface*
KrySharingPluginCreate(char const*) {
    // Created on the first call and returned again by later ones; the argument is not used. It is
    // destroyed with the other static objects, which also joins the controller's threads.
    static Pellux::PelluxPlugin plugin;
    return &plugin;
}
