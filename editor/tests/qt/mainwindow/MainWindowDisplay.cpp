#include "MainWindowDisplay.h"

#include "qt/support/QtTestApplication.h"
#include "support/PulseServer.h"
#include "support/XvfbServer.h"

#include <cstdlib>

namespace VtEditorCocoaTest {

namespace {

struct Display {
    bool ready = false;
    std::string why;
};

Display const& display() {
    static Display const made = [] {
        Display result;
        auto& server = KryCaptureTest::XvfbServer::shared();
        if (!server.running() || !server.ensureWindowManager()) {
            result.why = server.why();
            return result;
        }
        // The window reads and writes the application's settings and its annotation library: in a
        // home of the program's own.
        VtEditorCocoaTest::useProgramHome();
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        // The window's preview opens the sound output when it is made.
        KryCaptureTest::PulseServer::shared();
        qtApplication();
        result.ready = true;
        return result;
    }();
    return made;
}

} // namespace

bool mainWindowDisplayReady() {
    return display().ready;
}

std::string const& mainWindowDisplayWhy() {
    return display().why;
}

} // namespace VtEditorCocoaTest
