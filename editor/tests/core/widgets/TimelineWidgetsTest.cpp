// The timeline area's widgets: wheel zooming and scrolling, the playhead handle and ruler passing
// their mouse events on, and the playhead line forwarding presses to what lies under it.
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/eventhandlers/MouseWheelEvent.h"
#include "support/FixedTimeScale.h"
#include "support/HeadlessTimelineWidgets.h"
#include "support/HeadlessWidgetFactory.h"
#include "support/TestTimelineController.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using VtEditor::MouseEvent;
using VtEditor::MouseWheelEvent;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditor::WeakWidgetPtr;
using VtEditor::Widget;
using VtEditorTest::HeadlessPlayheadBarWidget;
using VtEditorTest::HeadlessPlayheadTrackWidget;
using VtEditorTest::HeadlessWidget;
using VtEditorTest::HeadlessWidgetFactory;

namespace {

// Stores the zoom and scroll requests in call order instead of acting on them, so a test can tell
// which of the two a wheel event led to and with what amount.
class RecordingTimelineController : public VtEditorTest::TestTimelineController {
public:
    RecordingTimelineController() : TestTimelineController(nullptr, nullptr) {}
    void zoomBy(double delta) override { zooms.push_back(delta); }
    void scrollBy(int pixels) override { scrolls.push_back(pixels); }

    std::vector<double> zooms;
    std::vector<int> scrolls;
};

// What a widget was given: the event kind, the position, the click count, the button, the modifiers
// and the time.
struct Received {
    std::string kind;
    Point pos;
    int clickCount;
    int button;
    long modifiers;
    double time;

    // Compares all six fields exactly, the time included, so a forwarded event matches only if its
    // time was passed on unchanged.
    bool operator==(Received const& other) const {
        return kind == other.kind && pos == other.pos && clickCount == other.clickCount &&
               button == other.button && modifiers == other.modifiers && time == other.time;
    }
};

// GoogleTest finds this operator through the namespace of Received and uses it to print both sides
// of a failed comparison.
std::ostream& operator<<(std::ostream& os, Received const& r) {
    return os << r.kind << " at " << r.pos << " clicks " << r.clickCount << " button " << r.button
              << " modifiers " << r.modifiers << " time " << r.time;
}

// Copies the values out of the event, so a record stays valid after the event itself is gone.
Received received(std::string kind, MouseEvent const& e) {
    return Received{std::move(kind), e.pos(), e.clickCount(), e.button(), e.modifiers(), e.time()};
}

// A widget under the playhead line that takes forwarded presses, as a clip does.
class PressTarget : public HeadlessWidget {
public:
    PressTarget(Rect const& geometry, Widget* parent, bool takesPress = true)
        : HeadlessWidget(geometry, parent), m_takesPress(takesPress) {
        // Opts in to presses passed on by the playhead line. The plain HeadlessWidget used for the
        // track region does not do so, which is why a press beside the track finds no taker.
        setAcceptsForwardedMouseEvents(true);
    }
    bool mouseDown(MouseEvent* event) override {
        // Recorded before the answer is given, so a refused press shows up in the events too.
        events.push_back(received("down", *event));
        return m_takesPress;
    }
    void mouseDragged(MouseEvent* event) override { events.push_back(received("drag", *event)); }
    void mouseUp(MouseEvent* event) override { events.push_back(received("up", *event)); }

    std::vector<Received> events;

private:
    bool m_takesPress;
};

// Stands in for the mouse handler of any widget type W. It accepts each press, so a false result
// from a widget's mouseDown cannot have come from here.
template <typename W> class RecordingHandler : public VtEditor::MouseHandler<W> {
public:
    bool mousePressEvent(W* widget, MouseEvent* event) override {
        events.push_back(received("down", *event));
        return true;
    }
    void mouseDragEvent(W*, MouseEvent* event) override { events.push_back(received("drag", *event)); }
    void mouseReleaseEvent(W*, MouseEvent* event) override { events.push_back(received("up", *event)); }

    std::vector<Received> events;
};

HeadlessWidgetFactory& factory() {
    return HeadlessWidgetFactory::instance();
}

// A timeline area: a root at screen (100, 200), the track region at (0, 20) in it holding one track
// with one clip, and the playhead line over the tracks at x 150.
struct TimelineArea {
    TimelineArea() {
        root = HeadlessWidget::create(Rect(100, 200, 800, 300));
        tracks = HeadlessWidget::create(Rect(0, 20, 800, 200), root);
        // Takes forwarded presses just as the clip does, so the tests can tell whether the
        // innermost widget is chosen and whether an event strays to the one beneath it.
        track = new PressTarget(Rect(0, 0, 800, 54), tracks);
        clip = new PressTarget(Rect(120, 2, 100, 50), track);
        // The bar shares its parent with the track, so its x of 150 falls within the clip's 120 to
        // 220. A press on the bar from y 2 up to 52 therefore has the clip under it.
        bar = dynamic_cast<HeadlessPlayheadBarWidget*>(
            factory().createPlayheadBarWidget(Rect(150, 0, 1, 200), tracks));
    }
    // Deletes the root alone and leaves the widgets below to it. A test may delete the clip
    // earlier without upsetting this.
    ~TimelineArea() { Widget::deleteWidget(root); }

