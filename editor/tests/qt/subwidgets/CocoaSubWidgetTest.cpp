#include "editor/qt/widgets/CocoaSubWidget.h"

#include "editor/core/factories/CursorNames.h"
#include "editor/core/widgets/MenuItem.h"
#include "editor/core/widgets/WidgetObserver.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/CocoaCursor.h"
#include "editor/qt/widgets/ContextualMenuHandler.h"
#include "qt/support/CocoaTestWidgets.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using VtEditor::CocoaSubWidget;
using VtEditor::MouseEvent;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditor::Size;
using VtEditor::Widget;
using VtEditorCocoaTest::RecordingWidget;

namespace {

// Every event a test's widgets hear, in order, as "name:event (x, y)".
std::vector<std::string> g_log;

std::string entry(std::string const& name, std::string const& what, Point const& pos) {
    return name + ":" + what + " (" + std::to_string(static_cast<int>(pos.x())) + ", " +
           std::to_string(static_cast<int>(pos.y())) + ")";
}

// A sub-widget that fills its geometry with one colour and logs what it hears; it may refuse
// presses or throw from one handler.
class RecordingSubWidget : public CocoaSubWidget {
public:
    RecordingSubWidget(std::string name, Widget* parent, Rect const& geometry, QColor colour = Qt::red)
        : CocoaSubWidget(parent), m_name(std::move(name)), m_colour(colour) {
        setGeometry(geometry);
        resizes.clear();
    }

    bool takesPresses = true;
    std::string throwsIn;
    std::vector<Size> resizes;
    int draws = 0;

    bool mouseDown(MouseEvent* event) override {
        log("down", *event);
        return takesPresses;
    }
    void mouseDragged(MouseEvent* event) override { log("dragged", *event); }
    void mouseUp(MouseEvent* event) override { log("up", *event); }
    void mouseMoved(MouseEvent* event) override { log("moved", *event); }
    void mouseEntered(MouseEvent* event) override { log("entered", *event); }
    void mouseExited(MouseEvent* event) override { log("exited", *event); }
    void updateMenuBeforeOpening(MouseEvent* event) override { log("menu", *event); }
    void widgetResizeEvent(Size const& oldSize) override { resizes.push_back(oldSize); }
    void drawSubWidget(QPainter& painter, Rect const&) override {
        ++draws;
        Rect const g = geometry();
        painter.fillRect(QRectF(g.x(), g.y(), g.width(), g.height()), m_colour);
    }
    std::string widgetType() override { return "RecordingSubWidget"; }

private:
    void log(std::string const& what, MouseEvent const& event) {
        g_log.push_back(entry(m_name, what, event.pos()));
        if (throwsIn == what)
            throw std::runtime_error(what + " failed");
    }

    std::string m_name;
    QColor m_colour;
};

// The widget whose view holds the sub-widgets; it logs into the same list.
class HostWidget : public RecordingWidget {
public:
    HostWidget(Rect const& geometry, Widget* parent) : RecordingWidget(geometry, parent, Qt::white) {}
    bool mouseDown(MouseEvent* event) override {
        g_log.push_back(entry("widget", "down", event->pos()));
        return RecordingWidget::mouseDown(event);
    }
    void mouseDragged(MouseEvent* event) override {
        g_log.push_back(entry("widget", "dragged", event->pos()));
    }
    void mouseUp(MouseEvent* event) override { g_log.push_back(entry("widget", "up", event->pos())); }
    void mouseMoved(MouseEvent* event) override { g_log.push_back(entry("widget", "moved", event->pos())); }
    void mouseExited(MouseEvent* event) override {
        if (logsExits)
            g_log.push_back(entry("widget", "exited", event->pos()));
    }
    bool logsExits = false;
};

struct DeletionWatch : VtEditor::WidgetObserver {
    std::vector<Widget*> deleted;
    void widgetDeleted(Widget* widget) override { deleted.push_back(widget); }
};

class CocoaSubWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        g_log.clear();
        m_window = new RecordingWidget(Rect(100, 100, 400, 300), nullptr, Qt::black);
        m_window->takesPresses = false;
        VtEditorCocoaTest::showAndExpose(*m_window);
        m_host = new HostWidget(Rect(20, 30, 300, 100), m_window);
        m_host->view()->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        VtEditorCocoaTest::closeMenu(m_window->view());
        VtEditorCocoaTest::visibleFailureAlerts(true);
        Widget::deleteWidget(m_window);
        VtEditorCocoaTest::settle();
    }

    QWidget* view() const { return m_host->view(); }
    QImage grab() const { return view()->grab().toImage(); }

    RecordingWidget* m_window = nullptr;
    HostWidget* m_host = nullptr;
};

