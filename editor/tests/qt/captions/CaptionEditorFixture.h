// The caption editor's tests: real caption clips of a real project at 30 ticks a second, the editor
// opened over a project window of the tests' own (a QMainWindow with the real menu bar of a project
// window, no document) on a private Xvfb with openbox, input through QTest. The editor owns itself:
// the fixture watches it and deletes it only when it is still open at the end.
#pragma once

#include "editor/core/widgets/SharedValue.h"
#include "editor/qt/application/VeltranoZuMenuBar.h"
#include "editor/qt/properties/Caption/CaptionEditorController.h"
#include "engine/graph/ActiveMediaCaptionRangeFinder.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "qt/support/CocoaTestWidgets.h"
#include "qt/support/QtTestApplication.h"
#include "support/CaptionClips.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace CaptionEditorTest {

// Xvfb with openbox, Qt on it; false when the server cannot run.
inline bool startDisplay() {
    auto& server = KryCaptureTest::XvfbServer::shared();
    if (!server.running() || !server.ensureWindowManager())
        return false;
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    VtEditorCocoaTest::qtApplication();
    return true;
}

#define VT_REQUIRE_CAPTION_DISPLAY()                                                                         \
    do {                                                                                                     \
        if (!::CaptionEditorTest::startDisplay())                                                            \
            GTEST_SKIP() << "no X server with a window manager: "                                            \
                         << ::KryCaptureTest::XvfbServer::shared().why();                                    \
    } while (0)

// The frame's panel: black at 0.85.
inline bool isPanel(QColor const& c) {
    return c.red() == 0 && c.green() == 0 && c.blue() == 0 && std::abs(c.alpha() - 217) <= 1;
}

// Waits (events running) until the condition holds or five seconds went by.
template <typename Condition> bool waitFor(Condition condition) {
    return QTest::qWaitFor(condition, 5000);
}

struct CaptionEditorFixture : ::testing::Test {
    void SetUp() override {
        VT_REQUIRE_CAPTION_DISPLAY();
        p.addUnifiedMixer(3);
        window = std::make_unique<QMainWindow>();
        window->resize(900, 600);
        window->move(100, 100);
        menus = new VtEditor::VeltranoZuMenuBar(*window, nullptr, nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        finder = std::make_shared<VtMediaLib::ActiveMediaCaptionRangeFinder>(
            p.unifiedMixer(), VtMediaLib::ActiveMediaCaptionRangeFinder::GroupHook());
    }
    void TearDown() override {
        if (editor)
            delete editor.data();
        window.reset();
        VtEditorCocoaTest::settle();
    }

    // Selects the caption of the clip at the clip tick and opens the editor on it, shown and active.
    VtEditor::CaptionEditorController* open(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                            long long tick, bool play = false) {
        p.selection->selectCaption(VtEditorTest::captionAt(clip, tick), VtEditorTest::captionable(clip));
        finder->update();
        editor = new VtEditor::CaptionEditorController(p.zu, window.get(), nullptr, playhead, p.selection,
                                                       playState, finder, QPoint(500, 500), preview, play);
        editor->showWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor->window()));
        // The window manager gave it the keyboard.
        EXPECT_TRUE(
            waitFor([&] { return QGuiApplication::focusWindow() == editor->window()->windowHandle(); }));
        return editor;
    }
    QMenu* editMenu() const { return menus->menu("&Edit"); }
    // Runs the deferred deletions: a closed editor is gone afterwards.
    bool editorGone() {
        VtEditorCocoaTest::settle();
        return editor.isNull();
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(editor->textView(), Qt::Key(key), modifiers);
    }

    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject p;
    std::unique_ptr<QMainWindow> window;
    VtEditor::VeltranoZuMenuBar* menus = nullptr;
    std::shared_ptr<VtMediaLib::ActiveMediaCaptionRangeFinder> finder;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead =
        std::make_shared<VtRenderLib::SharedPlayheadData>();
    std::shared_ptr<VtRenderLib::SharedPlayState> playState =
        std::make_shared<VtRenderLib::SharedPlayState>();
    std::shared_ptr<VtEditor::SharedValue<bool>> preview =
        std::make_shared<VtEditor::SharedValue<bool>>(true);
    QPointer<VtEditor::CaptionEditorController> editor;
};

} // namespace CaptionEditorTest
