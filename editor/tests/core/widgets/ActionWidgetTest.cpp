// Animation arrows on real actions of a real clip, and the lines between them: their place along
// the clip's time (following commands and undo), presses on their grips only, resize cursors, the
// menu's selection, and the transient highlight they follow.
#include "actionlib/Action.h"
#include "actionlib/commands/MoveActionCmd.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/factories/CursorNames.h"
#include "editor/core/project/TransientAttributeManager.h"
#include "support/EditorProject.h"
#include "support/FixedTimeScale.h"
#include "support/HeadlessControls.h"
#include "support/HeadlessEditorObjectFactory.h"
#include "support/HeadlessWidgetFactory.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VtEditor;
using VtEditorTest::HeadlessActionWidget;
using VtEditorTest::HeadlessWidget;
using VtEditorTest::HeadlessWidgetFactory;

namespace {

// Writes down, in order, what a widget hands on to its handler. The press is answered with true,
// so a false from mouseDown while this handler is set comes from the arrow's own refusal.
struct PressLog : MouseHandler<ActionWidget> {
    bool mousePressEvent(ActionWidget*, MouseEvent*) override {
        heard.emplace_back("press");
        return true;
    }
    void mouseDragEvent(ActionWidget*, MouseEvent*) override { heard.emplace_back("drag"); }
    void mouseReleaseEvent(ActionWidget*, MouseEvent*) override { heard.emplace_back("release"); }
    std::vector<std::string> heard;
};

// Members are initialised in the order they are declared: the headless factory is installed before
// the rest, and clip and action are made from p, so they must stay below it. The clip widget is
// created last, in the constructor's body.
class ActionWidgetTest : public ::testing::Test {
protected:
    ActionWidgetTest() { clipWidget = HeadlessWidget::create(Rect(0, 0, 600, 50)); }
    // The arrows are children of the clip widget and go with it. A test that deletes the widget
    // itself has to null the pointer, or it would be deleted twice.
    ~ActionWidgetTest() override { Widget::deleteWidget(clipWidget); }

    // The arrow starts with the given rectangle and has no scaler, mouse handler or selection
    // tester; each test sets those it needs.
    ActionWidget* arrowFor(std::shared_ptr<ZuMediaLib::Action const> const& animation,
                           Rect const& geometry = Rect(0, 10, 30, 20)) {
        return HeadlessWidgetFactory::instance().createActionWidget(geometry, clipWidget, animation,
                                                                    VisualActionType);
    }
    static HeadlessWidget* headless(Widget* widget) { return dynamic_cast<HeadlessWidget*>(widget); }

    VtEditorTest::InstalledHeadlessFactory installed;
    VtEditorTest::EditorProject p;
    std::shared_ptr<VtMediaLib::Media> clip = p.movie(0, 100, 150);
    std::shared_ptr<ZuMediaLib::Action const> action = p.addAction(clip, 20, 30);
    // Three pixels for each unit of time: the action at 20 for 30 lies at x 60 and is 90 wide, the
    // figures the geometry tests expect.
    VtEditorTest::FixedTimeScale scale{3};
    Widget* clipWidget = nullptr;
};

} // namespace

TEST_F(ActionWidgetTest, StandsWhereTheActionsTimeOnTheClipPutsIt) {
    ActionWidget* arrow = arrowFor(action);
    EXPECT_EQ(arrow->media(), clip);
    // Without a scaler, time cannot be turned into pixels, so x and width are 0 while the given
    // top and height pass through.
    EXPECT_EQ(ActionWidget::rectForAction(action, nullptr, 10, 20), Rect(0, 10, 0, 20));
    // Setting the scaler lays the arrow out at once. Only x and width come from the action; top 10
    // and height 20 stay as created.
    arrow->setScaler(&scale);
    EXPECT_EQ(arrow->geometry(), Rect(60, 10, 90, 20));
    EXPECT_EQ(ActionWidget::rectForAction(action, &scale, 5, 12), Rect(60, 5, 90, 12));
}