TEST_F(CocoaSubWidgetTest, APressOnASubWidgetArrivesInItsCoordinatesAndItsDragAndReleaseFollowIt) {
    auto* bar = new RecordingSubWidget("bar", m_host, Rect(40, 0, 30, 20));
    VtEditorCocoaTest::press(view(), QPoint(50, 10));
    // Far off the sub-widget, even outside the view.
    VtEditorCocoaTest::move(view(), QPoint(200, 90));
    VtEditorCocoaTest::move(m_window->view(), QPoint(390, 290));
    VtEditorCocoaTest::release(m_window->view(), QPoint(390, 290));
    EXPECT_EQ(g_log, (std::vector<std::string>{"bar:down (10, 10)", "bar:dragged (160, 90)",
                                               "bar:dragged (330, 260)", "bar:up (330, 260)"}));
    EXPECT_EQ(m_host->view()->selectedSubWidget(), nullptr);
    (void)bar;
}

TEST_F(CocoaSubWidgetTest, AnOverlappingPressGoesTopmostFirstThenDownThenToTheWidget) {
    auto* lower = new RecordingSubWidget("lower", m_host, Rect(0, 0, 100, 50));
    auto* upper = new RecordingSubWidget("upper", m_host, Rect(20, 10, 100, 50));
    struct Case {
        bool upperTakes;
        bool lowerTakes;
        std::vector<std::string> heard;
    };
    Case const cases[] = {
        {true, true, {"upper:down (10, 10)", "upper:up (10, 10)"}},
        {false, true, {"upper:down (10, 10)", "lower:down (30, 20)", "lower:up (30, 20)"}},
        {false,
         false,
         {"upper:down (10, 10)", "lower:down (30, 20)", "widget:down (30, 20)", "widget:up (30, 20)"}},
    };
    for (Case const& c : cases) {
        g_log.clear();
        upper->takesPresses = c.upperTakes;
        lower->takesPresses = c.lowerTakes;
        VtEditorCocoaTest::press(view(), QPoint(30, 20));
        VtEditorCocoaTest::release(view(), QPoint(30, 20));
        EXPECT_EQ(g_log, c.heard);
    }
    // Raising the lower one puts it on top for presses.
    g_log.clear();
    lower->takesPresses = true;
    upper->takesPresses = true;
    lower->raise();
    VtEditorCocoaTest::press(view(), QPoint(30, 20));
    VtEditorCocoaTest::release(view(), QPoint(30, 20));
    EXPECT_EQ(g_log.front(), "lower:down (30, 20)");
}

TEST_F(CocoaSubWidgetTest, HoverMovesFromOneSubWidgetToTheNextThenReachesTheWidget) {
    m_host->setReceivesMouseMoveEvents(true);
    m_host->setImpResizeEventHandler(nullptr);
    new RecordingSubWidget("a", m_host, Rect(0, 0, 50, 50));
    new RecordingSubWidget("b", m_host, Rect(100, 0, 50, 50));
    VtEditorCocoaTest::move(view(), QPoint(10, 10));
    g_log.clear();
    VtEditorCocoaTest::move(view(), QPoint(110, 20));
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:exited (110, 20)", "b:entered (10, 20)", "b:moved (10, 20)",
                                               "widget:moved (110, 20)"}));
    g_log.clear();
    VtEditorCocoaTest::move(view(), QPoint(250, 20));
    EXPECT_EQ(g_log, (std::vector<std::string>{"b:exited (150, 20)", "widget:moved (250, 20)"}));
}

