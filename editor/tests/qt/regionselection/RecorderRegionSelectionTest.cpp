// The recorder window's region choice on a private Xvfb with openbox, with Qt on it through xcb: the
// window's Record button clicked through XTest starts the real region selection in this process, a
// drag over the frozen screen draws the region, the post-selection panel's Record button gives it to
// the recorder window; Escape or a right click cancels and leaves the old region. The panel's menu and
// size fields are checked on the selection in progress.
#include "editor/qt/recorder/RecorderRegionSelection.h"

#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/recorder/PostSelection.h"
#include "editor/qt/recorder/RecorderWindowController.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "qt/support/QtTestApplication.h"
#include "support/TestFolder.h"
#include "support/TestProcess.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"
#include "zonecommon/windows/WindowLevelHelpers.h"
#include "zonepicker/core/Zonepicker.h"
#include "zonepicker/platform/InputGrab.h"
#include "zonepicker/view/CGZonepickerView.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <X11/Xlib.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

inline void PrintTo(QRectF const& rect, std::ostream* out) {
    *out << "(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ")";
}

using namespace VtEditor;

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
        ::setenv("XDG_CONFIG_HOME", KryCaptureTest::freshTestFolder("editor-region-selection").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        VtEditorCocoaTest::qtApplication();
        Zonecommon::WindowLevelHelpers::keepWindowPicturesAvailable();
        result.ready = true;
        return result;
    }();
    return made;
}

KryCaptureTest::XTestClient& pointer() {
    static KryCaptureTest::XTestClient client;
    return client;
}

// The root pixel as the selection's poll reads it on the 1920 x 1080 screen.
QPointF polledLocationOf(QPoint root) {
    return {double(root.x()), 1080.0 - root.y() - 1};
}

QPoint centreOf(QWidget* widget) {
    return widget->mapToGlobal(widget->rect().center());
}

class RecorderRegionSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display().ready)
            GTEST_SKIP() << "no X server with a window manager: " << display().why;
        ASSERT_TRUE(pointer().connected());
        pointer().moveTo(1900, 1070);
        UserDefaults& defaults = UserDefaults::standard();
        for (char const* key : {"ScreenRecordType", "LastRegion", "RecentRegions", "RecordMicFlag"})
            defaults.removeObject(key);
        RecorderWindowController::setSelectionStarter(RecorderRegionSelection::starter());
        RecorderWindowController::releaseSharedWindow();
    }
    void TearDown() override {
        RecorderWindowController::releaseSharedWindow();
        RecorderWindowController::setSelectionStarter({});
        // The selection's windows go with their deferred deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The recorder window on the screen with the region kind chosen from its region menu.
    RecorderWindowController& shownWindowWithKind(QString const& itemTitle) {
        RecorderWindowController& window = RecorderWindowController::sharedWindow();
        window.showWindow();
        // It shows half a second later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }, 5000));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
        window.setRecordSoundInput(false);
        window.zonepickerWillDisplayTogglePopUp();
        QAction* chosen = nullptr;
        for (QAction* item : window.zonepicker()->menu()->actions())
            if (item->text() == itemTitle)
                chosen = item;
        EXPECT_TRUE(chosen) << itemTitle.toStdString();
        if (chosen)
            chosen->trigger();
        return window;
    }

    // Clicks the recorder window's Record button as a user does and waits until the selection holds
    // the screen.
    Zonepicker::Zonepicker* clickRecord(RecorderWindowController& window) {
        QPoint const record = centreOf(window.recordButton());
        pointer().moveTo(record.x(), record.y());
        pointer().click(1);
        Zonepicker::Zonepicker* core = nullptr;
        bool const started = QTest::qWaitFor(
            [&] {
                RecorderRegionSelection* selection = RecorderRegionSelection::current();
                core = selection ? dynamic_cast<Zonepicker::Zonepicker*>(selection->controller().selector())
                                 : nullptr;
                return core && Zonepicker::InputGrab::held();
            },
            10000);
        EXPECT_TRUE(started);
        return started ? core : nullptr;
    }

    void moveTo(Zonepicker::Zonepicker* core, QPoint root) {
        pointer().moveTo(root.x(), root.y());
        ASSERT_TRUE(QTest::qWaitFor([&] { return core->currentScreenLocation() == polledLocationOf(root); }))
            << root.x() << "," << root.y();
    }

    // A drag over the frozen screen from one root pixel to another; the panel shows once it ends.
    void drag(Zonepicker::Zonepicker* core, QPoint from, QPoint to) {
        moveTo(core, from);
        pointer().buttonDown(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return core->mouseIsDown(); }));
        moveTo(core, (from + to) / 2);
        moveTo(core, to);
        // The selection tells a drag from a click by the move events, and its rectangle follows the
        // pointer poll. On a busy machine the poll can see the last point before the move events come
        // in, while the selection still takes the pointer for a click on the screen under it: once it
        // has taken the drag, the pointer steps off and back, so that a poll draws the dragged region.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !core->windowSelectionMode(); }));
        moveTo(core, to + QPoint(1, 1));
        moveTo(core, to);
        pointer().buttonUp(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel().window()->isVisible(); }));
    }

    static PostSelection& panel() { return RecorderRegionSelection::current()->panel(); }

    static bool selectionEnded() {
        return RecorderRegionSelection::current() == nullptr && !Zonepicker::InputGrab::held();
    }
};

