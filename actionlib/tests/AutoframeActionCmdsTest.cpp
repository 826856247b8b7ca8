// Automatic zoom-and-pan actions on a real screen recording's clip, from an engine of the test's own
// that answers chosen rectangles: the rectangle's scale and translation, the time asked and the span
// of the action, lists of rectangles, and an answer without rectangles.
#include "actionlib/commands/AutoframeActionCmds.h"

#include "RoundTrip.h"
#include "ZuProjectSupport.h"
#include "actionlib/ZuException.h"
#include "autoframe/Autoframe.h"
#include "medialib/edgemods/VisualMediaGeometrySource.h"
#include "medialib/timeline/VisualMedia.h"

#include <gtest/gtest.h>
#include <vector>

using namespace ZuMediaLib;
using namespace ZuTest;
using AutoframeNS::AF_TIME_RECT;
using AutoframeNS::AF_TIME_RECT_LIST;
using VtMediaLib::SafeRational;

namespace {

// Answers the rectangles it was given and remembers the times it was asked for.
class ChosenRectangles : public AutoframeNS::Autoframe {
public:
    // The rectangles are kept as a member so that the engine can give the same answer any number
    // of times.
    explicit ChosenRectangles(std::vector<AF_TIME_RECT> rects) : m_rects(std::move(rects)) {}
    AF_TIME_RECT_LIST rectsForClip(AutoframeNS::Params const*, AutoframeNS::ProgressReporter*) override {
        // The caller gets ownership of a fresh copy, so whatever it does with the list leaves the
        // next answer intact. Calls by this way are not recorded in askedAt.
        return std::make_unique<std::vector<AF_TIME_RECT>>(m_rects);
    }
    AF_TIME_RECT_LIST rectsAtTime(AutoframeNS::Params const*, std::int64_t time) override {
        askedAt.push_back(time);
        return std::make_unique<std::vector<AF_TIME_RECT>>(m_rects);
    }
    std::vector<std::int64_t> askedAt;

private:
    std::vector<AF_TIME_RECT> m_rects;
};

// Holds one screen recording of length 100 and its frame size, from which the tests derive both
// the rectangles and the target sizes.
class AutoframeActionCmdsTest : public ::testing::Test {
protected:
    AutoframeActionCmdsTest() {
        // The size is read from the clip instead of being written down, so the expectations do not
        // depend on the recording's dimensions. The cast to a reference throws if the clip has no
        // geometry.
        auto const& geometry = dynamic_cast<VtMediaLib::VisualMediaGeometrySource const&>(*clip);
        width = static_cast<int>(geometry.width(SafeRational(0)));
        height = static_cast<int>(geometry.height(SafeRational(0)));
    }

    // The rectangle's sides come in the order left, right, top, bottom, so the two far edges are
    // width and height.
    AF_TIME_RECT wholeFrame(std::int64_t time) const { return AF_TIME_RECT{time, {0, width, 0, height}}; }
    // Reads the clip's parameter at the end of the action, where the change has reached its full
    // amount.
    double valueAtEnd(Action const& action, char const* name) const {
        return doubleParam(*clip, name)->valueAtTime(action.parameterTimeRange().end());
    }

    ZuKinds p;
    // Uses p in its initializer and therefore has to be declared after it.
    std::shared_ptr<VtMediaLib::VisualMedia> clip = std::dynamic_pointer_cast<VtMediaLib::VisualMedia>(
        p.kinds.place(VtTest::ClipKind::ScreenRecording, 0, 0, 100));
    int width = 0;
    int height = 0;
};

} // namespace