    HeadlessWidget* root;
    HeadlessWidget* tracks;
    PressTarget* track;
    PressTarget* clip;
    HeadlessPlayheadBarWidget* bar;
};

} // namespace

TEST(TimelineWidgetTest, TheWheelScrollsByMinusFourTimesDeltaXTruncated) {
    VtEditor::TimelineWidget* timeline = factory().createTimelineWidget(Rect(0, 0, 800, 200), nullptr);
    RecordingTimelineController controller;
    timeline->setTimelineController(&controller);
    struct Case {
        double deltaX;
        int scroll;
    };
    // Two cases pin down the rounding: -4 * -0.3 is 1.2 and gives 1, while -4 * 0.2 is -0.8 and
    // gives 0, where rounding down would give -1.
    for (Case const& c : std::vector<Case>{{1.5, -6}, {-0.3, 1}, {0.2, 0}, {-2.0, 8}}) {
        MouseWheelEvent wheel(c.deltaX, 0.0, 0.0, 0);
        EXPECT_TRUE(timeline->mouseWheel(&wheel));
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // scrolled.
        ASSERT_FALSE(controller.scrolls.empty());
        EXPECT_EQ(controller.scrolls.back(), c.scroll) << "deltaX " << c.deltaX;
    }
    EXPECT_TRUE(controller.zooms.empty());
    // The timeline was given a plain pointer to the local controller, so it is deleted while that
    // controller still exists.
    Widget::deleteWidget(timeline);
}

TEST(TimelineWidgetTest, CommandWheelZoomsByDeltaYAndDoesNotScroll) {
    VtEditor::TimelineWidget* timeline = factory().createTimelineWidget(Rect(0, 0, 800, 200), nullptr);
    RecordingTimelineController controller;
    timeline->setTimelineController(&controller);
    // The deltaX of 3.0 would scroll by -12 without Command, which makes the empty scroll list
    // below meaningful. Shift is held as well to show that an extra modifier does not prevent the
    // zoom.
    MouseWheelEvent wheel(3.0, -1.25, 0.0, VtEditor::CommandModifier | VtEditor::ShiftModifier);
    EXPECT_TRUE(timeline->mouseWheel(&wheel));
    EXPECT_EQ(controller.zooms, std::vector<double>{-1.25});
    EXPECT_TRUE(controller.scrolls.empty());
    Widget::deleteWidget(timeline);
}

TEST(TimelineWidgetTest, WithoutAControllerTheWheelIsSwallowed) {
    auto* timeline = dynamic_cast<VtEditorTest::HeadlessTimelineWidget*>(
        factory().createTimelineWidget(Rect(0, 0, 800, 200), nullptr));
    // Both deltas are nonzero, so a controller that was still connected would have been scrolled
    // by -4.
    MouseWheelEvent wheel(1.0, 1.0, 0.0, 0);
    EXPECT_TRUE(timeline->mouseWheel(&wheel));

    RecordingTimelineController controller;
    timeline->setTimelineController(&controller);
    EXPECT_EQ(timeline->autoscrollObserver(), &controller) << "the controller also scrolls during drags";
    // Passing null disconnects the controller from wheel events and from autoscrolling alike.
    timeline->setTimelineController(nullptr);
    EXPECT_EQ(timeline->autoscrollObserver(), nullptr);
    EXPECT_TRUE(timeline->mouseWheel(&wheel));
    EXPECT_TRUE(controller.scrolls.empty());
    Widget::deleteWidget(timeline);
}

