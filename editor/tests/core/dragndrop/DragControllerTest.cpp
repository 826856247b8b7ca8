// The drag controller's protocol as destinations and observers see it: the order of exit, enter and
// update messages, disabled and restricted destinations, the snap-back of a refused drag widget, the
// errors that end a drag, and the undo step a drag object opens on a real timeline.
#include "DragTimeline.h"
#include "editor/core/dragndrop/DragException.h"
#include "editor/core/dragndrop/MediaDragObject.h"
#include "editor/core/dragndrop/TimelineDragNDropControllerInterface.h"
#include "editor/core/dragndrop/TransitionDragObject.h"
#include "support/HeadlessErrorDialog.h"
#include "support/HeadlessWidget.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using VtEditor::DragDestination;
using VtEditor::DragObject;
using VtEditor::DragSource;
using VtEditor::MediaDragObject;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditor::TransitionDragObject;
using VtEditorTest::DragTimeline;
using VtEditorTest::EditorProject;
using VtEditorTest::HeadlessDragController;
using VtEditorTest::HeadlessErrorDialog;
using VtEditorTest::InstalledTestFactory;
using VtTest::ClipKind;

namespace {

using Log = std::vector<std::string>;

// Every drag object but a clip's.
using RefusedDrags = VtEditor::RefusingDragObjectHandlers<
    VtEditor::CaptionDragObject, VtEditor::SourceDragObject, VtEditor::EffectDragObject,
    VtEditor::EdgeTransitionDragObject, VtEditor::ActionDragObject, VtEditor::AutoframeDragObject,
    VtEditor::AutoframeActionDragObject, VtEditor::ClipSpeedDragObject, VtEditor::TransitionDragObject>;

// A destination that takes every clip drag over its strip of the screen and writes down each message.
// It stands for the timeline and the canvas where the protocol itself is the point; what they do
// with the messages has its own tests.
class RecordingDestination : public RefusedDrags, public DragDestination {
public:
    using RefusedDrags::acceptsDragObject;
    using RefusedDrags::dragObjectDropped;
    using RefusedDrags::dragObjectEntered;
    using RefusedDrags::dragObjectExited;
    using RefusedDrags::setDestinationHighlightForDragObject;
    using RefusedDrags::updateDragObject;

    // A destination covers the half-open strip from left to right, so two strips that share an
    // edge never both claim a point. The log is kept by reference and must outlive the
    // destination. Handing the controller to the base is the only link made here; the tests never
    // register A or B by hand.
    RecordingDestination(VtEditor::DragController* controller, std::string name, double left, double right,
                         Log& log, std::shared_ptr<VtMediaLib::Project const> project)
        : DragDestination(controller), m_name(std::move(name)), m_left(left), m_right(right), m_log(log),
          m_project(std::move(project)) {}

    // The message is written before the failure is thrown, so an entry that fails still shows as
    // "enter" in the log. The update and drop handlers below keep the same order.
    bool dragObjectEntered(MediaDragObject*, DragSource*) override {
        note("enter");
        if (failEntry)
            throw VtEditor::DragException();
        return true;
    }
    bool dragObjectExited(MediaDragObject*, DragSource*) override {
        note("exit");
        return true;
    }
    bool updateDragObject(MediaDragObject*, Point const&, long) override {
        note("update");
        if (failUpdate)
            throw std::runtime_error("update failed");
        return true;
    }
    bool dragObjectDropped(MediaDragObject*, Point const&) override {
        note("drop");
        if (failDrop)
            throw std::runtime_error("Dropping source with no media.");
        return true;
    }
    bool acceptsDragObject(MediaDragObject*) override { return true; }
    void setDestinationHighlightForDragObject(MediaDragObject*, DragSource*, bool highlight) override {
        note(highlight ? "highlight" : "unhighlight");
    }
    // This overload takes any drag object and stays silent. The "exit" lines come only from the
    // clip version above, so a log that holds one "exit" means that version was called once.
    bool dragExited(DragObject*, DragSource*) override { return true; }
    void initializeDrag() override { note("initialize"); }
    void dragEnded(bool dropped) override { note(dropped ? "ended dropped" : "ended"); }
    // Only x counts. With strips 0 to 100 and 100 to 200, x = 100 belongs to B alone, and x = 400
    // belongs to neither at whatever height.
    bool containsPoint(Point const& point) const override {
        return m_left <= point.x() && point.x() < m_right;
    }
    std::shared_ptr<VtMediaLib::Project const> project() const override { return m_project; }

