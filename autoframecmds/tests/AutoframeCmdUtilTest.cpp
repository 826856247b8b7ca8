// The engine's parameters filled from a real screen recording's clip, and engine rectangles turned
// into crops, scales and translations of that clip.
#include "autoframecmds/AutoframeCmdUtil.h"

#include "RecordingProject.h"
#include "autoframe/Params.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/LoadScreenSourceCmd.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/VMFile.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/FunctionCommand.h"

#include <gtest/gtest.h>
#include <list>
#include <thread>
#include <vector>

using namespace AutoframeNS;
using namespace VtMediaLib;
using AutoframeTest::RecordingProject;
using RectList = std::list<Rect<float>>;

namespace {

// Compared with EXPECT_STREQ below, so a change of even one character in the thrown text fails the
// test.
constexpr char const* kNoMetaData = "attempting to apply autoframe to a media without screen meta data";

// Takes edges in the order left, right, top, bottom, unlike Rect<float>, which is built from x, y,
// width and height. A recorded Rect(20, 10, 1, 12) at tick 40 is therefore expected as tr(40, 20,
// 21, 10, 22).
AF_TIME_RECT tr(std::int64_t time, int left, int right, int top, int bottom) {
    return {time, Rectangle{left, right, top, bottom}};
}

// Must run before the clip's metadata is first read, since each stream is read on first use. The
// values are picked for their edge cases: negative sizes, fractions, empty entries and surplus
// bits.
void serveTypicalRecording(RecordingProject& p) {
    // A window with its width recorded as negative, then one of 10.6 x 20.7 pixels.
    p.loader.serve<Rect<float>>(p.side("frontmost.dat"), {{0, Rect<float>(100, 5, -40, 30)},
                                                          {60, Rect<float>(1.5f, 2.5f, 10.6f, 20.7f)}});
    // 5: left down and right down; 0x1FF: every bit, also those above the eight events.
    p.loader.serve<int>(p.side("cursoraction.dat"), {{20, 5}, {50, 0}, {80, 0x1FF}});
    // Negative coordinates lose their fraction toward zero as well: -3.9 is expected as -3, where
    // rounding down would give -4.
    p.loader.serve<Point>(p.side("cursorlocation.dat"), {{10, Point(14.9, -3.9, 0)}, {70, Point(60, 40, 0)}});
    // One key frame can hold several rectangles, and each becomes an entry with the same time. The
    // negative height -6 from y 30 spans 24 to 30. The empty list at 90 adds no entry.
    p.loader.serve<RectList>(p.side("dirtyrect.dat"),
                             {{30, {Rect<float>(0, 0, 8, 8), Rect<float>(40, 30, 4, -6)}}, {90, {}}});
    // Served under the recording folder's path, because the caret has no file name of its own.
    p.loader.serve<Rect<float>>(p.caret(), {{40, Rect<float>(20, 10, 1, 12)}});
    // The region lies wholly outside the 64 x 48 picture on purpose: it must come through as 300
    // to 364 and 200 to 248, neither clipped nor shifted.
    p.loader.serve<Rect<float>>(p.side("recordingregion.dat"), {{0, Rect<float>(300, 200, 64, 48)}});
}

TEST(AutoframeCmdUtil, FillsTheParametersFromTheRecordingsSideData) {
    RecordingProject p;
    serveTypicalRecording(p);
    Params params;
    AutoframeCmdUtil::genAutoframeParams(p.clip(), &params, 45);

    EXPECT_EQ(params.targetWidth(), RecordingProject::kWidth);
    EXPECT_EQ(params.targetHeight(), RecordingProject::kHeight);
    // The project's edit rate of 30/1, so the engine's times are project ticks.
    EXPECT_EQ(params.timeScale(), 30.0);
    EXPECT_EQ(params.fadeDuration(), 45);
    EXPECT_EQ(params.clipFirst(), 0);
    EXPECT_EQ(params.clipLast(), RecordingProject::kTicks);
    // The negative width is turned round: x 100 with width -40 spans 60 to 100. In the second
    // window the edges are truncated after the addition: 1.5 + 10.6 = 12.1 gives a right edge of
    // 12, whereas truncating both parts first would give 11.
    EXPECT_EQ(params.foreWindows(), (std::vector<AF_TIME_RECT>{tr(0, 60, 100, 5, 35), tr(60, 1, 12, 2, 23)}));
    // Each set bit among the lowest eight becomes an action of its own, numbered by its bit. 5 is
    // bits 0 and 2, hence two actions at 20; the 0 at 50 yields none; 0x1FF yields 0 to 7, and its
    // ninth bit is dropped.
    EXPECT_EQ(params.cursorActions(),
              (std::vector<AF_MOUSE_ACTION>{
                  {20, 0}, {20, 2}, {80, 0}, {80, 1}, {80, 2}, {80, 3}, {80, 4}, {80, 5}, {80, 6}, {80, 7}}));
    EXPECT_EQ(params.cursorLocations(), (std::vector<AF_MOUSE_LOCATION>{{10, 14, -3}, {70, 60, 40}}));
    EXPECT_EQ(params.caretRects(), (std::vector<AF_TIME_RECT>{tr(40, 20, 21, 10, 22)}));
    EXPECT_EQ(params.dirtyRects(), (std::vector<AF_TIME_RECT>{tr(30, 0, 8, 0, 8), tr(30, 40, 44, 24, 30)}));
    EXPECT_EQ(params.recordingRegions(), (std::vector<AF_TIME_RECT>{tr(0, 300, 364, 200, 248)}));
}

// Without a region file the whole picture is the region.
TEST(AutoframeCmdUtil, WithoutARegionFileTheRegionIsThePicture) {
    RecordingProject p(false);
    Params params;
    AutoframeCmdUtil::genAutoframeParams(p.clip(), &params, 1);
    // The fallback is a single entry at time 0 that covers the picture from edge to edge, so the
    // list still has a region to offer.
    EXPECT_EQ(params.recordingRegions(),
              (std::vector<AF_TIME_RECT>{tr(0, 0, RecordingProject::kWidth, 0, RecordingProject::kHeight)}));
    // Nothing recorded: the lists stay empty.
    EXPECT_TRUE(params.foreWindows().empty());
    EXPECT_TRUE(params.cursorActions().empty());
    EXPECT_TRUE(params.cursorLocations().empty());
    EXPECT_TRUE(params.caretRects().empty());
    EXPECT_TRUE(params.dirtyRects().empty());
}

// Recorded times are fractions of ticks: the time stamps drop the fraction toward zero.
TEST(AutoframeCmdUtil, TimeStampsAreTruncatedTowardZero) {
    RecordingProject p;
    // The screen metadata is reached through VMFile, hence the cast from the clip's VisualMedia.
    // The fixture's cursor location file holds nothing, so the key frames added below are the
    // whole stream.
    auto const metaData = std::dynamic_pointer_cast<VMFile const>(p.clip())->screenMetaData()->value();
    auto const locations = std::const_pointer_cast<Parameter<Point>>(metaData->cursorLocation());
    p.project->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler&) {
        // -7/2 is -3.5 ticks and must become -3; rounding down would give -4. Its positive twin
        // 3.5 becomes 3 under either rule, so the negative time is what tells the two apart.
        locations->addKeyFrame(RationalTime(-7, 2), Point(1, 1, 0), RationalTime(0));
        locations->addKeyFrame(RationalTime(7, 2), Point(2, 2, 0), RationalTime(0));
    }));
    Params params;
    AutoframeCmdUtil::genAutoframeParams(p.clip(), &params, 1);
    EXPECT_EQ(params.cursorLocations(), (std::vector<AF_MOUSE_LOCATION>{{-3, 1, 1}, {3, 2, 2}}));
}

