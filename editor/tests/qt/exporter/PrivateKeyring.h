// A Secret Service of the test's own: one private session bus for the whole test program (the
// keychain's first call must find it, so it is started before) and on it a gnome-keyring with a home
// of its own, started unlocked, with no keyring at all, or locked afterwards. Tests that touch the
// keychain start it, and skip with why() when it cannot start. Main thread only.
#pragma once

#include "fixtures/MediaFixtures.h"
#include "support/TestProcess.h"

#include <string>

namespace VtEditorExportTest {

class PrivateKeyring {
public:
    PrivateKeyring() = default;
    ~PrivateKeyring() { stop(); }
    PrivateKeyring(PrivateKeyring const&) = delete;
    PrivateKeyring& operator=(PrivateKeyring const&) = delete;

    // The program's private session bus, started once and kept until the program ends: false (with
    // why()) when dbus-daemon cannot start.
    static bool ensureSessionBus();
    static std::string const& why();

    enum class Keyrings { unlockedLogin, none };
    // Starts gnome-keyring on the private bus and waits until it answers; with unlockedLogin it makes
    // the default keyring, unlocked. False (with why()) when it does not answer.
    bool start(Keyrings keyrings = Keyrings::unlockedLogin);
    // Ends it and waits until its name has left the bus: the keychain then has no Secret Service.
    void stop();
    // Locks the default keyring, as the desktop does after a while, and waits until the daemon shows
    // it locked; false (with describe() in why()) when the daemon does not lock it.
    bool lockLogin();
    // What the daemon shows: who owns the service's name (and whether that is this keyring's daemon),
    // the collection the default alias names, the collections, whether the login one is locked and
    // where the editor's items are.
    std::string describe();

private:
    KryCaptureTest::TestProcess m_daemon;
    VtMediaLibTest::ScratchFolder m_home;
};

} // namespace VtEditorExportTest
