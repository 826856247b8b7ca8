// The chroma key panel's screen colour picker on a private X server: a window of a known colour is
// on screen, the user presses the magnifier button, moves the mouse over that window and clicks; the
// selected clip's key colour is exactly that colour, in one undo step. Escape and a right click give
// up without changing anything. Everything runs through the real inspector on a real project.
#include "editor/qt/properties/ChromaKey/ChromaKeyController.h"
#include "medialib/effects/Effect.h"
#include "qt/properties/InspectorFixture.h"
#include "qt/support/QtTestApplication.h"
#include "support/XvfbServer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorCocoaTest::Inspector;

namespace {

QColor const knownColour(37, 142, 201);

// The tests' Qt application on the private X server, with settings in a folder of the program's own.
bool pickerDisplay(std::string& why) {
    static std::string const reason = [] {
        auto& server = KryCaptureTest::XvfbServer::shared();
        if (!server.running())
            return server.why().empty() ? std::string("no X server") : server.why();
        VtEditorCocoaTest::useProgramConfigFolder();
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        VtEditorCocoaTest::qtApplication();
        return std::string();
    }();
    why = reason;
    return reason.empty();
}

// A frameless window painted in one colour, standing for any application's window.
class ColourWindow : public QWidget {
public:
    ColourWindow(QColor colour, QRect frame)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_colour(colour) {
        setGeometry(frame);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

QColor screenPixel(QPoint global) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, global.x(), global.y(), 1, 1)
        .toImage()
        .pixelColor(0, 0);
}

struct PickerScene {
    PickerScene() : window(knownColour, QRect(900, 500, 300, 200)) {
        window.show();
        shown = QTest::qWaitForWindowExposed(&window) &&
                QTest::qWaitFor([this] { return screenPixel(mousePoint) == knownColour; }, 10000);
        auto const made = inspector.selectMoviesWithEffect("ChromaKey");
        movie = made.clips[0];
        key = made.effects[0];
        panel = inspector.effectPanel<ChromaKeyController>("ChromaKey");
    }
    VtMediaLib::Color keyColour() { return inspector.effectValue<VtMediaLib::Color>(movie, key, "color"); }
    // Presses the magnifier button with the mouse over the coloured window; the picker's view once
    // its loupe has followed the mouse there.
    MagnifierView* openPicker() {
        QCursor::setPos(mousePoint);
        QTest::mouseClick(panel->magnifierButton(), Qt::LeftButton);
        if (!panel->magnifier())
            return nullptr;
        auto* view = panel->magnifier()->findChild<MagnifierView*>();
        if (!view ||
            !QTest::qWaitFor(
                [view, this] { return view->magnifierPosition() == view->mapFromGlobal(mousePoint); }, 5000))
            return nullptr;
        return view;
    }
    bool pickerGone(QPointer<BorderlessWindow> const& window) {
        return QTest::qWaitFor([&window] { return window.isNull(); }, 5000);
    }

    QPoint const mousePoint{1050, 600};
    Inspector inspector;
    ColourWindow window;
    bool shown = false;
    std::shared_ptr<VtMediaLib::Media> movie;
    std::shared_ptr<VtMediaLib::Effect const> key;
    ChromaKeyController* panel = nullptr;
};

} // namespace