TEST_F(CocoaSubWidgetTest, APointerLeavingTheViewIsToldToItsWidgetAtItsLastPlaceInTheView) {
    m_host->setReceivesMouseMoveEvents(true);
    m_host->setImpResizeEventHandler(nullptr);
    m_host->logsExits = true;
    // In at one place, then on to another.
    VtEditorCocoaTest::move(view(), QPoint(40, 60));
    VtEditorCocoaTest::move(view(), QPoint(120, 70));
    g_log.clear();
    // Out of the view, onto the window around it.
    VtEditorCocoaTest::move(m_window->view(), QPoint(390, 290));
    EXPECT_EQ(g_log, (std::vector<std::string>{"widget:exited (120, 70)"}));
}

TEST_F(CocoaSubWidgetTest, HiddenOrIgnoringSubWidgetsAreNeverHitButOnlyHiddenOnesLoseTheirCursors) {
    m_host->setReceivesMouseMoveEvents(true);
    m_host->setImpResizeEventHandler(nullptr);
    auto* hidden = new RecordingSubWidget("hidden", m_host, Rect(0, 0, 50, 50));
    auto* ignoring = new RecordingSubWidget("ignoring", m_host, Rect(100, 0, 50, 50));
    auto& factory = VtEditor::CocoaWidgetFactory::instance();
    hidden->setCursorRect(factory.cursorWithName(VtEditor::CursorNames::OpenHand), Rect(0, 0, 50, 50));
    ignoring->setCursorRect(factory.cursorWithName(VtEditor::CursorNames::ResizeLeftRight),
                            Rect(0, 0, 50, 50));
    hidden->hide();
    ignoring->setIgnoresMouseEvents(true);
    EXPECT_EQ(m_host->view()->subWidgetUnderPoint(QPointF(10, 10)), nullptr);
    EXPECT_EQ(m_host->view()->subWidgetUnderPoint(QPointF(110, 10)), nullptr);

    VtEditorCocoaTest::move(view(), QPoint(10, 10));
    EXPECT_EQ(view()->cursor().shape(), Qt::ArrowCursor);
    VtEditorCocoaTest::move(view(), QPoint(110, 10));
    EXPECT_EQ(view()->cursor().shape(), Qt::SizeHorCursor);
    VtEditorCocoaTest::press(view(), QPoint(110, 10));
    VtEditorCocoaTest::release(view(), QPoint(110, 10));
    VtEditorCocoaTest::press(view(), QPoint(10, 10));
    VtEditorCocoaTest::release(view(), QPoint(10, 10));
    for (std::string const& heard : g_log)
        EXPECT_EQ(heard.rfind("widget:", 0), 0u) << heard;

    hidden->show();
    VtEditorCocoaTest::move(view(), QPoint(12, 10));
    EXPECT_EQ(view()->cursor().shape(), Qt::OpenHandCursor);
}

TEST_F(CocoaSubWidgetTest, AMoveKeepsTheCursorRectanglesAResizeDropsThemAndTheSameRectangleDoesNothing) {
    auto* bar = new RecordingSubWidget("bar", m_host, Rect(10, 0, 50, 20));
    Rect const area(0, 0, 5, 20);
    bar->setCursorRect(nullptr, area);
    QApplication::processEvents();
    m_host->filledView()->painted.clear();

    bar->setGeometry(Rect(10, 0, 50, 20));
    QApplication::processEvents();
    EXPECT_TRUE(bar->resizes.empty());
    EXPECT_TRUE(m_host->filledView()->painted.empty());

    bar->setGeometry(Rect(100, 10, 50, 20));
    EXPECT_EQ(bar->numCursorRects(), 1);
    ASSERT_EQ(bar->resizes.size(), 1u);
    EXPECT_EQ(bar->resizes[0], Size(50, 20));
    QApplication::processEvents();
    // The old and the new place are repainted, a little grown, and not the rest of the view.
    ASSERT_FALSE(m_host->filledView()->painted.empty());
    QRect const painted = m_host->filledView()->painted.back();
    EXPECT_TRUE(painted.contains(QRect(10, 0, 140, 30))) << painted.x() << "," << painted.width();
    EXPECT_LT(painted.width(), 300);

    bar->setGeometry(Rect(100, 10, 60, 20));
    EXPECT_EQ(bar->numCursorRects(), 0);
    EXPECT_EQ(bar->resizes.back(), Size(50, 20));
    EXPECT_EQ(bar->targetGeometry(), Rect(100, 10, 60, 20));

    // resize and move change the rectangle only.
    bar->resize(70, 30);
    bar->move(5, 6);
    EXPECT_EQ(bar->geometry(), Rect(5, 6, 70, 30));
    EXPECT_EQ(bar->targetGeometry(), Rect(100, 10, 60, 20));
    EXPECT_EQ(bar->resizes.size(), 2u);
}