TEST(TimelineWidgetTest, SeveralDraggedFilesAreRefused) {
    VtEditor::TimelineWidget* timeline = factory().createTimelineWidget(Rect(0, 0, 800, 200), nullptr);
    // No controller is set, so the refusal has to come without one.
    EXPECT_FALSE(timeline->fileDragEntered({"/tmp/a.mov", "/tmp/b.mov"}, Point(10, 10)));
    EXPECT_THROW(timeline->widgetType(), std::runtime_error) << "the timeline does not name itself";
    Widget::deleteWidget(timeline);
}

TEST(PlayheadWidgetTest, PressesGoToTheHandlerUnlessShiftIsHeld) {
    VtEditor::PlayheadWidget* handle = factory().createPlayheadWidget(Rect(0, 0, 11, 20), nullptr);
    // The arguments after the position are the modifiers, the time, the click count and the
    // button.
    MouseEvent press(Point(5, 5), 0, 1.0, 1, 1);
    EXPECT_FALSE(handle->mouseDown(&press)) << "no handler";

    RecordingHandler<VtEditor::PlayheadWidget> handler;
    handle->setMouseHandler(&handler);
    // Sent only once a handler is set and before any other press, so the false result is due to
    // Shift and not to a missing handler.
    MouseEvent shiftPress(Point(5, 5), VtEditor::ShiftModifier, 2.0, 1, 1);
    EXPECT_FALSE(handle->mouseDown(&shiftPress));
    EXPECT_TRUE(handler.events.empty());

    EXPECT_TRUE(handle->mouseDown(&press));
    MouseEvent drag(Point(9, 5), 0, 3.0, 1, 1);
    handle->mouseDragged(&drag);
    handle->mouseUp(&drag);
    // Guards the access to events[1] below. The three entries also show that the refused presses
    // left no trace.
    ASSERT_EQ(handler.events.size(), 3U);
    EXPECT_EQ(handler.events[1].kind, "drag");
    EXPECT_EQ(handle->widgetType(), "PlayheadWidget");
    Widget::deleteWidget(handle);
}

TEST(PlayheadTrackWidgetTest, TheRulerPassesEventsAndTheTimeScaleOn) {
    auto* ruler = dynamic_cast<HeadlessPlayheadTrackWidget*>(
        factory().createPlayheadTrackWidget(Rect(0, 0, 800, 20), nullptr));
    MouseEvent press(Point(5, 5), 0, 1.0, 1, 1);
    EXPECT_FALSE(ruler->mouseDown(&press)) << "no handler";

    RecordingHandler<VtEditor::PlayheadTrackWidget> handler;
    ruler->setMouseHandler(&handler);
    EXPECT_TRUE(ruler->mouseDown(&press));
    // One event serves for all three calls because only the number of events handed on is checked.
    ruler->mouseDragged(&press);
    ruler->mouseUp(&press);
    EXPECT_EQ(handler.events.size(), 3U);

    VtEditorTest::FixedTimeScale scale(1);
    ruler->setTimeScaleController(&scale);
    EXPECT_EQ(ruler->timeScale, &scale);
    EXPECT_EQ(ruler->widgetType(), "PlayheadTrackWidget");
    // Deleted while the handler and the scale, both locals given to it by pointer, are still
    // alive.
    Widget::deleteWidget(ruler);
}

TEST(PlayheadBarWidgetTest, APressOnTheLineReachesTheClipUnderItAsASingleClick) {
    TimelineArea area;
    // A double click with Option at the bar's (0, 30): screen (250, 250), the clip's (30, 28).
    MouseEvent press(Point(0, 30), VtEditor::OptionModifier, 12.5, 2, 1);
    EXPECT_TRUE(area.bar->mouseDown(&press));
    EXPECT_EQ(area.bar->target(), static_cast<Widget*>(area.clip));

    // The bar starts at screen (250, 220) and the clip at (220, 222). This point is thus screen
    // (230, 251) and the clip's (10, 29). The x of -20 lies outside the bar, yet the drag still
    // goes to the widget that was pressed.
    MouseEvent drag(Point(-20, 31), VtEditor::OptionModifier, 12.75, 2, 1);
    area.bar->mouseDragged(&drag);
    area.bar->mouseUp(&drag);
    // The events sent carry a click count of 2, but all three must arrive with 1; button,
    // modifiers and time come through unchanged.
    EXPECT_EQ(area.clip->events,
              (std::vector<Received>{{"down", Point(30, 28), 1, 1, VtEditor::OptionModifier, 12.5},
                                     {"drag", Point(10, 29), 1, 1, VtEditor::OptionModifier, 12.75},
                                     {"up", Point(10, 29), 1, 1, VtEditor::OptionModifier, 12.75}}));
    // The track lies under the same point and takes forwarded presses as well, so its empty list
    // shows that only the clip was given the event.
    EXPECT_TRUE(area.track->events.empty());
    EXPECT_EQ(area.bar->target(), nullptr);

    area.bar->mouseDragged(&drag);
    EXPECT_EQ(area.clip->events.size(), 3U) << "after the release nothing is forwarded";
    EXPECT_EQ(area.bar->widgetType(), "PlayheadBarWidget");
}