// The picker covers the screen, shows what was there with the loupe at the mouse, and a click takes
// exactly the colour of the window under it as the clip's key colour, one undo step.
TEST(ScreenColourPickerTest, ClickOverAWindowTakesItsColour) {
    std::string why;
    if (!pickerDisplay(why))
        GTEST_SKIP() << "no X server for the picker: " << why;
    PickerScene scene;
    ASSERT_TRUE(scene.shown) << "the coloured window never reached the screen";
    ASSERT_NE(scene.panel, nullptr);
    EXPECT_EQ(scene.keyColour(), VtMediaLib::Color(0, 255, 0, 255));
    auto const before = scene.inspector.p.snapshot();

    MagnifierView* view = scene.openPicker();
    ASSERT_NE(view, nullptr);
    QPointer<BorderlessWindow> window = scene.panel->magnifier();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), MagnifierView::screensUnion());
    EXPECT_TRUE(scene.panel->magnifierButton()->isChecked());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor) << "the cursor is hidden";
    // What the user sees: the window's colour under the loupe, enlarged, and the loupe's dark ring
    // round it; the rest of the screen as it was.
    QImage const shown = view->grab().toImage();
    QPoint const centre = view->mapFromGlobal(scene.mousePoint);
    EXPECT_EQ(shown.pixelColor(centre), knownColour);
    EXPECT_EQ(shown.pixelColor(centre + QPoint(13, 0)).red(), 38) << "the loupe's ring";
    EXPECT_EQ(shown.pixelColor(view->mapFromGlobal(QPoint(1180, 520))), knownColour);
    EXPECT_EQ(MagnifierView::getPixelAtPoint(QPoint(12, 12), view->magnifierContents()), knownColour);

    QTest::mouseClick(view, Qt::LeftButton, {}, centre);
    EXPECT_EQ(scene.keyColour(), VtMediaLib::Color(37, 142, 201, 255));
    EXPECT_FALSE(scene.panel->magnifierButton()->isChecked());
    EXPECT_EQ(scene.panel->magnifier(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor is back";
    EXPECT_TRUE(scene.pickerGone(window));
    EXPECT_EQ(scene.inspector.p.undoEntries(), before.undoEntries + 1);
    scene.inspector.p.zu->undo();
    EXPECT_EQ(scene.keyColour(), VtMediaLib::Color(0, 255, 0, 255));
}

// Escape and a right click close the picker, show the cursor, turn the button off and change nothing.
TEST(ScreenColourPickerTest, EscapeAndRightClickGiveUp) {
    std::string why;
    if (!pickerDisplay(why))
        GTEST_SKIP() << "no X server for the picker: " << why;
    PickerScene scene;
    ASSERT_TRUE(scene.shown) << "the coloured window never reached the screen";
    auto const before = scene.inspector.p.snapshot();
    for (bool escape : {true, false}) {
        MagnifierView* view = scene.openPicker();
        ASSERT_NE(view, nullptr);
        QPointer<BorderlessWindow> window = scene.panel->magnifier();
        if (escape)
            QTest::keyClick(view, Qt::Key_Escape);
        else
            QTest::mouseClick(view, Qt::RightButton, {}, view->mapFromGlobal(scene.mousePoint));
        EXPECT_FALSE(scene.panel->magnifierButton()->isChecked()) << escape;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << escape;
        EXPECT_TRUE(scene.pickerGone(window)) << escape;
        EXPECT_EQ(scene.keyColour(), VtMediaLib::Color(0, 255, 0, 255)) << escape;
        scene.inspector.p.expectUnchanged(before);
    }
}

// A panel that goes while its pick is under way (its project window closed) takes the picker with
// it: nothing is left to tell a panel that no longer exists.
TEST(ScreenColourPickerTest, PanelGoingClosesItsPicker) {
    std::string why;
    if (!pickerDisplay(why))
        GTEST_SKIP() << "no X server for the picker: " << why;
    PickerScene scene;
    ASSERT_TRUE(scene.shown) << "the coloured window never reached the screen";
    ASSERT_NE(scene.openPicker(), nullptr);
    QPointer<BorderlessWindow> window = scene.panel->magnifier();
    scene.inspector.container.reset();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor is back";
}

// The picker covers every screen: the union of their frames, always holding the origin, also for
// screens left of or above the main one.
TEST(ScreenColourPickerTest, PickerCoversEveryScreen) {
    struct Case {
        char const* name;
        std::vector<QRect> screens;
        QRect covered;
    };
    Case const cases[] = {
        {"one screen", {QRect(0, 0, 1920, 1080)}, QRect(0, 0, 1920, 1080)},
        {"a second to the right",
         {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)},
         QRect(0, 0, 3200, 1080)},
        {"a second to the left and lower",
         {QRect(0, 0, 1920, 1080), QRect(-1280, 200, 1280, 1024)},
         QRect(-1280, 0, 3200, 1224)},
        {"a second above", {QRect(0, 0, 1920, 1080), QRect(0, -900, 1600, 900)}, QRect(0, -900, 1920, 1980)},
        {"away from the origin", {QRect(100, 50, 800, 600)}, QRect(0, 0, 900, 650)},
    };
    for (Case const& c : cases)
        EXPECT_EQ(MagnifierView::screensUnion(c.screens), c.covered) << c.name;
}
