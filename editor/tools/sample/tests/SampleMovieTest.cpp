// The sample's exported movie as a user watches it, decoded with FFmpeg: the recorded cursor drawn on
// its recorded path, the zoom enlarging the clicked window at the click and not before, the callout and
// the caption where and while the zoom holds the click, the recording's tone and the bars' tone after
// it.
#include "SampleFixture.h"
#include "support/TestProcess.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using VtSampleTest::Box;
using VtSampleTest::Rgb;
using VtSampleTest::sample;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// One picture of the movie: frame n (the export has a frame a tick), RGB.
struct Frame {
    std::vector<std::uint8_t> rgb;
    Rgb at(int x, int y) const {
        std::size_t const i = (std::size_t(y) * kWidth + std::size_t(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Frame frameAt(long long n) {
    std::string bytes;
    KryCaptureTest::runProgram({"ffmpeg", "-v", "error", "-i", sample().movie.string(), "-vf",
                                "select=eq(n\\," + std::to_string(n) + ")", "-vsync", "0", "-frames:v", "1",
                                "-f", "rawvideo", "-pix_fmt", "rgb24", "-"},
                               {}, &bytes);
    Frame frame;
    frame.rgb.assign(bytes.begin(), bytes.end());
    return frame;
}

bool near(Rgb const& a, Rgb const& b, int within) {
    return std::abs(a.red - b.red) <= within && std::abs(a.green - b.green) <= within &&
           std::abs(a.blue - b.blue) <= within;
}
bool pureWhite(Rgb const& c) {
    return std::min({c.red, c.green, c.blue}) > 246;
}
bool dark(Rgb const& c) {
    return std::max({c.red, c.green, c.blue}) < 50;
}

template <typename Test> double fraction(Frame const& frame, Box const& box, Test test) {
    int hits = 0, all = 0;
    for (int y = std::max(0, box.y); y < std::min(kHeight, box.y + box.height); ++y)
        for (int x = std::max(0, box.x); x < std::min(kWidth, box.x + box.width); ++x, ++all)
            hits += test(frame.at(x, y)) ? 1 : 0;
    return all ? double(hits) / all : 0.0;
}

// The share of the picture that is the clicked window's colour (before or after the click).
double clickedWindowShare(Frame const& frame) {
    auto const& scene = sample().scene;
    return fraction(frame, Box{0, 0, kWidth, kHeight}, [&](Rgb const& c) {
        return near(c, scene.clickedColour, 30) || near(c, scene.clickedColourBefore, 30);
    });
}

// Where the zoom shows the clicked place: the clicked window's left, right and top edges in the
// frame give the zoom's scale and offset.
struct Mapping {
    double scale = 1, x = 0, y = 0;
    double frameX(double recordedX) const { return x + (recordedX - sample().scene.clicked.x) * scale; }
    double frameY(double recordedY) const { return y + (recordedY - sample().scene.clicked.y) * scale; }
};

Mapping clickedWindowMapping(Frame const& frame) {
    auto const& scene = sample().scene;
    int left = kWidth, right = -1, top = kHeight;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (near(frame.at(x, y), scene.clickedColour, 30)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
            }
    Mapping mapping;
    mapping.scale = right > left ? double(right - left + 1) / scene.clicked.width : 1.0;
    mapping.x = left;
    mapping.y = top;
    return mapping;
}

// The samples of the movie's sound, mono at 44.1 kHz, from `from` seconds for `seconds`.
std::vector<float> sound(double from, double seconds) {
    std::string bytes;
    KryCaptureTest::runProgram({"ffmpeg", "-v", "error", "-ss", std::to_string(from), "-t",
                                std::to_string(seconds), "-i", sample().movie.string(), "-vn", "-ac", "1",
                                "-ar", "44100", "-f", "f32le", "-"},
                               {}, &bytes);
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

// The amplitude of one frequency in the samples.
double amplitudeAt(std::vector<float> const& samples, double hertz) {
    double re = 0, im = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double const phase = 2 * M_PI * hertz * double(i) / 44100.0;
        re += samples[i] * std::cos(phase);
        im += samples[i] * std::sin(phase);
    }
    return samples.empty() ? 0.0 : 2 * std::hypot(re, im) / double(samples.size());
}

bool bright(int red, int green, int blue) {
    return std::max({red, green, blue}) > 80;
}

// Where the top-left of the cursor image's bright pixels lies from its hot spot: whatever the recorded
// desktop's cursor theme, that is where the drawn cursor shows first on the black desktop.
std::pair<int, int> brightCornerFromHotSpot(VtSampleTest::RecordedCursor const& cursor) {
    int left = cursor.width, top = cursor.height;
    for (int y = 0; y < cursor.height; ++y)
        for (int x = 0; x < cursor.width; ++x) {
            unsigned char const* p = &cursor.pixels[std::size_t(y * cursor.width + x) * 4];
            if (p[3] > 200 && bright(p[0], p[1], p[2])) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
        }
    return {int(std::lround(left - cursor.hotSpotX)), int(std::lround(top - cursor.hotSpotY))};
}

// The drawn cursor near a point: the top-left of the bright pixels within 12 pixels of it, on the black
// desktop.
bool drawnTipNear(Frame const& frame, double x, double y, int* tipX, int* tipY) {
    int left = kWidth, top = kHeight;
    for (int py = int(y) - 12; py < int(y) + 12; ++py)
        for (int px = int(x) - 12; px < int(x) + 12; ++px) {
            if (px < 0 || py < 0 || px >= kWidth || py >= kHeight)
                continue;
            Rgb const c = frame.at(px, py);
            if (bright(c.red, c.green, c.blue)) {
                left = std::min(left, px);
                top = std::min(top, py);
            }
        }
    *tipX = left;
    *tipY = top;
    return left < kWidth;
}

} // namespace

// Five moments the whole recording is in view and the pointer is over the plain desktop: resting at
// its start, on its way to the button, and resting at its end.
TEST(SampleMovieTest, TheDrawnCursorFollowsTheRecordedPath) {
    VT_REQUIRE_SAMPLE();
    auto const& s = sample();
    long long const last = s.recordingTicks - 6;
    for (long long tick : {6LL, 24LL, 36LL, 45LL, last}) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        ASSERT_LT(tick, (long long)s.path.size());
        auto const& recorded = s.path[std::size_t(tick)];
        Frame const frame = frameAt(tick);
        ASSERT_EQ(frame.rgb.size(), std::size_t(kWidth) * kHeight * 3);
        VtSampleTest::RecordedCursor const cursor = VtSampleTest::recordedCursor(s, tick);
        ASSERT_GT(cursor.width, 0) << "the recording holds no cursor image";
        auto const [cornerX, cornerY] = brightCornerFromHotSpot(cursor);
        int x = 0, y = 0;
        ASSERT_TRUE(drawnTipNear(frame, recorded.x + cornerX, recorded.y + cornerY, &x, &y))
            << "no cursor drawn near the recorded place";
        EXPECT_NEAR(x, recorded.x + cornerX, 2.0);
        EXPECT_NEAR(y, recorded.y + cornerY, 2.0);
    }
}

TEST(SampleMovieTest, TheZoomEnlargesTheClickedWindowAtTheClickAndNotBefore) {
    VT_REQUIRE_SAMPLE();
    auto const& s = sample();
    ASSERT_GT(s.clickTick, 40);
    // The whole recording in view: the window is a fraction of the picture.
    for (long long tick : {10LL, s.clickTick - 40, s.recordingTicks - 4}) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        EXPECT_LT(clickedWindowShare(frameAt(tick)), 0.35);
    }
    // At the click and while the zoom holds it, the window fills most of the picture.
    for (long long tick : {s.clickTick + 2, s.clickTick + 20, s.clickTick + 45}) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        EXPECT_GT(clickedWindowShare(frameAt(tick)), 0.55);
    }
}

