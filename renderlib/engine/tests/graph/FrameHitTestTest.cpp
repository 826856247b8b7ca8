/*
 * Draws a callout that carries a device frame effect and checks the quad by which the callout is
 * then hit. SetUp writes a small frame picture into a scratch folder and points the resources
 * variable at it. The test then attaches the effect, builds the graph and asks the render object
 * for the same quad twice, before and after a render, because the answer depends on the callout
 * having been drawn.
 */
#include "GraphTestSupport.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/Parameter.h"
#include "rendering/core/POVisualMedia.h"
#include "rendering/effects/POEffectFrame.h"

#include <cairo.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A device picture of 120 x 90 whose transparent opening is 101 x 51.
class FrameHitTestTest : public VtRenderLibTest::GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        ::setenv("VELTRANO_RESOURCES", resources.path().c_str(), 1);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 120, 90);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgba(cr, 0.2, 0.8, 0.2, 1);
        cairo_paint(cr);
        // With the CLEAR operator the fill erases to alpha 0 instead of painting over the green.
        // The opening covers x 10 to 111 and y 10 to 61, which leaves borders of 10 and 9 at the
        // sides, 10 and 29 above and below.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, 10, 10, 101, 51);
        cairo_fill(cr);
        cairo_destroy(cr);
        // The name has to begin with the frame type that the test sets on the effect.
        cairo_surface_write_to_png(surface, resources.file("iPhone_4_white_Horizontal.png").c_str());
        cairo_surface_destroy(surface);
    }
    void TearDown() override {
        ::unsetenv("VELTRANO_RESOURCES");
        GraphTest::TearDown();
    }

    VtMediaLibTest::ScratchFolder resources;
};

// Once drawn in its device frame, a callout is hit over the whole frame, centred where its own quad is.
TEST_F(FrameHitTestTest, ACalloutInADeviceFrameIsHitOverTheFrame) {
    auto const clip = rectangle(0, 0, 90, 100, 50, 0, 0, {1, 0, 0});
    auto const effect = std::make_shared<VtMediaLib::GenericEffect>("FrameEffect", kinds.project);
    kinds.edit([&](VtMediaLib::CommandHandler& h) {
        std::const_pointer_cast<VtMediaLib::Parameter<std::string>>(
            std::dynamic_pointer_cast<VtMediaLib::Parameter<std::string> const>(
                effect->parameterWithName("frameType")))
            ->changeKeyFrame(VtMediaLib::RationalTime(0), std::string("iPhone_4_white"));
        auto const orientation = std::dynamic_pointer_cast<VtMediaLib::Parameter<int>>(
            effect->parameterWithName("frameOrientation"));
        // Keying at the time of the existing first keyframe changes that keyframe's value rather
        // than adding a second one.
        orientation->changeKeyFrame(orientation->firstKeyFrameTime(), 1);
        h.addEffect(clip, effect);
    });
    build();
    auto const object = m_graph->findVisualMediaforMedia(clip);
    ASSERT_NE(object, nullptr);
    // The centre of this quad is (10 + 100 / 2, 20 + 50 / 2) = (60, 45), which the last two
    // expectations look for again.
    VtMediaLib::Quad const quad(VtMediaLib::Rect<double>(10, 20, 100, 50));
    // Not drawn yet: the quad stays.
    EXPECT_EQ(object->modifiedHitTestQuadAtTime(quad, 10).boundingRect(), quad.boundingRect());

    render(10);
    VtMediaLib::Rect<int> const frame = VtRenderLib::POEffectFrame::boundingRectForEffect(effect);
    // A frame no larger than the clip would let the size checks below pass on an unchanged quad.
    ASSERT_GT(frame.width(), 100);
    ASSERT_GT(frame.height(), 50);
    VtMediaLib::Rect<double> const hit = object->modifiedHitTestQuadAtTime(quad, 10).boundingRect();
    EXPECT_DOUBLE_EQ(hit.width(), frame.width());
    EXPECT_DOUBLE_EQ(hit.height(), frame.height());
    EXPECT_DOUBLE_EQ(hit.x() + hit.width() / 2, 60.0);
    EXPECT_DOUBLE_EQ(hit.y() + hit.height() / 2, 45.0);
}

} // namespace