TEST_F(CocoaSubWidgetTest, AnAnimationMovesOnlyYAndHeightInEightTicksAndTheSharedTimerGoesWithTheLast) {
    auto* bar = new RecordingSubWidget("bar", m_host, Rect(10, 0, 50, 20));
    EXPECT_FALSE(CocoaSubWidget::hasAnimationTimer());
    bar->setGeometryWithAnimation(Rect(30, 40, 80, 60), [] { FAIL() << "a sub-widget calls no completion"; });
    EXPECT_TRUE(CocoaSubWidget::hasAnimationTimer());
    EXPECT_EQ(bar->targetGeometry(), Rect(30, 40, 80, 60));
    CocoaSubWidget::updateAnimations();
    EXPECT_EQ(bar->geometry(), Rect(10, 5, 50, 25));
    for (int tick = 2; tick <= 7; ++tick)
        CocoaSubWidget::updateAnimations();
    EXPECT_TRUE(CocoaSubWidget::isAnimating(bar));
    CocoaSubWidget::updateAnimations();
    EXPECT_EQ(bar->geometry(), Rect(10, 40, 50, 60));
    EXPECT_FALSE(CocoaSubWidget::isAnimating(bar));
    EXPECT_FALSE(CocoaSubWidget::hasAnimationTimer());
}

TEST_F(CocoaSubWidgetTest, AnAnimationAskedForAgainHalfWayStartsFromWhereItIsAndTakesEightMoreTicks) {
    auto* bar = new RecordingSubWidget("bar", m_host, Rect(0, 0, 50, 0));
    bar->setGeometryWithAnimation(Rect(0, 80, 50, 0), nullptr);
    for (int tick = 0; tick < 4; ++tick)
        CocoaSubWidget::updateAnimations();
    EXPECT_EQ(bar->geometry(), Rect(0, 40, 50, 0));
    bar->setGeometryWithAnimation(Rect(0, 0, 50, 0), nullptr);
    for (int tick = 0; tick < 7; ++tick)
        CocoaSubWidget::updateAnimations();
    EXPECT_EQ(bar->geometry(), Rect(0, 5, 50, 0));
    EXPECT_TRUE(CocoaSubWidget::isAnimating(bar));
    CocoaSubWidget::updateAnimations();
    EXPECT_EQ(bar->geometry(), Rect(0, 0, 50, 0));
    EXPECT_FALSE(CocoaSubWidget::hasAnimationTimer());
}

TEST_F(CocoaSubWidgetTest, TheSharedTimerDrivesEveryAnimationToItsEnd) {
    auto* first = new RecordingSubWidget("first", m_host, Rect(0, 0, 20, 10));
    auto* second = new RecordingSubWidget("second", m_host, Rect(30, 0, 20, 10));
    first->setGeometryWithAnimation(Rect(0, 50, 20, 30), nullptr);
    second->setGeometryWithAnimation(Rect(30, 20, 20, 10), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([] { return !CocoaSubWidget::hasAnimationTimer(); }, 5000));
    EXPECT_EQ(first->geometry(), Rect(0, 50, 20, 30));
    EXPECT_EQ(second->geometry(), Rect(30, 20, 20, 10));
}

TEST_F(CocoaSubWidgetTest, DeletingAnAnimatingSubWidgetEndsItsAnimationAndTheLastStopsTheTimer) {
    auto* first = new RecordingSubWidget("first", m_host, Rect(0, 0, 20, 10));
    auto* second = new RecordingSubWidget("second", m_host, Rect(30, 0, 20, 10));
    first->setGeometryWithAnimation(Rect(0, 50, 20, 10), nullptr);
    second->setGeometryWithAnimation(Rect(30, 50, 20, 10), nullptr);
    CocoaSubWidget::updateAnimations();
    Widget::deleteWidget(first);
    EXPECT_TRUE(CocoaSubWidget::hasAnimationTimer());
    EXPECT_EQ(m_host->view()->subWidgets().size(), 1u);
    Widget::deleteWidget(second);
    EXPECT_FALSE(CocoaSubWidget::hasAnimationTimer());
    EXPECT_TRUE(m_host->view()->subWidgets().empty());
    // Ticks after that touch nothing.
    CocoaSubWidget::updateAnimations();
}

