#include "EffectTestSupport.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "medialib/datatypes/TransformMatrix.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "rendering/core/DeferredDrawing.h"
#include "rendering/core/FBOContext.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/ProjectRenderInfo.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/core/VtRenderLibLimits.h"
#include "rendering/effects/DropShadowEffect.h"
#include "rendering/effects/ExoQuadEffectManager.h"
#include "rendering/effects/ReflectionEffect.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;
using VtMediaLib::Callout;
using VtMediaLib::GenericEffect;
using VtMediaLib::TransformMatrix;

class ShadowAndReflectionTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        m_clip.reset(Callout::create(VtMediaLib::Range<long long>(0, 100), m_lock));
    }
    void TearDown() override {
        m_clip.reset();
        VtRenderLibLimits::setRenderTextureSize(VtRenderLibLimits::maxTextureSize());
        EffectTest::TearDown();
    }

    // An opaque picture: blue in its lower half, red in its upper half.
    std::shared_ptr<GenericTexture> picture(int width, int height) {
        std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                unsigned char* p = &bytes[(static_cast<size_t>(y) * width + x) * 4];
                bool const upper = y >= height / 2;
                p[0] = upper ? 255 : 0;
                p[1] = 0;
                p[2] = upper ? 0 : 255;
                p[3] = 255;
            }
        }
        return GenericTexture::create(width, height, bytes.data());
    }

    std::shared_ptr<GenericEffect> added(std::string const& name,
                                         std::vector<std::pair<std::string, double>> const& values) {
        auto effect = modelEffect(name, values);
        m_clip->addEffect(effect);
        return effect;
    }

    void setClipScale(double s) {
        auto scale = std::const_pointer_cast<VtMediaLib::VectorParam>(m_clip->scale());
        for (int i = 0; i < 2; ++i) {
            auto component = scale->at(i);
            component->changeKeyFrame(component->firstKeyFrameTime(), s);
        }
    }

    // A target of the size with its origin in the middle, blending off so that alpha reads back.
    struct Target {
        PlainFramebuffer framebuffer;
        int width, height;
        Target(int w, int h) : framebuffer(w, h), width(w), height(h) {
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer.framebuffer);
            glViewport(0, 0, w, h);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(-w / 2.0, w / 2.0, -h / 2.0, h / 2.0, -1, 1);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_BLEND);
        }
        ~Target() {
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
            glEnable(GL_BLEND);
        }
    };

    std::shared_ptr<Callout> m_clip;
    ProjectRenderInfo m_info;
};

std::vector<std::pair<std::string, double>> shadowValues(double blur) {
    return {{"blur", blur},       {"color-red", 0.2}, {"color-green", 0.4}, {"color-blue", 0.6},
            {"color-alpha", 1.0}, {"opacity", 1.0},   {"offset", 30.0},     {"angle", 0.5}};
}

// Blur 10 of 50 needs a margin of 12: a 640 x 480 picture gives a 664 x 504 silhouette whose edge
// ramps from about half strength at the picture's edge to nearly nothing 12 pixels out.
TEST_F(ShadowAndReflectionTest, ShadowTextureIsTheBlurredSilhouetteWithItsMargin) {
    auto const texture = picture(640, 480);
    DropShadowEffect shadow(m_clip, m_shared, added("DropShadow", shadowValues(10)));
    ASSERT_TRUE(shadow.regenerateDropShadowTexture(0, *texture));
    auto const& fbo = shadow.shadowFBO();
    ASSERT_EQ(fbo->width(), 664u);
    ASSERT_EQ(fbo->height(), 504u);
    EXPECT_EQ(shadow.textureScale(), 1.0f);
    m_resultWidth = 664;
    m_resultHeight = 504;
    auto const pixels = readTexture(fbo->textureID(), 664, 504);
    EXPECT_TRUE(nearColour(at(pixels, 332, 252), {0.2, 0.4, 0.6, 1}));
    double const edge = at(pixels, 12, 252)[3];
    EXPECT_GT(edge, 0.4);
    EXPECT_LT(edge, 0.65);
    EXPECT_LT(at(pixels, 0, 252)[3], 0.08);
    EXPECT_LT(at(pixels, 332, 0)[3], 0.08);
    for (int x = 1; x <= 24; ++x)
        EXPECT_GE(at(pixels, x, 252)[3] + 1e-9, at(pixels, x - 1, 252)[3]) << x;
    // The colour is premultiplied by the silhouette's strength.
    Rgbaf const ramp = at(pixels, 12, 252);
    EXPECT_NEAR(ramp[2], 0.6 * ramp[3], 2.0 / 255);
}