TEST_F(AutoframeActionCmdsTest, AtATimeAsksForTheSpansEndAndZoomsOverTheSpan) {
    // The rectangle's own time is 0, while the action is expected to end at 40: here the span
    // passed to the command decides the time, not the rectangle.
    auto engine = std::make_shared<ChosenRectangles>(std::vector<AF_TIME_RECT>{wholeFrame(0)});
    // The target is half the frame in each direction, which is where the scale of 0.5 below comes
    // from. The halves are whole numbers, so that value is exact for even frame sizes.
    auto command = AutoframeAddActionAtTimeCmd::create(clip, engine, SafeRational(21, 2), SafeRational(30),
                                                       p.zu->afActionBin(), width / 2, height / 2);
    ASSERT_TRUE(p.zuExecute(command));
    // The start of 10.5 becomes 10, and 10 + 30 = 40 is the one time the engine is asked for.
    EXPECT_EQ(engine->askedAt, std::vector<std::int64_t>{40});
    auto const actions = p.zu->afActionBin()->mediasActions(clip);
    ASSERT_EQ(actions->size(), 1u);
    EXPECT_EQ(actions->front()->parametricTimeRange(), span(10, 30));
    EXPECT_DOUBLE_EQ(valueAtEnd(*actions->front(), "scale0"), 0.5);
    EXPECT_DOUBLE_EQ(valueAtEnd(*actions->front(), "scale1"), 0.5);
    // The rectangle is the whole frame and so already centred; nothing has to be moved.
    EXPECT_DOUBLE_EQ(valueAtEnd(*actions->front(), "translation0"), 0);
    EXPECT_DOUBLE_EQ(valueAtEnd(*actions->front(), "translation1"), 0);
    // Undo and redo replay the step; the engine is not asked again.
    p.undo();
    EXPECT_EQ(p.zu->afActionBin()->numActions(), 0);
    p.redo();
    EXPECT_EQ(p.zu->afActionBin()->numActions(), 1);
    EXPECT_EQ(engine->askedAt.size(), 1u);
}

TEST_F(AutoframeActionCmdsTest, AnAnswerWithoutRectanglesAddsNoActionAndSaysSo) {
    auto engine = std::make_shared<ChosenRectangles>(std::vector<AF_TIME_RECT>{});
    // Here an empty answer is an error with a text for the user, unlike the command for a whole
    // clip, which accepts an empty list and does nothing.
    VtTest::expectRefusal(
        p,
        p.wrap(AutoframeAddActionAtTimeCmd::create(clip, engine, SafeRational(10), SafeRational(30),
                                                   p.zu->afActionBin(), width, height)),
        "the zoom-and-pan engine gave no rectangle at the time");
    EXPECT_EQ(p.zu->afActionBin()->numActions(), 0);
}

TEST_F(AutoframeActionCmdsTest, EachRectangleOfAListGivesOneActionEndingAtItsTime) {
    std::vector<AF_TIME_RECT> const rects{wholeFrame(60), wholeFrame(90), wholeFrame(120)};
    // The command takes ownership of the list, so a copy is handed over and rects stays available
    // for the comparison below.
    auto list = std::make_unique<std::vector<AF_TIME_RECT>>(rects);
    // The 20 is the length of each action, counted back from its rectangle's time: the rectangle
    // at 60 gives an action from 40 to 60.
    auto command = AutoframeAddActionsWithKeyFramesCmd::create(clip, std::move(list), 20, p.zu->afActionBin(),
                                                               width, height);
    ASSERT_TRUE(p.zuExecute(command));
    auto const actions = p.zu->afActionBin()->mediasActions(clip);
    ASSERT_EQ(actions->size(), 3u);
    auto it = actions->begin();
    // The bin's list is expected in the order of time, which is also the order of rects, so both
    // can be walked side by side.
    for (AF_TIME_RECT const& rect : rects) {
        EXPECT_EQ((*it)->parameterTimeRange().end(), VtMediaLib::RationalTime(rect.time));
        EXPECT_EQ((*it)->parameterTimeRange().duration(), VtMediaLib::RationalTime(20));
        ++it;
    }
    // One undo takes back all three actions, because they are steps of a single command.
    p.undo();
    EXPECT_EQ(p.zu->afActionBin()->numActions(), 0);
    p.redo();
    EXPECT_EQ(p.zu->afActionBin()->numActions(), 3);
}