TEST_F(RecorderRegionSelectionTest, ADragAndThePanelsRecordGiveTheRecorderThatRegion) {
    RecorderWindowController& window = shownWindowWithKind("Custom Region");
    ASSERT_EQ(window.typeOfScreenRecording(), RecorderWindowController::CustomRegion);
    Zonepicker::Zonepicker* core = clickRecord(window);
    ASSERT_TRUE(core);
    EXPECT_FALSE(window.isVisible());
    drag(core, QPoint(100, 100), QPoint(300, 200));
    // The panel shows the drawn size with "Custom" chosen.
    PostSelection& shown = panel();
    EXPECT_EQ(shown.widthField()->text(), "200");
    EXPECT_EQ(shown.heightField()->text(), "100");
    ASSERT_GE(shown.customItem(), 0);
    EXPECT_EQ(shown.dropDown()->currentIndex(), shown.customItem());
    EXPECT_EQ(shown.typeOfRecording(), PostSelection::CustomTag);

    QPoint const record = centreOf(shown.recordButton());
    // The pointer resting on Record brings up what it does.
    pointer().moveTo(record.x(), record.y());
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return QToolTip::isVisible() && QToolTip::text() == "Record the selected region"; }, 10000))
        << QToolTip::text().toStdString();
    pointer().click(1);
    ASSERT_TRUE(QTest::qWaitFor(selectionEnded, 10000));
    // 200 x 100 from root pixel (100, 100): bottom-up, its lower edge 880 above the screen's foot.
    EXPECT_EQ(window.regionDescription().frame(), QRectF(100, 880, 200, 100));
    EXPECT_EQ(window.typeOfScreenRecording(), RecorderWindowController::CustomRegion);
    ASSERT_FALSE(window.recentRegions().regionDescriptors().empty());
    EXPECT_EQ(window.recentRegions().regionDescriptors().front().frame(), QRectF(100, 880, 200, 100));
    QStringList const arguments = window.recordingArgs();
    EXPECT_EQ(arguments.mid(0, 5), (QStringList{"--screen", "-x100", "-y100", "-w200", "-h100"}));
}