TEST(SampleMovieTest, TheCalloutPointsAtTheClickAndTheCaptionShowsWhileTheZoomHoldsIt) {
    VT_REQUIRE_SAMPLE();
    auto const& s = sample();
    Frame const held = frameAt(s.clickTick + 20);
    Mapping const zoom = clickedWindowMapping(held);
    ASSERT_GT(zoom.scale, 1.3) << "the zoom holds the click";
    double const clickX = zoom.frameX(s.scene.clickX);
    double const clickY = zoom.frameY(s.scene.clickY);
    // The bubble up and to the left of the clicked place, its tail between the two.
    Box const bubble{int(clickX) - 430, int(clickY) - 230, 200, 60};
    Box const tail{int(clickX - 0.4 * 330) - 3, int(clickY - 0.4 * 200) - 3, 6, 6};
    // The caption's black band with white letters under the picture's middle.
    Box const caption{kWidth / 2 - 200, kHeight - 120, 400, 60};
    EXPECT_GT(fraction(held, bubble, pureWhite), 0.8);
    EXPECT_GT(fraction(held, tail, [](Rgb const& c) { return pureWhite(c) || dark(c); }), 0.8);
    EXPECT_GT(fraction(held, caption, dark), 0.3);
    EXPECT_GT(fraction(held, caption, pureWhite), 0.02);
    // Neither before the click nor once the zoom has let go.
    for (long long tick : {s.clickTick - 10, s.recordingTicks - 4}) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        Frame const frame = frameAt(tick);
        EXPECT_LT(fraction(frame, bubble, pureWhite), 0.2);
        EXPECT_LT(fraction(frame, caption, pureWhite), 0.005);
    }
}

TEST(SampleMovieTest, TheRecordedToneIsInTheSoundAndTheBarsToneAfterIt) {
    VT_REQUIRE_SAMPLE();
    auto const& s = sample();
    double const recordingSeconds = double(s.recordingTicks) / 30.0;
    // The scene's tone plays over its first three seconds.
    std::vector<float> const recorded = sound(0.5, 2.0);
    EXPECT_GT(amplitudeAt(recorded, 660), 0.02);
    std::vector<float> const bars = sound(recordingSeconds + 0.5, 2.0);
    EXPECT_GT(amplitudeAt(bars, 440), 0.05);
    EXPECT_LT(amplitudeAt(bars, 660), 0.01);
}