// With the largest texture side at 256, a 300 x 200 picture padded by 12 would need 324: texture,
// margin and picture shrink by 324 / 256 and the silhouette is drawn scaled back by it.
TEST_F(ShadowAndReflectionTest, APaddedPictureAboveTheLimitIsShrunkAndDrawnScaledBack) {
    // The picture is made before the limit: textures made after it are cut to it.
    auto const texture = picture(300, 200);
    ASSERT_TRUE(VtRenderLibLimits::setRenderTextureSize(256));
    auto values = shadowValues(10);
    values[6].second = 0; // no offset
    DropShadowEffect shadow(m_clip, m_shared, added("DropShadow", values));
    TextureCoordinates coordinates;
    coordinates.setAsBox(300, 200);
    {
        Target target(400, 300);
        shadow.applyEffectPreRender(0, *texture, coordinates, 1.0, TransformMatrix(), m_info);
        float const s = 324.0f / 256.0f;
        EXPECT_FLOAT_EQ(shadow.textureScale(), s);
        EXPECT_EQ(shadow.shadowFBO()->width(), 256u);
        EXPECT_EQ(shadow.shadowFBO()->height(), static_cast<unsigned>(224 / s));
        int left = -1, right = -1;
        for (int x = 0; x < 400 && left < 0; ++x)
            if (readPixel(x, 150)[3] >= 128)
                left = x;
        for (int x = 399; x >= 0 && right < 0; --x)
            if (readPixel(x, 150)[3] >= 128)
                right = x;
        // Half strength lies on the picture's own edges, 300 pixels apart, as without the limit.
        EXPECT_NEAR(right - left + 1, 300, 4);
    }
    VtRenderLibLimits::setRenderTextureSize(VtRenderLibLimits::maxTextureSize());
}

TEST_F(ShadowAndReflectionTest, NoBlurGivesTheSilhouetteAtThePicturesSize) {
    auto const texture = picture(64, 48);
    DropShadowEffect shadow(m_clip, m_shared, added("DropShadow", shadowValues(0)));
    ASSERT_TRUE(shadow.regenerateDropShadowTexture(0, *texture));
    EXPECT_EQ(shadow.shadowFBO()->width(), 64u);
    EXPECT_EQ(shadow.shadowFBO()->height(), 48u);
    m_resultWidth = 64;
    auto const pixels = readTexture(shadow.shadowFBO()->textureID(), 64, 48);
    EXPECT_TRUE(nearColour(at(pixels, 0, 0), {0.2, 0.4, 0.6, 1}));
}

