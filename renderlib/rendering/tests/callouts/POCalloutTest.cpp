#include "rendering/callouts/POCallout.h"

#include "CalloutTestSupport.h"
#include "GlTestSupport.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNodeAttribute.h"
#include "rendering/callouts/CaretBlinkState.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/VisualTrackCachedData.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/shaders/SharedCGLData.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using VtMediaLib::Callout;
using VtMediaLib::RationalTime;
using VtMediaLib::refcount_ptr;
using VtMediaLib::VectorNode;
using VtRenderLib::POCallout;
using ConstNodePtr = refcount_ptr<VectorNode const>;

char const* const kText = "{\\rtf1\\ansi\\fs36 Hello}";

// The pixels of a rasterised callout, R, G, B, A, its first row the drawing's top.
struct TexturePixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bytes;

    explicit TexturePixels(VtRenderLib::GenericTexture const& texture)
        : width(static_cast<int>(texture.width())), height(static_cast<int>(texture.height())),
          bytes(static_cast<std::size_t>(width) * height * 4) {
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture.textureID());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    }
    int alpha(int x, int row) const { return bytes[(static_cast<std::size_t>(row) * width + x) * 4 + 3]; }
    int red(int x, int row) const { return bytes[(static_cast<std::size_t>(row) * width + x) * 4]; }
    int green(int x, int row) const { return bytes[(static_cast<std::size_t>(row) * width + x) * 4 + 1]; }
};

class POCalloutTest : public VtRenderLibTest::GlTest {
protected:
    VectorNode* node(std::string const& kind, VectorNode* parent, VtRenderLibTest::NumberValues numbers = {},
                     VtRenderLibTest::TextValues texts = {}) const {
        return build.node(kind, parent, numbers, texts);
    }
    void colours(VectorNode* n, double const* fill, double const* stroke) const {
        char const* names[] = {"red", "green", "blue", "opacity"};
        for (int i = 0; i < 4; ++i) {
            n->addValue<double>(build.lock(), std::string("fill-") + names[i], fill[i]);
            n->addValue<double>(build.lock(), std::string("stroke-") + names[i], stroke[i]);
        }
    }
    std::shared_ptr<Callout> callout(ConstNodePtr const& drawing) const {
        std::shared_ptr<Callout> clip(Callout::create(VtMediaLib::Range<long long>(0, 90), build.lock()));
        clip->vectorNode()->setValue(drawing);
        return clip;
    }
    // Keyframes (time, value) replacing the parameter's own.
    static void animate(std::shared_ptr<VtMediaLib::InterpolatingParam<double> const> const& parameter,
                        std::vector<std::pair<long long, double>> const& keys) {
        auto const p = std::const_pointer_cast<VtMediaLib::InterpolatingParam<double>>(parameter);
        p->removeKeyFrame(RationalTime(0));
        for (auto const& [time, value] : keys)
            p->addKeyFrame(RationalTime(time), value, RationalTime(0));
    }
    static void setComponent(std::shared_ptr<VtMediaLib::VectorParam const> const& vector, int i,
                             std::vector<std::pair<long long, double>> const& keys) {
        animate(vector->at(i), keys);
    }
    static bool redrawn(POCallout& object, long long time) {
        double glScale[2] = {1, 1};
        return object.calculateGLScaleAndUpdateImage(time, glScale);
    }

    // A red square right of the centre, then a clear bubble (whose text box moves the origin for
    // what follows) around a symmetric text box.
    ConstNodePtr bubbleWithText(char const* text = kText, char const* fillStyle = "solid") const {
        refcount_ptr<VectorNode> root(node("group", nullptr));
        double const clear[4] = {0, 0, 0, 0};
        VectorNode* square = node("rect", root.get(), {{"x", 75}, {"y", -5}, {"width", 10}, {"height", 10}});
        double const red[4] = {1, 0, 0, 1};
        colours(square, red, clear);
        VectorNode* bubble = node("speech-bubble-notail", root.get(), {{"stroke-width", 0}},
                                  {{"text", text}, {"fill-style", fillStyle}});
        double const faint[4] = {1, 1, 1, 0.2};
        colours(bubble, faint, clear);
        VectorNode* ellipse = node(
            "ellipse", bubble,
            {{"center-x", 0}, {"center-y", 0}, {"radius-x", 100}, {"radius-y", 60}, {"textrect-ratio", 0.7}});
        node("rtf-textbox", ellipse);
        return ConstNodePtr(root);
    }

