#include "GlTestSupport.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/POVisualMediaUtil.h"
#include "rendering/core/ProjectRenderInfo.h"
#include "rendering/core/VisualTrackCachedData.h"
#include "rendering/effects/VisualEffectRenderer.h"
#include "rendering/shaders/SharedCGLData.h"
#include "support/RealClipKinds.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using VtMediaLib::RationalTime;
using VtMediaLib::VisualMedia;
using VtRenderLib::TextureEffectParams;
using VtRenderLibTest::Rgba;
namespace Util = VtRenderLib::POVisualMediaUtil;

// A picture whose pixel (x, y) is red 3x, green 5y (mod 256), blue `alpha`, alpha `alpha` (opaque by
// default): where a drawn pixel came from can be read off its colour.
std::shared_ptr<VtRenderLib::GenericTexture> gradient(int width, int height, unsigned char alpha = 255) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<unsigned char>(3 * x);
            p[1] = static_cast<unsigned char>(5 * y);
            p[2] = alpha;
            p[3] = alpha;
        }
    }
    return VtRenderLib::GenericTexture::create(static_cast<unsigned>(width), static_cast<unsigned>(height),
                                               pixels.data());
}

// Draws clips' quads into a framebuffer whose centre is the canvas origin, one canvas unit a pixel.
class QuadDrawingTest : public VtRenderLibTest::GlTest {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 200;

    void SetUp() override {
        GlTest::SetUp();
        m_shared = std::make_shared<VtRenderLib::SharedCGLData>(context(), pixelFormat());
        m_target.emplace(kWidth, kHeight);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_target->framebuffer);
        VtRenderLibTest::pixelsAroundTheCentre(kWidth, kHeight);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        m_target.reset();
        m_shared.reset();
        GlTest::TearDown();
    }

    void setVector(std::shared_ptr<VtMediaLib::VectorParam const> const& vector,
                   std::vector<double> const& values) {
        kinds.edit([&](VtMediaLib::CommandHandler&) {
            for (std::size_t i = 0; i < values.size(); ++i)
                std::const_pointer_cast<VtMediaLib::InterpolatingParam<double>>(
                    vector->at(static_cast<int>(i)))
                    ->changeKeyFrame(RationalTime(0), values[i]);
        });
    }

    // The clip's quad as its renderers draw it: the texture cropped for the clip, placed by the clip's
    // transform at the texture's media scale.
    void drawCropped(std::shared_ptr<VisualMedia const> const& clip,
                     VtRenderLib::GenericTexture const& texture, double textureScale = 1.0) {
        int const w = static_cast<int>(texture.width());
        int const h = static_cast<int>(texture.height());
        TextureEffectParams params(textureScale, 0, 0);
        params.setCoordinatesAsBox(static_cast<float>(w), static_cast<float>(h));
        params.setCoordinates(Util::getCroppedCoordinates(clip, params.coordinates(), 0, w, h));
        auto const model = Util::openGLTransformAtTime(clip, 0, params.mediaScaleX(), params.mediaScaleY(),
                                                       params.mediaScaleZ());
        Util::renderCroppedQuad(clip, 0, texture.textureID(), params, m_shared->shaders(), model, m_info,
                                nullptr);
    }

    // The clip's quad with the picture stored as the given texture, rows top first when flipped;
    // opaque tells the drawing that every texel has full alpha.
    void drawPicture(std::shared_ptr<VisualMedia const> const& clip,
                     VtRenderLib::GenericTexture const& texture, bool flipped, bool opaque) {
        int const w = static_cast<int>(texture.width());
        int const h = static_cast<int>(texture.height());
        TextureEffectParams params(1.0, 0, 0);
        if (flipped)
            params.setCoordinatesAsFlippedBox(static_cast<float>(w), static_cast<float>(h));
        else
            params.setCoordinatesAsBox(static_cast<float>(w), static_cast<float>(h));
        params.setCoordinates(Util::getAlignedCroppedCoordinates(clip, params.coordinates(), 0, w, h));
        auto const model = Util::openGLTransformAtTime(clip, 0, 1, 1, 1);
        Util::renderCroppedQuad(clip, 0, texture.textureID(), params, m_shared->shaders(), model, m_info,
                                nullptr, opaque);
    }

    // Every pixel of the framebuffer after clearing it to a grey and drawing.
    template <class Draw> static std::vector<unsigned char> frameOf(Draw const& draw) {
        glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        draw();
        std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Pixel of the framebuffer at canvas position (x, y).
    static Rgba at(int x, int y) { return VtRenderLibTest::readPixel(x + kWidth / 2, y + kHeight / 2); }
    static bool drawn(int x, int y) { return at(x, y)[3] != 0; }

    VtTest::RealKindsProject kinds;
    std::shared_ptr<VtRenderLib::SharedCGLData> m_shared;
    std::optional<VtRenderLibTest::PlainFramebuffer> m_target;
    VtRenderLib::ProjectRenderInfo m_info;
};