// The target is the clip's size as shown: its size times its scale at time 0.
TEST(AutoframeCmdUtil, TheTargetFollowsTheClipsScale) {
    RecordingProject p;
    auto const scale = std::const_pointer_cast<VectorParam>(p.clip()->scale());
    p.project->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler&) {
        // Index 0 is the horizontal factor and 1 the vertical. Different values show that each
        // axis is scaled on its own and that the two are not swapped.
        for (auto const& [index, value] : {std::pair{0, 0.55}, std::pair{1, 2.0}}) {
            auto const factor = scale->at(index);
            // A key frame already at time 0 is changed and a missing one is added, so the test
            // works whichever way the clip starts out.
            if (factor->hasKeyFrameAtTime(RationalTime(0)))
                factor->changeKeyFrame(RationalTime(0), value);
            else
                factor->addKeyFrame(RationalTime(0), value, RationalTime(0));
        }
    }));
    Params params;
    AutoframeCmdUtil::genAutoframeParams(p.clip(), &params, 1);
    EXPECT_EQ(params.targetWidth(), 35); // 64 x 0.55 = 35.2
    // 48 x 2.0.
    EXPECT_EQ(params.targetHeight(), 96);
}

// A clip played at a tenth of the speed, trimmed: its media range starts at 12.7 and lasts 100.6.
TEST(AutoframeCmdUtil, TheClipIntervalTruncatesTheMediaRange) {
    RecordingProject p;
    // At a tenth of the speed, 127 trimmed track ticks are 12.7 media ticks and 1006 remaining
    // track ticks are 100.6. Both fall between whole ticks, which the truncation below depends on.
    auto const clip = p.detachedClip(1006, SafeRational(1, 10), 127);
    ASSERT_DOUBLE_EQ(clip->visualMediaRange().start(), 12.7);
    ASSERT_DOUBLE_EQ(clip->visualMediaRange().duration(), 100.6);
    Params params;
    AutoframeCmdUtil::genAutoframeParams(clip, &params, 1);
    EXPECT_EQ(params.clipFirst(), 12);
    // The end is truncated after the sum: 12.7 + 100.6 = 113.3 gives 113. Adding the truncated
    // start and duration would give 12 + 100 = 112.
    EXPECT_EQ(params.clipLast(), 113);
}

