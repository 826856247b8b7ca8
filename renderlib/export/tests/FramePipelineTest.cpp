// The two-thread frame loop of the MP4 pipeline on its own: frames reach the encoder whole, in order
// and once while rendering runs ahead, also between frames that travel as decoded pictures, and a
// failure on either side ends the run and passes on.
#include "export/FramePipeline.h"

#include "rendering/platform/SourcePicture.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

using namespace VtRenderLib;

namespace {

constexpr std::size_t kFrameBytes = 4096;

std::uint8_t byteOf(std::int64_t frame, std::size_t index) {
    return static_cast<std::uint8_t>((frame * 131 + std::int64_t(index) * 7) & 0xFF);
}

// Renders `frames` frames of a pattern that names the frame, and keeps what the encoder saw.
struct FrameRun {
    explicit FrameRun(std::int64_t frameCount) : frames(frameCount) {
        source.render = [this](std::int64_t frame, std::function<std::uint8_t*()> const& buffer) {
            if (frame == failRenderAt)
                throw std::runtime_error("render failed");
            if (frame >= frames)
                return false;
            std::uint8_t* pixels = buffer();
            if (!pixels)
                return false;
            for (std::size_t i = 0; i < kFrameBytes; ++i)
                pixels[i] = byteOf(frame, i);
            std::lock_guard<std::mutex> lock(mutex);
            rendered.push_back(frame);
            changed.notify_all();
            return true;
        };
        source.encode = [this](std::int64_t frame, std::uint8_t const* pixels) {
            if (frame == failEncodeAt)
                throw std::logic_error("encode failed");
            bool whole = true;
            for (std::size_t i = 0; i < kFrameBytes; ++i)
                whole = whole && pixels[i] == byteOf(frame, i);
            std::unique_lock<std::mutex> lock(mutex);
            encoded.push_back(frame);
            intact.push_back(whole);
            if (frame == 0 && holdFirstFrame) // until the renderer is two frames further
                sawRenderingAhead =
                    changed.wait_for(lock, std::chrono::seconds(10), [this] { return rendered.size() >= 3; });
        };
    }
    std::int64_t frames;
    std::int64_t failRenderAt = -1;
    std::int64_t failEncodeAt = -1;
    bool holdFirstFrame = false;
    FrameSource source;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::int64_t> rendered;
    std::vector<std::int64_t> encoded;
    std::vector<bool> intact;
    bool sawRenderingAhead = false;
};

std::vector<std::int64_t> upTo(std::int64_t end) {
    std::vector<std::int64_t> frames;
    for (std::int64_t f = 0; f < end; ++f)
        frames.push_back(f);
    return frames;
}

} // namespace

TEST(FramePipelineTest, EveryFrameReachesTheEncoderWholeInOrderWhileRenderingRunsAhead) {
    FrameRun run(50);
    run.holdFirstFrame = true;
    std::vector<std::int64_t> announced;
    run.source.rendered = [&](std::int64_t frame) { announced.push_back(frame); };
    runFramePipeline(run.source, kFrameBytes, 3);
    EXPECT_TRUE(run.sawRenderingAhead) << "frames 1 and 2 render while frame 0 is being encoded";
    EXPECT_EQ(run.encoded, upTo(50));
    EXPECT_EQ(run.intact, std::vector<bool>(50, true)) << "no buffer is reused before its frame is encoded";
    EXPECT_EQ(announced, upTo(50));
}

TEST(FramePipelineTest, AnEncoderFailureStopsTheRenderingAndPassesOn) {
    FrameRun run(1000);
    run.failEncodeAt = 20;
    EXPECT_THROW(runFramePipeline(run.source, kFrameBytes, 3), std::logic_error);
    EXPECT_EQ(run.encoded, upTo(20)) << "nothing is encoded after the failure";
    EXPECT_LE(run.rendered.size(), 20u + 3u + 1u) << "the renderer is at most its buffers ahead";
}

TEST(FramePipelineTest, ARenderFailurePassesOnOnceTheEncoderHasStopped) {
    FrameRun run(1000);
    run.failRenderAt = 30;
    EXPECT_THROW(runFramePipeline(run.source, kFrameBytes, 2), std::runtime_error);
    EXPECT_EQ(run.rendered, upTo(30));
    // The frames handed over before the failure went through in order; the encoder has stopped
    // (the run it reads from goes at the end of the test).
    EXPECT_LE(run.encoded.size(), 30u);
    EXPECT_EQ(run.encoded, upTo(std::int64_t(run.encoded.size())));
}

TEST(FramePipelineTest, RenderedFramesBetweenDecodedPicturesReachTheEncoderWholeInOrder) {
    // Which frames come as decoded pictures: none, all, the first ones, runs between rendered frames.
    struct Case {
        char const* name;
        std::function<bool(std::int64_t)> picture;
    };
    Case const cases[] = {
        {"rendered only", [](std::int64_t) { return false; }},
        {"pictures only", [](std::int64_t) { return true; }},
        {"pictures first", [](std::int64_t frame) { return frame < 25; }},
        {"alternating runs", [](std::int64_t frame) { return frame / 4 % 2 == 0; }},
    };
    for (Case const& c : cases) {
        FrameRun run(60);
        std::vector<std::int64_t> pictures;
        auto const picture = std::make_shared<SourcePicture const>();
        run.source.picture = [&](std::int64_t frame) -> std::shared_ptr<SourcePicture const> {
            return frame < run.frames && c.picture(frame) ? picture : nullptr;
        };
        run.source.encodePicture = [&](std::int64_t frame, SourcePicture const& given) {
            EXPECT_EQ(&given, picture.get()) << c.name;
            std::lock_guard<std::mutex> lock(run.mutex);
            pictures.push_back(frame);
            run.encoded.push_back(frame);
            run.intact.push_back(true);
        };
        runFramePipeline(run.source, kFrameBytes, 3);
        EXPECT_EQ(run.encoded, upTo(60)) << c.name;
        // Every byte of a rendered frame arrived: a buffer that first carried pictures has the
        // frame's size once a rendered frame is written into it.
        EXPECT_EQ(run.intact, std::vector<bool>(60, true)) << c.name;
        std::vector<std::int64_t> expected;
        for (std::int64_t frame = 0; frame < 60; ++frame)
            if (c.picture(frame))
                expected.push_back(frame);
        EXPECT_EQ(pictures, expected) << c.name;
        EXPECT_EQ(run.rendered.size() + pictures.size(), 60u) << c.name;
    }
}