// Escape after the drag, or a right click before any, cancel: the region stays and the window returns.
TEST_F(RecorderRegionSelectionTest, EscapeOrARightClickCancelsAndLeavesTheOldRegion) {
    struct Case {
        char const* name;
        std::function<void(Zonepicker::Zonepicker*)> cancel;
    };
    std::vector<Case> const cases = {
        {"Escape",
         [this](Zonepicker::Zonepicker* core) {
             drag(core, QPoint(400, 300), QPoint(700, 500));
             // The panel below the region, right edges in line, at the size its whole menu gives it
             // from the start.
             QRect const placed = panel().window()->geometry();
             EXPECT_NEAR(placed.x() + placed.width(), 700, 2);
             EXPECT_NEAR(placed.y(), 500, 2);
             pointer().keyDown("Escape");
             pointer().keyUp("Escape");
         }},
        {"right click",
         [this](Zonepicker::Zonepicker* core) {
             moveTo(core, QPoint(500, 500));
             pointer().click(3);
         }},
    };
    for (Case const& one : cases) {
        SCOPED_TRACE(one.name);
        RecorderWindowController::releaseSharedWindow();
        RecorderWindowController& window = shownWindowWithKind("Custom Region");
        QRectF const before = window.regionDescription().frame();
        Zonepicker::Zonepicker* core = clickRecord(window);
        ASSERT_TRUE(core);
        one.cancel(core);
        ASSERT_TRUE(QTest::qWaitFor(selectionEnded, 10000));
        EXPECT_EQ(window.regionDescription().frame(), before);
        EXPECT_TRUE(window.recentRegions().regionDescriptors().empty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }, 5000));
        pointer().moveTo(1900, 1070);
    }
}

// A preset region opens already selected, with the panel showing its size and its menu item; a
// recent region chosen in the panel's menu moves the selection there, and typed sizes below the
// minimum or beyond the display are refused or cut.
TEST_F(RecorderRegionSelectionTest, APresetOpensSelectedAndThePanelsMenuAndFieldsMoveTheSelection) {
    RecorderWindowController& window = shownWindowWithKind("Web (640x480)");
    ASSERT_EQ(window.typeOfScreenRecording(), RecorderWindowController::PresetRegion);
    // A recent region for the panel's menu.
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    window.rememberRegion(RegionDescriptor::withFrame(screens, QRectF(300, 300, 320, 240)));
    QRectF const preset = window.regionDescription().frame();
    EXPECT_EQ(preset, QRectF(0, 600, 640, 480));
    Zonepicker::Zonepicker* core = clickRecord(window);
    ASSERT_TRUE(core);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel().window()->isVisible(); }));
    PostSelection& shown = panel();
    EXPECT_EQ(shown.widthField()->text(), "640");
    EXPECT_EQ(shown.heightField()->text(), "480");
    int const chosen = shown.dropDown()->currentIndex();
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(shown.dropDown()->itemText(chosen), "Web (640x480)");
    EXPECT_EQ(shown.tagOfItem(chosen), PostSelection::PresetTag);

    // The recent region from the menu.
    int recent = -1;
    for (int i = 0; i < shown.dropDown()->count(); ++i)
        if (shown.tagOfItem(i) == PostSelection::RecentTag)
            recent = i;
    ASSERT_GE(recent, 0);
    EXPECT_EQ(shown.dropDown()->itemText(recent), "320 x 240");
    shown.pressedMenu(recent);
    EXPECT_EQ(core->currentSelectionRect(), QRectF(300, 300, 320, 240));
    EXPECT_EQ(shown.typeOfRecording(), PostSelection::RecentTag);

    // A width of 10 keeps the size; one beyond the display ends the region at the display's right edge.
    shown.widthField()->setText("10");
    shown.controlTextDidEndEditing(shown.widthField());
    EXPECT_EQ(core->currentSelectionRect(), QRectF(300, 300, 320, 240));
    shown.widthField()->setText("5000");
    EXPECT_TRUE(shown.controlTextShouldEndEditing(shown.widthField()));
    EXPECT_EQ(shown.widthField()->text(), "1920");
    shown.widthField()->setText("1800");
    shown.controlTextDidEndEditing(shown.widthField());
    EXPECT_EQ(core->currentSelectionRect(), QRectF(120, 300, 1800, 240));
    // Letters never stay in a field; a field left empty gets the current value back.
    shown.heightField()->clear();
    QTest::keyClicks(shown.heightField(), "ab");
    EXPECT_EQ(shown.heightField()->text(), "");
    EXPECT_TRUE(shown.controlDidFailToFormatString(shown.heightField()));
    EXPECT_EQ(shown.heightField()->text(), "240");

    QPoint const record = centreOf(shown.recordButton());
    pointer().moveTo(record.x(), record.y());
    pointer().click(1);
    ASSERT_TRUE(QTest::qWaitFor(selectionEnded, 10000));
    EXPECT_EQ(window.regionDescription().frame().size(), QSizeF(1800, 240));
}

