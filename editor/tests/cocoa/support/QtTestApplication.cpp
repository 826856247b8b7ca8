#include "cocoa/support/QtTestApplication.h"

#include "fixtures/MediaFixtures.h"

#include <QApplication>
#include <QFont>
#include <cstdlib>

namespace VtEditorCocoaTest {

QApplication& qtApplication() {
    // Kept for the whole program: widgets of a failed test may still point into it at exit.
    static QApplication* application = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ::setenv("QT_SCALE_FACTOR", "1", 1);
        static int argc = 1;
        static char name[] = "VtEditorCocoaTests";
        static char* argv[] = {name, nullptr};
        auto* made = new QApplication(argc, argv);
        QFont font("DejaVu Sans");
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

} // namespace VtEditorCocoaTest
