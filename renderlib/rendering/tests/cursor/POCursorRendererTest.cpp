#include "rendering/cursor/POCursorRenderer.h"

#include "GlTestSupport.h"
#include "RecordingClip.h"
#include "krycursordata/CrossPlatformWriter.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/core/TextureCoordinates.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/effects/VisualEffectCursorSideEffects.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;
using Records = VtTest::MemoryScreenMetaDataLoader::Records<std::string>;

Rgba const kBackground{0, 0, 0, 0};
Rgba const kRedRow{255, 0, 0, 255};
Rgba const kBlueRow{0, 0, 255, 255};

// The recorded cursor drawn over a real screen recording's clip into a framebuffer of the clip's
// size whose drawing space has its origin at the clip's centre, as the clip renderer sets it up.
// The recording's cursor file is written with the cursor data writer: image 3 is 8 x 6 pixels,
// its top three rows red and its bottom three blue, hot spot (2, 1) from its lower left; image 4
// is 4 x 4 white. The cursor is recorded at (40, 30) from the top left: (40, 90) upwards.
class POCursorRendererTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        target.emplace(RecordingClip::kWidth, RecordingClip::kHeight);
        recording.serveCursorAt(40, 30);
    }
    void TearDown() override {
        renderer.reset();
        target.reset();
        GlTest::TearDown();
    }

    void writeCursorFile(std::string const& path) {
        std::vector<unsigned char> image3;
        for (int row = 0; row < 6; ++row)
            for (int x = 0; x < 8; ++x)
                image3.insert(image3.end(), {255, static_cast<unsigned char>(row < 3 ? 255 : 0), 0,
                                             static_cast<unsigned char>(row < 3 ? 0 : 255)});
        std::vector<unsigned char> const image4(4 * 4 * 4, 255);
        auto writer = KryCursorData::CrossPlatformWriter::create(path);
        writer->startWriting();
        writer->writeCursor(KryCursorData::TimeStamp(0, 30), 3, 255, 8, 6, 32,
                            KryCursorData::Writer::kPixelFormatARGB, image3.data(), 2, 1);
        writer->writeCursor(KryCursorData::TimeStamp(5, 30), 4, 255, 4, 4, 16,
                            KryCursorData::Writer::kPixelFormatARGB, image4.data(), 0, 0);
        writer->finishWriting();
    }

    void serveRecordedCursor() {
        writeCursorFile(recording.cursorFile());
        recording.serveImages({{0, "cursorImageData.dat:3"}, {5, "cursorImageData.dat:4"}});
    }

    // Draws the cursor at the clip time; returns the framebuffer's pixels afterwards.
    void draw(long long time, VisualEffectCursorSideEffects const& sideEffects = {},
              bool applyTransform = false) {
        if (!renderer)
            renderer = POCursorRenderer::create(recording.clip(), recording.provider(), nullptr);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target->framebuffer);
        glViewport(0, 0, RecordingClip::kWidth, RecordingClip::kHeight);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-RecordingClip::kWidth / 2.0, RecordingClip::kWidth / 2.0, -RecordingClip::kHeight / 2.0,
                RecordingClip::kHeight / 2.0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        TextureCoordinates frame;
        frame.setAsBox(RecordingClip::kWidth, RecordingClip::kHeight);
        renderer->render(time, frame, sideEffects, applyTransform);
    }

    // Whether the cursor's opaque pixels cover exactly [x0, x1) x [y0, y1): red above row split,
    // blue below, nothing around. An enlarged image is filtered: the two rows at the split mix.
    ::testing::AssertionResult cursorCovers(int x0, int y0, int x1, int y1, int split,
                                            bool enlarged = false) const {
        for (int y = y0 - 1; y <= y1; ++y) {
            for (int x = x0 - 1; x <= x1; ++x) {
                bool const inside = x >= x0 && x < x1 && y >= y0 && y < y1;
                Rgba const expected = !inside ? kBackground : y >= split ? kRedRow : kBlueRow;
                Rgba got = readPixel(x, y);
                if (inside && enlarged && (y == split || y == split - 1) && got[3] == 255 &&
                    std::abs(got[0] + got[2] - 255) <= 2 && got[1] == 0)
                    got = expected;
                if (got != expected)
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") is (" << got[0] << ", " << got[1] << ", "
                           << got[2] << ", " << got[3] << ")";
            }
        }
        return ::testing::AssertionSuccess();
    }

    bool nothingDrawn() const {
        std::vector<unsigned char> pixels(RecordingClip::kWidth * RecordingClip::kHeight * 4);
        glReadPixels(0, 0, RecordingClip::kWidth, RecordingClip::kHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        return std::all_of(pixels.begin(), pixels.end(), [](unsigned char v) { return v == 0; });
    }

    RecordingClip recording;
    std::optional<PlainFramebuffer> target;
    std::shared_ptr<POCursorRenderer> renderer;
};

