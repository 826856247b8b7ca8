// The project window's Qt half on a real 1280 x 800 Qt window under Xvfb and openbox: the layout as
// it shows on screen, keys through Qt to the core, the document's edited mark on a real history,
// Save Frame that fails, export flows that throw, the import dialog, its error report and the
// marker title prompt.
#include "editor/qt/widgets/CocoaMainEditorWindow.h"

#include "MainWindowDisplay.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/core/eventhandlers/KeyEvent.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/PlayheadController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/ButtonWidget.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/ImageButtonWidget.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/PlayheadTrackWidget.h"
#include "editor/core/widgets/PlayheadWidget.h"
#include "editor/core/widgets/PopUpButtonWidget.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "editor/core/widgets/SplitterWidget.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "editor/core/widgets/TrackWidgetGroup.h"
#include "editor/qt/application/CocoaSamiToRtfHandler.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/userassistance/CocoaUserAssistanceManager.h"
#include "editor/qt/userassistance/CocoaUserAssistanceWindowController.h"
#include "editor/qt/widgets/CocoaProgressWidget.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "engine/playback/Preview.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "qt/support/CocoaTestWidgets.h"
#include "qt/support/QtEditorServices.h"
#include "rendering/core/CPBitmap.h"
#include "rendering/text/RtfReader.h"
#include "support/CaptionClips.h"
#include "support/EditorProject.h"
#include "support/XTestClient.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>

using VtEditor::CocoaMainEditorWindow;
using VtEditor::CocoaWidget;
using VtEditor::VeltranoZuMainEditorWindow;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;

namespace {

// The tests' services with the platform's widgets and timers.
// The real window, noting the keys the core is offered before handling them as it does.
class KeyNotingWindow : public CocoaMainEditorWindow {
public:
    // The widget half is a virtual base: the most derived class makes it.
    explicit KeyNotingWindow(VeltranoZuMainEditorWindow* window)
        : CocoaWidget(VtEditor::Rect(0, 0, window->width(), window->height()), nullptr),
          CocoaMainEditorWindow(window) {}
    bool keyPressEvent(VtEditor::KeyEvent* event) override {
        pressed.push_back(event->character());
        return CocoaMainEditorWindow::keyPressEvent(event);
    }
    std::vector<int> pressed;
};

QWidget* viewOf(VtEditor::Widget* widget) {
    return CocoaMainEditorWindow::viewForWidget(widget);
}

// The widget's rectangle in the Qt window's coordinates.
QRect rectInWindow(VtEditor::Widget* widget, QWidget* window) {
    QWidget* view = viewOf(widget);
    return QRect(view->mapTo(window, QPoint(0, 0)), view->size());
}

QColor pixel(QImage const& image, QPoint const& point) {
    return image.pixelColor(point);
}

// Runs `act` once the next modal dialog of that kind is up, from the event loop.
template <class Dialog> void whenModal(std::function<void(Dialog&)> act) {
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no dialog came up";
            return;
        }
        act(*dialog);
    });
}

std::vector<QMessageBox*> visibleAlerts(QString const& name) {
    QApplication::processEvents();
    std::vector<QMessageBox*> alerts;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (auto* box : top->findChildren<QMessageBox*>(name)) {
            if (box->isVisible())
                alerts.push_back(box);
        }
    }
    return alerts;
}

// The display's screen at another size while it stands, as a user's smaller screen: the size the
// server had comes back at its end.
class ScreenOfSize {
public:
    ScreenOfSize(int width, int height) : m_original(QGuiApplication::primaryScreen()->geometry().size()) {
        QSize const wanted(width, height);
        m_resized = m_desktop.connected() && m_desktop.resizeScreen(width, height) &&
                    QTest::qWaitFor(
                        [&] { return QGuiApplication::primaryScreen()->geometry().size() == wanted; }, 10000);
    }
    ~ScreenOfSize() {
        if (m_desktop.connected() && m_desktop.resizeScreen(m_original.width(), m_original.height()))
            (void)QTest::qWaitFor(
                [&] { return QGuiApplication::primaryScreen()->geometry().size() == m_original; }, 10000);
    }
    ScreenOfSize(ScreenOfSize const&) = delete;
    ScreenOfSize& operator=(ScreenOfSize const&) = delete;
    bool resized() const { return m_resized; }

private:
    KryCaptureTest::XTestClient m_desktop;
    QSize const m_original;
    bool m_resized = false;
};

class CocoaMainEditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_MAIN_WINDOW_DISPLAY();
        VtEditor::EditorObjectFactory::setInstance(&m_services);
        m_factoryInstalled = true;
        m_project.addUnifiedMixer(2);
        m_qtWindow = std::make_unique<VeltranoZuMainEditorWindow>();
        m_qtWindow->resize(1280, 800);
        m_qtWindow->setWindowTitle("Project[*]");
        m_window = new KeyNotingWindow(m_qtWindow.get());
    }
    void TearDown() override {
        for (auto* alert : visibleAlerts("unsupportedImportAlert"))
            alert->close();
        for (auto* alert : visibleAlerts("saveFrameFailedAlert"))
            alert->close();
        if (m_window)
            VtEditor::Widget::deleteWidget(m_window);
        m_qtWindow.reset();
        VtEditorCocoaTest::settle();
        if (m_factoryInstalled)
            VtEditor::EditorObjectFactory::setInstance(nullptr);
    }

    // False, with the reason, while a widget kind of the layout has no Qt half yet.
    bool configureAndShow() {
        try {
            m_window->configure(m_project.zu);
        } catch (std::logic_error const& notBuilt) {
            m_notBuilt = notBuilt.what();
            return false;
        }
        m_qtWindow->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_qtWindow.get()));
        VtEditorCocoaTest::settle();
        return true;
    }
    std::string m_notBuilt;
    // The window as the document shows it before its project is configured: enough for the dialogs.
    void showWindow() {
        m_qtWindow->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_qtWindow.get()));
        VtEditorCocoaTest::settle();
    }

    // Maximises the window on its screen, as the title bar's button does; whether it fills the
    // screen's width within the limit.
    bool maximise() {
        m_qtWindow->showMaximized();
        int const screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
        bool const filled = QTest::qWaitFor(
            [&] { return m_qtWindow->isMaximized() && m_qtWindow->width() == screenWidth; }, 10000);
        VtEditorCocoaTest::settle();
        return filled;
    }
    // Gives the window a size of its own, out of the maximised state.
    bool makeSize(QSize const& size) {
        m_qtWindow->showNormal();
        m_qtWindow->resize(size);
        bool const sized =
            QTest::qWaitFor([&] { return !m_qtWindow->isMaximized() && m_qtWindow->size() == size; }, 10000);
        VtEditorCocoaTest::settle();
        return sized;
    }

    VtEditorCocoaTest::QtEditorServices m_services;
    bool m_factoryInstalled = false;
    EditorProject m_project;
    std::unique_ptr<VeltranoZuMainEditorWindow> m_qtWindow;
    KeyNotingWindow* m_window = nullptr;
};

} // namespace

