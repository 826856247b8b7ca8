/*
 * Highlight rectangles are drawn over a framebuffer of one colour, and the pixels read back show
 * how the highlight changes the frame below it. A clip is built around a single highlight node, a
 * POHighlightCallout is created from it with null for its other two arguments, and the object is
 * rendered in a projection of one unit per pixel. The thumbnail takes another path: its texture
 * comes from textureAtTime and needs no target framebuffer.
 */
#include "rendering/callouts/POHighlightCallout.h"

#include "CalloutTestSupport.h"
#include "GlTestSupport.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNodeAttribute.h"
#include "rendering/core/GenericTexture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

using VtMediaLib::Callout;
using VtMediaLib::RationalTime;
using VtMediaLib::refcount_ptr;
using VtMediaLib::VectorNode;
using VtRenderLib::POHighlightCallout;
using VtRenderLibTest::Rgba;

// An empty opacity leaves "fill-opacity" off the node altogether, which is a different case from
// 0.0: missing means full strength, 0.0 means no effect.
struct Highlight {
    double red;
    double green;
    double blue;
    std::optional<double> opacity;
};

class POHighlightCalloutTest : public VtRenderLibTest::GlTest {
protected:
    std::shared_ptr<Callout> callout(Highlight const& h, double width = 101, double height = 40) const {
        refcount_ptr<VectorNode> root(build.node("highlight-rectangle", nullptr,
                                                 {{"width", width},
                                                  {"height", height},
                                                  {"fill-red", h.red},
                                                  {"fill-green", h.green},
                                                  {"fill-blue", h.blue}}));
        // This asks whether a value is present, not whether it is non-zero, so 0.0 is still
        // written to the node.
        if (h.opacity)
            root->addValue<double>(build.lock(), "fill-opacity", *h.opacity);
        std::shared_ptr<Callout> clip(Callout::create(VtMediaLib::Range<long long>(0, 90), build.lock()));
        clip->vectorNode()->setValue(refcount_ptr<VectorNode const>(root));
        return clip;
    }