// The silhouette is drawn centred on the clip and moved by offset x cos(angle) x scale across and
// offset x sin(angle) x scale up, each cut to whole pixels.
TEST_F(ShadowAndReflectionTest, ShadowIsPlacedAtTheOffsetAlongTheAngleTimesTheClipsScale) {
    auto const texture = picture(200, 100);
    TextureCoordinates coordinates;
    coordinates.setAsBox(200, 100);
    for (double scale : {1.0, 0.5}) {
        setClipScale(scale);
        DropShadowEffect shadow(m_clip, m_shared, added("DropShadow", shadowValues(10)));
        Target target(400, 300);
        shadow.applyEffectPreRender(0, *texture, coordinates, 1.0, TransformMatrix(), m_info);
        int const dx = static_cast<int>(30 * std::cos(0.5) * scale);
        int const dy = static_cast<int>(30 * std::sin(0.5) * scale);
        // The half-strength crossings of the middle row and column are the silhouette's edges.
        auto crossing = [](auto alphaAt, int from, int to) {
            for (int i = from; i != to; i += from < to ? 1 : -1)
                if (alphaAt(i) >= 0.5)
                    return i;
            return -1;
        };
        int const row = 150 + dy, column = 200 + dx;
        int const left = crossing([&](int x) { return fromByte(readPixel(x, row)[3]); }, 0, 400);
        int const right = crossing([&](int x) { return fromByte(readPixel(x, row)[3]); }, 399, -1);
        int const bottom = crossing([&](int y) { return fromByte(readPixel(column, y)[3]); }, 0, 300);
        int const top = crossing([&](int y) { return fromByte(readPixel(column, y)[3]); }, 299, -1);
        EXPECT_NEAR((left + right + 1) / 2.0, 200 + dx, 1.0) << "scale " << scale;
        EXPECT_NEAR((bottom + top + 1) / 2.0, 150 + dy, 1.0) << "scale " << scale;
        EXPECT_NEAR(right - left + 1, 200, 2) << "scale " << scale;
        m_clip->removeEffect(0);
    }
}

TEST_F(ShadowAndReflectionTest, ShadowDrawsNothingWithoutOpacityOrPicture) {
    auto const texture = picture(20, 20);
    struct Case {
        double clipOpacity, effectOpacity;
        float width, height;
        bool drawn;
    };
    Case const cases[] = {{0, 1, 20, 20, false},   {1, 0, 20, 20, false},  {1, 1, 0.5f, 20, false},
                          {1, 1, 20, 0.4f, false}, {1, 1, 20, 0.5f, true}, {1, 1, 20, 20, true}};
    for (Case const& c : cases) {
        auto values = shadowValues(0);
        values[5].second = c.effectOpacity;
        values[6].second = 0; // no offset: the silhouette lies on the origin
        DropShadowEffect shadow(m_clip, m_shared, added("DropShadow", values));
        TextureCoordinates coordinates;
        coordinates.setAsBox(c.width, c.height);
        Target target(64, 64);
        shadow.applyEffectPreRender(0, *texture, coordinates, c.clipOpacity, TransformMatrix(), m_info);
        EXPECT_EQ(readPixel(32, 32)[3] > 0, c.drawn)
            << c.clipOpacity << " " << c.effectOpacity << " " << c.width << " x " << c.height;
        m_clip->removeEffect(0);
    }
}

// The cached silhouette is made again only when what shapes it changed.
TEST_F(ShadowAndReflectionTest, ShadowIsRegeneratedOnlyWhenSomethingShapingItChanged) {
    auto const model = added("DropShadow", shadowValues(10));
    DropShadowEffect shadow(m_clip, m_shared, model);
    TextureCoordinates coordinates;
    coordinates.setAsBox(64, 48);
    EXPECT_TRUE(shadow.shouldRegenerateDropShadowTexture(0, coordinates, 1.0f));
    // The first answer brings every watcher up to date: nothing is left to make at the next frame.
    EXPECT_FALSE(shadow.shouldRegenerateDropShadowTexture(0, coordinates, 1.0f));
    EXPECT_TRUE(shadow.shouldRegenerateDropShadowTexture(0, coordinates, 0.5f));
    coordinates.setAsBox(64, 40);
    EXPECT_TRUE(shadow.shouldRegenerateDropShadowTexture(0, coordinates, 0.5f));
    EXPECT_FALSE(shadow.shouldRegenerateDropShadowTexture(0, coordinates, 0.5f));
    setValue(*model, "color-green", 0.9);
    EXPECT_TRUE(shadow.shouldRegenerateDropShadowTexture(0, coordinates, 0.5f));
    EXPECT_FALSE(shadow.shouldRegenerateDropShadowTexture(0, coordinates, 0.5f));
    // A colour set changes its components together: one new silhouette.
    for (char const* component : {"color-red", "color-green", "color-blue"})
        setValue(*model, component, 0.1);
    setValue(*model, "blur", 20);
    EXPECT_TRUE(shadow.shouldRegenerateDropShadowTexture(0, coordinates, 0.5f));
    EXPECT_FALSE(shadow.shouldRegenerateDropShadowTexture(0, coordinates, 0.5f));
    // Angle, offset and opacity act when drawing only.
    setValue(*model, "angle", 2.0);
    setValue(*model, "offset", 60);
    EXPECT_FALSE(shadow.shouldRegenerateDropShadowTexture(0, coordinates, 0.5f));
    shadow.effectSourceUpdated();
    EXPECT_TRUE(shadow.shouldRegenerateDropShadowTexture(0, coordinates, 0.5f));
    // A keyed clip gets its silhouette made at every frame.
    added("ChromaKey", {});
    shadow.mediaChanged(m_clip);
    EXPECT_TRUE(shadow.shouldRegenerateDropShadowTexture(0, coordinates, 0.5f));
    EXPECT_TRUE(shadow.shouldRegenerateDropShadowTexture(0, coordinates, 0.5f));
}

