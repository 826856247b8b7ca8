// Where the asset bin's tests show their widgets: the private X server with openbox and a private
// sound server (a project window's preview opens the sound output), the editor's application object
// on it through xcb (the bin hears the application's presses through it), and the editor's own object
// factory. Drags out of the bin run as the window system's drags, so they are
// driven with XTest pointer input. Made once per program; the tests skip without a server.
#pragma once

#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/qt/application/VeltranoZuApp.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "support/PulseServer.h"
#include "support/TestFolder.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <QFont>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace VtEditorCocoaTest {

struct AssetBinDisplay {
    bool ready = false;
    std::string why;
};

inline AssetBinDisplay const& assetBinDisplay() {
    static AssetBinDisplay const made = [] {
        AssetBinDisplay result;
        auto& server = KryCaptureTest::XvfbServer::shared();
        if (!server.running() || !server.ensureWindowManager()) {
            result.why = server.why();
            return result;
        }
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("XDG_CONFIG_HOME", KryCaptureTest::freshTestFolder("editor-asset-bin").c_str(), 1);
        KryCaptureTest::PulseServer::shared();
        ::setenv("QT_SCALE_FACTOR", "1", 1);
        static int argc = 1;
        static char name[] = "VtAssetBinTests";
        static char* argv[] = {name, nullptr};
        // Kept for the whole program, as widgets of a failed test may still point into it.
        new VtEditor::VeltranoZuApp(argc, argv);
        QFont font("DejaVu Sans");
        font.setPixelSize(12);
        QApplication::setFont(font);
        if (!VtEditor::EditorObjectFactory::instance())
            VtEditor::EditorObjectFactory::setInstance(&VtEditor::CocoaEditorObjectFactory::instance());
        result.ready = true;
        return result;
    }();
    return made;
}

inline KryCaptureTest::XTestClient& xtestPointer() {
    static KryCaptureTest::XTestClient client;
    return client;
}

} // namespace VtEditorCocoaTest

// Skips the current test when the asset bin's display cannot be had.
#define VT_REQUIRE_ASSET_BIN_DISPLAY()                                                                       \
    do {                                                                                                     \
        if (!::VtEditorCocoaTest::assetBinDisplay().ready)                                                   \
            GTEST_SKIP() << "no X server with a window manager: "                                            \
                         << ::VtEditorCocoaTest::assetBinDisplay().why;                                      \
    } while (0)