TEST_F(CocoaSubWidgetTest, SubWidgetsAreDrawnOverTheViewLastOnTopAndAHiddenOnesChildrenStillShow) {
    auto* lower = new RecordingSubWidget("lower", m_host, Rect(10, 10, 60, 40), Qt::red);
    new RecordingSubWidget("upper", m_host, Rect(40, 20, 60, 40), Qt::blue);
    auto* parentBar = new RecordingSubWidget("parent", m_host, Rect(150, 10, 100, 60), Qt::green);
    auto* child = new RecordingSubWidget("child", parentBar, Rect(10, 20, 20, 20), Qt::magenta);
    // A parent that is a sub-widget draws its children itself: the view does not list them.
    parentBar->addSubWidget(child);
    EXPECT_EQ(m_host->view()->subWidgets().size(), 3u);

    QImage image = grab();
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 30), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(155, 15), QColor(Qt::green));
    // The child stands at its geometry moved by its parent's origin.
    EXPECT_EQ(image.pixelColor(165, 35), QColor(Qt::magenta));

    lower->raise();
    parentBar->hide();
    image = grab();
    EXPECT_EQ(image.pixelColor(50, 30), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(155, 15), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(165, 35), QColor(Qt::magenta));
}

TEST_F(CocoaSubWidgetTest, ASubWidgetOpensItsOwnMenuWhichTakesNoItemAfterAnother) {
    auto* bar = new RecordingSubWidget("bar", m_host, Rect(40, 0, 60, 20));
    m_host->addMenuItem(
        "Of the widget", [] {}, nullptr);
    EXPECT_EQ(bar->numberOfMenuItems(), 0);
    EXPECT_EQ(bar->menu(), nullptr);
    VtEditor::MenuItem* item = bar->addMenuItem(
        "Of the bar", [] {}, nullptr);
    EXPECT_EQ(bar->menuItemAtIndex(0), item);
    EXPECT_THROW(bar->addMenuItemAfterMenuItem(
                     item, "After", [] {}, nullptr),
                 std::runtime_error);
    EXPECT_TRUE(bar->removeMenuItem(item));
    EXPECT_EQ(bar->numberOfMenuItems(), 1);

    VtEditorCocoaTest::press(view(), QPoint(50, 10), Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, bar->menu());
    EXPECT_EQ(menu->actions().value(0)->text(), "Of the bar");
    // A menu without a view of its own is brought up to date for no particular place.
    EXPECT_EQ(g_log, std::vector<std::string>{"bar:menu (0, 0)"});
    VtEditorCocoaTest::closeMenu(view());

    VtEditorCocoaTest::press(view(), QPoint(200, 10), Qt::RightButton);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().value(0)->text(), "Of the widget");
}

TEST_F(CocoaSubWidgetTest, ASubWidgetMapsThroughItsParentAndGoesWithIt) {
    auto* bar = new RecordingSubWidget("bar", m_host, Rect(40, 5, 60, 20));
    EXPECT_EQ(bar->mapToParent(Point(1, 2)), Point(41, 7));
    EXPECT_EQ(bar->mapFromParent(Point(41, 7)), Point(1, 2));
    EXPECT_EQ(bar->mapToGlobal(Point(1, 2)), m_host->mapToGlobal(Point(41, 7)));
    EXPECT_EQ(bar->mapFromGlobal(m_host->mapToGlobal(Point(41, 7))), Point(1, 2));
    EXPECT_TRUE(bar->contains(Point(100, 25)));
    EXPECT_FALSE(bar->contains(Point(39, 10)));
    EXPECT_EQ(bar->rect(), Rect(0, 0, 60, 20));
    EXPECT_FALSE(bar->isGlobalPointVisible(bar->mapToGlobal(Point(1, 1))));

    // A sub-widget someone else holds outlives its parent without reaching back into it.
    auto* held = new RecordingSubWidget("held", m_host, Rect(0, 0, 10, 10));
    held->retain();
    DeletionWatch watch;
    bar->addObserver(&watch);
    Widget* const barWidget = bar;
    Widget::deleteWidget(m_host);
    EXPECT_EQ(watch.deleted, std::vector<Widget*>{barWidget});
    EXPECT_EQ(held->cocoaParent(), nullptr);
    held->update();
    held->hide();
    held->release();
    VtEditorCocoaTest::settle();
}

