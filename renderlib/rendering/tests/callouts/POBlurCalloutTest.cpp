/*
 * Renders a blur callout over a striped frame and compares the pixels before and after, so that
 * both the place and the extent of the blur can be seen. Each rendering test draws the stripes,
 * reads the frame, renders the object and reads again. The stripes also set up the projection and
 * leave the modelview matrix current, which the flipped case relies on. The radius calculation is
 * checked without rendering.
 */
#include "rendering/callouts/POBlurCallout.h"

#include "CalloutTestSupport.h"
#include "GlTestSupport.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/vector/VectorNodeAttribute.h"
#include "rendering/core/FBOContext.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/shaders/SharedCGLData.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using VtMediaLib::Callout;
using VtMediaLib::refcount_ptr;
using VtMediaLib::VectorNode;
using VtRenderLib::POBlurCallout;

int const kWidth = 320;
int const kHeight = 240;

class POBlurCalloutTest : public VtRenderLibTest::GlTest {
protected:
    void SetUp() override {
        // The base class comes first, because the shared data and the frame are built from its
        // context.
        GlTest::SetUp();
        m_shared = std::make_shared<VtRenderLib::SharedCGLData>(context(), pixelFormat());
        m_frame.init(kWidth, kHeight, context(), pixelFormat());
        m_timeline = std::make_shared<VtMediaLib::Timeline>(build.lock());
    }
    void TearDown() override {
        // Unbinds m_frame before the base class tears down, since a test leaves it bound.
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        GlTest::TearDown();
    }

    std::shared_ptr<Callout> callout(VtRenderLibTest::NumberValues values) const {
        refcount_ptr<VectorNode> root(build.node("blur-rectangle", nullptr, values));
        std::shared_ptr<Callout> clip(Callout::create(VtMediaLib::Range<long long>(0, 90), build.lock()));
        clip->vectorNode()->setValue(refcount_ptr<VectorNode const>(root));
        return clip;
    }

    // Columns of 2 black and 2 white pixels over the whole frame, read back afterwards.
    void drawStripes() {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_frame.fboID());
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit is one pixel with y pointing up, so the quads' edges fall on pixel borders and
        // rows match those of glReadPixels, which start at the bottom.
        glOrtho(0, kWidth, 0, kHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        // Pixels 0 and 1 of every four are white, 2 and 3 black. Such fine stripes turn grey under
        // a blur almost anywhere, so a blurred pixel is easy to tell from an untouched one.
        for (int x = 0; x < kWidth; x += 4) {
            glVertex2f(x, 0);
            glVertex2f(x + 2, 0);
            glVertex2f(x + 2, kHeight);
            glVertex2f(x, kHeight);
        }
        glEnd();
    }
    // Leaves m_frame bound. Rows follow each other without padding, as four bytes a pixel meet the
    // default alignment, so the pixel (x, y) starts at (y * kWidth + x) * 4.
    std::vector<unsigned char> readFrame() const {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_frame.fboID());
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    VtRenderLib::ProjectRenderInfo info() const {
        return VtRenderLib::ProjectRenderInfo(m_timeline, 1.0, 0, 0,
                                              VtMediaLib::Rect<int>(0, 0, kWidth, kHeight));
    }

    VtRenderLibTest::DrawingBuilder build;
    std::shared_ptr<VtRenderLib::SharedCGLData> m_shared;
    VtRenderLib::FBOContext m_frame;
    std::shared_ptr<VtMediaLib::Timeline> m_timeline;
};

struct BlurPlaceCase {
    char const* name;
    bool flippedView;
};

