/*
 * Sets up process-wide state for Qt tests: a single application object, and environment variables
 * that lead to scratch folders. The work sits in initialisers of function-local statics, so
 * repeated calls change nothing.
 */
#include "qt/support/QtTestApplication.h"

#include "fixtures/MediaFixtures.h"

#include <QApplication>
#include <QFont>
#include <cstdlib>
#include <filesystem>

namespace VtEditorCocoaTest {

// The variables are set before the application is constructed because Qt reads them as it starts.
// The final 0 keeps a platform already set in the environment, while the final 1 overwrites any
// scale factor.
QApplication& qtApplication() {
    // Kept for the whole program: widgets of a failed test may still point into it at exit.
    static QApplication* application = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ::setenv("QT_SCALE_FACTOR", "1", 1);
        // QApplication keeps referring to argc and argv after construction, so they must live as
        // long as it does.
        static int argc = 1;
        static char name[] = "VtEditorCocoaTests";
        static char* argv[] = {name, nullptr};
        auto* made = new QApplication(argc, argv);
        QFont font("DejaVu Sans");
        // A pixel size, unlike a point size, does not vary with the screen's DPI.
        font.setPixelSize(12);
        QApplication::setFont(font);
        return made;
    }();
    return *application;
}

void useProgramConfigFolder() {
    static VtMediaLibTest::ScratchFolder const config;
    static bool const set = ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1) == 0;
    (void)set;
}

void useProgramHome() {
    static bool const done = [] {
        static VtMediaLibTest::ScratchFolder const home;
        for (char const* folder : {"config", "data", "run"})
            std::filesystem::create_directories(home.path() / folder);
        std::filesystem::permissions(home.path() / "run", std::filesystem::perms::owner_all);
        ::setenv("HOME", home.path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (home.path() / "run").c_str(), 1);
        return true;
    }();
    (void)done;
}

} // namespace VtEditorCocoaTest