TEST_F(CocoaMainEditorWindowTest, TheEditorFillsTheWindowAndShowsItsLayout) {
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    EXPECT_EQ(m_qtWindow->centralWidget(), m_window->view());
    EXPECT_EQ(m_window->view()->size(), m_qtWindow->size());
    QImage const shot = m_qtWindow->grab().toImage();
    if (char const* keep = std::getenv("VT_MAIN_WINDOW_SHOT"))
        shot.save(keep);
    ASSERT_EQ(shot.size(), QSize(1280, 800));

    // The timeline's dark fill shows between the ruler and the tracks.
    QRect const timeline = rectInWindow(m_window->timelineWidget(), m_qtWindow.get());
    ASSERT_FALSE(timeline.isEmpty());
    int darkRows = 0;
    for (int y = timeline.top(); y <= timeline.bottom(); ++y)
        darkRows += pixel(shot, QPoint(timeline.center().x(), y)) == QColor(20, 20, 20);
    EXPECT_GE(darkRows, 20);

    // The status bar along the bottom: a black line on top of a grey gradient from 194 to 152.
    QRect const status = rectInWindow(m_window->statusBar(), m_qtWindow.get());
    EXPECT_EQ(status, QRect(0, 768, 1280, 32));
    EXPECT_EQ(m_window->heightOfStatusBar(), 32);
    int const x = status.right() - 40;
    EXPECT_EQ(pixel(shot, QPoint(x, status.top())), QColor(0, 0, 0));
    QColor const top = pixel(shot, QPoint(x, status.top() + 1));
    QColor const bottom = pixel(shot, QPoint(x, status.bottom()));
    EXPECT_NEAR(top.red(), 194, 2);
    EXPECT_NEAR(bottom.red(), 152, 2);
    EXPECT_EQ(top.red(), top.green());
    EXPECT_EQ(bottom.red(), bottom.blue());
    int previous = 255;
    for (int y = status.top() + 1; y <= status.bottom(); ++y) {
        int const grey = pixel(shot, QPoint(x, y)).red();
        EXPECT_LE(grey, previous) << "darker downwards, at y " << y;
        previous = grey;
    }
}

// The window resized after the editor is laid out: the splitter takes the change, and the timeline
// in its lower pane still ends on the status bar, which keeps to the bottom. The first resize puts
// the divider 275 points above the bottom (the timeline's 243 and the status bar's 32); later ones
// share the change between the panes in proportion, so going back restores the layout.
TEST_F(CocoaMainEditorWindowTest, TheLayoutFollowsTheWindowsSize) {
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    QWidget* const window = m_qtWindow.get();
    struct Step {
        QSize size;
        int divider;
    };
    for (Step const step : {Step{{1500, 950}, 675}, Step{{1600, 1000}, 711}, Step{{1500, 950}, 675}}) {
        SCOPED_TRACE(step.size.width());
        m_qtWindow->resize(step.size);
        VtEditorCocoaTest::settle();
        ASSERT_EQ(m_window->view()->size(), step.size);
        int const w = step.size.width();
        int const h = step.size.height();
        QRect const status = rectInWindow(m_window->statusBar(), window);
        EXPECT_EQ(status, QRect(0, h - 32, w, 32));
        EXPECT_EQ(rectInWindow(m_window->splitter(), window), QRect(0, 0, w, h));
        EXPECT_EQ(m_window->splitter()->dividerPosition(0), step.divider);
        QRect const timeline = rectInWindow(m_window->timelineWidget(), window);
        EXPECT_EQ(timeline.bottom(), status.top() - 1);
        EXPECT_EQ(timeline.right(), w - 1);
        QImage const shot = m_qtWindow->grab().toImage();
        EXPECT_EQ(pixel(shot, QPoint(w - 100, status.top())), QColor(0, 0, 0));
        // The status bar's gradient and the toolbar's band reach the right end too.
        EXPECT_NEAR(pixel(shot, QPoint(w - 100, status.top() + 1)).red(), 194, 2);
        QRect const toolBar = rectInWindow(m_window->toolBar(), window);
        EXPECT_EQ(toolBar.width(), w);
        EXPECT_EQ(pixel(shot, QPoint(w - 3, toolBar.center().y())),
                  pixel(shot, QPoint(3, toolBar.center().y())));
        int darkRows = 0;
        for (int y = timeline.top(); y <= timeline.bottom(); ++y)
            darkRows += pixel(shot, QPoint(timeline.center().x(), y)) == QColor(20, 20, 20);
        EXPECT_GE(darkRows, 20);
    }
}

TEST_F(CocoaMainEditorWindowTest, TheTransportButtonsStandCentredUnderThePreview) {
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    auto const& buttons = m_window->transportButtons();
    ASSERT_EQ(buttons.size(), 5u);
    int left = INT_MAX;
    int right = INT_MIN;
    int total = 0;
    for (VtEditor::ButtonWidget* button : buttons) {
        QRect const onScreen = rectInWindow(button, m_qtWindow.get());
        EXPECT_TRUE(viewOf(button)->isVisible());
        // Where the core put it, in the same coordinates.
        VtEditor::Point const corner = button->mapToGlobal(VtEditor::Point(0, 0));
        EXPECT_EQ(m_qtWindow->mapToGlobal(onScreen.topLeft()), QPoint(int(corner.x()), int(corner.y())));
        total += onScreen.width();
        left = std::min(left, onScreen.left());
        right = std::max(right, onScreen.right() + 1);
    }
    ASSERT_NE(m_window->previewWidget(), nullptr);
    QRect const preview = rectInWindow(m_window->previewWidget(), m_qtWindow.get());
    // Side by side, centred under the preview less 50 points.
    EXPECT_EQ(right - left, total);
    EXPECT_EQ(left, static_cast<int>(preview.left() - 50 + (preview.width() - total) * 0.5));
    EXPECT_GE(rectInWindow(buttons.front(), m_qtWindow.get()).top(), preview.bottom());
}

// The canvas registers its renderer with the window it stands in; closing the window stops the
// renderer first and then closes.
TEST_F(CocoaMainEditorWindowTest, TheWindowHoldsItsCanvasRendererAndStopsItOnClose) {
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    ASSERT_NE(m_window->preview(), nullptr);
    EXPECT_TRUE(m_qtWindow->isRenderStillRendering());
    m_qtWindow->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_qtWindow->isVisible(); }, 5000));
    EXPECT_FALSE(m_qtWindow->isRenderStillRendering());
}

TEST_F(CocoaMainEditorWindowTest, QtKeysReachTheCoreThroughTheWindow) {
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    QApplication::setActiveWindow(m_qtWindow.get());
    QTest::keyClick(m_qtWindow.get(), Qt::Key_Period);
    QTest::keyClick(m_qtWindow.get(), Qt::Key_Delete);
    QTest::keyClick(m_qtWindow.get(), Qt::Key_Space);
    EXPECT_EQ(m_window->pressed, (std::vector<int>{0x2E, 0xF728, 0x20}));
}