    void SetUp() override {
        GlTest::SetUp();
        m_shared = std::make_shared<VtRenderLib::SharedCGLData>(context(), pixelFormat());
    }
    void TearDown() override {
        m_shared.reset();
        GlTest::TearDown();
    }

    VtRenderLibTest::DrawingBuilder build;
    std::shared_ptr<VtRenderLib::SharedCGLData> m_shared;
    std::shared_ptr<VtRenderLib::VisualTrackCachedData> m_track =
        VtRenderLib::VisualTrackCachedData::create();
};

TEST_F(POCalloutTest, ADrawingOf101Point6GivesATextureOf100MovedByMinusPoint8) {
    refcount_ptr<VectorNode> root(node("group", nullptr));
    node("ellipse", root.get(), {{"center-x", 0}, {"center-y", 0}, {"radius-x", 50.8}, {"radius-y", 10}});
    // One unit wide at the drawing's left edge plus 0.8.
    VectorNode* bar = node("rect", root.get(), {{"x", -50}, {"y", -5}, {"width", 1}, {"height", 10}});
    double const white[4] = {1, 1, 1, 1};
    colours(bar, white, white);
    std::shared_ptr<POCallout> const object =
        POCallout::create(callout(ConstNodePtr(root)), m_shared, m_track);
    auto const texture = object->textureAtTime(0);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 100U);
    EXPECT_EQ(texture->height(), 20U);
    TexturePixels const pixels(*texture);
    EXPECT_EQ(pixels.alpha(0, 10), 255);
    EXPECT_EQ(pixels.alpha(1, 10), 0);
}

TEST_F(POCalloutTest, AStrokeWidthOfSixRasterisesTenLarger) {
    refcount_ptr<VectorNode> root(node("group", nullptr, {{"stroke-width", 6}}));
    node("ellipse", root.get(), {{"center-x", 0}, {"center-y", 0}, {"radius-x", 40}, {"radius-y", 20}});
    auto const texture = POCallout::create(callout(ConstNodePtr(root)), m_shared, m_track)->textureAtTime(0);
    EXPECT_EQ(texture->width(), 90U);
    EXPECT_EQ(texture->height(), 50U);
}

// Pixel by pixel over the text box, with the second texture read turned by the given mirror and
// moved by dx: the text box is inset by 5 on its left only, so its mirror image lies 5 further left.
int differencesInTextBox(TexturePixels const& a, TexturePixels const& b, bool mirrorX, bool mirrorY, int dx) {
    int differences = 0;
    for (int row = 30; row < 94; ++row) {
        for (int x = 40; x < 164; ++x) {
            int const bx = (mirrorX ? a.width - 1 - x : x) + dx;
            int const brow = mirrorY ? a.height - 1 - row : row;
            differences +=
                a.alpha(x, row) != b.alpha(bx, brow) || a.green(x, row) != b.green(bx, brow) ? 1 : 0;
        }
    }
    return differences;
}

// Text pixels (more than half covered) that differ between the upright texture and the other one
// read turned by 180 degrees (when asked) and moved by dx, at the best of the shifts of up to a
// pixel each way.
int nearestTextMatch(TexturePixels const& a, TexturePixels const& b, bool turned, int dx) {
    int best = 1 << 30;
    for (int sy = -1; sy <= 1; ++sy) {
        for (int sx = -1; sx <= 1; ++sx) {
            int differences = 0;
            for (int row = 30; row < 94; ++row) {
                for (int x = 40; x < 164; ++x) {
                    int const bx = (turned ? a.width - 1 - x : x) + dx + sx;
                    int const brow = (turned ? a.height - 1 - row : row) + sy;
                    differences += (a.alpha(x, row) > 128) != (b.alpha(bx, brow) > 128) ? 1 : 0;
                }
            }
            best = std::min(best, differences);
        }
    }
    return best;
}