// The hot spot (2, 1) lands on the cursor's pixel (40, 90): the image spans 38 to 46 and 89 to 95,
// its top rows at the top.
TEST_F(POCursorRendererTest, HotSpotSitsOnTheRecordedPixel) {
    serveRecordedCursor();
    draw(0);
    EXPECT_TRUE(cursorCovers(38, 89, 46, 95, 92));
}

// Asked to, the renderer places the cursor with the clip's own transform: a translation moves it.
TEST_F(POCursorRendererTest, TheClipsTransformMovesTheCursorWhenAsked) {
    serveRecordedCursor();
    recording.setTranslation(10, -5);
    draw(0, {}, true);
    EXPECT_TRUE(cursorCovers(48, 84, 56, 90, 87));
    draw(0, {}, false);
    EXPECT_TRUE(cursorCovers(38, 89, 46, 95, 92));
}

TEST_F(POCursorRendererTest, CursorScaleGrowsTheImageAboutItsHotSpot) {
    serveRecordedCursor();
    recording.setCursorScale(2);
    draw(0);
    EXPECT_TRUE(cursorCovers(36, 88, 52, 100, 94, true));
}

// A crop that cuts through the cursor leaves the inner part where it was.
TEST_F(POCursorRendererTest, TheClipsCropTrimsTheCursorInPlace) {
    struct Case {
        char const* name;
        double crop[4]; // left, top, right, bottom
        int box[4];
        int split;
    };
    std::vector<Case> const cases = {
        {"right", {0, 0, 160 - 42, 0}, {38, 89, 42, 95}, 92},
        {"left", {42, 0, 0, 0}, {42, 89, 46, 95}, 92},
        {"top", {0, 120 - 92, 0, 0}, {38, 89, 46, 92}, 92},
        {"bottom", {0, 0, 0, 91}, {38, 91, 46, 95}, 92},
    };
    serveRecordedCursor();
    for (Case const& c : cases) {
        recording.setCrop(c.crop[0], c.crop[1], c.crop[2], c.crop[3]);
        draw(0);
        EXPECT_TRUE(cursorCovers(c.box[0], c.box[1], c.box[2], c.box[3], c.split)) << c.name;
    }
    // A crop that leaves nothing of the cursor draws nothing.
    recording.setCrop(0, 0, 160 - 38, 0);
    draw(0);
    EXPECT_TRUE(nothingDrawn());
}

TEST_F(POCursorRendererTest, AMagnifierDoublesTheCursorItCoversAndHidesTheOneItsPictureCovers) {
    serveRecordedCursor();
    // The side effect's rectangle is counted from the picture's top: (30, 20, 40, 40) is
    // [30, 70] x [60, 100] upwards, centred on (50, 80); the cursor (40, 90) moves to (30, 100).
    VisualEffectCursorSideEffect magnifier;
    magnifier.setRectAndScale(VtMediaLib::Rect<float>(30, 20, 40, 40), 2);
    VisualEffectCursorSideEffects effects;
    effects.addSideEffect(magnifier);
    draw(0, effects);
    EXPECT_TRUE(cursorCovers(26, 98, 42, 110, 104, true));

    // Outside the rectangle but inside it doubled: the enlarged picture hides the cursor.
    VisualEffectCursorSideEffect covering;
    covering.setRectAndScale(VtMediaLib::Rect<float>(45, 20, 20, 40), 2);
    VisualEffectCursorSideEffects hidden;
    hidden.addSideEffect(covering);
    draw(0, hidden);
    EXPECT_TRUE(nothingDrawn());
}

TEST_F(POCursorRendererTest, ACentreOffsetMovesAndScalesTheCursorAboutTheVisibleCentre) {
    serveRecordedCursor();
    VisualEffectCursorSideEffect shift;
    shift.setCenterOffsetAndScale(10, -20, 2);
    VisualEffectCursorSideEffects effects;
    effects.addSideEffect(shift);
    draw(0, effects);
    // Centre (10 + (40 - 80 + 2) x 2, -20 + (90 - 60 + 2) x 2) = (-66, 44) from the clip's centre.
    EXPECT_TRUE(cursorCovers(6, 98, 22, 110, 104, true));
}