// The document may let its Qt window go before the editor standing in it.
TEST_F(CocoaMainEditorWindowTest, TheEditorOutlivingItsQtWindowGoesQuietly) {
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    m_qtWindow.reset();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(m_window->window(), nullptr);
    m_project.addMarker(3000, "after the window");
    VtEditor::Widget::deleteWidget(m_window);
    m_window = nullptr;
    VtEditorCocoaTest::settle();
}

// Keys typed on the Qt window drive the editor: "." steps the playhead, Return brings it back, Delete
// removes the selected clip (one undo step that gives it back).
TEST_F(CocoaMainEditorWindowTest, TypedKeysStepReturnAndDeleteThroughTheWindow) {
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    auto const clip = m_project.placeOnUnified(ClipKind::Image, 0, 0, 300);
    std::string const placed = m_project.unifiedLayout();
    QApplication::setActiveWindow(m_qtWindow.get());

    QTest::keyClick(m_qtWindow.get(), Qt::Key_Period);
    QTest::keyClick(m_qtWindow.get(), Qt::Key_Period);
    long long const stepped = m_window->playheadTime();
    EXPECT_GT(stepped, 0);
    QTest::keyClick(m_qtWindow.get(), Qt::Key_Period, Qt::ControlModifier);
    EXPECT_EQ(m_window->playheadTime(), stepped) << "Command-period belongs to the menus";
    QTest::keyClick(m_qtWindow.get(), Qt::Key_Return);
    EXPECT_EQ(m_window->playheadTime(), 0);

    auto const before = m_project.snapshot();
    m_window->selection()->selectMedia(clip);
    QTest::keyClick(m_qtWindow.get(), Qt::Key_Delete);
    EXPECT_NE(m_project.unifiedLayout(), placed);
    EXPECT_EQ(m_project.undoEntries(), before.undoEntries + 1);
    m_project.zu->undo();
    EXPECT_EQ(m_project.unifiedLayout(), placed);
}

// Undoing past the save and making a new edit gives the history its saved length again, but not
// its saved state: the document stays edited.
TEST_F(CocoaMainEditorWindowTest, TheDocumentIsCleanExactlyAtTheSavedHistoryState) {
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    EXPECT_FALSE(m_qtWindow->isWindowModified());
    m_project.addMarker(3000, "first");
    EXPECT_TRUE(m_qtWindow->isWindowModified());
    m_window->documentSaved();
    EXPECT_FALSE(m_qtWindow->isWindowModified());
    int const savedEntries = m_project.undoEntries();

    m_project.zu->undo();
    EXPECT_TRUE(m_qtWindow->isWindowModified());
    m_project.addMarker(6000, "second");
    ASSERT_EQ(m_project.undoEntries(), savedEntries);
    EXPECT_TRUE(m_qtWindow->isWindowModified()) << "as many edits as at the save, but not the saved ones";

    m_project.zu->undo();
    EXPECT_TRUE(m_qtWindow->isWindowModified());
    m_project.zu->redo();
    EXPECT_TRUE(m_qtWindow->isWindowModified());
}

TEST_F(CocoaMainEditorWindowTest, UndoAndRedoBackToTheSaveMarkTheDocumentClean) {
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    m_project.addMarker(3000, "first");
    m_window->documentSaved();
    m_project.addMarker(6000, "second");
    EXPECT_TRUE(m_qtWindow->isWindowModified());
    m_project.zu->undo();
    EXPECT_FALSE(m_qtWindow->isWindowModified());
    m_project.zu->undo();
    EXPECT_TRUE(m_qtWindow->isWindowModified());
    m_project.zu->redo();
    EXPECT_FALSE(m_qtWindow->isWindowModified());
}