TEST_F(POCalloutTest, AMirroredScaleMirrorsTheShapeButNotTheText) {
    std::shared_ptr<Callout> const plainClip = callout(bubbleWithText());
    std::shared_ptr<Callout> const mirroredClip = callout(bubbleWithText());
    setComponent(mirroredClip->scale(), 0, {{0, -1}});
    TexturePixels const plain(*POCallout::create(plainClip, m_shared, m_track)->textureAtTime(0));
    TexturePixels const mirrored(*POCallout::create(mirroredClip, m_shared, m_track)->textureAtTime(0));
    // 200 x 120 and the stroke margin of 4 (a stroke width of 0 plus 4).
    ASSERT_EQ(plain.width, 204);
    ASSERT_EQ(mirrored.width, 204);
    // The red square right of the centre lands left of it.
    EXPECT_EQ(plain.red(182, 62), 255);
    EXPECT_EQ(plain.green(182, 62), 51);
    EXPECT_EQ(mirrored.red(21, 62), 255);
    EXPECT_EQ(mirrored.red(182, 62), 51);
    // Text reads the same way in both; a mirrored text would not match.
    EXPECT_GT(differencesInTextBox(plain, plain, true, false, 0), 20);
    EXPECT_EQ(differencesInTextBox(plain, mirrored, false, false, -5), 0);
}

TEST_F(POCalloutTest, ATextWithoutFormattingIsDrawnAsItStands) {
    // A pasted text and a new callout's "Abc" are stored as they were given, not as RTF.
    TexturePixels const empty(
        *POCallout::create(callout(bubbleWithText("")), m_shared, m_track)->textureAtTime(0));
    TexturePixels const plain(
        *POCallout::create(callout(bubbleWithText("Abc")), m_shared, m_track)->textureAtTime(0));
    TexturePixels const rtf(
        *POCallout::create(callout(bubbleWithText("{\\rtf1 Abc}")), m_shared, m_track)->textureAtTime(0));
    int const plainInk = differencesInTextBox(empty, plain, false, false, 0);
    EXPECT_GT(plainInk, 20);
    // The same letters as the RTF text in its default look.
    EXPECT_EQ(differencesInTextBox(plain, rtf, false, false, 0), 0);
}

struct TurnCase {
    double angle;
    bool autorotate;
    bool turned;
};

TEST_F(POCalloutTest, UpsideDownTextTurnsOverOnlyWithAutorotate) {
    TexturePixels const upright(
        *POCallout::create(callout(bubbleWithText()), m_shared, m_track)->textureAtTime(0));
    TurnCase const cases[] = {{M_PI, true, true},
                              {M_PI, false, false},
                              {1.5865042900628454, true, false},
                              {4.665265090580842, true, false},
                              {1.6, true, true},
                              {-M_PI, true, true}};
    for (TurnCase const& c : cases) {
        std::shared_ptr<Callout> const clip = callout(bubbleWithText());
        setComponent(clip->rotation(), 2, {{0, c.angle}});
        std::const_pointer_cast<VtMediaLib::Attribute<bool>>(clip->autorotateText())->setValue(c.autorotate);
        TexturePixels const turned(*POCallout::create(clip, m_shared, m_track)->textureAtTime(0));
        // Glyphs drawn turned may land a pixel apart where their positions round the other way.
        EXPECT_LE(nearestTextMatch(upright, turned, c.turned, c.turned ? 5 : 0), 12)
            << c.angle << " " << c.autorotate;
        EXPECT_GT(nearestTextMatch(upright, turned, !c.turned, c.turned ? 0 : 5), 100)
            << c.angle << " " << c.autorotate;
        // The shape itself is never turned in the texture: OpenGL turns the quad.
        EXPECT_EQ(turned.red(182, 62), 255) << c.angle;
        EXPECT_EQ(turned.green(182, 62), 51) << c.angle;
    }
}

