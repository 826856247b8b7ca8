// The widgets over a clip's edge transitions, on real transitions of a real clip: the resize strip
// at the transition's inner end, selection through the controller, the transient highlight, and a
// widget that has no controller yet leaving everything alone.
#include "actionlib/EdgeTransition.h"
#include "actionlib/TransitionDescription.h"
#include "actionlib/commands/AddTransitionCmd.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/CursorNames.h"
#include "editor/core/project/TransientAttributeManager.h"
#include "editor/core/widgets/TransitionControllerInterface.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "support/EditorProject.h"
#include "support/HeadlessControls.h"
#include "support/HeadlessWidgetFactory.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VtEditor;
using VtEditorTest::HeadlessWidget;
using VtEditorTest::HeadlessWidgetFactory;

namespace {

// Builds the one description that the fixture gives to both edges: a single modifier on opacity
// carrying a fade-in and a fade-out function, so left and right transitions differ only by the
// command that adds them.
ZuMediaLib::TransitionDescription fade() {
    ZuMediaLib::TransitionDescription description;
    description.addModifier(ZuMediaLib::TransitionDescription::ModifierDescription(
        "opacity", VtMediaLib::FadeInFunc(), VtMediaLib::FadeOutFunc()));
    return description;
}

// The transition controller as its widgets see it: selects through the real selection and logs the
// mouse events it is handed, by side.
class TransitionController : public TransitionControllerInterface {
public:
    explicit TransitionController(std::shared_ptr<ZuSelectedObjects> selection)
        : m_selection(std::move(selection)) {}

    // A press answers true. That lets a test tell a press that reached this controller from one on
    // a widget without a controller, whose mouseDown returns false.
    bool mousePressEvent(LeftEdgeTransitionWidget*, MouseEvent*) override { return log("left press", true); }
    void mouseDragEvent(LeftEdgeTransitionWidget*, MouseEvent*) override { log("left drag"); }
    void mouseReleaseEvent(LeftEdgeTransitionWidget*, MouseEvent*) override { log("left release"); }
    bool mousePressEvent(RightEdgeTransitionWidget*, MouseEvent*) override {
        return log("right press", true);
    }
    void mouseDragEvent(RightEdgeTransitionWidget*, MouseEvent*) override { log("right drag"); }
    void mouseReleaseEvent(RightEdgeTransitionWidget*, MouseEvent*) override { log("right release"); }

    void updateTransitionWidgets(MediaWidget*) override {}
    // Reads the project's own selection on every call and keeps no copy, so a widget's isSelected
    // changes as soon as the selection does.
    bool isEdgeTransitionSelected(EdgeTransitionPtr transition) const override {
        return m_selection->isObjectSelected(transition);
    }
    // Counts the requests before passing them to the headless factory. A count of zero therefore
    // shows that no widget came here for a cursor.
    Cursor* cursorWithName(std::string const& name) override {
        ++cursorsAskedFor;
        return HeadlessWidgetFactory::instance().cursorWithName(name);
    }
    // A transition that is already selected leaves the selection as it is, including other
    // selected objects. Otherwise everything is deselected first, so the transition ends up
    // selected alone.
    void selectTransitionOnRightClick(EdgeTransitionPtr transition) override {
        if (!isEdgeTransitionSelected(transition)) {
            m_selection->deselectAll();
            m_selection->selectObject(transition);
        }
    }

    std::vector<std::string> heard;
    int cursorsAskedFor = 0;

private:
    // Records the event and hands back the caller's answer, which lets the press handlers log and
    // return in one expression. Drags and releases return nothing, so they use the default and
    // drop it.
    bool log(std::string what, bool answer = false) {
        heard.push_back(std::move(what));
        return answer;
    }

    std::shared_ptr<ZuSelectedObjects> m_selection;
};

class EdgeTransitionWidgetTest : public ::testing::Test {
protected:
    // The members below are already built when this body runs. Both transitions are put on the
    // clip before any widget is made for them, and the widgets get no controller here: each test
    // attaches one itself, or leaves it out on purpose.
    EdgeTransitionWidgetTest() {
        p.zu->execute(ZuMediaLib::AddLeftTransitionCmd::create(clip, "Visual", fade(), 20));
        p.zu->execute(ZuMediaLib::AddRightTransitionCmd::create(clip, "Visual", fade(), 20));
        clipWidget = HeadlessWidget::create(Rect(0, 0, 200, 50));
        // In a clip widget 200 wide, the left transition covers x 0 to 40 and the right one 160 to
        // 200. The inner end is thus the right side of the left widget and the left side of the
        // right widget.
        left = HeadlessWidgetFactory::instance().createLeftEdgeTransitionWidget(Rect(0, 0, 40, 50),
                                                                                clipWidget, leftTransition);
        right = HeadlessWidgetFactory::instance().createRightEdgeTransitionWidget(
            Rect(160, 0, 40, 50), clipWidget, rightTransition);
    }
    // Only the parent is deleted. The two transition widgets are its children and go with it, so a
    // test must not delete them as well.
    ~EdgeTransitionWidgetTest() override { Widget::deleteWidget(clipWidget); }