TEST_F(CocoaMainEditorWindowTest, AFrameIsWrittenAsAnOpaqueUprightPicture) {
    std::filesystem::path const folder = std::filesystem::temp_directory_path() / "VtSaveFrameTest";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Two rows of two pixels, B G R A, top row first; the alpha is dropped.
    unsigned char const pixels[] = {0, 0, 255, 10, 0, 255, 0, 255, 255, 0, 0, 0, 255, 255, 255, 128};
    std::string const path = (folder / "frame.png").string();
    ASSERT_TRUE(CocoaMainEditorWindow::writeFramePNG(pixels, 2, 2, path));
    QImage const written(QString::fromStdString(path));
    ASSERT_EQ(written.size(), QSize(2, 2));
    EXPECT_EQ(written.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(written.pixelColor(1, 0), QColor(0, 255, 0));
    EXPECT_EQ(written.pixelColor(0, 1), QColor(0, 0, 255));
    EXPECT_EQ(written.pixelColor(1, 1), QColor(255, 255, 255));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file left";
    std::filesystem::remove_all(folder);
}

TEST_F(CocoaMainEditorWindowTest, AFrameThatCannotBeWrittenLeavesNothingBehind) {
    std::filesystem::path const folder = std::filesystem::temp_directory_path() / "VtSaveFrameFailTest";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "plain") << "a file, no folder";
    unsigned char const pixels[] = {1, 2, 3, 255};
    EXPECT_FALSE(
        CocoaMainEditorWindow::writeFramePNG(pixels, 1, 1, (folder / "plain" / "frame.png").string()));
    EXPECT_FALSE(CocoaMainEditorWindow::writeFramePNG(nullptr, 1, 1, (folder / "empty.png").string()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    std::filesystem::remove_all(folder);
}

TEST_F(CocoaMainEditorWindowTest, AFailedSaveFrameNamesThePathAndLeavesNoFile) {
    showWindow();
    std::filesystem::path const folder = std::filesystem::temp_directory_path() / "VtSaveFrameAlertTest";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string const path = (folder / "<b>frame.png").string();
    whenModal<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        dialog.selectFile(QString::fromStdString(path));
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    // Without a project and its preview there is no frame to save: the user is told.
    m_window->saveFrameAs();
    auto const alerts = visibleAlerts("saveFrameFailedAlert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.front()->windowModality(), Qt::WindowModal);
    auto* informative = alerts.front()->findChild<QLabel*>("qt_msgbox_informativelabel");
    ASSERT_NE(informative, nullptr);
    EXPECT_EQ(informative->text().toStdString(), path);
    EXPECT_EQ(informative->textFormat(), Qt::PlainText);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove_all(folder);
}

// The frame under the playhead, at the canvas size, rows top first as the renderer draws an upright
// frame.
TEST_F(CocoaMainEditorWindowTest, SaveFrameWritesTheFrameAtThePlayheadAtTheCanvasSize) {
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    auto const timeline = m_project.zu->timeline();
    m_project.zu->execute(VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeWidth(), 64.0f));
    m_project.zu->execute(
        VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeHeight(), 48.0f));
    m_project.placeOnUnified(ClipKind::Video, 0, 0, 60);
    m_window->playheadData()->setPlayheadTime(20);
    auto const preview = m_window->preview();
    ASSERT_NE(preview, nullptr);

    std::filesystem::path const folder = std::filesystem::temp_directory_path() / "VtSaveFrameWrittenTest";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string const path = (folder / "frame.png").string();
    whenModal<QFileDialog>([&](QFileDialog& dialog) {
        dialog.selectFile(QString::fromStdString(path));
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    m_window->saveFrameAs();
    EXPECT_TRUE(visibleAlerts("saveFrameFailedAlert").empty());
    QImage const written(QString::fromStdString(path));
    ASSERT_EQ(written.size(), QSize(64, 48));
    EXPECT_FALSE(written.hasAlphaChannel() && written.pixelColor(0, 0).alpha() != 255);

    auto const upright = preview->createFrameAtTime(20, 64, 48, true, true);
    ASSERT_NE(upright, nullptr);
    int differing = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            unsigned char const* bgra = upright->pixels() + (y * 64 + x) * 4;
            QColor const expected(bgra[2], bgra[1], bgra[0]);
            differing += written.pixelColor(x, y) != expected;
        }
    }
    EXPECT_EQ(differing, 0);
    std::filesystem::remove_all(folder);
}

TEST_F(CocoaMainEditorWindowTest, ACancelledSaveFrameDoesNothing) {
    showWindow();
    whenModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    m_window->saveFrameAs();
    EXPECT_TRUE(visibleAlerts("saveFrameFailedAlert").empty());
}

TEST_F(CocoaMainEditorWindowTest, AnExportStopsPlaybackAndDragsUntilItsFlowEnds) {
    showWindow();
    m_window->playState()->setIsPlaying(true);
    std::function<void(bool)> end;
    VtEditor::CocoaProgressWidget* shown = nullptr;
    m_window->beginExport([&](VtEditor::CocoaProgressWidget* progress, std::function<void(bool)> onEnd) {
        shown = progress;
        end = std::move(onEnd);
    });
    EXPECT_FALSE(m_window->playState()->isPlaying());
    EXPECT_FALSE(m_window->dragsEnabled());
    EXPECT_TRUE(m_window->isExporting());
    EXPECT_EQ(m_window->progressWidget(), shown);
    ASSERT_TRUE(end);
    end(true);
    EXPECT_TRUE(m_window->dragsEnabled());
    EXPECT_FALSE(m_window->isExporting());
}

TEST_F(CocoaMainEditorWindowTest, AnExportFlowThatThrowsGivesDragsBackAndTakesTheProgressAway) {
    showWindow();
    EXPECT_THROW(m_window->beginExport([](VtEditor::CocoaProgressWidget*, std::function<void(bool)>) {
        throw std::runtime_error("no encoder");
    }),
                 std::runtime_error);
    EXPECT_TRUE(m_window->dragsEnabled());
    EXPECT_FALSE(m_window->isExporting());
    // A later export starts as usual.
    bool started = false;
    m_window->beginExport([&](VtEditor::CocoaProgressWidget*, std::function<void(bool)> onEnd) {
        started = true;
        onEnd(false);
    });
    EXPECT_TRUE(started);
    EXPECT_TRUE(m_window->dragsEnabled());
    EXPECT_FALSE(m_window->isExporting());
}

TEST_F(CocoaMainEditorWindowTest, TheImportReportNamesTwentyFilesAtMost) {
    struct Case {
        std::size_t files;
        std::size_t namedLines;
        bool dots;
    };
    for (Case const entry : {Case{1, 1, false}, Case{20, 20, false}, Case{21, 20, true}}) {
        SCOPED_TRACE(entry.files);
        std::vector<std::string> paths;
        for (std::size_t index = 0; index < entry.files; ++index)
            paths.push_back("/media/in/clip" + std::to_string(index) + ".mov");
        std::string const report = CocoaMainEditorWindow::unsupportedImportReport(paths);
        EXPECT_EQ(report.rfind("The following files are unsupported or damaged:", 0), 0u);
        std::size_t lines = 0;
        for (std::size_t at = report.find("\n    clip"); at != std::string::npos;
             at = report.find("\n    clip", at + 1))
            ++lines;
        EXPECT_EQ(lines, entry.namedLines);
        EXPECT_NE(report.find("\n    clip" + std::to_string(entry.namedLines - 1) + ".mov"),
                  std::string::npos);
        EXPECT_EQ(report.size() >= 8 && report.compare(report.size() - 8, 8, "\n    ...") == 0, entry.dots);
    }
    std::string const skipped =
        CocoaMainEditorWindow::unsupportedImportReport({"/in/good.mov", std::string("/in/bad\xff.mov")});
    EXPECT_EQ(skipped, "The following files are unsupported or damaged:\n    good.mov");
}

TEST_F(CocoaMainEditorWindowTest, TheImportReportIsAWindowModalAlertInPlainText) {
    showWindow();
    m_window->reportUnsupportedOrDamagedImport({"/in/<i>odd.mov"});
    auto const alerts = visibleAlerts("unsupportedImportAlert");
    ASSERT_EQ(alerts.size(), 1u);
    QMessageBox* alert = alerts.front();
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    EXPECT_EQ(alert->parentWidget(), m_qtWindow.get());
    EXPECT_EQ(alert->text(), "Error importing files");
    EXPECT_EQ(alert->textFormat(), Qt::PlainText);
    auto* informative = alert->findChild<QLabel*>("qt_msgbox_informativelabel");
    ASSERT_NE(informative, nullptr);
    EXPECT_EQ(informative->textFormat(), Qt::PlainText);
    EXPECT_EQ(informative->text().toStdString(),
              "The following files are unsupported or damaged:\n    <i>odd.mov");
    EXPECT_NE(alert->button(QMessageBox::Help), nullptr);
    EXPECT_EQ(alert->property("helpAnchor").toString(), "unsupported");
}

TEST_F(CocoaMainEditorWindowTest, TheImportReportsHelpButtonOpensTheHelpPageAboutSupportedFiles) {
    showWindow();
    m_window->reportUnsupportedOrDamagedImport({"/in/odd.xyz"});
    auto const alerts = visibleAlerts("unsupportedImportAlert");
    ASSERT_EQ(alerts.size(), 1u);
    QAbstractButton* help = alerts.front()->button(QMessageBox::Help);
    ASSERT_NE(help, nullptr);
    // The alert lays its buttons out once it shows: a click on a button still without its place
    // is no click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return help->isVisible() && !help->rect().isEmpty(); }, 5000));
    QTest::mouseClick(help, Qt::LeftButton);

    auto* book = dynamic_cast<VtEditor::CocoaUserAssistanceManager*>(m_services.userAssistanceManager());
    ASSERT_NE(book, nullptr);
    VtEditor::CocoaUserAssistanceWindowController& window = book->windowController();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }, 5000));
    EXPECT_TRUE(window.browser()->source().toLocalFile().endsWith("help/pgs/supported-files.html"))
        << window.browser()->source().toString().toStdString();
    QString const shown = window.browser()->toPlainText();
    EXPECT_TRUE(shown.startsWith("Supported Files")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Error importing files")) << shown.toStdString();
    window.hide();
}