TEST_F(QuadDrawingTest, TranslationsAreRoundedToWholePixelsBeforeTheQuadIsPlaced) {
    // The 64 x 48 movie clip moved by (2.5, -2.5, 0.49) lies at (3, -2): x over [-29, 35), y over [-26, 22).
    auto const clip = std::dynamic_pointer_cast<VisualMedia>(kinds.detached(VtTest::ClipKind::Video, 60));
    setVector(clip->translation(), {2.5, -2.5, 0.49});
    auto const texture = gradient(64, 48);
    drawCropped(clip, *texture);

    EXPECT_FALSE(drawn(-30, 0));
    EXPECT_EQ(at(-29, -26), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(at(34, 21), (Rgba{3 * 63, 5 * 47, 255, 255}));
    EXPECT_FALSE(drawn(35, 0));
    EXPECT_FALSE(drawn(0, -27));
    EXPECT_FALSE(drawn(0, 22));
}

TEST_F(QuadDrawingTest, ACroppedPictureStaysWhereItWasInTheWholePicture) {
    struct Case {
        char const* what;
        int width; // of the clip and of its texture
        double left, right, top, bottom;
        int firstColumn; // canvas x of the first visible column
        int lastColumn;  // canvas x of the last visible column
        int firstRow;    // canvas y of the bottom visible row
        int lastRow;
    };
    // An even picture of 64 x 40 spans [-32, 32) x [-20, 20); an odd one of 641 x 40 [-320.5, 320.5),
    // and its cropped quad moves by the extra half pixel onto whole pixels again.
    for (Case const c :
         {Case{"no crop", 64, 0, 0, 0, 0, -32, 31, -20, 19},
          Case{"left 10 right 4 moves by +3", 64, 10, 4, 0, 0, -22, 27, -20, 19},
          Case{"top 6 bottom 2 keeps the middle rows", 64, 0, 0, 6, 2, -32, 31, -18, 13},
          Case{"odd width 641, left 10 right 4 moves by +3.5", 641, 10, 4, 0, 0, -310, 316, -20, 19}}) {
        SCOPED_TRACE(c.what);
        glClear(GL_COLOR_BUFFER_BIT);
        auto const box =
            std::make_shared<VtMediaLib::TextBox>("", 60, static_cast<float>(c.width), 40.0f, kinds.project);
        setVector(box->geometryCropParam(), {c.left, c.top, c.right, c.bottom});
        auto const texture = gradient(c.width, 40);
        drawCropped(box, *texture);

        // Each visible pixel shows the texel it showed uncropped.
        int const x0 = -c.width / 2;
        auto const texel = [&](int x, int y) {
            return Rgba{(3 * (x - x0)) % 256, (5 * (y + 20)) % 256, 255, 255};
        };
        if (c.width % 2 != 0) {
            // The odd picture's columns sit on whole pixels from -320 on, texel 10 at -310.
            EXPECT_EQ(at(c.firstColumn, 0)[0], 30);
        } else {
            EXPECT_EQ(at(c.firstColumn, 0), texel(c.firstColumn, 0));
            EXPECT_EQ(at(c.lastColumn, c.lastRow), texel(c.lastColumn, c.lastRow));
            EXPECT_EQ(at(0, c.firstRow), texel(0, c.firstRow));
        }
        EXPECT_TRUE(drawn(c.firstColumn, c.firstRow));
        EXPECT_TRUE(drawn(c.lastColumn, c.lastRow));
        EXPECT_FALSE(drawn(c.firstColumn - 1, 0));
        EXPECT_FALSE(drawn(c.lastColumn + 1, 0));
        EXPECT_FALSE(drawn(0, c.firstRow - 1));
        EXPECT_FALSE(drawn(0, c.lastRow + 1));
    }
}

TEST_F(QuadDrawingTest, AnOpaquePictureShownTexelForPixelIsCopiedExactlyAsTheQuadIsDrawn) {
    struct Case {
        char const* what;
        int width, height;
        std::vector<double> translation, scale, rotation, crop;
        std::vector<double> anchor;
        bool flipped; // rows stored top first, as decoded movie pictures are
        bool blend;
        bool copied; // the quad lands texel for pixel, inside the framebuffer
    };
    std::vector<double> const none{0, 0, 0};
    std::vector<double> const one{1, 1, 1};
    std::vector<double> const noCrop{0, 0, 0, 0};
    for (Case const& c : {
             Case{"the framebuffer's size", kWidth, kHeight, none, one, none, noCrop, none, false, true,
                  true},
             Case{"the framebuffer's size, rows top first", kWidth, kHeight, none, one, none, noCrop, none,
                  true, true, true},
             Case{"moved by whole pixels", 64, 48, {10, -7, 0}, one, none, noCrop, none, true, true, true},
             Case{"odd width, on whole pixels by its half-pixel move", 63, 48, none, one, none, noCrop, none,
                  true, true, true},
             Case{"cropped left 10 right 4 top 6 bottom 2",
                  64,
                  48,
                  none,
                  one,
                  none,
                  {10, 6, 4, 2},
                  none,
                  true,
                  true,
                  true},
             Case{"blending off", 64, 48, {5, 5, 0}, one, none, noCrop, none, true, false, true},
             Case{"a crop of 3 leaves an odd width on whole pixels",
                  64,
                  48,
                  none,
                  one,
                  none,
                  {3, 0, 0, 0},
                  none,
                  true,
                  true,
                  true},
             Case{"anchored half a pixel off",
                  64,
                  48,
                  none,
                  one,
                  none,
                  noCrop,
                  {0.5, 0, 0},
                  true,
                  true,
                  false},
             Case{"scaled by 2", 64, 48, none, {2, 2, 1}, none, noCrop, none, true, true, false},
             Case{"mirrored", 64, 48, none, {-1, 1, 1}, none, noCrop, none, true, true, false},
             Case{"turned", 64, 48, none, one, {0, 0, 0.3}, noCrop, none, true, true, false},
             Case{"partly outside the framebuffer",
                  64,
                  48,
                  {390, 0, 0},
                  one,
                  none,
                  noCrop,
                  none,
                  true,
                  true,
                  false},
         }) {
        SCOPED_TRACE(c.what);
        auto const box = std::make_shared<VtMediaLib::TextBox>("", 60, static_cast<float>(c.width),
                                                               static_cast<float>(c.height), kinds.project);
        setVector(box->translation(), c.translation);
        setVector(box->scale(), c.scale);
        setVector(box->rotation(), c.rotation);
        setVector(box->geometryCropParam(), c.crop);
        setVector(box->anchor(), c.anchor);
        if (c.blend)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);

        auto const opaque = gradient(c.width, c.height);
        auto const drawn = frameOf([&] { drawPicture(box, *opaque, c.flipped, false); });
        auto const copied = frameOf([&] { drawPicture(box, *opaque, c.flipped, true); });
        ASSERT_EQ(drawn.size(), copied.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            differing += drawn[i] != copied[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u);
        bool pictureShown = false;
        for (std::size_t i = 2; i < drawn.size() && !pictureShown; i += 4)
            pictureShown = drawn[i] == 255;
        EXPECT_TRUE(pictureShown);

        // A half-transparent picture passed off as opaque shows whether the copy was taken: a copy
        // does not blend it over the grey.
        if (c.blend) {
            auto const translucent = gradient(c.width, c.height, 128);
            bool const differs = frameOf([&] { drawPicture(box, *translucent, c.flipped, false); }) !=
                                 frameOf([&] { drawPicture(box, *translucent, c.flipped, true); });
            EXPECT_EQ(differs, c.copied);
        }
    }
    glEnable(GL_BLEND);
}

// Blocks of 8 x 6 texels in colours far apart, each texel a little off its block's colour, unless
// opaque some blocks translucent or clear; premultiplied, as the pictures of clips are.
std::shared_ptr<VtRenderLib::GenericTexture> blocks(int width, int height, bool opaque) {
    static unsigned char const alphas[] = {255, 255, 255, 200, 255, 128, 255, 0, 255, 60};
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned const block = static_cast<unsigned>((x / 8) * 7 + (y / 6) * 13);
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            int const alpha = opaque ? 255 : alphas[block % 10];
            for (int i = 0; i < 3; ++i) {
                int const base = static_cast<int>((block * (37u + 71u * i) + 29u * i) % 256u);
                int const value = (base + 5 * ((x * (i + 2) + y * (3 - i)) % 7)) % 256;
                p[i] = static_cast<unsigned char>(value * alpha / 255);
            }
            p[3] = static_cast<unsigned char>(alpha);
        }
    }
    return VtRenderLib::GenericTexture::create(static_cast<unsigned>(width), static_cast<unsigned>(height),
                                               pixels.data());
}