TEST_F(POCursorRendererTest, NoOpacityDrawsNothing) {
    serveRecordedCursor();
    recording.setCursorOpacity(0);
    draw(0);
    EXPECT_TRUE(nothingDrawn());
    recording.setCursorOpacity(1);
    recording.setClipOpacity(0);
    draw(0);
    EXPECT_TRUE(nothingDrawn());
    recording.setClipOpacity(0.5);
    draw(0);
    // Half of the red laid over the transparent background.
    EXPECT_NEAR(readPixel(40, 93)[0], 128, 2);
}

// Each image value is loaded from the file once: with the file gone the cursor loaded before still
// draws.
TEST_F(POCursorRendererTest, EachImageValueIsLoadedOnce) {
    serveRecordedCursor();
    renderer = POCursorRenderer::create(recording.clip(), recording.provider(), nullptr);
    auto const first = renderer->currentCursorData(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 8u);
    EXPECT_EQ(first->height(), 6u);
    EXPECT_EQ(renderer->currentCursorData(4), first);
    std::filesystem::remove(recording.cursorFile());
    draw(2);
    EXPECT_TRUE(cursorCovers(38, 89, 46, 95, 92));
}

// The renderer reads every image the clip shows when it is made; drawing opens no file, so with the
// file gone before the first drawing every image still draws.
TEST_F(POCursorRendererTest, DrawingOpensNoFile) {
    serveRecordedCursor();
    renderer = POCursorRenderer::create(recording.clip(), recording.provider(), nullptr);
    std::filesystem::remove(recording.cursorFile());
    draw(0);
    EXPECT_TRUE(cursorCovers(38, 89, 46, 95, 92));
    auto const second = renderer->currentCursorData(6);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->width(), 4u);
    EXPECT_EQ(second->height(), 4u);
    // The 4 x 4 white image with its hot spot at its lower left corner.
    draw(6);
    EXPECT_EQ(readPixel(41, 91), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(readPixel(44, 91), kBackground);
}

TEST_F(POCursorRendererTest, ADamagedOrMissingCursorFileDrawsNoCursor) {
    writeCursorFile(recording.side("whole.dat"));
    std::ifstream in(recording.side("whole.dat"), std::ios::binary);
    std::string const whole((std::istreambuf_iterator<char>(in)), {});
    struct Case {
        char const* name;
        std::optional<std::string> bytes;
        bool wholeHeader;
    };
    std::vector<Case> const cases = {
        {"missing", std::nullopt, false},
        {"empty", std::string(), false},
        {"cut inside the image", whole.substr(0, 40), true},
        {"garbage", std::string(300, '\x5a'), false},
    };
    recording.serveImages({{0, "cursorImageData.dat:3"}});
    for (Case const& c : cases) {
        std::filesystem::remove(recording.cursorFile());
        if (c.bytes)
            std::ofstream(recording.cursorFile(), std::ios::binary) << *c.bytes;
        renderer.reset();
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_NO_THROW(draw(0)) << c.name;
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(nothingDrawn()) << c.name;
        // Opacity support is the header's to tell.
        EXPECT_EQ(POCursorRenderer::supportsOpacity(recording.clip(), recording.provider()), c.wholeHeader)
            << c.name;
    }
}

TEST_F(POCursorRendererTest, AnIdThatIsNotANumberThrows) {
    writeCursorFile(recording.cursorFile());
    recording.serveImages({{0, "cursorImageData.dat:abc"}});
    try {
        draw(0);
        ADD_FAILURE() << "no exception";
    } catch (VtRenderLibException const& e) {
        EXPECT_STREQ(e.what(), "Error extracting cursor identifier");
    }
}

TEST_F(POCursorRendererTest, ARecordingWithoutCursorImagesDrawsNothingAndSaysNothing) {
    writeCursorFile(recording.cursorFile());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    draw(0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(nothingDrawn());
    EXPECT_FALSE(POCursorRenderer::supportsOpacity(recording.clip(), recording.provider()));
}

TEST_F(POCursorRendererTest, AnIdWithoutAnImageSaysSo) {
    writeCursorFile(recording.cursorFile());
    recording.serveImages({{0, "cursorImageData.dat:99"}});
    EXPECT_TRUE(POCursorRenderer::supportsOpacity(recording.clip(), recording.provider()));
    testing::internal::CaptureStderr();
    draw(0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Veltrano [warn] Failed to load cursor data\n");
    EXPECT_TRUE(nothingDrawn());
}

} // namespace