// Redo from a preset region: the drawn rectangle becomes the "Custom" item, chosen in the menu, and
// Record gives it to the recorder window.
TEST_F(RecorderRegionSelectionTest, RedoFromAPresetMakesTheDrawnRectangleTheCustomRegion) {
    RecorderWindowController& window = shownWindowWithKind("Web (640x480)");
    Zonepicker::Zonepicker* core = clickRecord(window);
    ASSERT_TRUE(core);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel().window()->isVisible(); }));
    int const preset = panel().dropDown()->currentIndex();
    QPoint const redo = centreOf(panel().redoButton());
    pointer().moveTo(redo.x(), redo.y());
    pointer().click(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel().window()->isVisible(); }));
    drag(core, QPoint(900, 500), QPoint(1000, 560));
    PostSelection& shown = panel();
    EXPECT_EQ(shown.widthField()->text(), "100");
    EXPECT_EQ(shown.heightField()->text(), "60");
    EXPECT_NE(shown.dropDown()->currentIndex(), preset);
    EXPECT_EQ(shown.dropDown()->currentIndex(), shown.customItem());
    EXPECT_EQ(shown.regionOfItem(shown.customItem()).frame().size(), QSizeF(100, 60));
    QPoint const record = centreOf(shown.recordButton());
    pointer().moveTo(record.x(), record.y());
    pointer().click(1);
    ASSERT_TRUE(QTest::qWaitFor(selectionEnded, 10000));
    EXPECT_EQ(window.regionDescription().frame(), QRectF(900, 520, 100, 60));
}

// Typing into the panel as a user does: a click into the height field, digits and Return resize the
// selection, which otherwise holds the keyboard; Escape in the field still cancels.
TEST_F(RecorderRegionSelectionTest, DigitsTypedIntoThePanelResizeTheSelection) {
    RecorderWindowController& window = shownWindowWithKind("Custom Region");
    Zonepicker::Zonepicker* core = clickRecord(window);
    ASSERT_TRUE(core);
    drag(core, QPoint(100, 100), QPoint(300, 200));
    QRectF const drawn = core->currentSelectionRect();
    QLineEdit* height = panel().heightField();
    QPoint const field = centreOf(height);
    pointer().moveTo(field.x(), field.y());
    pointer().click(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return height->hasFocus(); }));
    for (std::string key : {"End", "BackSpace", "BackSpace", "BackSpace", "1", "5", "0", "Return"}) {
        pointer().keyDown(key);
        pointer().keyUp(key);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return core->currentSelectionRect().height() == 150; }, 5000))
        << height->text().toStdString();
    EXPECT_EQ(core->currentSelectionRect().width(), drawn.width());
    EXPECT_EQ(height->text(), "150");
    pointer().keyDown("Escape");
    pointer().keyUp("Escape");
    ASSERT_TRUE(QTest::qWaitFor(selectionEnded, 10000));
}

} // namespace