TEST_F(QuadDrawingTest, AColourAdjustmentDrawnWithTheQuadGivesThePixelsOfItsOwnPassAndTheQuadAfterIt) {
    struct Adjustment {
        double saturation, contrast, brightness;
    };
    struct Placement {
        char const* what;
        std::vector<double> translation, scale, rotation;
        bool quarters; // every pixel's centre falls on a quarter of a texel
    };
    std::vector<double> const none{0, 0, 0};
    std::vector<double> const one{1, 1, 1};
    auto const clip = std::dynamic_pointer_cast<VisualMedia>(kinds.detached(VtTest::ClipKind::Video, 60));
    auto const effect = std::make_shared<VtMediaLib::GenericEffect>(
        VtMediaLib::EffectDef::colorAdjustmentEffectName, kinds.project);
    kinds.edit([&](VtMediaLib::CommandHandler&) {
        std::dynamic_pointer_cast<VtMediaLib::Effectable>(std::shared_ptr<VtMediaLib::Media>(clip))
            ->insertEffect(effect, 0);
    });
    VtRenderLib::VisualEffectRenderer renderer(m_shared, clip, VtRenderLib::VisualTrackCachedData::create());
    // The catalogue's own values first: grey, strong contrast, brighter; most texels clamp.
    for (Adjustment const& a :
         {Adjustment{0, 3.98, 0.64}, Adjustment{1, 1, 0}, Adjustment{2, 0.25, -0.6},
          Adjustment{1.6, 2.2, 0.3}, Adjustment{0.4, 1.5, -0.25}, Adjustment{2, 4, -1}}) {
        kinds.edit([&](VtMediaLib::CommandHandler&) {
            for (auto const& [name, value] : {std::pair<char const*, double>{"saturation", a.saturation},
                                              {"contrast", a.contrast},
                                              {"brightness", a.brightness}}) {
                std::dynamic_pointer_cast<VtMediaLib::Parameter<double>>(effect->parameterWithName(name))
                    ->changeKeyFrame(RationalTime(0), value);
            }
        });
        for (bool const opaque : {false, true}) {
            auto const picture = blocks(64, 48, opaque);
            for (Placement const& place : {
                     Placement{"texel for pixel", none, one, none, true},
                     Placement{"shrunk to two thirds, as the canvas of a 1280 x 800 view",
                               none,
                               {2 / 3.0, 2 / 3.0, 1},
                               none,
                               true},
                     Placement{
                         "enlarged and moved by a fraction", {3.3, -1.6, 0}, {2.37, 1.9, 1}, none, false},
                     Placement{"shrunk unevenly", {-7.5, 2.25, 0}, {0.41, 0.77, 1}, none, false},
                     Placement{"turned, its edges faded", {1, 2, 0}, {1.5, 1.5, 1}, {0, 0, 0.5}, false},
                 }) {
                SCOPED_TRACE(testing::Message()
                             << (opaque ? "opaque, " : "") << place.what << ", saturation " << a.saturation
                             << " contrast " << a.contrast << " brightness " << a.brightness);
                setVector(clip->translation(), place.translation);
                setVector(clip->scale(), place.scale);
                setVector(clip->rotation(), place.rotation);
                auto const params = [] {
                    TextureEffectParams p(1.0, 0, 0);
                    p.setCoordinatesAsBox(64, 48);
                    return p;
                };
                auto const model = Util::openGLTransformAtTime(clip, 30, 1, 1, 1);
                // The adjustment's own pass into the renderer's framebuffer, and the quad drawn from that.
                auto const twoPasses = frameOf([&] {
                    TextureEffectParams p = params();
                    GLuint const adjusted =
                        renderer.applyEffects(picture->textureID(), &p, true, 30, nullptr);
                    ASSERT_NE(adjusted, picture->textureID());
                    Util::renderCroppedQuad(clip, 30, adjusted, p, m_shared->shaders(), model, m_info,
                                            nullptr);
                });
                auto const onePass = frameOf([&] {
                    TextureEffectParams const p = params();
                    ASSERT_TRUE(Util::drawsColourAdjustmentWithTheQuad(picture->textureID(), p.coordinates(),
                                                                       m_shared->shaders(), nullptr));
                    Util::PictureShortcuts shortcuts;
                    shortcuts.adjustment = renderer.colourAdjustmentDrawnWithTheQuad(30);
                    ASSERT_TRUE(shortcuts.adjustment.has_value());
                    // Opaque, texel for pixel, the plain picture would be copied as it is.
                    Util::renderCroppedQuad(clip, 30, picture->textureID(), p, m_shared->shaders(), model,
                                            m_info, nullptr, opaque, &shortcuts);
                });
                auto const unadjusted = frameOf([&] {
                    Util::renderCroppedQuad(clip, 30, picture->textureID(), params(), m_shared->shaders(),
                                            model, m_info, nullptr);
                });
                ASSERT_EQ(twoPasses.size(), onePass.size());
                int largest = 0;
                std::size_t changed = 0;
                std::size_t overOne = 0;
                for (std::size_t i = 0; i < twoPasses.size(); ++i) {
                    largest = std::max(largest, std::abs(int(twoPasses[i]) - int(onePass[i])));
                    overOne += std::abs(int(twoPasses[i]) - int(onePass[i])) > 1 ? 1 : 0;
                    changed += std::abs(int(onePass[i]) - int(unadjusted[i])) > 2 ? 1 : 0;
                }
                // Where the filter weighs texels at quarters, one level of rounding; elsewhere the filter's
                // own fixed-point weighing of the stored texels rounds a few pixels one level further.
                EXPECT_LE(largest, place.quarters ? 1 : 2);
                EXPECT_LE(overOne, 20u);
                // The neutral values keep the picture; any other adjustment shows on much of it.
                if (a.saturation == 1 && a.contrast == 1 && a.brightness == 0)
                    EXPECT_EQ(changed, 0u);
                else
                    EXPECT_GT(changed, 1000u);
            }
        }
    }
}

