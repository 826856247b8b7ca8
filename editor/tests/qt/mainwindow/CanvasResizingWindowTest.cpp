// The project window while its canvas is resized (View > Adjust Canvas...), on a private Xvfb with
// openbox: the window keeps its size and its state as the window manager holds them. A maximised
// window stays maximised while the canvas is resized and after; a window of its own size keeps that
// size, and gets its size limits back when the canvas mode ends.
#include "MainWindowDisplay.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "support/XTestClient.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using VtEditor::EditorDocument;
using VtEditor::VeltranoZuDocController;

TEST(CanvasResizingWindowTest, ResizingTheCanvasKeepsTheWindowsStateAndSize) {
    VT_REQUIRE_MAIN_WINDOW_DISPLAY();
    // The document's window makes its editor through the application's object factory.
    struct Factory {
        Factory() : set(!VtEditor::EditorObjectFactory::instance()) {
            if (set)
                VtEditor::EditorObjectFactory::setInstance(&VtEditor::CocoaEditorObjectFactory::instance());
        }
        ~Factory() {
            if (set)
                VtEditor::EditorObjectFactory::setInstance(nullptr);
        }
        bool set;
    } const factory;
    VeltranoZuDocController controller;
    EditorDocument* document = controller.openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_TRUE(document && document->window());
    if (!document->isEditorConfigured())
        GTEST_SKIP() << "a widget kind of the editor's layout has no Qt half yet";
    QMainWindow* const window = document->window();
    VtEditor::CocoaMainEditorWindow* editor = document->mainEditorWindow();
    auto const setMode = [&](bool on) {
        editor->canvasResizingMode()->value = on;
        editor->canvasResizingMode()->notify();
        QCoreApplication::processEvents();
    };
    // The window manager's word on the window, not the window's own idea of its state.
    KryCaptureTest::XTestClient manager;
    ASSERT_TRUE(manager.connected());
    auto const maximised = [&] { return manager.isMaximised(window->winId()); };
    int const screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();

    window->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return maximised() && window->width() == screenWidth; }, 10000));
    setMode(true);
    // A window whose size is fixed is taken out of its maximised state at once.
    EXPECT_FALSE(QTest::qWaitFor([&] { return !maximised(); }, 1000)) << "the window was unmaximised";
    setMode(false);
    EXPECT_TRUE(maximised());
    EXPECT_EQ(window->width(), screenWidth);

    window->showNormal();
    window->resize(900, 640);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !maximised() && window->size() == QSize(900, 640); }, 10000));
    QSize const minimum = window->minimumSize();
    QSize const maximum = window->maximumSize();
    setMode(true);
    EXPECT_EQ(window->minimumSize(), QSize(900, 640));
    EXPECT_EQ(window->maximumSize(), QSize(900, 640));
    setMode(false);
    EXPECT_EQ(window->minimumSize(), minimum);
    EXPECT_EQ(window->maximumSize(), maximum);
    EXPECT_EQ(window->size(), QSize(900, 640));
    window->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.documents().empty(); }, 5000));
}

} // namespace