// The screen toggle's picture shows the desktop as it is: it is made again when the display changes
// its size and when the recorder window becomes active.
TEST_F(RecorderRegionSelectionTest, TheScreenTogglePictureFollowsADisplayChangeAndTheWindowBecomingActive) {
    QSize const original(1920, 1080);
    KryCaptureTest::XTestClient& desktop = pointer();
    unsigned long const cover = desktop.createWindow(0, 0, original.width(), original.height());
    auto const paint = [&](KryCaptureTest::Rgb colour) {
        desktop.fillRect(cover, 0, 0, original.width(), original.height(), colour);
        desktop.sync();
    };
    paint({200, 30, 40});
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    window.showWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
    window.setRecordSoundInput(false);
    window.setTypeOfScreenRecording(RecorderWindowController::FullScreen);
    window.zonepicker()->setFixedSize(140, 90);
    // A point of the well near the display's bottom left, away from the recorder window.
    QSize const well = namedImage("Region").size();
    QPoint const probe(14 + 4, 90 - 13 - 4);
    auto const shown = [&] { return QColor(window.zonepicker()->grab().toImage().pixel(probe)); };
    auto const showing = [&](QColor expected) {
        return QTest::qWaitFor(
            [&] {
                QColor const now = shown();
                return std::abs(now.red() - expected.red()) <= 3 &&
                       std::abs(now.green() - expected.green()) <= 3 &&
                       std::abs(now.blue() - expected.blue()) <= 3;
            },
            10000);
    };
    window.buildButtonImage();
    ASSERT_TRUE(showing(QColor(200, 30, 40)))
        << shown().name().toStdString() << " in a well of " << well.width() << " x " << well.height();
    // The desktop turns blue; the picture follows once the display changes its size. (The server
    // clears the covering window when it resizes the screen, so it is painted after.)
    paint({20, 40, 210});
    EXPECT_TRUE(showing(QColor(200, 30, 40)));
    ASSERT_TRUE(desktop.resizeScreen(1440, 810));
    paint({20, 40, 210});
    EXPECT_TRUE(showing(QColor(20, 40, 210)))
        << shown().name().toStdString() << "; Qt's display is "
        << QGuiApplication::primaryScreen()->geometry().width() << " wide";
    ASSERT_TRUE(desktop.resizeScreen(original.width(), original.height()));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QGuiApplication::primaryScreen()->geometry().size() == original; }, 10000))
        << QGuiApplication::primaryScreen()->geometry().width();
    // Another window takes the focus; the desktop turns green; the recorder window becomes active again.
    unsigned long const other = desktop.createWindow(1500, 700, 200, 150, true);
    ASSERT_TRUE(desktop.activate(other));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isActiveWindow(); }, 10000));
    paint({30, 190, 60});
    ASSERT_TRUE(desktop.activate(window.winId()));
    EXPECT_TRUE(showing(QColor(30, 190, 60))) << shown().name().toStdString();
    desktop.destroyWindow(other);
    desktop.destroyWindow(cover);
    desktop.sync();
}

namespace {

// The root window shows one colour while it lives, as a desktop's background does; the server's own
// background comes back after.
class ColouredRoot {
public:
    explicit ColouredRoot(unsigned long pixel)
        : m_display(XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str())) {
        if (!m_display)
            return;
        XSetWindowBackground(m_display, DefaultRootWindow(m_display), pixel);
        XClearWindow(m_display, DefaultRootWindow(m_display));
        XSync(m_display, False);
    }
    ~ColouredRoot() {
        if (!m_display)
            return;
        XSetWindowBackgroundPixmap(m_display, DefaultRootWindow(m_display), None);
        XClearWindow(m_display, DefaultRootWindow(m_display));
        XCloseDisplay(m_display);
    }
    ColouredRoot(ColouredRoot const&) = delete;
    ColouredRoot& operator=(ColouredRoot const&) = delete;

private:
    ::Display* m_display;
};

} // namespace