TEST_F(POCalloutTest, MovingTurningAndFadingDrawFromTheTextureButAGradientIsRedrawnWhenItTurns) {
    for (char const* fill : {"solid", "gradient"}) {
        std::shared_ptr<Callout> const clip = callout(bubbleWithText("", fill));
        std::shared_ptr<POCallout> const object = POCallout::create(clip, m_shared, m_track);
        EXPECT_FALSE(redrawn(*object, 0)) << fill;
        setComponent(clip->translation(), 0, {{0, 0}, {30, 300}});
        setComponent(clip->translation(), 1, {{0, 0}, {30, -80}});
        EXPECT_FALSE(redrawn(*object, 10)) << fill;
        animate(clip->opacity(), {{0, 1}, {30, 0.2}});
        EXPECT_FALSE(redrawn(*object, 20)) << fill;
        setComponent(clip->rotation(), 2, {{0, 0}, {30, 0.6}});
        EXPECT_EQ(redrawn(*object, 25), std::string(fill) == "gradient") << fill;
        EXPECT_EQ(redrawn(*object, 26), std::string(fill) == "gradient") << fill;
        // Back at a time already drawn at: the turn still differs from the last drawing.
        EXPECT_FALSE(redrawn(*object, 26)) << fill;
    }
}

TEST_F(POCalloutTest, ChangedValuesAndAnotherDrawingAreRedrawn) {
    std::shared_ptr<Callout> const clip = callout(bubbleWithText(""));
    std::shared_ptr<POCallout> const object = POCallout::create(clip, m_shared, m_track);
    EXPECT_FALSE(redrawn(*object, 5));
    // Another drawing with the same values.
    clip->vectorNode()->setValue(bubbleWithText(""));
    EXPECT_TRUE(redrawn(*object, 5));
    EXPECT_FALSE(redrawn(*object, 5));
    // An animated value of the drawing.
    ConstNodePtr const drawing = clip->vectorNode()->value();
    auto const square = drawing->children().front();
    animate(std::dynamic_pointer_cast<VtMediaLib::InterpolatingParam<double> const>(
                square->parameter<double>("x")),
            {{0, 75}, {30, 60}});
    EXPECT_TRUE(redrawn(*object, 10));
    EXPECT_TRUE(redrawn(*object, 20));
    EXPECT_FALSE(redrawn(*object, 20));
}

TEST_F(POCalloutTest, DrawingsWithoutExtentGiveOneClearPixelAndMissingColoursAClearError) {
    refcount_ptr<VectorNode> empty(node("group", nullptr));
    refcount_ptr<VectorNode> flat(node("group", nullptr));
    node("ellipse", flat.get(), {{"center-x", 0}, {"center-y", 0}, {"radius-x", 0}, {"radius-y", 30}});
    for (ConstNodePtr const& drawing : {ConstNodePtr(empty), ConstNodePtr(flat)}) {
        auto const texture = POCallout::create(callout(drawing), m_shared, m_track)->textureAtTime(0);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), 1U);
        EXPECT_EQ(texture->height(), 1U);
        EXPECT_EQ(TexturePixels(*texture).alpha(0, 0), 0);
    }
    refcount_ptr<VectorNode> uncoloured(node("speech-bubble-notail", nullptr));
    node("ellipse", uncoloured.get(), {{"center-x", 0}, {"center-y", 0}, {"radius-x", 20}, {"radius-y", 30}});
    EXPECT_THROW(POCallout::create(callout(ConstNodePtr(uncoloured)), m_shared, m_track),
                 VtRenderLib::VtRenderLibException);
}