TEST_F(CocoaMainEditorWindowTest, TheImportDialogStartsWhereTheLastImportBrowsedAndHandsTheChoiceOver) {
    showWindow();
    std::filesystem::path const folder = std::filesystem::temp_directory_path() / "VtImportDialogTest";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "a.mov") << "a";
    std::ofstream(folder / "b.png") << "b";
    VtEditor::UserDefaults::standard().setObject("ImportDialogPath", QString::fromStdString(folder.string()));
    std::vector<std::string> paths{"kept"};
    whenModal<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder.string());
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
        EXPECT_EQ(dialog.windowTitle(), "Import Media");
        EXPECT_EQ(dialog.labelText(QFileDialog::Accept), "Import");
        dialog.selectFile("\"a.mov\" \"b.png\"");
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    EXPECT_TRUE(m_window->presentImportSourcesDialog(paths));
    EXPECT_EQ(paths,
              (std::vector<std::string>{"kept", (folder / "a.mov").string(), (folder / "b.png").string()}));

    whenModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(m_window->presentImportSourcesDialog(paths));
    EXPECT_EQ(paths.size(), 3u);
    VtEditor::UserDefaults::standard().removeObject("ImportDialogPath");
    std::filesystem::remove_all(folder);
}

TEST_F(CocoaMainEditorWindowTest, ThePlatformsDefaultsAndAnswers) {
    std::vector<std::string> extensions{".avi"};
    m_window->addDefaultExtensions(extensions);
    EXPECT_EQ(extensions,
              (std::vector<std::string>{".avi", ".mov", ".png", ".m4a", ".mp3", ".wav", ".jpg", ".JPG"}));
    EXPECT_EQ(m_window->defaultMediaPath(), QDir::homePath().toStdString() + "/Movies");
    EXPECT_EQ(m_window->selectLanguage({}), 0);
    for (char const* sami : {"/in/captions.smi", "x.smi"}) {
        std::unique_ptr<VtEditor::RTFHandler> const handler(m_window->createRTFHandlerForCaptionFile(sami));
        EXPECT_NE(dynamic_cast<VtEditor::CocoaSamiToRtfHandler*>(handler.get()), nullptr) << sami;
    }
    for (char const* other : {"/in/captions.srt", "/in/captions.smi.txt", "/in/CAPTIONS.SMI", ".smi", ""})
        EXPECT_EQ(std::unique_ptr<VtEditor::RTFHandler>(m_window->createRTFHandlerForCaptionFile(other)),
                  nullptr)
            << other;
    EXPECT_TRUE(m_window->snappingEnabledPreference());
    VtEditor::UserDefaults::standard().setObject("EnableSnapping", false);
    EXPECT_FALSE(m_window->snappingEnabledPreference());
    VtEditor::UserDefaults::standard().removeObject("EnableSnapping");
}

namespace {

// A caption's RTF as its text with each styled run marked "[b:...]", "[i:...]", "[u:...]".
std::string styledRuns(std::string const& rtf) {
    if (rtf.empty())
        return "";
    auto const document = VtRenderLib::RtfReader::read(rtf);
    if (!document)
        return "not RTF: " + rtf;
    std::string out;
    for (auto const& run : document->runs) {
        std::string const marks =
            std::string(run.bold ? "b" : "") + (run.italic ? "i" : "") + (run.underline ? "u" : "");
        std::string const part = document->text.substr(run.begin, run.end - run.begin);
        out += marks.empty() ? part : "[" + marks + ":" + part + "]";
    }
    return out;
}

} // namespace

// A SAMI file imported through the window keeps its bold, italic and underlined words as styled runs
// of the caption clip's texts; a SYNC of "&nbsp;" leaves an empty caption where it ends the one before.
TEST_F(CocoaMainEditorWindowTest, ASamiFilesBoldItalicAndUnderlinedWordsSurviveItsImport) {
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    VtMediaLibTest::ScratchFolder scratch;
    std::string const file = scratch.file("talk.smi");
    VtMediaLibTest::writeText(file,
                              "<SAMI>\r\n<HEAD>\r\n<STYLE TYPE=\"text/css\"><!--\r\n"
                              ".ENUSCC { Name: English; lang: en-US; }\r\n--></STYLE>\r\n</HEAD>\r\n"
                              "<BODY>\r\n<SYNC Start=0>\r\n  <P Class=ENUSCC>\r\n    Hello <b>world</b>\r\n"
                              "<SYNC Start=2000><P Class=ENUSCC>&nbsp;\r\n"
                              "<SYNC Start=5000><P Class=ENUSCC><i>Quiet</i> <u>please</u><br>now &amp; "
                              "<B>then</B></P>\r\n"
                              "<SYNC Start=7000><P Class=ENUSCC>&nbsp;</P>\r\n</BODY>\r\n</SAMI>\r\n");
    int count = 0;
    ASSERT_TRUE(m_window->importSources({file}, count));
    auto const top = m_project.unifiedMixer()->trackAtIndex(0);
    ASSERT_EQ(top->numMedias(), 1u) << "the caption clip on top of the timeline";
    auto const clip = top->mediaBegin()->second;
    ASSERT_NE(std::dynamic_pointer_cast<VtMediaLib::Caption const>(clip), nullptr);
    struct Expected {
        long long tick;
        char const* styled;
    } const expected[] = {
        {0, "Hello [b:world]"},
        {60, ""},
        {150, "[i:Quiet] [u:please]\xE2\x80\xA8now & [b:then]"},
    };
    for (Expected const& caption : expected) {
        auto const keyFrame = VtEditorTest::captionAt(clip, caption.tick);
        ASSERT_NE(keyFrame, nullptr) << "a caption at tick " << caption.tick;
        EXPECT_EQ(styledRuns(keyFrame->value().text()), caption.styled) << "at tick " << caption.tick;
    }
    EXPECT_EQ(clip->trackRange().duration(), 210);
}

// Every change of the prompt's text writes the title; one prompt is one undo step.
TEST_F(CocoaMainEditorWindowTest, ThreeTitleEditsOfOnePromptAreOneUndoStep) {
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    m_project.placeOnUnified(ClipKind::Image, 0, 0, 90000);
    m_project.addMarker(3000, "Intro");
    auto const before = m_project.snapshot();
    auto const timeline = m_project.zu->timeline();
    m_window->promptForTOCEntryTitleAtTime(
        "Intro", VtMediaLib::SafeRational(3000, 1), timeline,
        std::const_pointer_cast<VtMediaLib::Parameter<std::string>>(timeline->toc()));
    VtEditor::TOCEntryEditor* editor = m_window->tocEntryEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->title(), "Intro");
    editor->titleField()->end(false);
    QTest::keyClicks(editor->titleField(), "abc");
    EXPECT_EQ(editor->title(), "Introabc");
    EXPECT_EQ(m_project.undoEntries(), before.undoEntries + 1);
    EXPECT_NE(m_project.document().find("Introabc"), std::string::npos);

    QTest::keyClick(editor->titleField(), Qt::Key_Return);
    EXPECT_EQ(m_window->tocEntryEditor(), nullptr);
    VtEditorCocoaTest::settle();
    m_project.zu->undo();
    EXPECT_EQ(m_project.document(), before.document);
}