// Where the frame lets it, the silhouette is made after the frame, from a copy of the picture as the
// frame had it: the frame draws none, and the next draws exactly what making it in place draws, though
// the picture's texture was drawn over meanwhile. Blurred, unblurred, and above the texture limit.
TEST_F(ShadowAndReflectionTest, ASilhouetteMadeAfterTheFrameIsTheOneMadeInPlace) {
    struct Case {
        double blur;
        int width, height;
        unsigned limit;
    };
    Case const cases[] = {{10, 200, 100, 0}, {0, 64, 48, 0}, {10, 300, 200, 256}};
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "blur " << c.blur << ", " << c.width << " x " << c.height);
        auto const texture = picture(c.width, c.height);
        if (c.limit > 0)
            ASSERT_TRUE(VtRenderLibLimits::setRenderTextureSize(c.limit));
        TextureCoordinates coordinates;
        coordinates.setAsBox(static_cast<float>(c.width), static_cast<float>(c.height));
        auto const model = added("DropShadow", shadowValues(c.blur));
        int const side = 400;
        auto const drawn = [&](DropShadowEffect& shadow, ProjectRenderInfo const& info) {
            Target target(side, side);
            shadow.applyEffectPreRender(0, *texture, coordinates, 1.0, TransformMatrix(), info);
            std::vector<unsigned char> pixels(static_cast<size_t>(side) * side * 4);
            glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            return pixels;
        };
        DropShadowEffect inPlace(m_clip, m_shared, model);
        std::vector<unsigned char> const expected = drawn(inPlace, m_info);

        DropShadowEffect afterwards(m_clip, m_shared, model);
        ProjectRenderInfo frame;
        auto const later = std::make_shared<DeferredDrawing>();
        frame.setDeferredDrawing(later);
        std::vector<unsigned char> const first = drawn(afterwards, frame);
        EXPECT_FALSE(later->empty());
        EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](unsigned char byte) { return byte == 0; }));
        std::vector<unsigned char> const clear(static_cast<size_t>(c.width) * c.height * 4, 0);
        texture->uploadTextureData(clear.data(), false);
        later->run();
        EXPECT_TRUE(later->empty());
        EXPECT_FALSE(afterwards.shouldRegenerateDropShadowTexture(0, coordinates, 1.0f));
        std::vector<unsigned char> const next = drawn(afterwards, frame);
        EXPECT_TRUE(later->empty()) << "nothing left to make";
        EXPECT_TRUE(next == expected) << "the silhouette differs from the one made in place";
        VtRenderLibLimits::setRenderTextureSize(VtRenderLibLimits::maxTextureSize());
        m_clip->removeEffect(0);
    }
}