// An exception from a sub-widget's handler is caught like the widget's own.
TEST_F(CocoaSubWidgetTest, AnExceptionFromASubWidgetsDragIsShownOncePerGesture) {
    auto* bar = new RecordingSubWidget("bar", m_host, Rect(40, 0, 30, 20));
    bar->throwsIn = "dragged";
    VtEditorCocoaTest::press(view(), QPoint(50, 10));
    VtEditorCocoaTest::move(view(), QPoint(60, 10));
    VtEditorCocoaTest::move(view(), QPoint(70, 10));
    VtEditorCocoaTest::release(view(), QPoint(70, 10));
    EXPECT_EQ(g_log.back(), "bar:up (30, 10)");
    EXPECT_EQ(VtEditorCocoaTest::visibleFailureAlerts(true), 1);
}

// Whichever handler of a sub-widget throws, the gesture it belongs to shows one alert and the editor
// goes on to the next.
TEST_F(CocoaSubWidgetTest, AnExceptionFromAnyHandlerOfASubWidgetIsCaughtAndShownOnce) {
    m_host->setReceivesMouseMoveEvents(true);
    m_host->setImpResizeEventHandler(nullptr);
    auto* bar = new RecordingSubWidget("bar", m_host, Rect(40, 0, 30, 20));
    bar->addMenuItem(
        "Of the bar", [] {}, nullptr);
    auto const pressAndRelease = [&] {
        VtEditorCocoaTest::press(view(), QPoint(50, 10));
        VtEditorCocoaTest::move(view(), QPoint(55, 10));
        VtEditorCocoaTest::release(view(), QPoint(55, 10));
    };
    auto const hoverAcross = [&] {
        VtEditorCocoaTest::move(view(), QPoint(10, 10));
        VtEditorCocoaTest::move(view(), QPoint(50, 10));
        VtEditorCocoaTest::move(view(), QPoint(52, 10));
        VtEditorCocoaTest::move(view(), QPoint(100, 10));
    };
    auto const openMenu = [&] {
        VtEditorCocoaTest::press(view(), QPoint(50, 10), Qt::RightButton);
        VtEditorCocoaTest::closeMenu(view());
    };
    struct Case {
        std::string handler;
        std::function<void()> gesture;
    };
    // A run of hover events is one gesture: each hover case follows a gesture of another kind.
    Case const cases[] = {
        {"down", pressAndRelease}, {"entered", hoverAcross}, {"dragged", pressAndRelease},
        {"moved", hoverAcross},    {"up", pressAndRelease},  {"exited", hoverAcross},
        {"menu", openMenu},
    };
    for (Case const& c : cases) {
        bar->throwsIn = c.handler;
        g_log.clear();
        c.gesture();
        bool const heard = std::any_of(g_log.begin(), g_log.end(), [&](std::string const& line) {
            return line.rfind("bar:" + c.handler, 0) == 0;
        });
        EXPECT_TRUE(heard) << c.handler;
        EXPECT_EQ(VtEditorCocoaTest::visibleFailureAlerts(true), 1) << c.handler;
    }
    // Nothing is left broken: the next press is taken as usual.
    bar->throwsIn.clear();
    g_log.clear();
    pressAndRelease();
    auto const pressed = std::find(g_log.begin(), g_log.end(), "bar:down (10, 10)");
    EXPECT_EQ(std::vector<std::string>(pressed, g_log.end()),
              (std::vector<std::string>{"bar:down (10, 10)", "bar:dragged (15, 10)", "bar:up (15, 10)"}));
    EXPECT_EQ(VtEditorCocoaTest::visibleFailureAlerts(true), 0);
}

} // namespace