TEST_F(POBlurCalloutTest, OnlyTheCalloutsRectangleIsBlurredMirroredInAFlippedView) {
    for (BlurPlaceCase const c : {BlurPlaceCase{"plain", false}, BlurPlaceCase{"flipped", true}}) {
        std::shared_ptr<Callout> const clip = callout({{"width", 80}, {"height", 60}, {"radius", 0.2}});
        auto const translation = std::const_pointer_cast<VtMediaLib::VectorParam>(clip->translation());
        // Moves the callout 50 off the middle vertically. A centred rectangle would mirror onto
        // itself, and the flipped case would prove nothing. The existing key at time 0 is removed
        // first so that the new value stands alone there.
        translation->at(1)->removeKeyFrame(VtMediaLib::RationalTime(0));
        translation->at(1)->addKeyFrame(VtMediaLib::RationalTime(0), 50.0, VtMediaLib::RationalTime(0));
        std::shared_ptr<POBlurCallout> const object = POBlurCallout::create(clip, m_shared, nullptr);
        VtMediaLib::Quad const wq = object->windowQuad(0, info());
        // These guards keep the rectangle large enough to have an inside and leave untouched
        // columns on both sides to compare.
        ASSERT_GT(wq.maxX() - wq.minX(), 20) << c.name;
        ASSERT_GT(wq.maxY() - wq.minY(), 20) << c.name;
        ASSERT_GE(wq.minX(), 4) << c.name;
        ASSERT_LE(wq.maxX(), kWidth - 4) << c.name;
        // Where the blur is expected: the window rectangle, mirrored against the frame's height
        // when the view's y scale is negative.
        double const minY = c.flippedView ? kHeight - wq.maxY() : wq.minY();
        double const maxY = c.flippedView ? kHeight - wq.minY() : wq.maxY();
        if (c.flippedView)
            ASSERT_GT(std::fabs(minY - wq.minY()), 10) << "the mirror must move the rectangle";
        drawStripes();
        std::vector<unsigned char> const before = readFrame();
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_frame.fboID());
        // Acts on the modelview matrix that drawStripes left current; the glLoadIdentity after
        // rendering takes it back.
        if (c.flippedView)
            glScalef(1, -1, 1);
        object->render(0, m_frame, info());
        glLoadIdentity();
        std::vector<unsigned char> const after = readFrame();
        int changedInside = 0;
        int inside = 0;
        int changedOutside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                std::size_t const i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
                // The red channel is enough because the stripes have no hue. Differences up to 8
                // pass as rounding.
                bool const changed = std::abs(before[i] - after[i]) > 8;
                // Pixels on the rectangle's border count as neither inside nor outside, since its
                // edges need not fall on whole pixels.
                bool const wellInside =
                    x > wq.minX() + 1 && x < wq.maxX() - 2 && y > minY + 1 && y < maxY - 2;
                bool const wellOutside =
                    x < wq.minX() - 1 || x > wq.maxX() + 1 || y < minY - 1 || y > maxY + 1;
                if (wellInside) {
                    ++inside;
                    changedInside += changed ? 1 : 0;
                } else if (wellOutside) {
                    changedOutside += changed ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(changedOutside, 0) << c.name;
        // Nothing may change outside, but a tenth of the inside may stay close to its old value.
        EXPECT_GT(changedInside, inside * 9 / 10) << c.name;
    }
}

// The cap applies before the scale: 0.8 gives 80, is cut to 50 and then halved to 25. Capping
// after scaling would give 40 in that last case.
TEST_F(POBlurCalloutTest, TheRadiusIsAHundredTimesTheParameterUpToFifty) {
    struct Case {
        double radius;
        double scale;
        double expected;
    } const cases[] = {{0.2, 1, 20}, {0.8, 1, 50}, {0.2, 2, 40}, {0.8, 0.5, 25}};
    for (Case const& c : cases) {
        std::shared_ptr<POBlurCallout> const object = POBlurCallout::create(
            callout({{"width", 80}, {"height", 60}, {"radius", c.radius}}), m_shared, nullptr);
        EXPECT_DOUBLE_EQ(object->calculateBlurRadius(0, c.scale), c.expected) << c.radius << " " << c.scale;
    }
}

TEST_F(POBlurCalloutTest, ADrawingWithoutARadiusIsRefusedBeforeAnythingIsDrawn) {
    std::shared_ptr<POBlurCallout> const object =
        POBlurCallout::create(callout({{"width", 80}, {"height", 60}}), m_shared, nullptr);
    drawStripes();
    std::vector<unsigned char> const before = readFrame();
    // The frame is compared byte for byte afterwards, so the radius has to be checked before the
    // first drawing call.
    EXPECT_THROW(object->render(0, m_frame, info()), VtRenderLib::VtRenderLibException);
    EXPECT_EQ(readFrame(), before);
    EXPECT_FALSE(object->canClickThroughTransparency());
    // The texture is still available for this drawing; the missing radius stops the rendering, not
    // this query.
    EXPECT_EQ(object->textureAtTime(0)->height(), 6U);
}

} // namespace