    // The failure switches are read at the time of the message, so a test can set them after
    // construction and before the mouse reaches the destination.
    bool failEntry = false;
    bool failUpdate = false;
    bool failDrop = false;

private:
    void note(std::string const& what) { m_log.push_back(m_name + " " + what); }

    std::string m_name;
    double m_left;
    double m_right;
    Log& m_log;
    std::shared_ptr<VtMediaLib::Project const> m_project;
};

// Writes into the same log as the destinations, which lets a test compare the order between the
// two kinds of listener and not just within each.
class RecordingObserver : public VtEditor::DragObserver {
public:
    explicit RecordingObserver(Log& log) : m_log(log) {}
    void dragStarted(std::shared_ptr<DragObject>) override { m_log.push_back("observer started"); }
    // The object may be null: a release with no drag under way also reports an end. The text keeps
    // the two cases apart.
    void dragEnded(std::shared_ptr<DragObject> object, DragSource*, bool dropped) override {
        m_log.push_back(std::string("observer ended ") + (object ? "with object" : "without object") +
                        (dropped ? " dropped" : ""));
    }
    void dragEntered(DragDestination*, DragSource*, std::shared_ptr<DragObject>) override {
        m_log.push_back("observer enter");
    }
    void dragExited(DragDestination*, std::shared_ptr<DragObject>) override {
        m_log.push_back("observer exit");
    }

private:
    Log& m_log;
};

// The fixture of the protocol tests: two neighbouring recording destinations and one observer
// around a headless controller. Member order matters, since the destinations and the observer take
// the controller, the project's handle and the log as they are built; these must be declared
// first, so that they are made before them and destroyed after them.
struct Protocol {
    Protocol() : a(&drags, "A", 0, 100, log, p.zu), b(&drags, "B", 100, 200, log, p.zu), observer(log) {
        drags.addObserver(&observer);
        clip = p.kinds.detached(ClipKind::Image, 100);
    }
    // The body runs before the members are destroyed, so the observer is taken off while both it
    // and the controller still exist.
    ~Protocol() { drags.removeObserver(&observer); }

    // An object with no widget and a null controller. The undo test further down passes a real
    // controller instead, and there the construction itself adds an undo entry.
    std::shared_ptr<MediaDragObject> object() {
        return std::make_shared<MediaDragObject>(nullptr, clip, p.zu);
    }
    // The list of shown dialogs is shared with earlier tests, so only the tail past the last count
    // is returned and the count moves on. With 3 dialogs known and 4 in the list, the call returns
    // the fourth; an immediate second call returns nothing.
    std::vector<HeadlessErrorDialog::Shown> newDialogs() {
        auto const& all = HeadlessErrorDialog::shown();
        std::vector<HeadlessErrorDialog::Shown> fresh(all.begin() + static_cast<long>(dialogsBefore),
                                                      all.end());
        dialogsBefore = all.size();
        return fresh;
    }

    InstalledTestFactory services;
    EditorProject p;
    HeadlessDragController drags;
    Log log;
    RecordingDestination a;
    RecordingDestination b;
    RecordingObserver observer;
    std::shared_ptr<VtMediaLib::Media> clip;
    // Taken when the fixture is built, so dialogs left by earlier tests or earlier loop rounds are
    // not counted as new.
    std::size_t dialogsBefore = HeadlessErrorDialog::shown().size();
};

} // namespace

