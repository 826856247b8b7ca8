// Single frames from a real preview through its render queue, served by a render thread of the test
// while the main thread waits in the generator's event loop: the frame of the requested size and
// time, the canvas size whatever the canvas's, and the failures (a time past the end, nobody serving,
// the preview gone) answered as failures and never as a black picture.
#include "editor/core/preview/RenderQueueFrameGenerator.h"

#include "core/preview/RealCanvas.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Timeline.h"
#include "rendering/core/CPBitmap.h"
#include "rendering/core/DirtyTender.h"
#include "support/EditorProject.h"

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtEditorTest::QuietTender;
using VtEditorTest::RealCanvas;
using VtEditorTest::RenderThread;

namespace {

class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!canvas.renderer)
            GTEST_SKIP() << "no OpenGL context on this machine";
        project.movie(0, 0, 60);
        project.kinds.edit([&](VtMediaLib::CommandHandler&) {
            std::const_pointer_cast<VtMediaLib::Attribute<VtMediaLib::Color>>(
                project.kinds.project->timeline()->backgroundColor())
                ->setValue(VtMediaLib::Color(200, 30, 10, 255));
        });
    }

    std::unique_ptr<RenderQueueFrameGenerator> make(std::chrono::milliseconds limit) {
        return std::unique_ptr<RenderQueueFrameGenerator>(
            RenderQueueFrameGenerator::create(project.zu, canvas.renderer->renderQueue(), limit));
    }

    int argc = 1;
    char arg0[8] = "vttest";
    char* argv[2] = {arg0, nullptr};
    QCoreApplication app{argc, argv};
    EditorProject project;
    RealCanvas canvas{project.kinds.project, 970, 560, std::make_shared<QuietTender>()};
};

TEST_F(GeneratorTest, RendersTheFrameOfTheSizeAskedFor) {
    auto const generator = make(std::chrono::seconds(20));
    RenderThread const render(*canvas.renderer);
    // Sizes are truncated; the background shows where the small movie does not.
    auto const frame = generator->generateFrame(10, Size(160.9, 120.2), false);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(160, frame->width());
    EXPECT_EQ(120, frame->height());
    unsigned char const* corner = frame->pixels();
    EXPECT_NEAR(200, corner[2], 2) << "red, stored blue first";
    EXPECT_NEAR(30, corner[1], 2);
    EXPECT_NEAR(10, corner[0], 2);
    EXPECT_EQ(project.zu, generator->project());
}

TEST_F(GeneratorTest, TheCanvasSizeIsTheTimelinesWhateverTheCanvasWidget) {
    auto const generator = make(std::chrono::seconds(1));
    project.kinds.edit([&](VtMediaLib::CommandHandler&) {
        auto const timeline =
            std::const_pointer_cast<VtMediaLib::Timeline>(project.kinds.project->timeline());
        timeline->attributeWidth()->setValue(1280);
        timeline->attributeHeight()->setValue(720);
    });
    EXPECT_EQ(Size(1280, 720), generator->canvasSize());
}

TEST_F(GeneratorTest, AFrameThatCannotBeMadeIsAFailureNotABlackPicture) {
    auto const generator = make(std::chrono::seconds(20));
    RenderThread const render(*canvas.renderer);
    long long const end = project.kinds.project->timeline()->endTime();
    EXPECT_EQ(nullptr, generator->generateFrame(end + 100, Size(64, 48), false));
    EXPECT_EQ(nullptr, generator->generateFrame(10, Size(1, 1), false));
    // The next request is served again.
    EXPECT_NE(nullptr, generator->generateFrame(10, Size(64, 48), false));
}

TEST_F(GeneratorTest, NobodyServingEndsTheWaitAtTheTimeLimitAndALateFrameIsDropped) {
    auto const generator = make(std::chrono::milliseconds(300));
    EXPECT_EQ(nullptr, generator->generateFrame(10, Size(64, 48), false));
    // The first request is still queued; a second waits behind it and must get its own frame.
    auto const patient = make(std::chrono::seconds(20));
    RenderThread const render(*canvas.renderer);
    auto const frame = patient->generateFrame(10, Size(32, 24), false);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(32, frame->width());
}

TEST_F(GeneratorTest, APreviewThatIsGoneAnswersAFailure) {
    auto const generator = make(std::chrono::seconds(20));
    canvas.widget->renderer.reset();
    canvas.renderer->stopRendering();
    canvas.renderer.reset();
    EXPECT_EQ(nullptr, generator->generateFrame(10, Size(64, 48), false));
}

} // namespace
