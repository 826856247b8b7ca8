#include "support/ZonecommonDisplay.h"

#include "fixtures/MediaFixtures.h"
#include "support/PrivateSessionBus.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <cstdlib>
#include <memory>

namespace ZonecommonTest {

namespace {

struct Display {
    bool ready = false;
    std::string why;
};

std::unique_ptr<QApplication>& application() {
    static std::unique_ptr<QApplication> made;
    return made;
}

// The application goes when the tests end, before the process's exit handlers have taken down the
// state Qt needs to close its windows (Qt keeps a desktop window of its own once the pointer left one).
class ApplicationTeardown : public ::testing::Environment {
public:
    void TearDown() override { application().reset(); }
};

::testing::Environment* const teardown = ::testing::AddGlobalTestEnvironment(new ApplicationTeardown);

Display const& display() {
    static Display const made = [] {
        Display result;
        auto& server = KryCaptureTest::XvfbServer::shared();
        if (!server.running() || !server.ensureWindowManager()) {
            result.why = server.why();
            return result;
        }
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        // Removed when the program exits.
        static VtMediaLibTest::ScratchFolder const runtime;
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        // Everything the process does on the session bus goes to a private one, from the application's
        // first connection on.
        PrivateSessionBus::shared();
        static int argc = 1;
        static char name[] = "ZonecommonTests";
        static char* argv[] = {name, nullptr};
        application() = std::make_unique<QApplication>(argc, argv);
        result.ready = true;
        return result;
    }();
    return made;
}

} // namespace

bool displayReady() {
    return display().ready;
}

std::string const& displayWhy() {
    return display().why;
}

} // namespace ZonecommonTest