TEST(DragControllerTest, MovingFromOneDestinationToAnotherExitsTheFirstThenEntersAndUpdatesTheSecond) {
    Protocol t;
    t.drags.startDrag(nullptr, t.object(), nullptr);
    t.drags.mouseDragEvent(Point(50, 0), 0, false);
    // Drops the messages of the start and of the entry into A, leaving only those of the crossing
    // to compare.
    t.log.clear();
    EXPECT_TRUE(t.drags.mouseDragEvent(Point(150, 0), 0, false));
    // A must be left before B is entered, and at each step the destination hears before the
    // observer. The first update reaches B in the same mouse event as its entry.
    EXPECT_EQ(t.log, (Log{"A exit", "observer exit", "B enter", "observer enter", "B update"}));
    t.log.clear();
    t.drags.mouseReleaseEvent(Point(150, 0));
    // The drop comes first, while B is still entered. Then both destinations lose their highlight,
    // B is exited, and the end goes to each destination before the observer.
    EXPECT_EQ(t.log, (Log{"B drop", "A unhighlight", "B unhighlight", "B exit", "observer exit",
                          "A ended dropped", "B ended dropped", "observer ended with object dropped"}));
    EXPECT_EQ(t.drags.successfulDrops, 1);
    EXPECT_FALSE(t.drags.isDragging());
}

TEST(DragControllerTest, ADisabledDestinationBecomesCurrentButHearsNothing) {
    Protocol t;
    t.b.setDragsEnabled(false);
    t.drags.startDrag(nullptr, t.object(), nullptr);
    t.drags.mouseDragEvent(Point(50, 0), 0, false);
    t.log.clear();
    EXPECT_FALSE(t.drags.mouseDragEvent(Point(150, 0), 0, false));
    // The second move inside B shows that B really became current: if A had stayed current, or B
    // were looked up afresh, another exit or an entry could appear in the log.
    EXPECT_FALSE(t.drags.mouseDragEvent(Point(160, 0), 0, false));
    EXPECT_EQ(t.log, (Log{"A exit", "observer exit"}));
    t.log.clear();
    t.drags.mouseReleaseEvent(Point(160, 0));
    // Being disabled keeps the drop and the highlight change from B, but not the end of the drag,
    // which it still hears. With no drop taken, the release counts as unsuccessful.
    EXPECT_EQ(t.log, (Log{"A unhighlight", "A ended", "B ended", "observer ended with object"}));
    EXPECT_EQ(t.drags.unsuccessfulDrops, 1);
}

TEST(DragControllerTest, AReleaseWithoutADragStillEndsOnEveryDestination) {
    Protocol t;
    t.drags.mouseReleaseEvent(Point(50, 0));
    // With no object there is nothing to drop, exit or unhighlight, so only the end messages
    // remain.
    EXPECT_EQ(t.log, (Log{"A ended", "B ended", "observer ended without object"}));
    EXPECT_EQ(t.drags.platformEnds, 1);
}

TEST(DragControllerTest, ARestrictedDragOnlyEntersItsDestinationAndDropsThereFromAnywhere) {
    Protocol t;
    auto* const widget = VtEditorTest::HeadlessWidget::create(Rect(0, 0, 40, 20));
    auto const object = std::make_shared<MediaDragObject>(nullptr, t.clip, Rect(0, 0, 40, 20), Point(5, 5),
                                                          widget, t.p.zu, true, true);
    // The third argument restricts the drag to B; the other tests pass null there and may enter
    // either strip.
    t.drags.startDrag(nullptr, object, &t.b);
    EXPECT_TRUE(t.drags.capturing);
    t.drags.mouseDragEvent(Point(50, 10), 0, false);
    // Outside B the widget stays where it was.
    EXPECT_EQ(object->widgetGeometry().topLeft(), Point(0, 0));
    t.drags.mouseDragEvent(Point(150, 10), 0, false);
    // The widget follows the mouse less its grab point: 150 - 5 = 145 and 10 - 5 = 5.
    EXPECT_EQ(object->widgetGeometry().topLeft(), Point(145, 5));
    t.log.clear();
    // x = 50 lies in A's strip, yet the drop must go to B. The log was cleared just before, so its
    // front is the first message of the release.
    t.drags.mouseReleaseEvent(Point(50, 10));
    EXPECT_EQ(t.log.front(), "B drop");
    EXPECT_FALSE(t.drags.capturing);
}