// The part of a widget the window shows: its rectangle cut by every parent's, in the window's
// coordinates.
QRect shownInWindow(QWidget* view, QWidget* window) {
    QRect shown(view->mapTo(window, QPoint(0, 0)), view->size());
    for (QWidget* parent = view->parentWidget(); parent && parent != window; parent = parent->parentWidget())
        shown &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    return shown;
}

// The marker rail opened above the ruler takes no room from the tracks: every track row that showed
// whole before still does once the rail has slid open, in a small window and in a large one.
TEST_F(CocoaMainEditorWindowTest, OpeningTheMarkerRailHidesNoTrackRowThatShowedWhole) {
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    for (int extra = 0; extra < 3; ++extra)
        m_project.zu->execute(std::make_shared<NewNamedTrackCmd>(m_project.unifiedMixer(), -1));
    for (int track = 0; track < 5; ++track)
        m_project.placeOnUnified(ClipKind::Image, track, 0, 300);
    for (QSize const size : {QSize(1024, 600), QSize(1920, 1040)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        ASSERT_TRUE(makeSize(size));
        VtEditor::MixerController* const mixer = m_window->timelineController()->mixerController();
        auto const wholeRows = [&] {
            std::vector<int> whole;
            for (int i = 0; i < mixer->numberOfTrackGroups(); ++i) {
                QWidget* const row = viewOf(mixer->trackWidgetGroup(i)->trackWidget());
                // A row runs on sideways past the window's edge; its height is what must show.
                QRect const all(row->mapTo(m_qtWindow.get(), QPoint(0, 0)), row->size());
                QRect const shown = shownInWindow(row, m_qtWindow.get());
                if (!shown.isEmpty() && shown.top() == all.top() && shown.bottom() == all.bottom())
                    whole.push_back(i);
            }
            return whole;
        };
        std::vector<int> const before = wholeRows();
        ASSERT_FALSE(before.empty());
        m_window->toggleTOC();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return m_window->isTOCOpen() && !m_window->isAuxViewAnimating(); }, 5000));
        VtEditorCocoaTest::settle();
        EXPECT_EQ(wholeRows(), before);
        m_window->toggleTOC();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !m_window->isTOCOpen() && !m_window->isAuxViewAnimating(); }, 5000));
        VtEditorCocoaTest::settle();
        EXPECT_EQ(wholeRows(), before);
    }
}

// A marker added with the rail closed: the rail slides open, the marker stands at the playhead and
// the prompt for its title opens; the typed title is one undo step of its own.
TEST_F(CocoaMainEditorWindowTest, AMarkerAddedWithTheRailClosedGetsItsTypedTitleInOneUndoStep) {
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    m_project.placeOnUnified(ClipKind::Image, 0, 0, 300);
    m_window->playheadData()->setPlayheadTime(90);
    auto const empty = m_project.snapshot();
    ASSERT_FALSE(m_window->isTOCOpen());
    m_window->addTOCEntry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->tocEntryEditor() != nullptr; }, 5000));
    EXPECT_TRUE(m_window->isTOCOpen());
    EXPECT_EQ(m_project.markerTicks(), std::vector<long long>{90});
    auto const added = m_project.snapshot();

    VtEditor::TOCEntryEditor* editor = m_window->tocEntryEditor();
    editor->titleField()->end(false);
    QTest::keyClicks(editor->titleField(), " one");
    QTest::keyClick(editor->titleField(), Qt::Key_Return);
    VtEditorCocoaTest::settle();
    EXPECT_EQ(m_window->tocEntryEditor(), nullptr);
    EXPECT_NE(m_project.document().find("Marker one"), std::string::npos);
    EXPECT_EQ(m_project.undoEntries(), added.undoEntries + 1);

    m_project.zu->undo();
    EXPECT_EQ(m_project.document(), added.document);
    m_project.zu->undo();
    EXPECT_EQ(m_project.document(), empty.document);
}

// The window's project takes a movie and keeps out the same movie under a layered picture's
// extension: the window has registered the import sentries with it.
TEST_F(CocoaMainEditorWindowTest, TheWindowsProjectKeepsOutWhatTheImportSentriesRefuse) {
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    VtMediaLibTest::ScratchFolder scratch;
    std::string const movie = scratch.file("clip.mov");
    VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{}}, {});
    std::string const disguised = scratch.file("clip.ps");
    std::filesystem::copy_file(movie, disguised);
    m_project.zu->execute(VtMediaLib::LoadSourceCmd::create(movie));
    EXPECT_TRUE(m_project.zu->sourceBin()->isFileLoaded(movie));
    testing::internal::CaptureStderr();
    EXPECT_THROW(m_project.zu->execute(VtMediaLib::LoadSourceCmd::create(disguised)), std::exception);
    std::string const logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("FileExtensionSentry - blocked " + disguised), std::string::npos) << logged;
    EXPECT_FALSE(m_project.zu->sourceBin()->isFileLoaded(disguised));
}

// The toolbar's right end (the canvas zoom field, the Crop and Properties buttons) stays in place and
// in sight when the Properties panel opens and closes: what the window shows there is what the
// toolbar draws, nothing laid over it.
TEST_F(CocoaMainEditorWindowTest, TheToolbarsModeButtonsStayInSightWhileThePropertiesPanelOpens) {
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    QWidget* const window = m_qtWindow.get();
    // As a window manager does to a new window: it is given its place and size after it first shows.
    m_qtWindow->resize(1400, 860);
    VtEditorCocoaTest::settle();
    struct Part {
        char const* name;
        VtEditor::Widget* widget;
    };
    std::vector<Part> const parts = {{"zoom field", m_window->previewScalePopUp()},
                                     {"Crop", m_window->cropButton()},
                                     {"Properties", m_window->propertiesButton()}};
    std::map<std::string, QRect> placed;
    for (Part const& part : parts) {
        ASSERT_TRUE(part.widget) << part.name;
        placed[part.name] = rectInWindow(part.widget, window);
    }
    QWidget* const toolBar = viewOf(m_window->toolBar());
    auto const checkInSight = [&](char const* when) {
        QImage const shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage const drawn = toolBar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (char const* keep = std::getenv("VT_MAIN_WINDOW_SHOT"))
            shot.save(QString::fromLocal8Bit(keep) + "-" + when + ".png");
        QPoint const toolBarCorner = toolBar->mapTo(window, QPoint(0, 0));
        for (Part const& part : parts) {
            SCOPED_TRACE(std::string(part.name) + " " + when);
            EXPECT_TRUE(viewOf(part.widget)->isVisible());
            QRect const rect = rectInWindow(part.widget, window);
            EXPECT_EQ(rect, placed[part.name]) << "it stays where it was";
            ASSERT_TRUE(QRect(QPoint(0, 0), window->size()).contains(rect));
            int differing = 0;
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    differing += shot.pixel(x, y) != drawn.pixel(QPoint(x, y) - toolBarCorner);
            EXPECT_EQ(differing, 0) << "the window shows what the toolbar draws there";
        }
    };
    auto const clickProperties = [&] {
        QPoint const centre = placed["Properties"].center();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, centre);
    };
    checkInSight("closed");
    clickProperties();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->isPropertiesPanelVisible(); }, 5000));
    VtEditorCocoaTest::settle();
    EXPECT_EQ(m_window->propertiesButton()->state(), 1);
    checkInSight("open");
    clickProperties();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->isPropertiesPanelVisible(); }, 5000));
    VtEditorCocoaTest::settle();
    checkInSight("closed-again");
}

