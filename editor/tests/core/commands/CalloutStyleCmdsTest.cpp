// Restyling and resizing real callouts: a text area resized to a size (by scale for arrows, by the
// bottom-left text handle otherwise), a drawing replaced by a template that takes over the user's
// values and animations, and the callout style change that keeps the tail and the text size; each
// checked through undo and redo.
#include "ReplayCheck.h"
#include "actionlib/Action.h"
#include "actionlib/ParameterRange.h"
#include "editor/core/callouts/CalloutControlPointCalculator.h"
#include "editor/core/commands/ChangeCalloutStyleCmd.h"
#include "editor/core/commands/ChangeShapeStyleCmd.h"
#include "editor/core/commands/ResizeCalloutToFitTextRectCmd.h"
#include "editor/core/dispatchers/MediaTextSizeDispatcher.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNodeParameterSearch.h"
#include "support/CalloutShapes.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace VtEditor;
using namespace VtMediaLib;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;

namespace {

// A project with one callout whose drawing the test supplies. The helpers look parameters up by
// name in the callout's current drawing on each call, so they follow a restyle, whereas a
// parameter pointer kept from before it still belongs to the old drawing.
struct CalloutProject {
    // The temporary lock lives until the end of the whole show(...) expression, so it is held both
    // while the maker builds the drawing and while the callout takes it over.
    explicit CalloutProject(std::function<VtEditorTest::Drawing(VtEditorTest::Lock const&)> const& maker) {
        callout = std::dynamic_pointer_cast<Callout>(p.kinds.place(ClipKind::Callout, 0, 0, 60));
        show(maker(lock()));
    }

    VtEditorTest::Lock lock() const { return VtEditorTest::Lock(p.kinds.project); }

    void show(VtEditorTest::Drawing const& drawing) {
        p.kinds.edit([&](CommandHandler&) { VtEditorTest::showDrawing(*callout, drawing); });
    }

    // Gives null when the current drawing has no parameter of that name, which one test below
    // relies on.
    std::shared_ptr<Parameter<double> const> number(std::string const& name) const {
        return VectorNodeUtil::vectorNodeFindParameterIn<double>(callout->vectorNode()->value(), name);
    }
    // Dereferences the lookup without a check, so use it only for names the drawing has.
    double value(std::string const& name) const { return number(name)->valueAtTime(RationalTime(0)); }

    Point handle(std::string const& name) const {
        // Control points are computed in parameter time; the callout's opacity parameter serves to
        // convert time 0 into it.
        auto const points = CalloutControlPointCalculator::create()->calcControlPoints(
            callout, callout->toParameterTime(callout->opacity(), SafeRational(0)));
        for (ControlPointInfo const& info : *points)
            if (info.name() == name)
                return info.point();
        // A missing handle marks the test as failed but does not stop it; the caller goes on with
        // a default point.
        ADD_FAILURE() << "no handle " << name;
        return Point();
    }

    // The measured size is 5 less than the text area on each axis: handles 200 by 100 apart
    // measure 195 by 95. The expected numbers in the tests below follow from this difference.
    Size textSize() const {
        MediaTextSizeDispatcher measure(SafeRational(0), nullptr);
        callout->receiveDispatcher(&measure);
        return measure.size();
    }

    // Only builds the command; the callout changes when zuExecute runs it. Width and height are
    // measured sizes, as textSize() returns them, not distances between handles.
    std::shared_ptr<ResizeCalloutToFitTextRectCmd> resize(double width, double height) const {
        return ResizeCalloutToFitTextRectCmd::create(callout, Size(width, height), SafeRational(0),
                                                     p.zu->actionBin());
    }