TEST(DragControllerTest, ARefusedDragWidgetTravelsBackFortyFortyThenTwenty) {
    Protocol t;
    auto* const widget = VtEditorTest::HeadlessWidget::create(Rect(300, 0, 40, 20));
    // The grab point is (0, 0), so the widget's top left equals the mouse position and the numbers
    // below can be read directly.
    auto object = std::make_shared<MediaDragObject>(nullptr, t.clip, Rect(300, 0, 40, 20), Point(0, 0),
                                                    widget, t.p.zu, true, false);
    t.drags.startDrag(nullptr, object, nullptr);
    t.drags.mouseDragEvent(Point(400, 0), 0, false);
    EXPECT_EQ(widget->geometry().topLeft(), Point(400, 0));
    // x = 400 is outside both strips, so no destination takes the object and the way back to x =
    // 300 starts.
    t.drags.mouseReleaseEvent(Point(400, 0));
    VtEditor::Timer* const timer = t.drags.animationTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_DOUBLE_EQ(timer->interval(), 1.0 / 60.0);
    std::vector<double> xs;
    // The timer is fired by hand, so no real time passes. The limit of 10 ends the loop even if
    // the animation never stops its timer.
    while (timer->isRunning() && xs.size() < 10) {
        timer->fire();
        xs.push_back(widget->geometry().x());
    }
    // The distance is 100. Two steps of 40 give 360 and 320; the last step is cut to the 20 that
    // remain, so the widget lands on 300 and does not overshoot to 280.
    EXPECT_EQ(xs, (std::vector<double>{360, 320, 300}));
    EXPECT_EQ(widget->geometry().topLeft(), Point(300, 0));
}

TEST(DragControllerTest, ANestedOrWidgetlessRefusedDragDoesNotTravelBack) {
    Protocol t;
    t.drags.startDrag(nullptr, t.object(), nullptr);
    EXPECT_FALSE(t.drags.capturing);
    t.drags.mouseReleaseEvent(Point(400, 0));
    EXPECT_EQ(t.drags.animationTimer(), nullptr);
    auto* const parent = VtEditorTest::HeadlessWidget::create(Rect(0, 0, 500, 100));
    // This widget has a parent, unlike the one in the test above, and that makes it the nested
    // case. The distance to travel would be the same 100 pixels.
    auto* const widget = VtEditorTest::HeadlessWidget::create(Rect(300, 0, 40, 20), parent);
    t.drags.startDrag(nullptr,
                      std::make_shared<MediaDragObject>(nullptr, t.clip, Rect(300, 0, 40, 20), Point(0, 0),
                                                        widget, t.p.zu, false, false),
                      nullptr);
    t.drags.mouseReleaseEvent(Point(400, 0));
    EXPECT_EQ(t.drags.animationTimer(), nullptr);
    VtEditor::Widget::deleteWidget(parent);
}

TEST(DragControllerTest, AnErrorWhileEnteringUpdatingOrDroppingEndsTheDragUndroppedWithOneDialog) {
    struct Case {
        std::string name;
        bool entry;
        bool update;
        bool drop;
        // The text expected in the dialog's message field. A DragException from the entry gives
        // its own text, while the runtime errors of update and drop share the general one.
        std::string title;
    };
    for (Case const& c : {Case{"entry", true, false, false, "Unsupported Media Type"},
                          Case{"update", false, true, false, "An unexpected error occurred."},
                          Case{"drop", false, false, true, "An unexpected error occurred."}}) {
        SCOPED_TRACE(c.name);
        Protocol t;
        // Only B fails. The move over A goes through normally, so the entry and update errors
        // arise while crossing to B, and A has to hear the end although it is no longer current.
        t.b.failEntry = c.entry;
        t.b.failUpdate = c.update;
        t.b.failDrop = c.drop;
        auto* const widget = VtEditorTest::HeadlessWidget::create(Rect(0, 0, 40, 20));
        t.drags.startDrag(nullptr,
                          std::make_shared<MediaDragObject>(nullptr, t.clip, Rect(0, 0, 40, 20), Point(0, 0),
                                                            widget, t.p.zu, true, false),
                          nullptr);
        t.drags.mouseDragEvent(Point(50, 0), 0, false);
        t.drags.mouseDragEvent(Point(150, 0), 0, false);
        // An entry or update error has already ended the drag. Releasing again would send the end
        // messages a second time, as a release without a drag does, and the counts of 1 below
        // would become 2.
        if (t.drags.isDragging())
            t.drags.mouseReleaseEvent(Point(150, 0));
        EXPECT_FALSE(t.drags.isDragging());
        EXPECT_FALSE(t.drags.capturing);
        auto const dialogs = t.newDialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].message, c.title);
        EXPECT_EQ(dialogs[0].helpAnchor, "");
        // Every destination heard the drag end, none as dropped.
        EXPECT_EQ(std::count(t.log.begin(), t.log.end(), "A ended"), 1);
        EXPECT_EQ(std::count(t.log.begin(), t.log.end(), "B ended"), 1);
    }
    // The back of the list is the dialog of the drop case, the last one of the loop.
    EXPECT_EQ(HeadlessErrorDialog::shown().back().informativeText, "Unable to complete the drag.");
}