TEST(AutoframeCmdUtil, OnlyAClipWithScreenMetaDataCanBeAutoframed) {
    RecordingProject p;
    EXPECT_NO_THROW(AutoframeCmdUtil::assertAutoframePossible(p.clip()));
    auto const still = p.stillClip();
    try {
        AutoframeCmdUtil::assertAutoframePossible(still);
        ADD_FAILURE() << "nothing thrown";
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ(e.what(), kNoMetaData);
    }
    // Its parameters are left as they were.
    Params params;
    // Marks set beforehand: a call that wrote the target or cleared the lists would disturb the 7
    // or the single caret rectangle. The fields not set here must keep the values of a new Params,
    // even though 30 is passed as the fade.
    params.setTargetWidth(7);
    params.caretRects().push_back(tr(1, 2, 3, 4, 5));
    AutoframeCmdUtil::genAutoframeParams(still, &params, 30);
    EXPECT_EQ(params.targetWidth(), 7);
    EXPECT_EQ(params.fadeDuration(), 0);
    EXPECT_EQ(params.timeScale(), 0.0);
    EXPECT_EQ(params.caretRects().size(), 1u);
    EXPECT_TRUE(params.recordingRegions().empty());
}

// Every movie clip holds a metadata object; a plain movie's names no side files, so it passes and
// gives the engine nothing but its picture.
TEST(AutoframeCmdUtil, APlainMoviesEmptyMetaDataGivesNothingToFollow) {
    RecordingProject p;
    auto const plain = p.plainClip();
    EXPECT_NO_THROW(AutoframeCmdUtil::assertAutoframePossible(plain));
    Params params;
    AutoframeCmdUtil::genAutoframeParams(plain, &params, 30);
    EXPECT_TRUE(params.cursorActions().empty());
    EXPECT_TRUE(params.foreWindows().empty());
    EXPECT_EQ(params.recordingRegions(),
              (std::vector<AF_TIME_RECT>{tr(0, 0, RecordingProject::kWidth, 0, RecordingProject::kHeight)}));
}