// A silhouette put off and never made (the frame failed before its drawing ran) is made by the next
// frame, though nothing that shapes it changed; a chroma-keyed clip's is never put off.
TEST_F(ShadowAndReflectionTest, ASilhouetteLeftUnmadeIsMadeByTheNextFrame) {
    auto const texture = picture(64, 48);
    TextureCoordinates coordinates;
    coordinates.setAsBox(64, 48);
    DropShadowEffect shadow(m_clip, m_shared, added("DropShadow", shadowValues(10)));
    ProjectRenderInfo frame;
    {
        auto const later = std::make_shared<DeferredDrawing>();
        frame.setDeferredDrawing(later);
        Target target(128, 128);
        shadow.applyEffectPreRender(0, *texture, coordinates, 1.0, TransformMatrix(), frame);
        EXPECT_FALSE(later->empty());
    }
    EXPECT_TRUE(shadow.shouldRegenerateDropShadowTexture(0, coordinates, 1.0f));
    added("ChromaKey", {});
    shadow.mediaChanged(m_clip);
    auto const later = std::make_shared<DeferredDrawing>();
    frame.setDeferredDrawing(later);
    Target target(128, 128);
    shadow.applyEffectPreRender(0, *texture, coordinates, 1.0, TransformMatrix(), frame);
    EXPECT_TRUE(later->empty());
    EXPECT_GT(readPixel(64, 64)[3], 0);
}

// A model effect without the shadow's colour: the exact message, and the drawing state as it was.
TEST_F(ShadowAndReflectionTest, AMissingParameterLeavesTheStateRestored) {
    auto const texture = picture(20, 20);
    DropShadowEffect shadow(m_clip, m_shared, added("Reflection", {{"opacity", 1.0}}));
    TextureCoordinates coordinates;
    coordinates.setAsBox(20, 20);
    Target target(64, 64);
    GLint framebuffer = 0, viewport[4] = {}, depth = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    try {
        shadow.applyEffectPreRender(0, *texture, coordinates, 1.0, TransformMatrix(), m_info);
        ADD_FAILURE() << "no exception";
    } catch (VtRenderLibException const& e) {
        EXPECT_STREQ(e.what(), "Invalid parameter (color-red) for effect (Reflection) in "
                               "VisualEffectUtil::valueForGenericEffectParameterName\n");
    }
    GLint framebufferAfter = 0, viewportAfter[4] = {}, depthAfter = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebufferAfter);
    glGetIntegerv(GL_VIEWPORT, viewportAfter);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(framebufferAfter, framebuffer);
    EXPECT_EQ(viewportAfter[2], viewport[2]);
    EXPECT_EQ(depthAfter, depth);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
}

// The reflection lies "distance" below the clip's lower edge, mirrored (the picture's lowest rows
// nearest the clip) and fading from full strength there to nothing at its far edge.
TEST_F(ShadowAndReflectionTest, ReflectionIsMirroredBelowTheClipAndFades) {
    auto const texture = picture(64, 48);
    ReflectionEffect reflection(m_clip, m_shared,
                                added("Reflection", {{"opacity", 1.0}, {"distance", 10.0}}));
    TextureCoordinates coordinates;
    coordinates.setAsBox(64, 48);
    Target target(200, 300);
    reflection.applyEffectPreRender(0, *texture, coordinates, 1.0, TransformMatrix(), m_info);
    // The clip would span rows 126 to 173; the reflection spans rows 68 to 115.
    int const nearEdge = 150 - 24 - 10;
    EXPECT_EQ(readPixel(100, nearEdge)[3], 0);
    for (int y = nearEdge - 1; y >= nearEdge - 48; y -= 4) {
        double const f = (nearEdge - (y + 0.5)) / 48.0; // 0 at the near edge, 1 at the far edge
        bool const blue = f < 0.5;
        double const a = 1 - f;
        Rgbaf const expected = blue ? Rgbaf{0, 0, a, a} : Rgbaf{a, 0, 0, a};
        EXPECT_TRUE(nearColour(ShaderPass::read(100, y), expected)) << "row " << y;
    }
    EXPECT_EQ(readPixel(100, nearEdge - 49)[3], 0);
}