// Over another program's window the selection takes the window: the window shows in colour, and the
// rest of the frozen desktop stays there, grey and darkened as around any selection, with its own
// picture: the desktop's colour, not one flat grey.
TEST_F(RecorderRegionSelectionTest, OverAWindowTheRestOfTheDesktopShowsDimmed) {
    if (!KryCaptureTest::programExists("xmessage"))
        GTEST_SKIP() << "another program's window needs xmessage";
    ColouredRoot const desktop(0xc04020);
    // Another program's window, in one colour.
    KryCaptureTest::Rgb const windowColour{40, 80, 220};
    KryCaptureTest::TestProcess program;
    ASSERT_TRUE(program.start({"xmessage", "-geometry", "202x175+150+150", "-bg", "#2850dc", "-fg", "#2850dc",
                               "-name", "OtherProgram", "-title", "OtherProgram", " "},
                              {{"DISPLAY", KryCaptureTest::XvfbServer::shared().display()}}));
    ::Display* server = XOpenDisplay(KryCaptureTest::XvfbServer::shared().display().c_str());
    ASSERT_TRUE(server);
    Window other = 0;
    auto const findOther = [&] {
        std::function<Window(Window)> search = [&](Window at) -> Window {
            char* name = nullptr;
            if (XFetchName(server, at, &name) && name) {
                bool const found = std::string(name) == "OtherProgram";
                XFree(name);
                XWindowAttributes attributes;
                if (found && XGetWindowAttributes(server, at, &attributes) &&
                    attributes.map_state == IsViewable)
                    return at;
            }
            Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            Window result = 0;
            if (XQueryTree(server, at, &root, &parent, &children, &count)) {
                for (unsigned i = 0; i < count && result == 0; ++i)
                    result = search(children[i]);
                if (children)
                    XFree(children);
            }
            return result;
        };
        return (other = search(DefaultRootWindow(server))) != 0;
    };
    ASSERT_TRUE(QTest::qWaitFor(findOther, 10000)) << "xmessage shows no window";
    int x0 = 0, y0 = 0;
    Window child = 0;
    XWindowAttributes attributes;
    XGetWindowAttributes(server, other, &attributes);
    XTranslateCoordinates(server, other, DefaultRootWindow(server), 0, 0, &x0, &y0, &child);
    int const w = attributes.width, h = attributes.height;
    XCloseDisplay(server);
    // A stripe across the desktop, whose grey the picture around the window must show too.
    unsigned long const stripe = pointer().createWindow(0, 900, 1920, 40);
    pointer().fillRect(stripe, 0, 0, 1920, 40, KryCaptureTest::Rgb{250, 250, 250});
    pointer().sync();
    RecorderWindowController& window = shownWindowWithKind("Custom Region");
    Zonepicker::Zonepicker* core = clickRecord(window);
    ASSERT_TRUE(core);
    int const x = x0, y = y0;
    moveTo(core, QPoint(x + w / 2, y + h / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return core->windowSelectionMode(); }, 5000));
    // The selection takes the window's frame.
    ASSERT_TRUE(QTest::qWaitFor([&] { return core->currentSelectionRect().width() < 400; }, 5000))
        << core->currentSelectionRect().width() << " x " << core->currentSelectionRect().height();

    QImage shown;
    auto const greyOf = [](KryCaptureTest::Rgb const& c) { return qGray(c.red, c.green, c.blue) / 2; };
    int const desktopGrey = greyOf({0xc0, 0x40, 0x20});
    int const stripeGrey = greyOf({250, 250, 250});
    auto const near = [](QColor const& c, int grey) {
        return std::abs(c.red() - grey) <= 8 && std::abs(c.green() - grey) <= 8 &&
               std::abs(c.blue() - grey) <= 8;
    };
    // The selection moves from the screen, which the pointer was over first, to the window: once it is
    // there, the window shows in colour and the rest in grey.
    bool const drawn = QTest::qWaitFor(
        [&] {
            shown = core->view(0)->grab().toImage();
            // Clear of the crosshair through the pointer.
            QColor const inside = shown.pixelColor(x + 30, y + 40);
            return std::abs(inside.blue() - windowColour.blue) < 30 &&
                   std::abs(inside.red() - windowColour.red) < 30 &&
                   near(shown.pixelColor(100, 600), desktopGrey) &&
                   near(shown.pixelColor(200, 920), stripeGrey);
        },
        5000);
    EXPECT_TRUE(drawn) << "the window does not show in colour: "
                       << shown.pixelColor(x + 30, y + 40).name().toStdString();
    EXPECT_TRUE(near(shown.pixelColor(100, 600), desktopGrey))
        << "the desktop shows " << shown.pixelColor(100, 600).name().toStdString() << ", not its grey "
        << desktopGrey;
    EXPECT_TRUE(near(shown.pixelColor(200, 920), stripeGrey))
        << "the stripe shows " << shown.pixelColor(200, 920).name().toStdString() << ", not its grey "
        << stripeGrey;

    pointer().keyDown("Escape");
    pointer().keyUp("Escape");
    EXPECT_TRUE(QTest::qWaitFor([] { return RecorderRegionSelection::current() == nullptr; }, 10000));
    pointer().destroyWindow(stripe);
    program.stop();
}