// A movie loaded with the recording's metadata, as the recording-to-project conversion loads the
// screen movie: the side files are named relative to the movie.
TEST(AutoframeCmdUtil, AMovieLoadedWithARecordingsMetaData) {
    RecordingProject p;
    std::string const movie = p.folder.file("take.mov");
    VtMediaLibTest::writeMedia(
        movie,
        {VtMediaLibTest::VideoShape{30, RecordingProject::kWidth, RecordingProject::kHeight, 30, "libx264"}},
        {});
    // The metadata is built by hand and passed to the load command, instead of coming from the
    // side file list in the movie's track as it does in the fixture.
    std::shared_ptr<ScreenMetaData> const metaData(ScreenMetaData::create(
        p.project, std::weak_ptr<ProjectEditRate const>(p.project), std::weak_ptr<Parametric const>()));
    metaData->setCursorAction("cursoraction.dat");
    metaData->setCursorLocation("cursorlocation.dat");
    // Served under the full path although the metadata was given the bare name; the data is found
    // only if the name is resolved against the movie's folder. The value 4 is bit 2 alone, hence
    // action 2 below.
    p.loader.serve<int>(p.side("cursoraction.dat"), {{20, 4}});
    p.loader.serve<Point>(p.side("cursorlocation.dat"), {{19, Point(7, 8, 0)}});
    auto const load = LoadScreenSourceCmd::create(movie, metaData);
    p.project->execute(load);
    // The source's own media is used directly, without being laid on a track.
    auto const clip = std::dynamic_pointer_cast<VisualMedia const>(load->source()->mediaForTrackNumber(0));
    ASSERT_TRUE(clip);
    EXPECT_NO_THROW(AutoframeCmdUtil::assertAutoframePossible(clip));
    Params params;
    AutoframeCmdUtil::genAutoframeParams(clip, &params, 30);
    EXPECT_EQ(params.cursorActions(), (std::vector<AF_MOUSE_ACTION>{{20, 2}}));
    EXPECT_EQ(params.cursorLocations(), (std::vector<AF_MOUSE_LOCATION>{{19, 7, 8}}));
    EXPECT_EQ(params.clipLast(), 30);
}

// The two field orders differ: `rect` lists left, right, top, bottom, while the expected trims run
// left, top, right, bottom.
struct TrimCase {
    char const* name;
    Rectangle rect;
    double left, top, right, bottom;
};

class TrimTest : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimTest, TrimsLeaveTheRectangle) {
    TrimCase const& c = GetParam();
    // The time 9 is arbitrary, as the expected trims depend on the edges alone.
    AF_TIME_RECT const rect{9, c.rect};
    EXPECT_EQ(AutoframeCmdUtil::calcLeftTrim(rect, 64, 48), c.left);
    EXPECT_EQ(AutoframeCmdUtil::calcTopTrim(rect, 64, 48), c.top);
    EXPECT_EQ(AutoframeCmdUtil::calcRightTrim(rect, 64, 48), c.right);
    EXPECT_EQ(AutoframeCmdUtil::calcBottomTrim(rect, 64, 48), c.bottom);
}

// Left and top trims equal the rectangle's own edges; right and bottom ones are measured from the
// far side. For "Inside" that is 64 - 50 = 14 and 48 - 40 = 8.
INSTANTIATE_TEST_SUITE_P(Rectangles, TrimTest,
                         testing::Values(TrimCase{"Inside", {10, 50, 5, 40}, 10, 5, 14, 8},
                                         TrimCase{"ToTheRightAndBottomEdges", {16, 64, 12, 48}, 16, 12, 0, 0},
                                         TrimCase{"WholePicture", {0, 64, 0, 48}, 0, 0, 0, 0}),
                         [](testing::TestParamInfo<TrimCase> const& info) { return info.param.name; });