namespace {

// The enabled state of each titled item of the context menu a right click at the view's centre
// opens; the menu is closed again.
std::map<std::string, bool> contextMenuStates(QWidget* view) {
    std::map<std::string, bool> states;
    QPoint const centre(view->width() / 2, view->height() / 2);
    VtEditorCocoaTest::press(view, centre, Qt::RightButton);
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                states[action->text().toStdString()] = action->isEnabled();
    VtEditorCocoaTest::closeMenu(view);
    return states;
}

// Clicks the item of that title in the context menu a right click at the view's centre opens.
bool clickContextMenuItem(QWidget* view, std::string const& title) {
    QPoint const centre(view->width() / 2, view->height() / 2);
    VtEditorCocoaTest::press(view, centre, Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* chosen = nullptr;
    for (QAction* action : menu ? menu->actions() : QList<QAction*>())
        if (action->text().toStdString() == title)
            chosen = action;
    if (chosen)
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
    VtEditorCocoaTest::closeMenu(view);
    return chosen != nullptr;
}

int clipMarkerCount(std::shared_ptr<VtMediaLib::Media> const& clip) {
    return std::dynamic_pointer_cast<VtMediaLib::MediaFaces const>(
               std::shared_ptr<VtMediaLib::Media const>(clip))
        ->toc()
        ->numKeyFrames();
}

} // namespace

// The marker items of the playhead handle's menu and of a clip's, on screen, are enabled as the
// playhead and the selection allow; a click on one adds the marker as one undo step.
TEST_F(CocoaMainEditorWindowTest, TheMarkerItemsOfThePlayheadsAndAClipsMenusFollowThePlayheadAndSelection) {
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    auto const clip = m_project.placeOnUnified(ClipKind::Video, 0, 100, 60);
    m_window->openTOC();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->isTOCOpen(); }, 5000));
    VtEditorCocoaTest::settle();
    VtEditor::TimelineController* const timeline = m_window->timelineController();
    auto const viewOf = [](VtEditor::Widget* widget) {
        auto* cocoa = dynamic_cast<CocoaWidget*>(widget);
        return cocoa ? cocoa->view() : nullptr;
    };
    QWidget* const handle = viewOf(timeline->playheadController()->playheadWidget());
    ASSERT_NE(handle, nullptr);
    QWidget* const clipView = viewOf(timeline->mediaController()->mediaWidgetForMedia(clip));
    ASSERT_NE(clipView, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clipView->isVisible() && handle->isVisible(); }, 5000));

    struct Case {
        long long playhead;
        bool selected;
        bool toTimeline;
        bool toMedia;
        bool onTheClip;
    };
    for (Case const c : {Case{20, false, true, false, false}, Case{120, false, true, false, true},
                         Case{120, true, true, true, true}, Case{160, true, true, false, false}}) {
        m_window->selection()->deselectAll();
        if (c.selected)
            m_window->selection()->selectMedia(clip);
        m_window->playheadData()->setPlayheadTime(c.playhead);
        VtEditorCocoaTest::settle();
        std::string const name =
            "playhead at " + std::to_string(c.playhead) + (c.selected ? ", selected" : "");
        std::map<std::string, bool> const onHandle = contextMenuStates(handle);
        ASSERT_EQ(onHandle.count("Add Marker To Timeline"), 1u) << name;
        ASSERT_EQ(onHandle.count("Add Marker To Media"), 1u) << name;
        EXPECT_EQ(onHandle.at("Add Marker To Timeline"), c.toTimeline) << name;
        EXPECT_EQ(onHandle.at("Add Marker To Media"), c.toMedia) << name;
        m_window->selection()->deselectAll();
        std::map<std::string, bool> const onClip = contextMenuStates(clipView);
        ASSERT_EQ(onClip.count("Add Marker at Playhead"), 1u) << name;
        EXPECT_EQ(onClip.at("Add Marker at Playhead"), c.onTheClip) << name;
    }

    m_window->selection()->deselectAll();
    m_window->selection()->selectMedia(clip);
    m_window->playheadData()->setPlayheadTime(120);
    VtEditorCocoaTest::settle();
    auto before = m_project.snapshot();
    ASSERT_TRUE(clickContextMenuItem(handle, "Add Marker To Media"));
    EXPECT_EQ(clipMarkerCount(clip), 1);
    EXPECT_TRUE(m_project.markerTicks().empty());
    m_window->closeTOCEntryEditor();
    VtEditorCocoaTest::settle();
    m_project.expectOneUndoStep(before);

    m_window->playheadData()->setPlayheadTime(140);
    VtEditorCocoaTest::settle();
    before = m_project.snapshot();
    ASSERT_TRUE(clickContextMenuItem(clipView, "Add Marker at Playhead"));
    EXPECT_EQ(clipMarkerCount(clip), 2);
    m_window->closeTOCEntryEditor();
    VtEditorCocoaTest::settle();
    m_project.expectOneUndoStep(before);

    m_window->playheadData()->setPlayheadTime(30);
    VtEditorCocoaTest::settle();
    before = m_project.snapshot();
    ASSERT_TRUE(clickContextMenuItem(handle, "Add Marker To Timeline"));
    EXPECT_EQ(m_project.markerTicks(), std::vector<long long>{30});
    m_window->closeTOCEntryEditor();
    VtEditorCocoaTest::settle();
    m_project.expectOneUndoStep(before);
}

