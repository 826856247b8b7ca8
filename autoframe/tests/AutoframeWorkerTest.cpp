// The engine on recordings made up by the tests: every rectangle has the target's shape, lies in the
// recorded picture and is never smaller than the target; each view is held long enough to read;
// clicks and typing are shown when they happen; errors carry the codes the editor tells apart.
#include "autoframe/AutoframeWorker.h"

#include "autoframe/AutoframeException.h"
#include "autoframe/Params.h"
#include "autoframe/ProgressReporter.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace AutoframeNS;

namespace {

constexpr double kTicksPerSecond = 30.0;
constexpr std::int64_t kHoldTicks = 60; // two seconds

Rectangle rectOf(int x, int y, int width, int height) {
    return {x, x + width, y, y + height};
}

bool containsPoint(Rectangle const& r, int x, int y) {
    return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

bool containsRect(Rectangle const& outer, Rectangle const& inner) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

std::string text(Rectangle const& r) {
    return "[" + std::to_string(r.left) + ".." + std::to_string(r.right) + " x " + std::to_string(r.top) +
           ".." + std::to_string(r.bottom) + "]";
}

// A recording of `seconds` on a screen whose recorded region starts at (regionX, regionY).
struct Recording {
    Recording(int regionWidth, int regionHeight, int targetWidth, int targetHeight, std::int64_t fade,
              std::int64_t lastTick, int regionX = 0, int regionY = 0)
        : region(rectOf(regionX, regionY, regionWidth, regionHeight)), fade(fade) {
        params.setTimeScale(kTicksPerSecond);
        params.setTargetWidth(targetWidth);
        params.setTargetHeight(targetHeight);
        params.setClipInterval(0, lastTick);
        params.setFadeDuration(fade);
        params.recordingRegions().push_back({0, region});
    }

    // A left click at a screen point: the cursor gets there first.
    void click(std::int64_t time, int x, int y) {
        params.cursorLocations().push_back({time - 3, x, y});
        params.cursorActions().push_back({time, AF_LEFT_DOWN});
        params.cursorActions().push_back({time + 2, AF_LEFT_UP});
    }

    std::vector<AF_TIME_RECT> plan() {
        AutoframeWorker engine;
        auto const rects = engine.rectsForClip(&params, nullptr);
        return rects ? *rects : std::vector<AF_TIME_RECT>{};
    }

    Rectangle region;
    std::int64_t fade;
    Params params;
};

// What must hold of every plan: the target's shape, inside the picture, no enlargement, and each
// view held at least two seconds before the next move begins.
void expectReadablePlan(Recording const& r, std::vector<AF_TIME_RECT> const& plan) {
    int const W = r.params.targetWidth();
    int const H = r.params.targetHeight();
    Rectangle const picture = rectOf(0, 0, r.region.width(), r.region.height());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        Rectangle const& rect = plan[i].rect;
        SCOPED_TRACE("rectangle " + std::to_string(i) + " at " + std::to_string(plan[i].time) + " " +
                     text(rect));
        EXPECT_TRUE(containsRect(picture, rect));
        EXPECT_GE(rect.width(), W);
        EXPECT_GE(rect.height(), H);
        // The shape of the target, but for the rounding of one side to whole pixels.
        EXPECT_LE(std::llabs(std::int64_t(rect.width()) * H - std::int64_t(rect.height()) * W),
                  std::max(W, H));
        EXPECT_GE(plan[i].time - r.fade, r.params.clipFirst());
        EXPECT_LE(plan[i].time, r.params.clipLast());
        if (i > 0) {
            EXPECT_GE(plan[i].time - r.fade - plan[i - 1].time, kHoldTicks);
        }
    }
}

// The rectangle in view at a time: the last one reached at or before it.
Rectangle inViewAt(std::vector<AF_TIME_RECT> const& plan, std::int64_t time) {
    Rectangle found{};
    for (AF_TIME_RECT const& r : plan)
        if (r.time <= time)
            found = r.rect;
    return found;
}

// No move is under way at the time: the next rectangle's move starts later.
bool stillAt(std::vector<AF_TIME_RECT> const& plan, std::int64_t time, std::int64_t fade) {
    for (AF_TIME_RECT const& r : plan)
        if (r.time > time && r.time - fade <= time)
            return false;
    return true;
}

struct ClickCase {
    char const* name;
    int regionWidth, regionHeight, regionX, regionY;
    int targetWidth, targetHeight;
    std::int64_t fade;
};

class ClicksTest : public testing::TestWithParam<ClickCase> {};

// Clicks far apart in place and time: each is in view, and still, when it happens.
TEST_P(ClicksTest, EachClickIsHeldAtItsTime) {
    ClickCase const& c = GetParam();
    Recording r(c.regionWidth, c.regionHeight, c.targetWidth, c.targetHeight, c.fade, 40 * 30, c.regionX,
                c.regionY);
    struct Click {
        std::int64_t time;
        int x, y; // in the picture
    };
    std::vector<Click> const clicks = {{90, 40, 30},
                                       {200, c.regionWidth - 30, c.regionHeight - 20},
                                       {320, c.regionWidth / 2, c.regionHeight / 3},
                                       {450, 10, c.regionHeight - 5}};
    for (Click const& click : clicks)
        r.click(click.time, click.x + c.regionX, click.y + c.regionY);
    auto const plan = r.plan();
    expectReadablePlan(r, plan);
    ASSERT_GE(plan.size(), clicks.size());
    for (Click const& click : clicks) {
        SCOPED_TRACE("click at " + std::to_string(click.time));
        EXPECT_TRUE(containsPoint(inViewAt(plan, click.time), click.x, click.y))
            << text(inViewAt(plan, click.time));
        EXPECT_TRUE(stillAt(plan, click.time, r.fade));
    }
    // The first view is closer than the whole picture.
    EXPECT_LT(plan.front().rect.width(), c.regionWidth);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ClicksTest,
                         testing::Values(ClickCase{"WideScreenSmallTarget", 1920, 1080, 0, 0, 640, 360, 15},
                                         ClickCase{"OffsetRegion", 1280, 720, 300, 200, 640, 360, 45},
                                         ClickCase{"SquareTargetOnWideScreen", 1920, 1080, 0, 0, 500, 500,
                                                   30},
                                         ClickCase{"TallRegion", 800, 1200, 50, 0, 320, 240, 1},
                                         ClickCase{"TargetAsLargeAsHalf", 1600, 1000, 0, 0, 800, 500, 20}),
                         [](testing::TestParamInfo<ClickCase> const& info) { return info.param.name; });

// A region recorded at the canvas size fills the canvas at its own size: the only way to show a click
// closer is to enlarge the picture, at most twice, and the plan zooms back out to the whole of it.
TEST(AutoframeWorker, ARecordingAtTheTargetSizeIsZoomedIntoAndOutAgain) {
    struct Size {
        int width, height;
    };
    for (Size const size : {Size{160, 120}, Size{1280, 720}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        Recording r(size.width, size.height, size.width, size.height, 15, 40 * 30, 100, 50);
        r.click(90, 100 + size.width / 8, 50 + size.height / 8);
        r.click(200, 100 + size.width * 7 / 8, 50 + size.height * 7 / 8);
        auto const plan = r.plan();
        ASSERT_GE(plan.size(), 3u);
        Rectangle const first = inViewAt(plan, 90);
        EXPECT_TRUE(containsPoint(first, size.width / 8, size.height / 8)) << text(first);
        EXPECT_LT(first.width(), size.width);
        EXPECT_GE(first.width() * 2, size.width);
        EXPECT_TRUE(containsPoint(inViewAt(plan, 200), size.width * 7 / 8, size.height * 7 / 8));
        // Long after the last click the whole picture is in view again.
        Rectangle const last = plan.back().rect;
        EXPECT_EQ(last.width(), size.width) << text(last);
        EXPECT_EQ(last.height(), size.height) << text(last);
        for (AF_TIME_RECT const& rect : plan)
            EXPECT_TRUE(containsRect(rectOf(0, 0, size.width, size.height), rect.rect)) << text(rect.rect);
    }
}

// Typing along a line: one view shows every caret position of the burst, and no move interrupts it.
TEST(AutoframeWorker, TypingIsShownAsOneViewOfTheLine) {
    Recording r(1920, 1080, 640, 360, 15, 600);
    std::vector<Rectangle> carets;
    for (int i = 0; i < 20; ++i) {
        carets.push_back(rectOf(400 + 12 * i, 700, 2, 18));
        r.params.caretRects().push_back({100 + 3 * i, carets.back()});
    }
    auto const plan = r.plan();
    expectReadablePlan(r, plan);
    ASSERT_FALSE(plan.empty());
    Rectangle const view = inViewAt(plan, 100);
    for (std::size_t i = 0; i < carets.size(); ++i) {
        EXPECT_TRUE(containsRect(view, carets[i])) << i;
        EXPECT_TRUE(stillAt(plan, 100 + 3 * std::int64_t(i), r.fade)) << i;
    }
}

// Two clicks too close in time for a view each: one view further out shows both.
TEST(AutoframeWorker, ClicksTooCloseForTwoViewsShareAWiderOne) {
    Recording r(1920, 1080, 640, 360, 15, 600);
    r.click(100, 100, 100);
    r.click(130, 1800, 1000);
    auto const plan = r.plan();
    expectReadablePlan(r, plan);
    Rectangle const view = inViewAt(plan, 100);
    EXPECT_TRUE(containsPoint(view, 100, 100)) << text(view);
    EXPECT_TRUE(containsPoint(view, 1800, 1000)) << text(view);
    EXPECT_TRUE(stillAt(plan, 130, r.fade));
}

// After five quiet seconds the view zooms out to the widest one, centred.
TEST(AutoframeWorker, AQuietSpellZoomsOut) {
    Recording r(1920, 1080, 640, 360, 15, 900);
    r.click(60, 200, 200);
    r.click(600, 1700, 900);
    auto const plan = r.plan();
    expectReadablePlan(r, plan);
    ASSERT_EQ(plan.size(), 4u);
    EXPECT_EQ(plan[0].time, 60);
    EXPECT_EQ(plan[1].time, 60 + 150);
    EXPECT_EQ(plan[1].rect, rectOf(0, 0, 1920, 1080));
    EXPECT_EQ(plan[2].time, 600);
    // The last click is followed by its own quiet spell.
    EXPECT_EQ(plan[3].time, 750);
    EXPECT_EQ(plan[3].rect, rectOf(0, 0, 1920, 1080));
}

// A window that comes to the front is shown when no click or typing needs the view; small screen
// changes (a blinking caret) and ones covering most of the picture are passed over.
TEST(AutoframeWorker, FrontWindowsAndSizeableChangesFillTheGaps) {
    Recording r(1920, 1080, 640, 360, 15, 900);
    Rectangle const window = rectOf(1000, 500, 700, 450);
    r.params.foreWindows().push_back({0, rectOf(0, 0, 1920, 1080)});
    r.params.foreWindows().push_back({100, window});
    r.params.foreWindows().push_back({130, window}); // still the same window
    r.params.dirtyRects().push_back({400, rectOf(50, 50, 4, 4)});
    r.params.dirtyRects().push_back({450, rectOf(0, 0, 1900, 1000)});
    Rectangle const dialog = rectOf(300, 600, 300, 200);
    r.params.dirtyRects().push_back({600, dialog});
    auto const plan = r.plan();
    expectReadablePlan(r, plan);
    std::vector<std::int64_t> times;
    for (AF_TIME_RECT const& rect : plan)
        times.push_back(rect.time);
    // The full-screen window at the start frames as the widest view, then the window, a quiet
    // spell, the dialog and its quiet spell.
    EXPECT_EQ(times, (std::vector<std::int64_t>{15, 100, 250, 600, 750}));
    EXPECT_TRUE(containsRect(inViewAt(plan, 100), window));
    EXPECT_TRUE(containsRect(inViewAt(plan, 600), dialog));
}

// Nothing recorded: nothing to follow.
TEST(AutoframeWorker, AClipWithoutSideDataGivesNoRectangles) {
    Recording r(1920, 1080, 640, 360, 15, 300);
    EXPECT_TRUE(r.plan().empty());
}

// Side data outside the clip is not followed.
TEST(AutoframeWorker, OnlyWhatHappensInTheClipCounts) {
    Recording r(1920, 1080, 640, 360, 15, 300);
    r.params.setClipInterval(100, 300);
    r.click(50, 300, 300);
    r.click(500, 300, 300);
    EXPECT_TRUE(r.plan().empty());
    // A click just after the start is reached one move after it.
    r.click(105, 300, 300);
    auto const plan = r.plan();
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].time, 115);
    expectReadablePlan(r, plan);
}