// One `scale` serves both axes, because the rectangle keeps its proportions; the z results are the
// same in every case and are checked in the test body.
struct ScaleCase {
    char const* name;
    Rectangle rect;
    float targetWidth, targetHeight;
    double scale, translationX, translationY;
};

class ScaleTranslateTest : public testing::TestWithParam<ScaleCase> {};

// On the 64 x 48 recording; the model's y axis points up.
TEST_P(ScaleTranslateTest, TheRectangleFillsTheTarget) {
    ScaleCase const& c = GetParam();
    RecordingProject p;
    // Filled with -1, a value no case expects for a scale, so an element the call leaves unwritten
    // shows up, including z.
    double scale[3] = {-1, -1, -1};
    double translation[3] = {-1, -1, -1};
    AutoframeCmdUtil::calculateScaleTranslateWithRectangle(c.rect, c.targetWidth, c.targetHeight, p.clip(),
                                                           scale, translation);
    EXPECT_DOUBLE_EQ(scale[0], c.scale);
    EXPECT_DOUBLE_EQ(scale[1], c.scale);
    EXPECT_EQ(scale[2], 1.0);
    EXPECT_DOUBLE_EQ(translation[0], c.translationX);
    EXPECT_DOUBLE_EQ(translation[1], c.translationY);
    EXPECT_EQ(translation[2], 0.0);
}

// The translation is the distance from the rectangle's centre to the picture's centre (32, 24),
// times the scale. "WideTarget" has its centre at (56, 44): (32 - 56) x 4 = -96, and (44 - 24) x 4
// = 80 with y pointing up. In "OddSizes" x gives 32 - 31 = 1; the vertical 0 fits a centre
// measured from the bottom, where edges 1 and 48 give 24.
INSTANTIATE_TEST_SUITE_P(Rectangles, ScaleTranslateTest,
                         testing::Values(ScaleCase{"WholePictureAtItsSize", {0, 64, 0, 48}, 64, 48, 1, 0, 0},
                                         ScaleCase{
                                             "WholePictureAtHalfSize", {0, 64, 0, 48}, 32, 24, 0.5, 0, 0},
                                         // The top-left quarter: twice the size, moved right and down.
                                         ScaleCase{"TopLeftQuarter", {0, 32, 0, 24}, 64, 48, 2, 32, -24},
                                         // Odd sizes: the rectangle's centre is taken in whole pixels.
                                         ScaleCase{"OddSizes", {0, 63, 0, 47}, 63, 47, 1, 1, 0},
                                         // The narrower fit wins: 64 / 16 beats 48 / 8.
                                         ScaleCase{"WideTarget", {48, 64, 40, 48}, 64, 48, 4, -96, 80}),
                         [](testing::TestParamInfo<ScaleCase> const& info) { return info.param.name; });

// Left and right are both 10, so the width is zero while the height is 20: one empty side is
// enough to be refused.
TEST(AutoframeCmdUtil, ARectangleWithoutAreaHasNoScale) {
    RecordingProject p;
    double scale[3];
    double translation[3];
    EXPECT_THROW(AutoframeCmdUtil::calculateScaleTranslateWithRectangle({10, 10, 0, 20}, 64, 48, p.clip(),
                                                                        scale, translation),
                 VtMediaLibException);
}

} // namespace

namespace {

// The editor fills the parameters on a worker thread while the model may be read elsewhere.
TEST(AutoframeCmdUtil, FillsTheParametersOnAWorkerThread) {
    RecordingProject p;
    serveTypicalRecording(p);
    Params params;
    // The lambda borrows `p` and `params` by reference, so both must outlive the thread. The join
    // comes before the checks, which makes the worker's writes visible here without a lock.
    std::thread worker([&] { AutoframeCmdUtil::genAutoframeParams(p.clip(), &params, 15); });
    worker.join();
    // Two actions from the value 5, none from 0 and eight from 0x1FF.
    EXPECT_EQ(params.cursorActions().size(), 10u);
    EXPECT_EQ(params.recordingRegions(), (std::vector<AF_TIME_RECT>{tr(0, 300, 364, 200, 248)}));
}

} // namespace