TEST_F(ShadowAndReflectionTest, ReflectionWithoutStrengthOrWidthDrawsNothing) {
    auto const texture = picture(64, 48);
    ReflectionEffect reflection(m_clip, m_shared, added("Reflection", {{"opacity", 0.0}, {"distance", 0.0}}));
    TextureCoordinates coordinates;
    coordinates.setAsBox(64, 48);
    Target target(200, 300);
    reflection.applyEffectPreRender(0, *texture, coordinates, 1.0, TransformMatrix(), m_info);
    EXPECT_EQ(readPixel(100, 110)[3], 0);
    ReflectionEffect full(m_clip, m_shared, added("Reflection", {{"opacity", 1.0}, {"distance", 0.0}}));
    coordinates.setAsBox(0.5f, 48);
    full.applyEffectPreRender(0, *texture, coordinates, 1.0, TransformMatrix(), m_info);
    for (int x = 95; x < 105; ++x)
        EXPECT_EQ(readPixel(x, 110)[3], 0);
}

// Reflections first, the later one first, then the drop shadows; a change that keeps the
// number of effects keeps the list.
TEST_F(ShadowAndReflectionTest, ManagerListsReflectionsFirstThenShadows) {
    ExoQuadEffectManager manager(m_shared, m_clip);
    EXPECT_EQ(manager.exoQuadEffectList(), nullptr);
    auto const first = added("Reflection", {});
    added("Sepia", {});
    auto const shadowModel = added("DropShadow", {});
    auto const second = added("Reflection", {});
    manager.observerUpdate();
    auto const list = manager.exoQuadEffectList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 3u);
    auto it = list->begin();
    auto const* secondReflection = dynamic_cast<ReflectionEffect*>(it->get());
    auto const* firstReflection = dynamic_cast<ReflectionEffect*>((++it)->get());
    auto const* shadow = dynamic_cast<DropShadowEffect*>((++it)->get());
    EXPECT_NE(secondReflection, nullptr);
    EXPECT_NE(firstReflection, nullptr);
    EXPECT_NE(shadow, nullptr);
    EXPECT_NE(secondReflection, firstReflection);

    // Replacing the shadow by a reflection in one step keeps the count: nothing changes.
    {
        VtMediaLib::NotifyDelay oneStep;
        m_clip->removeEffect(shadowModel);
        added("Reflection", {});
    }
    EXPECT_EQ(manager.exoQuadEffectList(), list);

    // One fewer effect: the list is made again and keeps the effects that stayed; the clip's
    // notification alone brings it about.
    m_clip->removeEffect(second);
    auto const shorter = manager.exoQuadEffectList();
    ASSERT_NE(shorter, list);
    // The effects are now: first reflection, sepia, replacing reflection.
    ASSERT_EQ(shorter->size(), 2u);
    EXPECT_EQ(std::next(shorter->begin())->get(), firstReflection);
}

// A new picture source reaches every listed drop shadow, which then makes its silhouette anew.
TEST_F(ShadowAndReflectionTest, ManagerPassesOnThatThePictureSourceChanged) {
    added("DropShadow", {});
    ExoQuadEffectManager manager(m_shared, m_clip);
    ASSERT_EQ(manager.exoQuadEffectList()->size(), 1u);
    auto* shadow = dynamic_cast<DropShadowEffect*>(manager.exoQuadEffectList()->front().get());
    ASSERT_NE(shadow, nullptr);
    TextureCoordinates coordinates;
    coordinates.setAsBox(64, 48);
    for (int i = 0; i < 6; ++i)
        shadow->shouldRegenerateDropShadowTexture(0, coordinates, 1.0f);
    ASSERT_FALSE(shadow->shouldRegenerateDropShadowTexture(0, coordinates, 1.0f));
    manager.effectSourceUpdated();
    EXPECT_TRUE(shadow->shouldRegenerateDropShadowTexture(0, coordinates, 1.0f));
}

} // namespace
