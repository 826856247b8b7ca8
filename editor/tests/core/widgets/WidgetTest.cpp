// The widget tree's ownership, registry, hit testing, observers and visible parts, through the
// headless half.
#include "editor/core/widgets/Widget.h"

#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/widgets/MenuItem.h"
#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/core/widgets/WeakWidgetPtr.h"
#include "editor/core/widgets/WidgetObserver.h"
#include "support/HeadlessWidget.h"
#include "support/HeadlessWidgetFactory.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using VtEditor::MouseEvent;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditor::Size;
using VtEditor::WeakWidgetPtr;
using VtEditor::Widget;
using VtEditorTest::HeadlessWidget;

namespace {

// Records each deletion it hears of, with whether the widget was still among its parent's children.
class DeletionLog : public VtEditor::WidgetObserver {
public:
    // Runs while the deletion is under way, when the widget can still be asked for its parent. A
    // widget without a parent is logged as not being a child.
    void widgetDeleted(Widget* widget) override {
        bool stillAChild = false;
        if (Widget* up = widget->parent()) {
            for (Widget* child : up->findChildren())
                stillAChild = stillAChild || child == widget;
        }
        heard.push_back({widget, stillAChild});
    }

    // The pointer is kept for comparing addresses; by the time a test reads the entry the widget
    // may be gone, so it must not be followed.
    struct Entry {
        Widget* widget;
        bool stillAChild;
    };
    std::vector<Entry> heard;
};

// Several of these can share one list, which makes the order in which different handlers are
// called visible.
class SizeLog : public VtEditor::ResizeEventHandler {
public:
    explicit SizeLog(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    // Despite its name, newSize carries the size before the change, while the widget already has
    // the new one. A change from 54 to 80 high is logged as "100x54 now 80".
    void resizeEvent(Widget* widget, Size const& newSize) override {
        m_log.push_back(m_name + " " + std::to_string(static_cast<int>(newSize.width())) + "x" +
                        std::to_string(static_cast<int>(newSize.height())) + " now " +
                        std::to_string(static_cast<int>(widget->height())));
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// Turns the outcome of a deletion into text, so a test can compare the exact error in one line.
// Exceptions of other types are not caught here and would fail the test.
std::string deletionError(Widget* widget) {
    try {
        Widget::deleteWidget(widget);
    } catch (std::runtime_error const& error) {
        return error.what();
    }
    return "no error";
}

// A new widget comes with one use, which the test gives up through deleteWidget or release unless
// a parent's destruction does so first. Without a parent it is the root of its own tree.
HeadlessWidget* plain(Rect const& geometry, Widget* parent = nullptr) {
    return HeadlessWidget::create(geometry, parent);
}

// New widgets do not take forwarded presses, and hit testing returns only widgets that do, so a
// target has to be switched on.
HeadlessWidget* forwardTarget(Rect const& geometry, Widget* parent) {
    HeadlessWidget* widget = plain(geometry, parent);
    widget->setAcceptsForwardedMouseEvents(true);
    return widget;
}

} // namespace

TEST(WidgetTest, ANewWidgetIsLiveWithOneUseAndGoesAtTheLastRelease) {
    HeadlessWidget* widget = plain(Rect(0, 0, 10, 10));
    // The weak pointer tells whether the widget still exists without reading it, which a raw
    // pointer could not do after the last release.
    WeakWidgetPtr<HeadlessWidget> weak(widget);
    EXPECT_EQ(widget->useCount(), 1);
    EXPECT_TRUE(Widget::isLiveWidget(widget));

    EXPECT_EQ(widget->retain(), widget);
    // The count goes from 1 to 2 with the retain and back to 1 here, so the widget stays. The
    // second release takes it to 0 and destroys it.
    widget->release();
    EXPECT_EQ(weak.get(), widget);
    widget->release();
    EXPECT_EQ(weak.get(), nullptr);
}

TEST(WidgetTest, ARetainedWidgetSurvivesDeleteWidgetAndASecondDeleteThrows) {
    HeadlessWidget* widget = plain(Rect(0, 0, 10, 10));
    WeakWidgetPtr<HeadlessWidget> weak(widget);
    widget->retain();

    // deleteWidget gives up the owner's use, 2 to 1, and ends the widget's live status at once,
    // even though the object remains for whoever retained it.
    Widget::deleteWidget(widget);
    ASSERT_EQ(weak.get(), widget);
    EXPECT_EQ(widget->useCount(), 1);
    EXPECT_FALSE(Widget::isLiveWidget(widget));

    // The refusal comes before the count is touched. If it came after, this call would take the
    // last use and free a widget that the test still holds.
    EXPECT_EQ(deletionError(widget), "Deleting widget that has already been deleted");
    EXPECT_EQ(widget->useCount(), 1) << "a refused deletion leaves the widget alone";

    widget->release();
    EXPECT_EQ(weak.get(), nullptr);
}

TEST(WidgetTest, DeleteWidgetOfNullDoesNothingAndOfAForeignAddressThrows) {
    EXPECT_NO_THROW(Widget::deleteWidget(nullptr));
    // There is no widget at this address, so the check has to go by the address alone, looking it
    // up among the live widgets and not reading through it.
    int notAWidget = 0;
    EXPECT_EQ(deletionError(reinterpret_cast<Widget*>(&notAWidget)),
              "Deleting widget that has already been deleted");
}

TEST(WidgetTest, AWidgetFreedByItsLastReleaseIsNotLive) {
    HeadlessWidget* widget = plain(Rect(0, 0, 10, 10));
    // Kept for its value alone: after the release the widget must be found missing by address,
    // without being read.
    Widget const* address = widget;
    // The last use is given up without deleteWidget, so destruction itself has to end the live
    // status too. Otherwise a stale address would pass as a live widget.
    widget->release();
    EXPECT_FALSE(Widget::isLiveWidget(address));
}

TEST(WidgetTest, ChildrenAndObserversAreKeptOnce) {
    HeadlessWidget* parent = plain(Rect(0, 0, 100, 100));
    HeadlessWidget* child = plain(Rect(0, 0, 10, 10), parent);
    // Creating the child with a parent has already linked the two. Adding it again from either
    // side must not list it twice, or the parent would give it up twice when destroyed.
    parent->addChild(child);
    child->setWidgetParent(parent);
    EXPECT_EQ(parent->findChildren(), std::vector<Widget*>{child});
    EXPECT_EQ(child->parent(), parent);

    DeletionLog log;
    child->addObserver(&log);
    // A repeated registration is ignored, so the log has one entry after the deletion and not two.
    child->addObserver(&log);
    Widget::deleteWidget(child);
    EXPECT_EQ(log.heard.size(), 1U);
    EXPECT_TRUE(parent->findChildren().empty());
    Widget::deleteWidget(parent);
}

TEST(WidgetTest, AnObserverHearsOfTheDeletionOnceBeforeTheWidgetLeavesItsParent) {
    HeadlessWidget* parent = plain(Rect(0, 0, 100, 100));
    HeadlessWidget* child = plain(Rect(0, 0, 10, 10), parent);
    Widget const* address = child;
    DeletionLog log;
    child->addObserver(&log);

    Widget::deleteWidget(child);
    ASSERT_EQ(log.heard.size(), 1U);
    EXPECT_EQ(log.heard[0].widget, address);
    // Observers are told while the links are still in place, so they can use the widget's parent
    // to find what else depends on it.
    EXPECT_TRUE(log.heard[0].stillAChild);
    Widget::deleteWidget(parent);
}

TEST(WidgetTest, ARemovedObserverHearsNothing) {
    HeadlessWidget* widget = plain(Rect(0, 0, 10, 10));
    DeletionLog kept;
    DeletionLog removed;
    widget->addObserver(&removed);
    widget->addObserver(&kept);
    widget->removeObserver(&removed);
    // The other observer is there to prove that the deletion was announced, so the empty log means
    // that the removal worked.
    Widget::deleteWidget(widget);
    EXPECT_TRUE(removed.heard.empty());
    EXPECT_EQ(kept.heard.size(), 1U);
}

TEST(WidgetTest, DestroyingAParentDestroysTheChildrenNobodyRetained) {
    HeadlessWidget* parent = plain(Rect(0, 0, 100, 100));
    HeadlessWidget* first = plain(Rect(0, 0, 10, 10), parent);
    // A grandchild shows that the destruction goes down the whole tree and not one level alone.
    HeadlessWidget* grandchild = plain(Rect(0, 0, 5, 5), first);
    HeadlessWidget* second = plain(Rect(20, 0, 10, 10), parent);
    Widget const* secondAddress = second;
    WeakWidgetPtr<HeadlessWidget> weakFirst(first);
    WeakWidgetPtr<HeadlessWidget> weakGrandchild(grandchild);
    WeakWidgetPtr<HeadlessWidget> weakSecond(second);

    Widget::deleteWidget(parent);
    EXPECT_EQ(weakFirst.get(), nullptr);
    EXPECT_EQ(weakGrandchild.get(), nullptr);
    EXPECT_EQ(weakSecond.get(), nullptr);
    // Children given up by their parent must lose their live status as well, just as if
    // deleteWidget had been called on each.
    EXPECT_FALSE(Widget::isLiveWidget(secondAddress))
        << "a child given up with its parent cannot be given up again";
}

// A retained child outlives its parent: it must not keep (and later write through) a link to the
// freed parent. Under AddressSanitizer the release below reads freed memory without the mend.
TEST(WidgetTest, ARetainedChildOutlivesItsParentWithoutAParentLink) {
    HeadlessWidget* parent = plain(Rect(0, 0, 100, 100));
    HeadlessWidget* child = plain(Rect(10, 10, 10, 10), parent);
    WeakWidgetPtr<HeadlessWidget> weakChild(child);
    // The count is now 2: the parent's destruction gives up one use, and this one keeps the child
    // alive until the release at the end.
    child->retain();

    Widget::deleteWidget(parent);
    ASSERT_EQ(weakChild.get(), child);
    EXPECT_EQ(child->parent(), nullptr);
    // Once cut loose the child is the root of its own tree. It keeps its geometry, so its local
    // (0, 0) maps to its own position, (10, 10), with no ancestor to add.
    EXPECT_EQ(child->parentWindow(), static_cast<Widget*>(child));
    EXPECT_EQ(child->useCount(), 1);
    EXPECT_EQ(child->mapToGlobal(Point(0, 0)), Point(10, 10));

    child->release();
    EXPECT_EQ(weakChild.get(), nullptr);
}

// A child its owner gave up already while someone else still holds it is not given up a second time
// by its parent's destruction (that error would escape a destructor and end the program).
TEST(WidgetTest, AParentDoesNotGiveUpAChildItsOwnerGaveUpAlready) {
    HeadlessWidget* parent = plain(Rect(0, 0, 100, 100));
    HeadlessWidget* child = plain(Rect(0, 0, 10, 10), parent);
    WeakWidgetPtr<HeadlessWidget> weakChild(child);
    child->retain();
    // Leaves the child with one use and no longer live, while the test still holds it.
    Widget::deleteWidget(child);

    // The parent must tell that this child has been given up and just drop the link. Giving it up
    // again would either throw or take the use that the test still holds.
    Widget::deleteWidget(parent);
    ASSERT_EQ(weakChild.get(), child);
    EXPECT_EQ(child->parent(), nullptr);
    child->release();
    EXPECT_EQ(weakChild.get(), nullptr);
}

TEST(WidgetTest, HitTestingStopsAtTheTopMostChildContainingThePoint) {
    // Children added later lie on top. The two overlap from x 50 to 100, which is where (60, 10)
    // falls.
    HeadlessWidget* root = plain(Rect(0, 0, 200, 100));
    HeadlessWidget* lower = forwardTarget(Rect(0, 0, 100, 100), root);
    HeadlessWidget* upper = plain(Rect(50, 0, 100, 100), root);

    // Both contain (60, 10); the upper one takes no forwarded presses and has no child that does.
    EXPECT_EQ(root->descendantWidgetAtPoint(Point(60, 10), nullptr), nullptr);
    // Only the lower one contains (20, 10).
    EXPECT_EQ(root->descendantWidgetAtPoint(Point(20, 10), nullptr), lower);
    // With the upper one excluded the lower one is found.
    EXPECT_EQ(root->descendantWidgetAtPoint(Point(60, 10), upper), lower);
    // Outside every child.
    EXPECT_EQ(root->descendantWidgetAtPoint(Point(190, 10), nullptr), nullptr);
    // Destroying the root takes both children with it, so they need no deletion of their own.
    Widget::deleteWidget(root);
}

TEST(WidgetTest, HitTestingMapsThePointIntoEachChildAndPrefersTheDeepestTarget) {
    // The root's own position, (300, 400), plays no part: points are given in its coordinates, and
    // each step down subtracts the child's position. (150, 22) becomes (50, 2) on the track and
    // (0, 0) on the clip.
    HeadlessWidget* root = plain(Rect(300, 400, 500, 100));
    HeadlessWidget* track = forwardTarget(Rect(100, 20, 300, 54), root);
    HeadlessWidget* clip = forwardTarget(Rect(50, 2, 40, 50), track);
    // A child that takes no presses. The search does not go on to what lies beneath it but falls
    // back to the nearest ancestor that does take them, here the track.
    HeadlessWidget* plainChild = plain(Rect(200, 2, 40, 50), track);

    struct Case {
        Point point;
        Widget* expected;
    };
    for (Case const& c : std::vector<Case>{
             {Point(150, 22), clip},    // the clip's top-left corner: edges are inside
             {Point(190, 72), clip},    // its bottom-right corner
             {Point(191, 40), track},   // beside the clip, on the track
             {Point(320, 40), track},   // on a child that takes no presses: its parent does
             {Point(100, 19), nullptr}, // above the track
             {Point(400, 74), track},   // the track's bottom-right corner
         }) {
        // (190, 72) is (40, 50) on the clip, exactly its width and height, and still counts as
        // inside; (191, 40) is 41 across and does not.
        EXPECT_EQ(root->descendantWidgetAtPoint(c.point, nullptr), c.expected)
            << "at (" << c.point.x() << ", " << c.point.y() << ")";
    }
    EXPECT_TRUE(plainChild->contains(Point(0, 0)));
    // Edges belong to the widget but nothing beyond them does, not even half a pixel past the
    // width of 40.
    EXPECT_FALSE(plainChild->contains(Point(40.5, 0)));
    Widget::deleteWidget(root);
}

TEST(WidgetTest, GlobalRectAndMappingFollowTheAncestors) {
    HeadlessWidget* root = plain(Rect(300, 400, 500, 100));
    HeadlessWidget* track = plain(Rect(100, 20, 300, 54), root);
    HeadlessWidget* clip = plain(Rect(50, 2, 40, 50), track);
    // Each ancestor's position is added: 300 + 100 + 50 = 450 across and 400 + 20 + 2 = 422 down.
    // Mapping back subtracts the same sums, so (455, 430) gives (5, 8).
    Rect const global = clip->globalRect();
    EXPECT_EQ(global, Rect(450, 422, 40, 50));
    EXPECT_EQ(clip->mapFromGlobal(Point(455, 430)), Point(5, 8));
    // The search starts at the parent and leaves out the widget itself. That is why the clip finds
    // the track and the root, itself a HeadlessWidget, finds nothing.
    EXPECT_EQ(clip->findAncestor<HeadlessWidget>(), track);
    EXPECT_EQ(clip->parentWindow(), static_cast<Widget*>(root));
    EXPECT_EQ(root->findAncestor<HeadlessWidget>(), nullptr);
    Widget::deleteWidget(root);
}

TEST(WidgetTest, VisibleRectClipsToTheAncestorsHorizontally) {
    HeadlessWidget* root = plain(Rect(0, 0, 100, 50));
    // The geometry is in the root's coordinates, the visible part in the child's own. A child at x
    // -15 that is 40 wide has its first 15 pixels hidden, so its visible part starts at 15 and is
    // 25 wide.
    struct Case {
        Rect geometry;
        Rect visible;
    };
    for (Case const& c : std::vector<Case>{
             {Rect(10, 5, 20, 30), Rect(0, 0, 20, 30)},   // wholly inside
             {Rect(-15, 5, 40, 30), Rect(15, 0, 25, 30)}, // cut on the left
             {Rect(80, 5, 40, 300), Rect(0, 0, 20, 300)}, // cut on the right; vertically never
             {Rect(150, 5, 20, 30), Rect(0, 0, 0, 0)},    // entirely to the right
             {Rect(-50, 5, 20, 30), Rect(0, 0, 0, 0)},    // entirely to the left
         }) {
        HeadlessWidget* child = plain(c.geometry, root);
        EXPECT_EQ(child->visibleRect(), c.visible)
            << "geometry x " << c.geometry.x() << " width " << c.geometry.width();
        // Removed before the next case, so that the root holds one child at a time.
        Widget::deleteWidget(child);
    }
    // Nested: the parent's visible part limits the grandchild.
    HeadlessWidget* scrolled = plain(Rect(-200, 0, 1000, 50), root);
    // The root shows x 200 to 300 of the scrolled widget. The clip covers 250 to 350 there, so its
    // first 50 pixels are visible, although it lies wholly inside its direct parent.
    HeadlessWidget* clip = plain(Rect(250, 0, 100, 50), scrolled);
    EXPECT_EQ(clip->visibleRect(), Rect(0, 0, 50, 50));
    EXPECT_EQ(root->visibleRect(), Rect(0, 0, 100, 50));
    Widget::deleteWidget(root);
}

TEST(WidgetTest, WidgetTypeOfAKindThatDoesNotNameItselfThrows) {
    HeadlessWidget* widget = plain(Rect(0, 0, 10, 10));
    try {
        // The base class does not answer with a default name: a kind of widget that can be asked
        // for its type has to override this, as the track widget does.
        widget->widgetType();
        // Reached only if the call returns. It records a failure without throwing, so the cleanup
        // below still runs.
        ADD_FAILURE() << "no error";
    } catch (std::runtime_error const& error) {
        EXPECT_STREQ(error.what(), "widgetType not implemented for this wiget!");
    }
    Widget::deleteWidget(widget);
}

TEST(WidgetTest, ResizeHandlersHearEverySizeChangeInOrderWithTheSizeBefore) {
    std::vector<std::string> log;
    SizeLog first("first", log);
    SizeLog second("second", log);
    HeadlessWidget* widget = plain(Rect(0, 0, 100, 54));
    // Handlers are called in the order in which they were added, which the shared log shows.
    widget->addResizeEventHandler(&first);
    widget->addResizeEventHandler(&second);

    widget->setGeometry(Rect(5, 5, 100, 54)); // moved only
    EXPECT_TRUE(log.empty());
    widget->setGeometry(Rect(5, 5, 100, 80));
    // From here on the second handler alone is told. The next change is in width, 100 to 120, so
    // its entry gives the old size 100x80 and the unchanged height 80.
    widget->removeResizeEventHandler(&first);
    widget->resize(120, 80);
    EXPECT_EQ(log, (std::vector<std::string>{"first 100x54 now 80", "second 100x54 now 80",
                                             "second 100x80 now 80"}));
    Widget::deleteWidget(widget);
}

TEST(WidgetTest, WeakWidgetPtrFollowsAssignmentAndLeavesNoObserverBehind) {
    HeadlessWidget* a = plain(Rect(0, 0, 10, 10));
    HeadlessWidget* b = plain(Rect(0, 0, 10, 10));
    {
        WeakWidgetPtr<HeadlessWidget> weak(a);
        // A copy follows the widget on its own account: moving the original pointer to b leaves
        // the copy on a, so deleting a clears the copy and not the other.
        WeakWidgetPtr<HeadlessWidget> copy(weak);
        weak = b;
        Widget::deleteWidget(a);
        EXPECT_EQ(copy.get(), nullptr);
        // Had the assignment left the pointer registered with a, that widget's deletion would have
        // cleared it although it now points to b.
        EXPECT_EQ(weak.get(), b);
    }
    // The pointers are gone: destroying b must not reach them (AddressSanitizer would see it).
    Widget::deleteWidget(b);
}

TEST(WidgetTest, DefaultEventSlotsTakeNothing) {
    HeadlessWidget* widget = plain(Rect(0, 0, 10, 10));
    MouseEvent press(Point(1, 1), 0, 0.0, 1, 1);
    // The base slots report events as not handled, so a kind of widget overrides just those it
    // wants, and the caller can offer the rest elsewhere.
    EXPECT_FALSE(widget->mouseDown(&press));
    EXPECT_FALSE(widget->rightMouseDown(&press));
    EXPECT_FALSE(widget->fileDragEntered({"/tmp/a.mov"}, Point(1, 1)));
    EXPECT_FALSE(widget->fileDragDropped(Point(1, 1)));
    EXPECT_FALSE(widget->receivesMouseMoveEvents());
    widget->setReceivesMouseMoveEvents(true);
    EXPECT_TRUE(widget->receivesMouseMoveEvents());
    // Off by default, which is why hit testing passes over a widget until it is switched on.
    EXPECT_FALSE(widget->acceptsForwardedMouseEvents());
    Widget::deleteWidget(widget);
}

TEST(MenuItemTest, AnItemRunsItsActionOnlyWhenItHasOneAndIsEnabledWithoutATest) {
    HeadlessWidget* widget = plain(Rect(0, 0, 10, 10));
    int runs = 0;
    bool enabled = false;
    // Neither an action nor an enable test is given. Such an item counts as enabled, and
    // performing it does nothing.
    widget->addMenuItem("Empty", {}, {});
    widget->addMenuItem(
        "Counted", [&] { ++runs; }, [&] { return enabled; });
    VtEditor::MenuItem* empty = widget->menuItemAtIndex(0);
    EXPECT_TRUE(empty->isEnabled());
    EXPECT_NO_THROW(empty->performAction());

    EXPECT_FALSE(widget->chooseMenuItem("Counted"));
    // The enable test reads this variable by reference and is asked at the time of choosing, so
    // the item needs no update when the answer changes.
    enabled = true;
    EXPECT_TRUE(widget->chooseMenuItem("Counted"));
    // One run from two attempts: the refused choice must not have run the action.
    EXPECT_EQ(runs, 1);

    Widget::deleteWidget(widget);
}

TEST(MenuItemTest, AnItemActionIsGivenTheItem) {
    // The smallest concrete item: the inherited constructors take the action and the enable test,
    // and the overrides supply what a platform's item would.
    class Item : public VtEditor::MenuItem {
    public:
        using MenuItem::MenuItem;
        std::string title() const override { return "Item"; }
        void setTitle(std::string const&) override {}
        State state() const override { return Off; }
        void setState(State) override {}
    };
    VtEditor::MenuItem* given = nullptr;
    // Wrapping the lambda in ItemAction names the kind of action that receives the item. It lets
    // one action serve several items, or change the item it was chosen from.
    Item item(VtEditor::MenuItem::ItemAction([&](VtEditor::MenuItem* self) { given = self; }), {});
    item.performAction();
    // The action gets the very item it was run on and not a copy, so a change made through the
    // pointer affects that item.
    EXPECT_EQ(given, &item);
}