TEST_F(AutoframeActionCmdsTest, AnEmptyListMakesNoStep) {
    auto command =
        AutoframeAddActionsCmd::create(clip, std::make_shared<ChosenRectangles>(std::vector<AF_TIME_RECT>{}),
                                       20, p.zu->afActionBin(), width, height);
    // The command runs without being refused but must leave the document as it was, and it holds
    // no steps to undo.
    VtTest::roundTrip(p, p.wrap(command), VtTest::Change::Forbidden);
    EXPECT_EQ(command->numUndoCommands(), 0u);
}

TEST_F(AutoframeActionCmdsTest, ReplacingAnActionOfAClipWithoutRecordingDataLeavesIt) {
    auto movie = p.movie(0, 1);
    auto action = p.addAction(movie, p.zu->afActionBin(), describe("opacity", "0.5"), 10, 20);
    // The engine would give a rectangle if asked, so a missing answer cannot be what keeps the
    // action in place.
    auto command = ReplaceActionWithAutoframeAtTimeCmd::create(
        action, std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(movie),
        std::make_shared<ChosenRectangles>(std::vector<AF_TIME_RECT>{wholeFrame(0)}), p.zu->afActionBin(),
        width, height);
    // The old action must not be removed before it is certain that a new one can take its place;
    // otherwise the clip would end up with neither.
    VtTest::roundTrip(p, p.wrap(command), VtTest::Change::Forbidden);
    EXPECT_TRUE(p.zu->afActionBin()->containsAction(action));
}

namespace {

// Runs the source-crop function for a list as the steps of one command, as a caller of the library
// would.
class SourceCropCmd : public ZuMultiCommand {
public:
    SourceCropCmd(std::shared_ptr<VtMediaLib::VisualMedia const> clip, std::shared_ptr<ActionBin const> bin,
                  std::vector<AF_TIME_RECT> rects)
        : m_clip(std::move(clip)), m_bin(std::move(bin)), m_rects(std::move(rects)) {}
    void xmlName(VtMediaLib::XMLOptions& options) const override { options << "SourceCropCmd"; }

protected:
    void executeCommands(VtMediaLib::CommandHandler const*) override {
        // Passing this lets the function add its steps to the running command. The list is copied
        // because the function takes ownership, while m_rects stays with the command.
        AutoframeAddActionUtil::setSrcCropWithAutoframeKeyframes(
            this, m_bin, std::make_unique<std::vector<AF_TIME_RECT>>(m_rects), m_clip, 20);
    }

private:
    std::shared_ptr<VtMediaLib::VisualMedia const> m_clip;
    std::shared_ptr<ActionBin const> m_bin;
    std::vector<AF_TIME_RECT> m_rects;
};

} // namespace

TEST_F(AutoframeActionCmdsTest, ASourceCropActionTrimsTheFrameToTheRectangle) {
    // The insets differ, 10 across and 5 down, so a mix-up of the two directions would show.
    AF_TIME_RECT const rect{50, {10, width - 10, 5, height - 5}};
    ASSERT_TRUE(p.zuExecute(
        std::make_shared<SourceCropCmd>(clip, p.zu->afActionBin(), std::vector<AF_TIME_RECT>{rect})));
    auto const actions = p.zu->afActionBin()->mediasActions(clip);
    ASSERT_EQ(actions->size(), 1u);
    // The action is 20 long and ends at the rectangle's time: 50 - 20 = 30.
    EXPECT_EQ(actions->front()->parametricTimeRange(), span(30, 20));
    EXPECT_DOUBLE_EQ(valueAtEnd(*actions->front(), "sourceCrop0"), 10);
    EXPECT_DOUBLE_EQ(valueAtEnd(*actions->front(), "sourceCrop1"), 5);
    // The crop on the far sides is a distance from the edge, not a coordinate: width - (width -
    // 10) = 10, and likewise 5 for the height.
    EXPECT_DOUBLE_EQ(valueAtEnd(*actions->front(), "sourceCrop2"), 10);
    EXPECT_DOUBLE_EQ(valueAtEnd(*actions->front(), "sourceCrop3"), 5);
}
