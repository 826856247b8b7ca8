// A small sharing plug-in for the loader's tests: a profile view of one button that switches between
// its two views, and a share handler that reports half, then success with the capture's title.
#include "krysharingplugin/KrySharingProtocols.h"

#include <QPointer>
#include <QPushButton>

namespace {

// Keeps the sign-in state in one flag that each click flips, and tells observers which of the two
// views is now showing. No real views are switched; the button stands for both.
class TestProfileView : public KrySharing::KrySharingProfileViewControllerProtocol {
public:
    void setProfile(KrySharing::KrySharingProfilePtr profile) override { m_profile = std::move(profile); }
    KrySharing::KrySharingProfilePtr profile() const override { return m_profile; }
    // Made on the first call and then reused, so the click handler is connected once. Were the
    // button deleted, the QPointer would turn null and the next call would make a new one.
    QWidget* prefsView() override {
        if (!m_view) {
            m_view = new QPushButton("Sign In");
            QObject::connect(m_view.data(), &QPushButton::clicked, [this] {
                // Flipped before the post, so the first click announces the profile view.
                m_signedIn = !m_signedIn;
                postNotification(m_signedIn ? KrySharing::VPProfileViewDidBecomeVisibleNotification
                                            : KrySharing::VPLoginViewDidBecomeVisibleNotification);
            });
        }
        return m_view.data();
    }
    QWidget* initialFirstResponder() override { return prefsView(); }

private:
    KrySharing::KrySharingProfilePtr m_profile;
    // The application deletes it with its other top-level widgets.
    QPointer<QPushButton> m_view;
    bool m_signedIn = false;
};

class TestShareHandler : public KrySharing::KrySharingShareHandlerProtocol {
public:
    void shareCapture(KrySharing::KrySharingCaptureInfo const& info,
                      KrySharing::KrySharingProgressDelegateProtocol* delegate,
                      KrySharing::KrySharingProfilePtr const& profile) override {
        // A delegate that answers false ends the share here, with neither success nor failure
        // reported.
        if (delegate->shareUpdateProgress(0.5f, profile, info, 1, 2))
            delegate->shareCompletedSuccessfully(profile, info, "Shared " + info.title());
    }
};

// Hands out pointers to its own members, so repeated calls give the same view with its observers
// still in place.
class TestPlugin : public KrySharing::KrySharingPluginInterface {
public:
    KrySharing::KrySharingProfileViewControllerProtocol* profileViewController() override { return &m_view; }
    KrySharing::KrySharingShareHandlerProtocol* shareHandler() override { return &m_handler; }

private:
    TestProfileView m_view;
    TestShareHandler m_handler;
};

} // namespace

// C linkage keeps the name unmangled for a lookup by string, and default visibility exports it
// even from a build that hides symbols.
extern "C" __attribute__((visibility("default"))) int KrySharingPluginVersion() {
    return TEST_PLUGIN_VERSION;
}

extern "C" __attribute__((visibility("default"))) KrySharing::KrySharingPluginInterface*
KrySharingPluginCreate(char const*) {
    // Built on the first call and shared by later ones; the caller must not delete it.
    static TestPlugin plugin;
    return &plugin;
}