TEST(PlayheadBarWidgetTest, APressWhereNothingTakesItIsRefusedAndItsDragsGoNowhere) {
    TimelineArea area;
    // Below the track, inside the track region: no widget there takes forwarded presses.
    MouseEvent press(Point(0, 150), 0, 1.0, 1, 1);
    EXPECT_FALSE(area.bar->mouseDown(&press));
    // With no target from the press, the drag and the release have to be dropped without harm.
    area.bar->mouseDragged(&press);
    area.bar->mouseUp(&press);
    EXPECT_TRUE(area.clip->events.empty());
    EXPECT_TRUE(area.track->events.empty());
}

TEST(PlayheadBarWidgetTest, ATargetThatRefusesThePressIsStillGivenTheDragsAndTheRelease) {
    TimelineArea area;
    auto* refusing = new PressTarget(Rect(500, 2, 50, 50), area.track, false);
    // Moves the line off the clip and over the refusing widget, which spans x 500 to 550. The
    // press below, at the bar's (0, 10), is that widget's (20, 8).
    area.bar->setGeometry(Rect(520, 0, 1, 200));
    MouseEvent press(Point(0, 10), 0, 1.0, 1, 1);
    EXPECT_FALSE(area.bar->mouseDown(&press));
    area.bar->mouseUp(&press);
    // The refused press and the release: a false answer is handed back by the bar's mouseDown but
    // does not clear the target.
    EXPECT_EQ(refusing->events.size(), 2U);
}

// The target is held weakly: one destroyed between the press and the release is left alone. Under
// AddressSanitizer the drag below used the freed clip when the bar kept a plain pointer.
TEST(PlayheadBarWidgetTest, ATargetDestroyedBeforeTheReleaseIsForgotten) {
    TimelineArea area;
    MouseEvent press(Point(0, 30), 0, 1.0, 1, 1);
    // Without an accepted press there would be no target to lose, and the checks below would pass
    // for no reason.
    ASSERT_TRUE(area.bar->mouseDown(&press));
    Widget::deleteWidget(area.clip);
    EXPECT_EQ(area.bar->target(), nullptr);
    // The track is still under this point, but a target is chosen by a press and not by a drag, so
    // nothing may receive these two.
    area.bar->mouseDragged(&press);
    area.bar->mouseUp(&press);
    EXPECT_TRUE(area.track->events.empty()) << "the drags do not go to another widget either";
}

TEST(PlayheadBarWidgetTest, ObscuringWidgetsAreForgottenWhenRemovedOrDestroyed) {
    TimelineArea area;
    // Neither widget has a parent, so each must be deleted by the test itself and not through the
    // area's root.
    HeadlessWidget* removed = HeadlessWidget::create(Rect(0, 0, 10, 10));
    HeadlessWidget* destroyed = HeadlessWidget::create(Rect(0, 0, 10, 10));
    area.bar->addObscuringWidget(removed);
    area.bar->addObscuringWidget(destroyed);
    // Widgets are kept in the order they were added and are compared by address.
    EXPECT_EQ(area.bar->obscuringWidgets, (std::vector<Widget*>{removed, destroyed}));

    area.bar->removeObscuringWidget(removed);
    // Destroyed without being removed first: the bar has to drop its pointer on its own, or the
    // list would keep a dangling one.
    Widget::deleteWidget(destroyed);
    EXPECT_TRUE(area.bar->obscuringWidgets.empty());
    // No longer observed: its deletion does not reach the bar.
    Widget::deleteWidget(removed);
}

// An obscuring widget that outlives the bar must not tell the destroyed bar of its own deletion.
TEST(PlayheadBarWidgetTest, AnObscuringWidgetMayOutliveTheBar) {
    // Created outside the inner scope, so that the area and its bar are destroyed first while the
    // panel is still on the bar's list.
    HeadlessWidget* panel = HeadlessWidget::create(Rect(0, 0, 10, 10));
    {
        TimelineArea area;
        area.bar->addObscuringWidget(panel);
    }
    Widget::deleteWidget(panel);
}