TEST_F(ActionWidgetTest, FollowsTheActionThroughACommandAndItsUndo) {
    ActionWidget* arrow = arrowFor(action);
    arrow->setScaler(&scale);
    // The command's 20 is a shift, not a target: 20 + 20 = 40, and 40 * 3 gives x 120. Nothing is
    // called on the arrow in between, so it has to hear of the change by itself.
    ASSERT_TRUE(p.zu->zuExecute(ZuMediaLib::MoveActionCmd::create(action, VtMediaLib::SafeRational(20))));
    EXPECT_EQ(arrow->geometry(), Rect(120, 10, 90, 20));
    p.zu->undo();
    EXPECT_EQ(arrow->geometry(), Rect(60, 10, 90, 20));
}

TEST_F(ActionWidgetTest, OnlyAnActiveArrowTakesPressesAndOnlyOnItsGrips) {
    PressLog log;
    ActionWidget* arrow = arrowFor(action, Rect(0, 10, 90, 20));
    // Positions count from the arrow's own left edge. In an arrow 90 wide, 2 and 88 fall on the
    // narrow grips at the ends and 45 falls between them.
    MouseEvent onTail(2, 5, 0, 1.0, 1, 1);
    MouseEvent onHead(88, 5, 0, 1.0, 1, 1);
    MouseEvent inBetween(45, 5, 0, 1.0, 1, 1);
    EXPECT_FALSE(arrow->mouseDown(&onTail)) << "no handler yet";

    arrow->setMouseHandler(&log);
    EXPECT_TRUE(arrow->mouseDown(&onTail));
    EXPECT_TRUE(arrow->mouseDown(&onHead));
    EXPECT_FALSE(arrow->mouseDown(&inBetween));
    arrow->setActive(false);
    EXPECT_FALSE(arrow->mouseDown(&onTail));
    // Two entries for five attempts: a refused press never reaches the handler.
    EXPECT_EQ(log.heard, (std::vector<std::string>{"press", "press"}));

    // The arrow is still inactive, yet the release gets through, so switching an arrow off does
    // not cut off the end of a drag. Only the last entry is compared.
    arrow->mouseDragged(&onHead);
    arrow->mouseUp(&onHead);
    EXPECT_EQ(log.heard.back(), "release");
    EXPECT_TRUE(arrow->acceptsForwardedMouseEvents());
}

TEST_F(ActionWidgetTest, AnActiveArrowShowsTheResizeCursorOnBothEnds) {
    ActionWidget* arrow = arrowFor(action, Rect(0, 10, 90, 20));
    // Sent twice on purpose: the cursor rectangles must be replaced, not added to, so exactly two
    // are expected afterwards. They follow the arrow's 90 by 20 geometry, not the size passed
    // here.
    arrow->widgetResizeEvent(Size(0, 0));
    arrow->widgetResizeEvent(Size(0, 0));
    using Rects = std::vector<std::pair<std::string, Rect>>;
    std::string const& resize = CursorNames::ActionResize;
    EXPECT_EQ(headless(arrow)->cursorRects(),
              (Rects{{resize, Rect(0, 0, 3, 20)}, {resize, Rect(88, 0, 3, 20)}}));

    ActionWidget* inactive = arrowFor(action, Rect(0, 10, 90, 20));
    // Switched off before the resize event, since that event is what sets up the cursor
    // rectangles.
    inactive->setActive(false);
    inactive->widgetResizeEvent(Size(0, 0));
    EXPECT_TRUE(headless(inactive)->cursorRects().empty());
}

TEST_F(ActionWidgetTest, ItsMenuSelectsTheActionAlone) {
    auto const other = p.addAction(clip, 80, 20);
    ActionWidget* arrow = arrowFor(action);
    MouseEvent event(2, 5, 0, 1.0, 1, 1);
    headless(arrow)->openMenu(&event);
    EXPECT_FALSE(arrow->isSelected()) << "without a selection tester nothing is selected";

    arrow->setSelectionTester(p.selection.get());
    // Something else is selected first, so that the count of 1 below proves the menu replaced the
    // selection rather than adding to it.
    p.selection->selectMedia(clip);
    p.selection->select(other);
    headless(arrow)->openMenu(&event);
    EXPECT_TRUE(arrow->isSelected());
    EXPECT_EQ(p.selection->numSelectedObjects(), 1);

    // Selecting adds to what is there, so the action and the other one are both selected when the
    // menu opens again.
    p.selection->select(other);
    headless(arrow)->openMenu(&event);
    EXPECT_EQ(p.selection->numSelectedObjects(), 2) << "an arrow already selected keeps the others";
}