TEST_F(QuadDrawingTest, AHalfSizeTextureIsDrawnAtTheClipsSize) {
    // A texture made at half the clip's size: its media scale 2 brings it back to 64 x 48, and the
    // crop of 10 media pixels on the left is 5 texture pixels.
    auto const clip = std::dynamic_pointer_cast<VisualMedia>(kinds.detached(VtTest::ClipKind::Video, 60));
    setVector(clip->geometryCropParam(), {10, 0, 0, 0});
    auto const texture = gradient(32, 24);
    drawCropped(clip, *texture, 0.5);
    EXPECT_FALSE(drawn(-23, 0));
    // Magnified with linear filtering: the first pixel mixes texel 5 with a quarter of texel 4.
    EXPECT_NEAR(at(-22, -24)[0], 3 * 5, 1);
    EXPECT_TRUE(drawn(31, 23));
    EXPECT_FALSE(drawn(32, 0));
}

TEST_F(QuadDrawingTest, ACropWiderThanThePictureDrawsNothing) {
    auto const clip = std::dynamic_pointer_cast<VisualMedia>(kinds.detached(VtTest::ClipKind::Video, 60));
    setVector(clip->geometryCropParam(), {40, 0, 40, 0});
    auto const texture = gradient(64, 48);
    drawCropped(clip, *texture);
    for (int x = -40; x <= 40; x += 4)
        EXPECT_FALSE(drawn(x, 0)) << x;
}