TEST_F(POCalloutTest, TheTextureIsDrawnAtTheCalloutsPlaceWithItsOpacity) {
    std::shared_ptr<Callout> const clip = callout(bubbleWithText(""));
    setComponent(clip->translation(), 0, {{0, 30}});
    animate(clip->opacity(), {{0, 0.5}});
    std::shared_ptr<POCallout> const object = POCallout::create(clip, m_shared, m_track);
    VtRenderLibTest::PlainFramebuffer target(400, 200);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.framebuffer);
    glViewport(0, 0, 400, 200);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-200, 200, -100, 100, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    object->render(0, nullptr, VtRenderLib::ProjectRenderInfo());
    glDisable(GL_BLEND);
    // The bubble spans 200 x 120 around (30, 0): canvas pixels 130 to 330 across.
    // The faint bubble and, at x 75 to 85, the red square under it, at half opacity.
    VtRenderLibTest::Rgba const bubble = VtRenderLibTest::readPixel(200 + 30 - 50, 100);
    EXPECT_NEAR(bubble[3], 26, 2);
    EXPECT_NEAR(bubble[0], 26, 2);
    VtRenderLibTest::Rgba const square = VtRenderLibTest::readPixel(200 + 30 + 80, 100);
    EXPECT_NEAR(square[0], 128, 2);
    EXPECT_NEAR(square[1], 26, 2);
    EXPECT_NEAR(square[3], 128, 2);
    EXPECT_EQ(VtRenderLibTest::readPixel(200 + 30 - 110, 100)[3], 0);
    EXPECT_EQ(VtRenderLibTest::readPixel(200 - 90, 100)[3], 0);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(POCalloutTest, TheBlinkingInsertionPointRedrawsOnlyWhileTheSelectionIsShown) {
    // Without text the drawing is quick, so that a half second is not spent drawing.
    std::shared_ptr<POCallout> const object =
        POCallout::create(callout(bubbleWithText("")), m_shared, m_track);
    auto const start = std::chrono::steady_clock::now();
    VtRenderLib::CaretBlinkState::instance()->reset();
    EXPECT_FALSE(redrawn(*object, 0));
    object->editableText()->setDrawSelection(true);
    EXPECT_TRUE(redrawn(*object, 0));
    EXPECT_FALSE(redrawn(*object, 0));
    std::this_thread::sleep_until(start + std::chrono::milliseconds(600));
    EXPECT_TRUE(redrawn(*object, 0));
    object->editableText()->setDrawSelection(false);
    EXPECT_TRUE(redrawn(*object, 0));
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_FALSE(redrawn(*object, 0));
}

TEST_F(POCalloutTest, ASingleClipPictureLeavesTheSelectionOutAndTheNextRenderDrawsItBack) {
    // While the selection is shown the insertion point blinks too: each step restarts the blink
    // clock and draws quickly, so that no blink falls between two checks.
    std::shared_ptr<POCallout> const object =
        POCallout::create(callout(bubbleWithText("")), m_shared, m_track);
    object->editableText()->setSelectedRange(VtRenderLib::TextRange{0, 5});
    object->editableText()->setDrawSelection(true);
    VtRenderLib::CaretBlinkState::instance()->reset();
    EXPECT_TRUE(redrawn(*object, 0));
    EXPECT_FALSE(redrawn(*object, 0));
    // Drawn without the selection, then marked for drawing it back.
    VtRenderLib::CaretBlinkState::instance()->reset();
    ASSERT_TRUE(object->textureAtTime(0));
    EXPECT_TRUE(redrawn(*object, 0));
    EXPECT_FALSE(redrawn(*object, 0));
    // Without a selection shown, the picture is the shown one.
    object->editableText()->setDrawSelection(false);
    EXPECT_TRUE(redrawn(*object, 0));
    ASSERT_TRUE(object->textureAtTime(0));
    EXPECT_FALSE(redrawn(*object, 0));
}

} // namespace