    // Renders over a 200 x 100 frame of one colour, the canvas origin in its middle; blending on
    // as in every frame.
    void renderOver(POHighlightCallout& object, Rgba const& below) {
        m_target.emplace(200, 100);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_target->framebuffer);
        glViewport(0, 0, 200, 100);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit is one pixel with the origin in the middle, so canvas (x, y) is read at pixel
        // (x + 100, y + 50).
        glOrtho(-100, 100, -50, 50, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(below[0] / 255.0F, below[1] / 255.0F, below[2] / 255.0F, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        object.render(0, nullptr, VtRenderLib::ProjectRenderInfo());
        glDisable(GL_BLEND);
    }
    void TearDown() override {
        // The target is unbound and deleted before the base class's TearDown, because deleting GL
        // objects needs a current context. A test that never rendered has an empty m_target, and
        // the reset does nothing.
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        m_target.reset();
        GlTest::TearDown();
    }

    VtRenderLibTest::DrawingBuilder build;
    std::optional<VtRenderLibTest::PlainFramebuffer> m_target;
};

struct MultiplyCase {
    char const* name;
    Highlight highlight;
    Rgba expected;
};

// Each channel becomes below * (1 - s + s * colour) for a strength s. Half-strength yellow leaves
// red at 200 * 1 and takes blue to 100 * (1 - 0.5 + 0) = 50.
TEST_F(POHighlightCalloutTest, TheFrameBelowIsMultipliedByTheColourAtItsStrength) {
    Rgba const below{200, 150, 100, 255};
    MultiplyCase const cases[] = {
        {"yellow removes blue", {1, 1, 0, 1.0}, {200, 150, 0, 255}},
        {"no strength changes nothing", {1, 1, 0, 0.0}, {200, 150, 100, 255}},
        {"missing opacity is full strength", {0, 1, 1, std::nullopt}, {0, 150, 100, 255}},
        {"half strength", {1, 1, 0, 0.5}, {200, 150, 50, 255}},
    };
    for (MultiplyCase const& c : cases) {
        std::shared_ptr<POHighlightCallout> const object =
            POHighlightCallout::create(callout(c.highlight), nullptr, nullptr);
        renderOver(*object, below);
        Rgba const inside = VtRenderLibTest::readPixel(100, 50);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(inside[i], c.expected[i], 2) << c.name << " " << i;
        // Pixel row 85 is canvas y 35, beyond the rectangle's edge at 20, so the frame there must
        // be exactly as it was cleared.
        EXPECT_EQ(VtRenderLibTest::readPixel(100, 85), below) << c.name;
    }
}

// An odd width cannot be centred on whole pixels. The spare unit goes to the right, so pixels 50
// to 150 turn black while 49 and 151 stay white.
TEST_F(POHighlightCalloutTest, AQuad101WideRunsFromMinus50To51) {
    std::shared_ptr<POHighlightCallout> const object =
        POHighlightCallout::create(callout({0, 0, 0, 1.0}), nullptr, nullptr);
    EXPECT_EQ(object->quadWidth(), 101.0F);
    renderOver(*object, {255, 255, 255, 255});
    EXPECT_EQ(VtRenderLibTest::readPixel(100 - 51, 50)[0], 255);
    EXPECT_EQ(VtRenderLibTest::readPixel(100 - 50, 50)[0], 0);
    EXPECT_EQ(VtRenderLibTest::readPixel(100 + 50, 50)[0], 0);
    EXPECT_EQ(VtRenderLibTest::readPixel(100 + 51, 50)[0], 255);
}

TEST_F(POHighlightCalloutTest, TheClipsOpacityScalesTheStrength) {
    std::shared_ptr<Callout> const clip = callout({1, 1, 0, 1.0});
    auto const opacity = std::const_pointer_cast<VtMediaLib::InterpolatingParam<double>>(
        std::static_pointer_cast<Callout const>(clip)->opacity());
    // The keyframe at time 0 is taken away first, so that the new one alone decides the opacity.
    opacity->removeKeyFrame(RationalTime(0));
    opacity->addKeyFrame(RationalTime(0), 0.5, RationalTime(0));
    std::shared_ptr<POHighlightCallout> const object = POHighlightCallout::create(clip, nullptr, nullptr);
    renderOver(*object, {200, 150, 100, 255});
    // The node's strength of 1.0 times the clip's 0.5 gives 0.5, and blue falls from 100 to 50 as
    // in the half strength case above.
    EXPECT_NEAR(VtRenderLibTest::readPixel(100, 50)[2], 50, 2);
}

TEST_F(POHighlightCalloutTest, TheThumbnailIsAtLeastFaintlyTinted) {
    // A strength of 0.1 alone would give a red of about 26; the 54 expected below is about 0.21 of
    // 255, so a lower limit is at work.
    std::shared_ptr<POHighlightCallout> const object =
        POHighlightCallout::create(callout({1, 0, 0, 0.1}, 80, 40), nullptr, nullptr);
    std::shared_ptr<VtRenderLib::GenericTexture> const texture = object->textureAtTime(0);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 8U);
    EXPECT_EQ(texture->height(), 4U);
    // A row is 8 * 4 = 32 bytes, a multiple of GL's default pack alignment of 4, so the rows come
    // back without padding.
    std::vector<unsigned char> pixels(8 * 4 * 4);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture->textureID());
    glGetTexImage(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    EXPECT_EQ((Rgba{pixels[0], pixels[1], pixels[2], pixels[3]}), (Rgba{54, 0, 0, 255}));
    EXPECT_FALSE(object->canClickThroughTransparency());
}

TEST_F(POHighlightCalloutTest, AZeroSizedHighlightDrawsNothingAndHasASquareThumbnail) {
    std::shared_ptr<POHighlightCallout> const object =
        POHighlightCallout::create(callout({0, 0, 0, 1.0}, 0, 0), nullptr, nullptr);
    renderOver(*object, {255, 255, 255, 255});
    EXPECT_EQ(VtRenderLibTest::readPixel(100, 50), (Rgba{255, 255, 255, 255}));
    // The 80 x 40 highlight above gives 8 x 4, following its proportions. A size of 0 x 0 has no
    // proportions, and the height is then 8 too.
    EXPECT_EQ(object->textureAtTime(0)->height(), 8U);
}

} // namespace