    static std::vector<std::pair<std::string, Rect>> cursorRects(Widget* widget) {
        return dynamic_cast<HeadlessWidget*>(widget)->cursorRects();
    }

    // Members are initialized in the order they are declared, and the order matters: the clip
    // comes from the project, both transitions need the clip, and the controller needs the
    // project's selection.
    VtEditorTest::EditorProject p;
    std::shared_ptr<VtMediaLib::Media> clip = p.movie(0, 100, 200);
    std::shared_ptr<ZuMediaLib::LeftEdgeTransition const> leftTransition =
        std::make_shared<ZuMediaLib::LeftEdgeTransition>(clip, "Visual");
    std::shared_ptr<ZuMediaLib::RightEdgeTransition const> rightTransition =
        std::make_shared<ZuMediaLib::RightEdgeTransition>(clip, "Visual");
    TransitionController controller{p.selection};
    Widget* clipWidget = nullptr;
    EdgeTransitionWidget* left = nullptr;
    EdgeTransitionWidget* right = nullptr;
};

} // namespace

TEST_F(EdgeTransitionWidgetTest, TheResizeStripLiesAtTheTransitionsInnerEnd) {
    left->setTransitionController(&controller);
    right->setTransitionController(&controller);
    // The controller was attached after the widgets got their geometry, so the resize event is
    // sent by hand to lay out the strips. The strip comes from the widget's current geometry, not
    // from the size passed: 0 by 0 still gives a strip for a width of 40.
    left->widgetResizeEvent(Size(0, 0));
    right->widgetResizeEvent(Size(0, 0));
    using Rects = std::vector<std::pair<std::string, Rect>>;
    // Rectangles are in the widget's own coordinates. The left widget is 40 wide and the strip 3,
    // so it starts at 40 - 3 = 37 and runs the full height of 50.
    EXPECT_EQ(cursorRects(left), (Rects{{CursorNames::ResizeLeftRight, Rect(37, 0, 3, 50)}}));
    // The right widget's inner end is its left side. Its strip starts one pixel in and covers x 1
    // to 4, so the two sides are not exact mirror images.
    EXPECT_EQ(cursorRects(right), (Rects{{CursorNames::ResizeLeftRight, Rect(1, 0, 3, 50)}}));
    // x 38 falls within the strip from 37 to 40, while x 20 is in the body of the transition,
    // where no cursor is set.
    EXPECT_EQ(dynamic_cast<HeadlessWidget*>(left)->cursorNameAt(Point(38, 10)), CursorNames::ResizeLeftRight);
    EXPECT_EQ(dynamic_cast<HeadlessWidget*>(left)->cursorNameAt(Point(20, 10)), "");
}

TEST_F(EdgeTransitionWidgetTest, AResizeFollowsTheNewWidth) {
    left->setTransitionController(&controller);
    left->widgetResizeEvent(Size(0, 0));
    // Setting the geometry is enough to move the strip; no resize event is sent by hand this time.
    // The new place is 60 - 3 = 57.
    left->setGeometry(Rect(0, 0, 60, 50));
    using Rects = std::vector<std::pair<std::string, Rect>>;
    EXPECT_EQ(cursorRects(left), (Rects{{CursorNames::ResizeLeftRight, Rect(57, 0, 3, 50)}}));
    // x 38 was inside the old strip from 37 to 40. An empty name here shows that a resize replaces
    // the earlier cursor rectangle and does not add a second one.
    EXPECT_EQ(dynamic_cast<HeadlessWidget*>(left)->cursorNameAt(Point(38, 10)), "")
        << "no strip at the old width";
}

TEST_F(EdgeTransitionWidgetTest, HandsTheMouseToTheControllerSideBySide) {
    left->setTransitionController(&controller);
    right->setTransitionController(&controller);
    // One event serves all six calls, since the controller logs only which side and which kind of
    // call it was.
    MouseEvent event(5, 5, 0, 1.0, 1, 1);
    EXPECT_TRUE(left->mouseDown(&event));
    left->mouseDragged(&event);
    left->mouseUp(&event);
    EXPECT_TRUE(right->mouseDown(&event));
    right->mouseDragged(&event);
    right->mouseUp(&event);
    // The exact list also rules out an event being delivered twice or to the overload for the
    // other side.
    EXPECT_EQ(controller.heard, (std::vector<std::string>{"left press", "left drag", "left release",
                                                          "right press", "right drag", "right release"}));
}