// The region menu opened again after a selection shows the screen as it is then, not the picture the
// first opening froze; and the second selection's first crosshair stands where the pointer is.
TEST_F(RecorderRegionSelectionTest, TheRegionMenuAndTheSelectionOpenedAgainShowTheScreenAsItIsNow) {
    auto const coverShows = [](RecorderWindowController& window, QColor const& colour) {
        QMenu* menu = window.zonepicker()->menu();
        emit menu->aboutToShow();
        auto const& covers = window.desktopRegionController().desktopWindows();
        QColor shown;
        if (!covers.empty())
            shown = covers.front()->grab().toImage().pixelColor(60, 1000);
        emit menu->aboutToHide();
        // Dimmed by half.
        bool const fits = std::abs(shown.red() - colour.red() / 2) <= 8 &&
                          std::abs(shown.green() - colour.green() / 2) <= 8 &&
                          std::abs(shown.blue() - colour.blue() / 2) <= 8;
        return fits ? std::string() : "the cover shows " + shown.name().toStdString();
    };
    std::optional<ColouredRoot> desktop;
    desktop.emplace(0x20a040);
    RecorderWindowController& window = shownWindowWithKind("Custom Region");
    EXPECT_EQ(coverShows(window, QColor(0x20, 0xa0, 0x40)), "");

    // A selection, given up with the pointer far from the Record button.
    Zonepicker::Zonepicker* core = clickRecord(window);
    ASSERT_TRUE(core);
    moveTo(core, QPoint(300, 300));
    pointer().keyDown("Escape");
    pointer().keyUp("Escape");
    ASSERT_TRUE(QTest::qWaitFor([] { return RecorderRegionSelection::current() == nullptr; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }, 10000));

    desktop.reset();
    desktop.emplace(0xa02060);
    EXPECT_EQ(coverShows(window, QColor(0xa0, 0x20, 0x60)), "");

    // The next selection starts with the pointer somewhere else: its first picture has the crosshair
    // there, its lines crossing at the pointer.
    QPoint const record = centreOf(window.recordButton());
    pointer().moveTo(record.x(), record.y());
    pointer().click(1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            RecorderRegionSelection* selection = RecorderRegionSelection::current();
            core = selection ? dynamic_cast<Zonepicker::Zonepicker*>(selection->controller().selector())
                             : nullptr;
            return core && Zonepicker::InputGrab::held() && core->viewCount() > 0;
        },
        10000));
    QImage const first = core->view(0)->grab().toImage();
    auto const isLine = [](QColor const& c) { return c.green() > 200 && c.red() < 80 && c.blue() < 80; };
    // The crosshair's vertical line runs through the pointer's column, above and below it.
    EXPECT_TRUE(isLine(first.pixelColor(record.x(), record.y() - 150)) ||
                isLine(first.pixelColor(record.x(), record.y() + 150)))
        << "at the pointer's column " << first.pixelColor(record.x(), record.y() - 150).name().toStdString();
    pointer().keyDown("Escape");
    pointer().keyUp("Escape");
    EXPECT_TRUE(QTest::qWaitFor([] { return RecorderRegionSelection::current() == nullptr; }, 10000));
}