    EditorProject p;
    std::shared_ptr<Callout> callout;
};

// Walks the key frames in time order and gives their times as whole numbers; the cast cuts off any
// fraction. The loop is bounded by the count, so the time fetched after the last key frame is
// never used.
std::vector<long long> keyFrameTicks(Parameter<double> const& parameter) {
    std::vector<long long> ticks;
    RationalTime t = parameter.firstKeyFrameTime();
    for (int i = 0; i < parameter.numKeyFrames(); ++i) {
        ticks.push_back(static_cast<long long>(t.asDouble()));
        t = parameter.nextKeyFrameTime(t);
    }
    return ticks;
}

// The text handles lie at (0, 0) and (100, 50): a target of 195 x 95 moves the bottom-left one to
// (-50, -25) about the same centre.
TEST(ResizeCalloutToFitTextRectCmd, MovesTheTextHandleAboutTheCentre) {
    // The centre is (50, 25) and the size 100 by 50, which puts the handles at (0, 0) and (100,
    // 50).
    CalloutProject c([](auto const& lock) {
        return VtEditorTest::textCalloutDrawing(lock, "callout-rounded-rectangle", 50, 25, 100, 50);
    });
    ASSERT_EQ(Point(0, 0, 0), c.handle("textBottomLeft"));
    ASSERT_EQ(Point(100, 50, 0), c.handle("textTopRight"));
    auto const before = c.p.snapshot();

    ASSERT_TRUE(c.p.zu->zuExecute(c.resize(195, 95)));
    // The target 195 by 95 needs an area of 200 by 100. About the centre (50, 25) that runs from
    // 50 - 100 = -50 to 150 across and from 25 - 50 = -25 to 75 up, so the opposite handle moves
    // as well.
    EXPECT_EQ(Point(-50, -25, 0), c.handle("textBottomLeft"));
    EXPECT_EQ(Point(150, 75, 0), c.handle("textTopRight"));
    EXPECT_DOUBLE_EQ(195.0, c.textSize().width());
    EXPECT_DOUBLE_EQ(95.0, c.textSize().height());
    VtEditorTest::expectReplays(c.p, before);
}

// The arrow's text is 95 wide (measured 90): a target width of 185 doubles "scale-x"; the height
// stays as it is.
TEST(ResizeCalloutToFitTextRectCmd, ScalesAnArrow) {
    CalloutProject c(
        [](auto const& lock) { return VtEditorTest::arrowDrawing(lock, "callout-arrow", 50, 40, 45, 20); });
    ASSERT_DOUBLE_EQ(90.0, c.textSize().width());
    ASSERT_DOUBLE_EQ(35.0, c.textSize().height());
    auto const before = c.p.snapshot();

    // The scale is the ratio of the text areas, not of the measured sizes: (185 + 5) / (90 + 5) =
    // 2. Dividing 185 by 90 would miss the target width. For the height, 40 / 40 leaves 1.
    ASSERT_TRUE(c.p.zu->zuExecute(c.resize(185, 35)));
    EXPECT_DOUBLE_EQ(2.0, c.value("scale-x"));
    EXPECT_DOUBLE_EQ(1.0, c.value("scale-y"));
    EXPECT_DOUBLE_EQ(185.0, c.textSize().width());
    VtEditorTest::expectReplays(c.p, before);
}

TEST(ResizeCalloutToFitTextRectCmd, TheSizeItHasLeavesTheValues) {
    CalloutProject c(
        [](auto const& lock) { return VtEditorTest::arrowDrawing(lock, "callout-arrow", 50, 40, 45, 20); });
    // Asking for the measured size itself gives 95 / 95 and 40 / 40, so both scales must stay
    // exactly 1.
    ASSERT_TRUE(c.p.zu->zuExecute(c.resize(90, 35)));
    EXPECT_DOUBLE_EQ(1.0, c.value("scale-x"));
    EXPECT_DOUBLE_EQ(1.0, c.value("scale-y"));
}

// A drawing without text handles, an arrow without a scale to change, and an arrow whose text area
// has no width to scale from: nothing changes and no step is recorded.
TEST(ResizeCalloutToFitTextRectCmd, LeavesACalloutItCannotResize) {
    struct Case {
        char const* name;
        std::function<VtEditorTest::Drawing(VtEditorTest::Lock const&)> maker;
    };
    for (Case const& each :
         {Case{"no text handles",
               [](auto const& lock) { return VtEditorTest::pointDrawing(lock, "arrow-1d", 50, 40); }},
          Case{"no scale",
               [](auto const& lock) {
                   // The last argument leaves the scale parameters out of the drawing, so the
                   // command finds nothing to write to.
                   return VtEditorTest::arrowDrawing(lock, "callout-arrow", 50, 40, 45, 20, false);
               }},
          Case{"no width", [](auto const& lock) {
                   // The -50 cancels the 50 before it, which leaves a text area of width 0,
                   // against 50 + 45 = 95 in the other arrow tests. A ratio to that width cannot
                   // be formed.
                   return VtEditorTest::arrowDrawing(lock, "callout-arrow", 50, 40, -50, 20);
               }}}) {
        CalloutProject c(each.maker);
        auto const before = c.p.snapshot();
        auto const command = c.resize(185, 35);
        // Execution still reports success when there is nothing to do; the empty list of undo
        // commands is what tells such a run from a real resize.
        ASSERT_TRUE(c.p.zu->zuExecute(command)) << each.name;
        EXPECT_EQ(0u, command->numUndoCommands()) << each.name;
        EXPECT_TRUE(before.document == c.p.document()) << each.name;
    }
}

TEST(ResizeCalloutToFitTextRectCmd, WritesItsName) {
    CalloutProject c(
        [](auto const& lock) { return VtEditorTest::arrowDrawing(lock, "callout-arrow", 50, 40, 45, 20); });
    std::ostringstream out;
    // The command is written without having been run. Finding the text at position 0 means the
    // output starts with it; the id that follows is left open.
    c.resize(1, 1)->toXML(out);
    EXPECT_EQ(0u, out.str().find("<ResizeCalloutToFitTextRectCmd id="));
}

// The user's drawing: fill-red keyed at 0 and 30, stroke-width only at 0, an animation of its
// fill-opacity. The template keys fill-red at 0 alone and stroke-width also at 15.
struct Restyle : CalloutProject {
    Restyle()
        : CalloutProject([](auto const& lock) {
              return VtEditorTest::textCalloutDrawing(lock, "callout-rounded-rectangle", 0, 0, 100, 40);
          }) {
        p.kinds.edit([&](CommandHandler&) {
            // The lookup returns a pointer to const, so the constness is cast away to add the key
            // frame, inside an edit because this drawing is already part of the project.
            std::const_pointer_cast<Parameter<double>>(number("fill-red"))
                ->addKeyFrame(RationalTime(30), 0.25, RationalTime(0));
        });
        action = p.addAction(callout, 0, 20, "fill-opacity");
        // Kept to recognise the very same drawing object after undo. It is read after the edit
        // above, so it is the drawing as the user left it.
        oldDrawing = callout->vectorNode()->value();
        templ = VtEditorTest::textCalloutDrawing(lock(), "callout-rounded-rectangle", 0, 0, 60, 20);
        // The template is not shown by any callout, so its parameters are changed directly,
        // without an edit of the project.
        auto const templateNumber = [&](std::string const& name) {
            return std::const_pointer_cast<Parameter<double>>(
                VectorNodeUtil::vectorNodeFindParameterIn<double>(templ, name));
        };
        // The template's values differ from the user's on purpose of the checks: 0.9 against 0.5
        // for the red and "Template" against "Hello" for the text, so a value that was not carried
        // over shows up.
        templateNumber("fill-red")->changeKeyFrame(RationalTime(0), 0.9);
        templateNumber("stroke-width")->addKeyFrame(RationalTime(15), 7.0, RationalTime(0));
        std::const_pointer_cast<Parameter<std::string>>(
            VectorNodeUtil::vectorNodeFindParameterIn<std::string>(templ, "text"))
            ->changeKeyFrame(RationalTime(0), std::string("Template"));
    }