class Reporter : public ProgressReporter {
public:
    void currentProgress(double percent) override { reports.push_back(percent); }
    bool isCancelled() override { return reports.size() >= cancelAfter; }
    std::vector<double> reports;
    std::size_t cancelAfter = 1000;
};

TEST(AutoframeWorker, ReportsProgressUpToAHundred) {
    Recording r(1920, 1080, 640, 360, 15, 300);
    r.click(100, 300, 300);
    Reporter reporter;
    AutoframeWorker engine;
    auto const rects = engine.rectsForClip(&r.params, &reporter);
    ASSERT_TRUE(rects);
    EXPECT_EQ(rects->size(), 1u);
    ASSERT_FALSE(reporter.reports.empty());
    EXPECT_TRUE(std::is_sorted(reporter.reports.begin(), reporter.reports.end()));
    EXPECT_EQ(reporter.reports.front(), 0.0);
    EXPECT_EQ(reporter.reports.back(), 100.0);
}

TEST(AutoframeWorker, ACancelledRunEndsWithItsCode) {
    Recording r(1920, 1080, 640, 360, 15, 300);
    r.click(100, 300, 300);
    Reporter reporter;
    reporter.cancelAfter = 2;
    AutoframeWorker engine;
    try {
        engine.rectsForClip(&r.params, &reporter);
        ADD_FAILURE() << "nothing thrown";
    } catch (AutoframeException const& e) {
        EXPECT_EQ(e.errorCode(), AFERR_CANCELLED);
    }
    EXPECT_EQ(reporter.reports.size(), 2u);
}