TEST_F(QuadDrawingTest, OpacityIsPremultipliedAndTheColourRestored) {
    auto const clip = std::dynamic_pointer_cast<VisualMedia>(kinds.detached(VtTest::ClipKind::Video, 60));
    kinds.edit([&](VtMediaLib::CommandHandler&) { clip->opacity()->changeKeyFrame(RationalTime(0), 0.5); });
    std::vector<unsigned char> const white(64 * 48 * 4, 255);
    auto const texture = VtRenderLib::GenericTexture::create(64, 48, white.data());
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    drawCropped(clip, *texture);
    Rgba const half = at(0, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(half[i], 128, 1) << i;
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.25f);
    EXPECT_FLOAT_EQ(colour[2], 0.75f);
}

TEST_F(QuadDrawingTest, HitTestQuadsChangeOnlyForADrawnFrameEffect) {
    auto const clip = std::dynamic_pointer_cast<VisualMedia>(kinds.detached(VtTest::ClipKind::Video, 60));
    VtMediaLib::Quad const quad(VtMediaLib::Rect<double>(-32, -24, 64, 48));
    EXPECT_EQ(Util::modifiedHitTestQuadAtTime(clip, quad, 0).boundingRect(), quad.boundingRect());
    // A frame effect that was never drawn has no bounds yet: the quad stays.
    kinds.edit([&](VtMediaLib::CommandHandler&) {
        auto const effect = std::make_shared<VtMediaLib::GenericEffect>(
            VtMediaLib::EffectDef::frameEffectName, kinds.project);
        std::dynamic_pointer_cast<VtMediaLib::Effectable>(std::shared_ptr<VtMediaLib::Media>(clip))
            ->insertEffect(effect, 0);
    });
    EXPECT_EQ(Util::modifiedHitTestQuadAtTime(clip, quad, 0).boundingRect(), quad.boundingRect());
}

} // namespace