    std::shared_ptr<ZuMediaLib::Action const> action;
    VtEditorTest::Drawing oldDrawing;
    VtEditorTest::Drawing templ;
};

TEST(ChangeShapeStyleCmd, TheNewDrawingTakesOverValuesKeyframesAndAnimations) {
    Restyle c;
    auto const before = c.p.snapshot();

    ASSERT_TRUE(c.p.zu->zuExecute(ChangeShapeStyleCmd::create(c.callout, c.templ, {})));
    auto const drawing = c.callout->vectorNode()->value();
    // The callout ends up with a drawing of its own, which is neither the old object nor the
    // template passed in.
    EXPECT_NE(c.oldDrawing.get(), drawing.get());
    EXPECT_NE(c.templ.get(), drawing.get());
    auto const fillRed = c.number("fill-red");
    EXPECT_EQ((std::vector<long long>{0, 30}), keyFrameTicks(*fillRed));
    EXPECT_DOUBLE_EQ(0.5, fillRed->valueAtTime(RationalTime(0)));
    EXPECT_DOUBLE_EQ(0.25, fillRed->valueAtTime(RationalTime(30)));
    // The user's key frames replace the template's rather than joining them: the template's key at
    // 15 is gone.
    EXPECT_EQ((std::vector<long long>{0}), keyFrameTicks(*c.number("stroke-width")));
    EXPECT_EQ("Hello", VectorNodeUtil::vectorNodeFindParameterIn<std::string>(drawing, "text")
                           ->valueAtTime(RationalTime(0)));
    // The radii are among the values carried over.
    EXPECT_DOUBLE_EQ(62.5, c.value("radius-x"));

    auto const ranges = c.action->parameterRanges();
    ASSERT_EQ(1u, ranges->size());
    // The action must now point at the parameter of the new drawing, which number() looks up
    // afresh, while its range keeps the times 0 to 20.
    EXPECT_EQ(c.number("fill-opacity"), ranges->front()->parameter());
    EXPECT_EQ(0.0, ranges->front()->leftTime().asDouble());
    EXPECT_EQ(20.0, ranges->front()->rightTime().asDouble());
    VtEditorTest::expectReplays(c.p, before);

    // The replay check ends with the command applied, so one more undo returns to the user's
    // state. Both the drawing object and the parameter the action refers to must be the old ones
    // again, not copies.
    c.p.zu->undo();
    EXPECT_EQ(c.oldDrawing.get(), c.callout->vectorNode()->value().get());
    EXPECT_EQ(c.number("fill-opacity"), c.action->parameterRanges()->front()->parameter());
}

// A template without "radius-x": the value is not carried and an animation of it loses its range.
TEST(ChangeShapeStyleCmd, AParameterTheTemplateLacksLosesItsAnimation) {
    Restyle c;
    // Added before the snapshot, so the replay check also covers the return of this animation's
    // range on undo.
    auto const radius = c.p.addAction(c.callout, 30, 20, "radius-x");
    auto const before = c.p.snapshot();
    // This drawing has the same name as the user's but is built as an arrow, so it lacks
    // "radius-x".
    auto const arrow = VtEditorTest::arrowDrawing(c.lock(), "callout-rounded-rectangle", 50, 40, 45, 20);

    ASSERT_TRUE(c.p.zu->zuExecute(ChangeShapeStyleCmd::create(c.callout, arrow, {})));
    EXPECT_FALSE(c.number("radius-x"));
    // The action itself survives; it only has no parameter left to animate.
    EXPECT_TRUE(radius->parameterRanges()->empty());
    VtEditorTest::expectReplays(c.p, before);
}

// A speech bubble restyled from a template with a smaller text area and another tail: the tail
// point and the text size stay as the user had them.
TEST(ChangeCalloutStyleCmd, KeepsTheTailAndTheTextSize) {
    CalloutProject c([](auto const& lock) {
        return VtEditorTest::textCalloutDrawing(lock, "callout-speechbubble", 0, 0, 100, 40);
    });
    auto const templ = VtEditorTest::textCalloutDrawing(c.lock(), "callout-speechbubble", 0, 0, 60, 20);
    // The template's tail is moved to 99 so that it cannot be mistaken for the user's 30.
    std::const_pointer_cast<Parameter<double>>(
        VectorNodeUtil::vectorNodeFindParameterIn<double>(templ, "tail.point-x"))
        ->changeKeyFrame(RationalTime(0), 99.0);
    auto const before = c.p.snapshot();

    auto const command = ChangeCalloutStyleCmd::create(c.callout, templ, c.p.zu->actionBin());
    ASSERT_TRUE(c.p.zu->zuExecute(command));
    EXPECT_NE(templ.get(), c.callout->vectorNode()->value().get());
    EXPECT_DOUBLE_EQ(30.0, c.value("tail.point-x"));
    // The user's area of 100 by 40 measures 95 by 35. Had the template's 60 by 20 been kept, the
    // result would be 55 by 15.
    EXPECT_DOUBLE_EQ(95.0, c.textSize().width());
    EXPECT_DOUBLE_EQ(35.0, c.textSize().height());
    VtEditorTest::expectReplays(c.p, before);
    EXPECT_EQ("ChangeCalloutStyleCmd", command->description());
    std::ostringstream out;
    command->toXML(out);
    EXPECT_EQ(0u, out.str().find("<ChangeCalloutStyleCmd id="));
}

} // namespace
