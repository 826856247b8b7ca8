// The default text callout as the canvas draws it, through a real preview on a window-less OpenGL
// context: its text at the top left of the ellipse's text rectangle (400 x 80 about the canvas's
// centre, inset by 5), and nothing of the ellipse itself.
#include "core/preview/RealCanvas.h"
#include "editor/core/callouts/DefaultTextCallout.h"
#include "editor/core/preview/RenderQueueFrameGenerator.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Timeline.h"
#include "rendering/core/CPBitmap.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

namespace {

constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 360;

class DefaultTextCalloutDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!canvas.renderer)
            GTEST_SKIP() << "no OpenGL context on this machine";
        project.kinds.edit([&](VtMediaLib::CommandHandler&) {
            auto const timeline =
                std::const_pointer_cast<VtMediaLib::Timeline>(project.kinds.project->timeline());
            timeline->attributeWidth()->setValue(kCanvasWidth);
            timeline->attributeHeight()->setValue(kCanvasHeight);
            std::const_pointer_cast<VtMediaLib::Attribute<VtMediaLib::Color>>(timeline->backgroundColor())
                ->setValue(VtMediaLib::Color(0, 0, 0, 255));
        });
    }

    // The frame at the tick as the canvas shows it, four bytes a pixel, blue first.
    std::shared_ptr<VtRenderLib::CPBitmap> frameAt(long long tick) {
        std::unique_ptr<VtEditor::RenderQueueFrameGenerator> const generator(
            VtEditor::RenderQueueFrameGenerator::create(project.zu, canvas.renderer->renderQueue(),
                                                        std::chrono::seconds(20)));
        VtEditorTest::RenderThread const render(*canvas.renderer);
        return generator->generateFrame(tick, VtEditor::Size(kCanvasWidth, kCanvasHeight), false);
    }

    int argc = 1;
    char arg0[8] = "vttest";
    char* argv[2] = {arg0, nullptr};
    QCoreApplication app{argc, argv};
    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject project;
    VtEditorTest::RealCanvas canvas{project.kinds.project, kCanvasWidth, kCanvasHeight,
                                    std::make_shared<VtEditorTest::QuietTender>()};
};

TEST_F(DefaultTextCalloutDrawingTest, ItsTextIsDrawnAtTheTopLeftOfTheTextRectangle) {
    std::string const text = "{\\rtf1\\ansi{\\colortbl;\\red255\\green255\\blue255;}\\cf1\\fs48 WWWW}";
    auto const callout = VtEditor::newDefaultTextCallout(project.kinds.project, &text, 0);
    auto const track = project.kinds.track(VtTest::TrackFamily::Generic, 0);
    project.kinds.edit([&](VtMediaLib::CommandHandler& h) { h.addMedia(track, callout, 0); });

    auto const frame = frameAt(10);
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ(kCanvasWidth, frame->width());
    // The bright pixels' bounds; everything else is the black background: the ellipse has no outline.
    int left = kCanvasWidth, right = -1, top = kCanvasHeight, bottom = -1, stray = 0;
    for (int y = 0; y < frame->height(); ++y)
        for (int x = 0; x < frame->width(); ++x) {
            unsigned char const* pixel =
                frame->pixels() + (static_cast<std::size_t>(y) * frame->width() + x) * 4;
            int const level = std::max({pixel[0], pixel[1], pixel[2]});
            if (level > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            } else if (level > 40 && (x < 120 || x >= 520 || y < 140 || y >= 220)) {
                ++stray;
            }
        }
    ASSERT_GE(right, left) << "no text drawn";
    EXPECT_EQ(0, stray) << "drawn outside the text rectangle";
    // The text rectangle is x 120..520, y 140..220 of the canvas; the text starts 5 in from its corner.
    EXPECT_NEAR(125, left, 3);
    EXPECT_NEAR(145, top, 3);
    EXPECT_LT(bottom, 180) << "top-aligned: the text keeps to the upper half";
    EXPECT_LT(right, 320) << "left-aligned four letters";
}

// Given no text, a new callout shows its default text white and large enough to read on a dark
// picture: the canvas's black, as a screen recording's dark window would be.
TEST_F(DefaultTextCalloutDrawingTest, TheDefaultTextIsWhiteAndLargeOnADarkPicture) {
    auto const callout = VtEditor::newDefaultTextCallout(project.kinds.project, nullptr, 0);
    auto const track = project.kinds.track(VtTest::TrackFamily::Generic, 0);
    project.kinds.edit([&](VtMediaLib::CommandHandler& h) { h.addMedia(track, callout, 0); });

    auto const frame = frameAt(10);
    ASSERT_NE(nullptr, frame);
    int white = 0, top = kCanvasHeight, bottom = -1;
    for (int y = 0; y < frame->height(); ++y)
        for (int x = 0; x < frame->width(); ++x) {
            unsigned char const* pixel =
                frame->pixels() + (static_cast<std::size_t>(y) * frame->width() + x) * 4;
            if (std::min({pixel[0], pixel[1], pixel[2]}) > 220) {
                ++white;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    EXPECT_GT(white, 100) << "the default text does not show white on the dark picture";
    // "Abc" at 24 points stands about 17 pixels tall on the canvas; at 12 points about 9.
    EXPECT_GE(bottom - top + 1, 15) << "the default text is small";
}

} // namespace