TEST(DragControllerTest, TheDragWidgetGeometryKeepsItsGrabPoint) {
    Protocol t;
    auto const object = t.object();
    object->setLocationRelativeToMouse(Point(1, 1));
    // Setting a width of 7 replaces the x of 1 set before with 3, which matches half the width cut
    // to a whole number.
    object->setWidthWidgetGeometry(7);
    EXPECT_EQ(object->locationRelativeToMouse().x(), 3);
    // The fraction is cut towards zero: -2.7 becomes -2, where rounding down would give -3.
    object->setYLocationRelativeToMouse(-2.7);
    EXPECT_EQ(object->yLocationRelativeToMouse(), -2);
    EXPECT_TRUE(object->isUnsized());
    EXPECT_THROW(object->addMedia(t.clip, 0), std::runtime_error);
}

TEST(DragControllerTest, ADragObjectOpensOneUndoStepOnTheTimelineThatADropElsewhereTakesBack) {
    DragTimeline t;
    auto const clip = t.p.placeOnUnified(ClipKind::Image, 0, 300, 150);
    auto const before = t.snapshot();
    auto const object = std::make_shared<MediaDragObject>(&t.drags, clip, t.p.zu);
    // Making the object is enough to add the undo entry; the document text is still the same, as
    // nothing has been dragged yet.
    EXPECT_EQ(t.p.undoEntries(), before.undoEntries + 1);
    EXPECT_EQ(t.p.document(), before.document);
    t.drags.startDrag(nullptr, object, nullptr);
    // y = 1500 is far below the timeline widget, which is 500 high at the screen's origin, so the
    // release finds no destination and the entry has to be taken back.
    t.drags.mouseDragEvent(Point(300, 1500), 0, false);
    t.drags.mouseReleaseEvent(Point(300, 1500));
    t.p.expectUnchanged(before);
}

TEST(DragControllerTest, ATransitionDragMayEnterAndLeaveTheTimelineButAnyUpdateEndsIt) {
    DragTimeline t;
    t.p.placeOnUnified(ClipKind::Image, 0, 300, 150);
    auto const before = t.snapshot();
    std::size_t const dialogs = HeadlessErrorDialog::shown().size();
    auto const object = std::make_shared<TransitionDragObject>(&t.drags, nullptr, t.p.zu, Point(0, 0), false);
    t.drags.startDrag(nullptr, object, nullptr);
    EXPECT_TRUE(object->acceptedByDestination(&t.drop()));
    EXPECT_TRUE(object->dragEntered(&t.drop(), nullptr));
    // Called directly on the object, the error reaches the caller. These direct calls bypass the
    // controller, so its drag is still running afterwards.
    EXPECT_THROW(object->updateDragObject(&t.drop(), t.pointAt(300, 0), 0), std::runtime_error);
    EXPECT_TRUE(object->dragExited(&t.drop(), nullptr));
    // Now the controller enters and updates by itself. It catches the same error, ends the drag
    // and shows one dialog instead of letting the exception out.
    t.drags.mouseDragEvent(t.pointAt(300, 0), 0, false);
    EXPECT_FALSE(t.drags.isDragging());
    ASSERT_EQ(HeadlessErrorDialog::shown().size(), dialogs + 1);
    t.p.expectUnchanged(before);
}