struct ErrorCase {
    char const* name;
    int regionWidth, regionHeight;
    int targetWidth, targetHeight;
    std::int64_t fade;
    std::int64_t lastTick;
    double timeScale;
    AFERR_CODES code;
};

class ErrorsTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorsTest, RectsForClipThrowsTheCode) {
    ErrorCase const& c = GetParam();
    Recording r(c.regionWidth, c.regionHeight, c.targetWidth, c.targetHeight, c.fade, c.lastTick);
    r.params.setTimeScale(c.timeScale);
    r.click(10, 5, 5);
    AutoframeWorker engine;
    try {
        engine.rectsForClip(&r.params, nullptr);
        ADD_FAILURE() << "nothing thrown";
    } catch (AutoframeException const& e) {
        EXPECT_EQ(e.errorCode(), c.code) << e.what();
        EXPECT_STRNE(e.what(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorsTest,
    testing::Values(
        // One move and one two-second view need 75 ticks here.
        ErrorCase{"ClipShorterThanAMoveAndAView", 1920, 1080, 640, 360, 15, 74, 30.0, AFERR_CLIP_TOO_SHORT},
        ErrorCase{"ClipEndingBeforeItStarts", 1920, 1080, 640, 360, 15, -5, 30.0, AFERR_CLIP_TOO_SHORT},
        ErrorCase{"TargetWiderThanTheRecording", 1280, 720, 1920, 1080, 15, 300, 30.0, AFERR_TARGET_TOO_BIG},
        ErrorCase{"TargetTallerThanTheRecording", 1280, 720, 640, 800, 15, 300, 30.0, AFERR_TARGET_TOO_BIG},
        ErrorCase{"TargetWithoutArea", 1280, 720, 0, 360, 15, 300, 30.0, AFERR_TARGET_TOO_SMALL},
        ErrorCase{"RegionWithoutArea", 0, 720, 640, 360, 15, 300, 30.0, AFERR_INVALID_PARAMS},
        ErrorCase{"NoTimeScale", 1920, 1080, 640, 360, 15, 300, 0.0, AFERR_INVALID_PARAMS},
        ErrorCase{"NegativeFade", 1920, 1080, 640, 360, -1, 300, 30.0, AFERR_INVALID_PARAMS}),
    [](testing::TestParamInfo<ErrorCase> const& info) { return info.param.name; });

TEST(AutoframeWorker, AClipJustLongEnoughIsAccepted) {
    Recording r(1920, 1080, 640, 360, 15, 75);
    r.click(30, 300, 300);
    auto const plan = r.plan();
    ASSERT_EQ(plan.size(), 1u);
    expectReadablePlan(r, plan);
}

TEST(AutoframeWorker, NoParametersOrNoRegionIsAnError) {
    AutoframeWorker engine;
    EXPECT_THROW(engine.rectsForClip(nullptr, nullptr), AutoframeException);
    Params params;
    params.setTimeScale(30.0);
    params.setTargetWidth(640);
    params.setTargetHeight(360);
    params.setClipInterval(0, 300);
    try {
        engine.rectsForClip(&params, nullptr);
        ADD_FAILURE() << "nothing thrown";
    } catch (AutoframeException const& e) {
        EXPECT_EQ(e.errorCode(), AFERR_INVALID_PARAMS);
    }
}

// The answer at one time: the plan's view then, else the front window then, else the widest view.
TEST(AutoframeWorker, RectsAtTimeAnswersTheViewThen) {
    Recording r(1920, 1080, 640, 360, 15, 900);
    r.click(300, 1700, 900);
    AutoframeWorker engine;
    auto const plan = r.plan();
    ASSERT_FALSE(plan.empty());
    auto const atClick = engine.rectsAtTime(&r.params, 320);
    ASSERT_TRUE(atClick);
    ASSERT_EQ(atClick->size(), 1u);
    EXPECT_EQ(atClick->front().rect, inViewAt(plan, 320));
    EXPECT_TRUE(containsPoint(atClick->front().rect, 1700, 900));

    auto const before = engine.rectsAtTime(&r.params, 40);
    ASSERT_EQ(before->size(), 1u);
    EXPECT_EQ(before->front().time, 40);
    EXPECT_EQ(before->front().rect, rectOf(0, 0, 1920, 1080));

    Rectangle const window = rectOf(100, 100, 500, 300);
    r.params.foreWindows().push_back({10, window});
    r.params.foreWindows().push_back({299, rectOf(900, 500, 800, 500)});
    auto const withWindow = engine.rectsAtTime(&r.params, 40);
    EXPECT_TRUE(containsRect(withWindow->front().rect, window)) << text(withWindow->front().rect);
    EXPECT_EQ(withWindow->front().rect.width(), 960);
}

struct WindowCase {
    char const* name;
    Rectangle window;
    int targetWidth, targetHeight;
    Rectangle expected;
};

class WindowTest : public testing::TestWithParam<WindowCase> {};

// The window shown as large as the target allows, never past the target's own size.
TEST_P(WindowTest, CalcKeyframeAtWindowFramesTheLatestWindow) {
    WindowCase const& c = GetParam();
    Params params;
    params.setTargetWidth(c.targetWidth);
    params.setTargetHeight(c.targetHeight);
    params.recordingRegions().push_back({0, rectOf(0, 0, 1920, 1080)});
    params.foreWindows().push_back({3, rectOf(0, 0, 10, 10)});
    params.foreWindows().push_back({7, c.window});
    params.foreWindows().push_back({5, rectOf(0, 0, 20, 20)});
    AutoframeWorker engine;
    auto const rects = engine.calcKeyframeAtWindow(&params);
    ASSERT_TRUE(rects);
    ASSERT_EQ(rects->size(), 1u);
    EXPECT_EQ(rects->front().time, 7);
    EXPECT_EQ(rects->front().rect, c.expected) << text(rects->front().rect);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowTest,
    testing::Values(WindowCase{"SmallWindowGetsTheTargetSize", rectOf(100, 100, 200, 100), 640, 360,
                               rectOf(0, 0, 640, 360)},
                    WindowCase{"WideWindowSetsTheWidth", rectOf(200, 300, 1280, 300), 640, 360,
                               rectOf(200, 90, 1280, 720)},
                    WindowCase{"TallWindowSetsTheHeight", rectOf(800, 100, 200, 720), 640, 360,
                               rectOf(260, 100, 1280, 720)},
                    WindowCase{"WindowLargerThanTheScreenShowsItAll", rectOf(-50, -50, 2100, 1200), 640, 360,
                               rectOf(0, 0, 1920, 1080)}),
    [](testing::TestParamInfo<WindowCase> const& info) { return info.param.name; });

TEST(AutoframeWorker, CalcKeyframeAtWindowNeedsAWindowInTheRecording) {
    Params params;
    params.setTargetWidth(640);
    params.setTargetHeight(360);
    params.recordingRegions().push_back({0, rectOf(0, 0, 1920, 1080)});
    AutoframeWorker engine;
    try {
        engine.calcKeyframeAtWindow(&params);
        ADD_FAILURE() << "nothing thrown";
    } catch (AutoframeException const& e) {
        EXPECT_EQ(e.errorCode(), AFERR_NO_WINDOW);
    }
    params.foreWindows().push_back({0, rectOf(2000, 100, 100, 100)});
    EXPECT_THROW(engine.calcKeyframeAtWindow(&params), AutoframeException);
    params.setTargetWidth(2560);
    params.setTargetHeight(1440);
    params.foreWindows().back().rect = rectOf(10, 10, 100, 100);
    try {
        engine.calcKeyframeAtWindow(&params);
        ADD_FAILURE() << "nothing thrown";
    } catch (AutoframeException const& e) {
        EXPECT_EQ(e.errorCode(), AFERR_TARGET_TOO_BIG);
    }
}

// The editor carries an engine error from its worker thread to its main thread by copy, and makes
// one with code 8 as a placeholder.
TEST(AutoframeException, CopiesKeepTheMessageAndCode) {
    AutoframeException const original("the clip is too short", AFERR_CLIP_TOO_SHORT);
    AutoframeException copy("", AFERR_UNKNOWN);
    EXPECT_EQ(copy.errorCode(), 8);
    copy = original;
    EXPECT_STREQ(copy.what(), "the clip is too short");
    EXPECT_EQ(copy.errorCode(), 7);
    std::exception const& base = copy;
    EXPECT_STREQ(base.what(), "the clip is too short");
}

} // namespace