// "Add Captions" in a sound clip's menu on screen puts blank captions on it and opens the caption
// editor, as Edit's item does; the same item, now "Remove Captions", takes them off. Each is one
// undo step.
TEST_F(CocoaMainEditorWindowTest, AClipsCaptionsItemSwitchesItsCaptionsInOneUndoStepEach) {
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    auto const clip = m_project.placeOnUnified(ClipKind::Audio, 0, 100, 60);
    VtEditorCocoaTest::settle();
    auto* widget = dynamic_cast<CocoaWidget*>(
        m_window->timelineController()->mediaController()->mediaWidgetForMedia(clip));
    ASSERT_NE(widget, nullptr);
    QWidget* const view = widget->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 5000));
    auto const captions = [&] {
        return std::dynamic_pointer_cast<VtMediaLib::CaptionableMedia const>(
                   std::shared_ptr<VtMediaLib::Media const>(clip))
            ->captions()
            ->numKeyFrames();
    };

    auto before = m_project.snapshot();
    ASSERT_TRUE(clickContextMenuItem(view, "Add Captions"));
    EXPECT_GT(captions(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_window->isCaptionEditorOpen(); }, 5000));
    m_project.expectOneUndoStep(before);

    before = m_project.snapshot();
    ASSERT_TRUE(clickContextMenuItem(view, "Remove Captions"));
    EXPECT_EQ(captions(), 0);
    m_project.expectOneUndoStep(before);
}

// Maximised on a 1366 x 768 screen, made 640 x 480 and maximised again, the window shows its timeline
// as it did: the splitter gives the panes back the shares they had, the canvas's not taking the
// timeline's room, and the ruler and the scroll bar reach the timeline's right edge again.
TEST_F(CocoaMainEditorWindowTest, TheTimelineComesBackWhenASmallWindowIsMaximisedAgain) {
    ScreenOfSize const screen(1366, 768);
    ASSERT_TRUE(screen.resized());
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    QWidget* const window = m_qtWindow.get();
    ASSERT_TRUE(maximise());
    struct Shown {
        QRect timeline;
        QRect ruler;
        QRect scrollBar;
        // The ruler's middle row over the timeline's last 20 columns, as drawn.
        std::vector<QRgb> rulerEnd;
        int darkRows = 0;
    };
    VtEditor::TimelineController* const controller = m_window->timelineController();
    auto const look = [&] {
        Shown shown;
        shown.timeline = rectInWindow(m_window->timelineWidget(), window);
        shown.ruler = rectInWindow(controller->playheadController()->playheadTrackWidget(), window);
        shown.scrollBar = rectInWindow(controller->horizontalScrollBar(), window);
        QImage const shot = window->grab().toImage();
        for (int y = shown.timeline.top(); y <= shown.timeline.bottom(); ++y)
            shown.darkRows += pixel(shot, QPoint(shown.timeline.center().x(), y)) == QColor(20, 20, 20);
        for (int x = shown.timeline.right() - 19; x <= shown.timeline.right(); ++x)
            shown.rulerEnd.push_back(shot.pixel(x, shown.ruler.center().y()));
        return shown;
    };
    Shown const maximised = look();
    // The ruler and three rows of tracks at least.
    EXPECT_GE(maximised.timeline.height(), 200);
    EXPECT_EQ(maximised.timeline.bottom(), window->height() - 32 - 1);
    ASSERT_TRUE(makeSize(QSize(640, 480)));
    ASSERT_TRUE(maximise());
    Shown const again = look();
    EXPECT_EQ(again.timeline, maximised.timeline);
    EXPECT_EQ(again.darkRows, maximised.darkRows);
    // The ruler and the scroll bar under the tracks reach as far right as they did.
    EXPECT_EQ(again.ruler, maximised.ruler);
    EXPECT_EQ(again.scrollBar, maximised.scrollBar);
    EXPECT_EQ(again.rulerEnd, maximised.rulerEnd);
}

// The toolbar's controls side by side at every width a window can have, whichever side panels are
// open: none covers another or leaves the window, and the hidden media bin gives its room to the
// canvas, whose right edge stays where it was.
TEST_F(CocoaMainEditorWindowTest, TheToolbarsControlsNeverOverlapAndTheHiddenMediaBinsRoomGoesToTheCanvas) {
    struct Case {
        QSize screen;
        // None: the window is maximised on the screen.
        QSize window;
    };
    std::vector<Case> const cases = {{{640, 480}, {}},
                                     {{800, 600}, {}},
                                     {{1366, 768}, {800, 600}},
                                     {{1366, 768}, {1024, 700}},
                                     {{1366, 768}, {}}};
    if (!configureAndShow())
        GTEST_SKIP() << m_notBuilt;
    QWidget* const window = m_qtWindow.get();
    auto const click = [&](VtEditor::Widget* button) {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, rectInWindow(button, window).center());
        VtEditorCocoaTest::settle();
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(
            std::to_string(c.screen.width()) + " x " + std::to_string(c.screen.height()) + " screen, " +
            (c.window.isEmpty() ? std::string("maximised") : std::to_string(c.window.width()) + " wide"));
        ScreenOfSize const screen(c.screen.width(), c.screen.height());
        ASSERT_TRUE(screen.resized());
        ASSERT_TRUE(c.window.isEmpty() ? maximise() : makeSize(c.window));
        for (int step = 0; step < 4; ++step) {
            // Media bin and Properties panel: shown and closed, hidden and closed, hidden and open,
            // shown and open; then both back as they were.
            bool const binShown = m_window->mediaButton()->state() == 1;
            bool const panelOpen = m_window->isPropertiesPanelVisible();
            SCOPED_TRACE(std::string(binShown ? "media bin" : "no media bin") +
                         (panelOpen ? ", properties" : ""));
            std::vector<std::pair<char const*, VtEditor::Widget*>> controls = {
                {"media", m_window->mediaButton()},
                {"record", m_window->recordingButton()},
                {"zoom field", m_window->previewScalePopUp()},
                {"crop", m_window->cropButton()},
                {"properties", m_window->propertiesButton()}};
            for (VtEditor::ButtonWidget* button : m_window->transportButtons())
                controls.emplace_back("transport", button);
            for (std::size_t i = 0; i < controls.size(); ++i) {
                QRect const one = rectInWindow(controls[i].second, window);
                EXPECT_TRUE(viewOf(controls[i].second)->isVisible()) << controls[i].first;
                EXPECT_TRUE(QRect(QPoint(0, 0), window->size()).contains(one)) << controls[i].first;
                for (std::size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(one.intersects(rectInWindow(controls[j].second, window)))
                        << controls[i].first << " and " << controls[j].first;
            }
            QRect const preview = rectInWindow(m_window->previewWidget(), window);
            int const right = panelOpen ? window->width() - VtEditor::MainEditorWindow::PropertiesPanelWidth
                                        : window->width();
            EXPECT_EQ(preview.right() + 1, right);
            EXPECT_EQ(preview.left(), binShown ? VtEditor::MainEditorWindow::AssetBinWidth : 0);
            if (step == 0 || step == 2)
                click(m_window->mediaButton());
            if (step == 1 || step == 3)
                click(m_window->propertiesButton());
        }
        EXPECT_EQ(m_window->mediaButton()->state(), 1);
        EXPECT_FALSE(m_window->isPropertiesPanelVisible());
    }
}
