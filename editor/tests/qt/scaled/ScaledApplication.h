// The program's application for the scaled desktop's tests, made once on the private X server at a
// scale factor of 2 (the picture a HiDPI laptop's desktop gives). Test thread only.
#pragma once

#include "support/XvfbServer.h"

#include <QApplication>
#include <cstdlib>

namespace VtEditorScaledTest {

// Whether the application stands; false without an X server.
inline bool scaledApplication() {
    static bool const made = [] {
        if (!KryCaptureTest::XvfbServer::shared().running())
            return false;
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("QT_SCALE_FACTOR", "2", 1);
        static int argc = 1;
        static char name[] = "VtEditorCocoa_scaled_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        return true;
    }();
    return made;
}

} // namespace VtEditorScaledTest
