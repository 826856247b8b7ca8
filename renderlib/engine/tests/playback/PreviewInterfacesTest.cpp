/*
 * Checks what the Preview interface answers by itself without a render graph, and where
 * ProjectDimensions takes the canvas size from. BarePreview overrides playback, rendering and the
 * queue with empty answers, so the values the first test asserts come from Preview's own code. The
 * second test sets a project that has a visual mixer beside one created bare.
 */
#include "engine/graph/ProjectDimensions.h"
#include "engine/graph/RenderableTimeline.h"
#include "engine/playback/Preview.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMixer.h"
#include "rendering/core/CPBitmap.h"
#include "rendering/core/POVisualMedia.h"
#include "support/RealClipKinds.h"

#include <gtest/gtest.h>

namespace {

using VtRenderLib::Preview;

// A preview that answers only what it must: the rest is the interface's.
class BarePreview : public Preview {
public:
    using Preview::Preview;
    bool isPlaying() override { return false; }
    float playRate() override { return 0; }
    void play(float) override {}
    void stop() override {}
    void seekTo(long long) override {}
    void addPostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> const&) override {}
    void removePostRenderer(std::shared_ptr<VtRenderLib::PostRenderer> const&) override {}
    std::unique_ptr<VtRenderLib::CPBitmap> createFrameAtTime(long long, unsigned, unsigned, bool,
                                                             bool) override {
        return nullptr;
    }
    std::unique_ptr<VtRenderLib::CPBitmap> mediaImageAtTime(std::shared_ptr<VtMediaLib::Media const> const&,
                                                            long long, unsigned, unsigned, bool) override {
        return nullptr;
    }
    std::shared_ptr<VtRenderLib::RenderQueue> renderQueue() override { return nullptr; }
};

TEST(PreviewInterfacesTest, APreviewWithoutARenderGraphReportsTheDefaults) {
    VtTest::RealKindsProject kinds;
    auto const clip = kinds.placeOn(VtTest::TrackFamily::Generic, VtTest::ClipKind::Callout, 0, 0, 30);
    // Both pointers after the project are null, so the defaults below have to come without either
    // of them.
    BarePreview preview(kinds.project, nullptr, nullptr);
    EXPECT_EQ(preview.scale(), 1.0);
    EXPECT_EQ(preview.offsetX(), 0);
    EXPECT_EQ(preview.viewport(), VtMediaLib::Rect<int>(0, 0, 0, 0));
    EXPECT_EQ(preview.timeline(), nullptr);
    EXPECT_EQ(preview.project(), kinds.project);

    // Without a render graph a clip counts as fully opaque at the point asked for.
    EXPECT_EQ(preview.mediaOpacityAtPt(clip, VtMediaLib::Point(0, 0, 0), 10), 1.0);
    preview.setDraggingOverPreview(true);
    VtMediaLib::Quad const quad(VtMediaLib::Rect<double>(1, 2, 3, 4));
    // The hit test hands back the area it was given; the quads are compared by their bounding
    // rectangles.
    EXPECT_EQ(preview.hitTestQuadForMediaAtTime(clip, quad, 10).boundingRect(), quad.boundingRect());
    EXPECT_EQ(preview.findVisualMediaforMedia(clip), nullptr);
    EXPECT_FALSE(preview.didChangePlayhead());
    preview.setDidChangePlayhead(true);
    EXPECT_TRUE(preview.didChangePlayhead());

    // The offsets 3 and -4 and the sides 8 and 6 all differ, so a mix-up of x with y or width with
    // height would show.
    VtRenderLib::ProjectRenderInfo const info(kinds.project->timeline(), 2.0, 3, -4,
                                              VtMediaLib::Rect<int>(0, 0, 8, 6));
    EXPECT_EQ(info.scale(), 2.0);
    EXPECT_EQ(info.offsetY(), -4);
    EXPECT_EQ(info.viewport().width(), 8);
}

TEST(PreviewInterfacesTest, TheCanvasSizeIsTheVisualMixersWhenThereIsOne) {
    VtTest::RealKindsProject kinds;
    std::shared_ptr<VtMediaLib::Project const> const project = kinds.project;
    EXPECT_EQ(VtRenderLib::ProjectDimensions::widthAttribute(project),
              project->timeline()->visualMixer()->attributeWidth());
    EXPECT_EQ(VtRenderLib::ProjectDimensions::width(project), 640.0);
    EXPECT_EQ(VtRenderLib::ProjectDimensions::height(project), 480.0);

    // With no visual mixer the size comes from the timeline's own attributes, and the height is 0
    // here: code that divides by it has to expect that.
    auto const bare = VtMediaLib::InternalProject::create(VtMediaLib::ProjectEditRate::EditRate(30, 1));
    std::shared_ptr<VtMediaLib::Project const> const plain = bare;
    EXPECT_EQ(VtRenderLib::ProjectDimensions::heightAttribute(plain), plain->timeline()->attributeHeight());
    EXPECT_EQ(VtRenderLib::ProjectDimensions::height(plain), 0.0);

    // The result can be null even for a project with a timeline, as here with 0 as the second
    // argument, so it has to be tested before use.
    EXPECT_EQ(VtRenderLib::RenderableTimeline::create(project, 0), nullptr);
}

} // namespace