TEST_F(ActionWidgetTest, RepaintsOnHighlightAndOnlyOnAPointStateChange) {
    ActionWidget* arrow = arrowFor(action);
    int const before = headless(arrow)->repaintCount();
    arrow->setHighlight(true);
    EXPECT_TRUE(arrow->isHighlighted());
    // The point is inactive from the start, so this changes nothing; the single repaint counted
    // next comes from the highlight.
    arrow->setIsPointActive(false);
    EXPECT_EQ(headless(arrow)->repaintCount(), before + 1);
    arrow->setIsPointActive(true);
    EXPECT_TRUE(arrow->isPointActive());
    EXPECT_EQ(headless(arrow)->repaintCount(), before + 2);
    EXPECT_EQ(arrow->actionType(), VisualActionType);
    arrow->setActionType(AudioActionType);
    EXPECT_EQ(arrow->actionType(), AudioActionType);
}

TEST_F(ActionWidgetTest, ANewActionBringsItsHilightAttributeAlong) {
    auto const other = p.addAction(clip, 80, 20);
    ActionWidget* arrow = arrowFor(action);
    arrow->setScaler(&scale);
    arrow->setAction(other);
    EXPECT_EQ(arrow->action(), other);

    // The attribute is looked up by object and name, and the spelling "hilight" is part of the
    // key. Setting the action has already made it exist.
    auto const highlight = TransientAttributeManager::instance().boolAttribute(other, "hilight");
    ASSERT_TRUE(highlight);
    // A rectangle that fits no action makes the next layout visible: x and width return to 80 * 3
    // = 240 and 20 * 3 = 60, while top 0 and height 1 stay.
    arrow->setGeometry(Rect(0, 0, 1, 1));
    highlight->setValue(true);
    EXPECT_EQ(arrow->geometry(), Rect(240, 0, 60, 1)) << "the attribute's change lays the arrow out again";
}

// The "hilight" attribute outlives the arrow in the process's manager: a change after the arrow is
// gone must not reach it.
TEST_F(ActionWidgetTest, AGoneArrowNoLongerFollowsTheHilightAttribute) {
    auto const other = p.addAction(clip, 80, 20);
    ActionWidget* arrow = arrowFor(action);
    arrow->setAction(other);
    auto const highlight = TransientAttributeManager::instance().boolAttribute(other, "hilight");
    ASSERT_TRUE(highlight);
    // Deleting the parent takes the arrow with it, while the attribute is still held here and can
    // change afterwards.
    Widget::deleteWidget(clipWidget);
    clipWidget = nullptr;
    highlight->setValue(true);
    // There is no value to compare: the test passes if the change above returns without touching
    // the deleted arrow.
    SUCCEED();
}

// Works without the fixture: the line has no parent to delete it, so the test does that itself at
// the end.
TEST(ActionLineWidgetTest, RepaintsOnlyWhenItsHighlightChanges) {
    auto* line =
        HeadlessWidgetFactory::instance().createActionLineWidget(VtEditor::Rect(0, 0, 100, 4), nullptr);
    auto* headless = dynamic_cast<HeadlessWidget*>(line);
    int const before = headless->repaintCount();
    // A new line is not highlighted, so this sets the value it already has and must not repaint.
    line->setHighlighted(false);
    EXPECT_EQ(headless->repaintCount(), before);
    line->setHighlighted(true);
    line->setHighlighted(true);
    // Two calls with true make one repaint, as the second changes nothing.
    EXPECT_EQ(headless->repaintCount(), before + 1);
    EXPECT_TRUE(line->highlighted());

    line->setDrawLeftGripper(true);
    EXPECT_TRUE(line->drawLeftGripper());
    EXPECT_FALSE(line->drawRightGripper());
    // The left gripper's flag changed without a repaint of its own, and the right one's is
    // independent of it.
    EXPECT_EQ(headless->repaintCount(), before + 1);
    VtEditor::Widget::deleteWidget(line);
}