TEST_F(EdgeTransitionWidgetTest, ARightClickSelectsTheTransitionThroughTheController) {
    left->setTransitionController(&controller);
    // The clip is selected first so that there is something for the right click to clear. Starting
    // from an empty selection, the later check that the clip is deselected would prove nothing.
    p.selection->selectMedia(clip);
    EXPECT_FALSE(left->isSelected());
    MouseEvent event(5, 5, 0, 1.0, 1, 1);
    dynamic_cast<HeadlessWidget*>(left)->openMenu(&event);
    EXPECT_TRUE(left->isSelected());
    EXPECT_FALSE(p.selection->isMediaSelected(clip));
    // The selection is asked with the widget's own transition object, which ties what the widget
    // reports to what the project's selection really holds.
    EXPECT_TRUE(p.selection->isObjectSelected(left->edgeTransition()));
    EXPECT_FALSE(right->isSelected()) << "without a controller nothing is selected";
}

TEST_F(EdgeTransitionWidgetTest, FollowsTheTransitionsHighlightAttribute) {
    auto* headless = dynamic_cast<HeadlessWidget*>(left);
    // The attribute is looked up by transition and name, so the test needs no access to the widget
    // to reach the same value the widget follows.
    auto const highlight = TransientAttributeManager::instance().boolAttribute(leftTransition, "highlight");
    ASSERT_TRUE(highlight);
    EXPECT_FALSE(left->isHighlighted());
    // Repaints are compared with a count taken just before the change, so those caused by creating
    // the widget do not matter.
    int const before = headless->repaintCount();
    highlight->setValue(true);
    EXPECT_TRUE(left->isHighlighted());
    // Exactly one repaint per change: none would leave the old look on screen, and two would mean
    // the widget reacts to the same change twice.
    EXPECT_EQ(headless->repaintCount(), before + 1);

    // The call asks for a repaint, hence the second one, but isHighlighted goes on reading the
    // attribute, which is still true.
    left->setHighlight(false);
    EXPECT_TRUE(left->isHighlighted()) << "the attribute holds the highlight, not the call";
    EXPECT_EQ(headless->repaintCount(), before + 2);
    EXPECT_TRUE(left->acceptsForwardedMouseEvents());
}

TEST_F(EdgeTransitionWidgetTest, AGoneWidgetNoLongerFollowsTheAttribute) {
    // The test keeps its own hold on the attribute, so it can still be changed after the widget
    // that followed it is gone.
    auto const highlight = TransientAttributeManager::instance().boolAttribute(rightTransition, "highlight");
    ASSERT_TRUE(highlight);
    Widget::deleteWidget(clipWidget);
    // Cleared because the fixture's destructor deletes clipWidget too, and the widget must not be
    // deleted twice.
    clipWidget = nullptr;
    highlight->setValue(true); // would reach the freed widget if it were still attached
    SUCCEED();
}

// The transition controller sets itself at once after making a widget; a resize, a menu or a press
// before that must not reach for a controller that is not there.
TEST_F(EdgeTransitionWidgetTest, WithoutAControllerItLeavesResizesMenusAndTheMouseAlone) {
    MouseEvent event(5, 5, 0, 1.0, 1, 1);
    // Both sides go through the same steps, since the left and the right widget each have to cope
    // with having no controller.
    for (EdgeTransitionWidget* widget : {left, right}) {
        widget->widgetResizeEvent(Size(0, 0));
        // Changing the geometry triggers the widget's own resize handling, so the case is covered
        // both by a direct event and by a real resize.
        widget->setGeometry(Rect(0, 0, 70, 50));
        EXPECT_TRUE(cursorRects(widget).empty());
        dynamic_cast<HeadlessWidget*>(widget)->openMenu(&event);
        // False tells the caller that the press was not taken. The drag and release that follow
        // must be just as harmless, because they can arrive whatever the press answered.
        EXPECT_FALSE(widget->mouseDown(&event));
        widget->mouseDragged(&event);
        widget->mouseUp(&event);
        EXPECT_FALSE(widget->isSelected());
    }
    // The fixture's controller exists but was never attached. Its empty log, its cursor count of
    // zero and the empty selection show that neither widget reached it some other way.
    EXPECT_EQ(p.selection->numSelectedObjects(), 0);
    EXPECT_TRUE(controller.heard.empty());
    EXPECT_EQ(controller.cursorsAskedFor, 0);
}
