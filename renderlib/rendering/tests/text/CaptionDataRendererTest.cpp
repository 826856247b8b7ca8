/*
 * Renders captions through CaptionDataRenderer onto an off-screen canvas and checks position,
 * colours, wrapping and texture reuse by reading pixels and the renderer's current texture. The
 * fixture takes its caption attributes from a real project and changes them with commands, so a
 * renderer built on them sees each new value at its next render. Two tests look at the attributed
 * string itself, since font and colour rules show there directly. Tests that read pixels clear the
 * canvas first, because captions are blended over what is already there.
 */
#include "rendering/text/CaptionDataRenderer.h"

#include "GlTestSupport.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Timeline.h"
#include "support/RealClipKinds.h"

#include <gtest/gtest.h>

using namespace VtRenderLib;
using VtMediaLib::CaptionAttributes;
using VtMediaLib::CaptionData;
using VtMediaLib::Color;
using VtMediaLib::SetAttributeValueCmd;
using VtRenderLibTest::readPixel;
using VtRenderLibTest::Rgba;

namespace {

constexpr int kCanvasWidth = 800;
constexpr int kCanvasHeight = 600;

// A canvas of 800 x 600 with its origin at the centre and y up, as the render timeline sets it up,
// drawn with premultiplied blending.
class CaptionDataRendererTest : public VtRenderLibTest::GlTest {
protected:
    // The base class goes first because the canvas needs its GL context. The projection maps one
    // unit to one pixel, so the user-space origin lands on window pixel (400, 300), and readPixel
    // coordinates count from the bottom left.
    void SetUp() override {
        GlTest::SetUp();
        m_canvas.emplace(kCanvasWidth, kCanvasHeight);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_canvas->framebuffer);
        glViewport(0, 0, kCanvasWidth, kCanvasHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-kCanvasWidth / 2.0, kCanvasWidth / 2.0, -kCanvasHeight / 2.0, kCanvasHeight / 2.0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        set(m_attributes->fontNameAttr(), std::string("DejaVu Sans"));
        set(m_attributes->fontSizeAttr(), 34);
        set(m_attributes->backgroundColorAttr(), Color(0, 0, 255, 255));
        set(m_attributes->foregroundColorAttr(), Color(255, 255, 0, 255));
    }
    // The canvas is released before the base class tears down, while GL calls can still reach its
    // framebuffer.
    void TearDown() override {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        m_canvas.reset();
        GlTest::TearDown();
    }

    // A failing ASSERT_TRUE returns from this helper only, so the calling test goes on with the
    // old attribute value and is reported as failed.
    template <class T> void set(std::shared_ptr<VtMediaLib::Attribute<T> const> const& attribute, T value) {
        ASSERT_TRUE(m_kinds.execute(SetAttributeValueCmd<T>::create(attribute, std::move(value))));
    }

    // Transparent black makes alpha 0 mean that nothing was drawn at a pixel.
    void clear() {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    VtTest::RealKindsProject m_kinds;
    // Initialized from m_kinds, which must therefore stay declared above it.
    std::shared_ptr<CaptionAttributes const> m_attributes = m_kinds.project->timeline()->captionAttributes();
    // Optional because it can be built only in SetUp and has to be gone before the base TearDown.
    std::optional<VtRenderLibTest::PlainFramebuffer> m_canvas;
};

// An exact match, so a partly covered or blended pixel does not count as background.
bool isBlue(Rgba const& p) {
    return p == Rgba{0, 0, 255, 255};
}

TEST(CaptionOffsetTest, FiftyHighOnASixHundredCanvasMovesByTwoHundredFifteen) {
    // Lower edge of the canvas plus a tenth plus half the box: -300 + 60 + 25 = -215. The upper
    // position mirrors it, and 7 gives the same result as 1. With a height of 51 the half is still
    // 25.
    EXPECT_EQ(CaptionDataRenderer::calcTranslationOffset({120, 50}, 0, 0, 600).y(), -215.0);
    EXPECT_EQ(CaptionDataRenderer::calcTranslationOffset({120, 50}, 1, 0, 600).y(), 215.0);
    EXPECT_EQ(CaptionDataRenderer::calcTranslationOffset({120, 50}, 7, 0, 600).y(), 215.0);
    // An odd height uses the integer half.
    EXPECT_EQ(CaptionDataRenderer::calcTranslationOffset({120, 51}, 0, 0, 600).y(), -215.0);
    EXPECT_EQ(CaptionDataRenderer::calcTranslationOffset({120, 50}, 0, 0, 600).x(), 0.0);
    // Nine tenths of the canvas width: 800 * 0.9 = 720.
    EXPECT_FLOAT_EQ(CaptionDataRenderer::widthToFit(800), 720.0f);
}

TEST_F(CaptionDataRendererTest, ALowerCaptionSitsATenthAboveTheBottomInItsColours) {
    CaptionDataRenderer renderer(m_attributes);
    clear();
    renderer.render(CaptionData("Hello captions", CaptionData::Lower), kCanvasWidth, kCanvasHeight);
    ASSERT_NE(renderer.texture(), nullptr);
    // DejaVu Sans at 34 points is 40 high with the border of 5 on both sides.
    int const h = static_cast<int>(renderer.texture()->height());
    int const w = static_cast<int>(renderer.texture()->width());
    EXPECT_EQ(h, 50);
    // The box's lower edge at one tenth of 600 above the bottom, its upper edge h higher.
    int const x = kCanvasWidth / 2;
    EXPECT_EQ(readPixel(x, 59), (Rgba{0, 0, 0, 0}));
    EXPECT_TRUE(isBlue(readPixel(x, 60)));
    // The box is as high as the text plus the border (49.6 here), the texture that rounded up: its
    // top row is only partly covered.
    EXPECT_TRUE(isBlue(readPixel(x, 60 + h - 2)));
    // With h = 50 the box fills rows 60 to 109. Row 108 is the last one fully covered, row 109 is
    // blended with the clear canvas, and row 110 is untouched.
    EXPECT_GT(readPixel(x, 60 + h - 1)[3], 0);
    EXPECT_LT(readPixel(x, 60 + h - 1)[3], 255);
    EXPECT_EQ(readPixel(x, 60 + h), (Rgba{0, 0, 0, 0}));
    // Centred: the box spans [400 - w/2, 400 + w/2).
    EXPECT_TRUE(isBlue(readPixel(x - w / 2, 60 + h / 2)));
    EXPECT_EQ(readPixel(x - w / 2 - 1, 60 + h / 2), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(readPixel(x + w / 2, 60 + h / 2), (Rgba{0, 0, 0, 0}));
    // Yellow text inside the border, upright: capitals reach higher than the baseline's bottom
    // border, so there is more ink in the upper half than within the lowest 12 rows.
    int yellow = 0;
    int upper = 0;
    int lowest = 0;
    for (int y = 60; y < 60 + h; ++y)
        for (int px = x - w / 2; px < x + w / 2; ++px) {
            Rgba const p = readPixel(px, y);
            // Strong red and green with little blue picks the core of the glyphs; antialiased
            // edges mixed with the blue background are left out. The upper half starts at row 85,
            // the lowest 12 rows are 60 to 71.
            if (p[0] > 200 && p[1] > 200 && p[2] < 80) {
                ++yellow;
                upper += y >= 60 + h / 2 ? 1 : 0;
                lowest += y < 72 ? 1 : 0;
            }
        }
    EXPECT_GT(yellow, 200);
    EXPECT_GT(upper, lowest);
    // Within the border no text.
    for (int px = x - w / 2 + 8; px < x + w / 2 - 8; ++px)
        EXPECT_TRUE(isBlue(readPixel(px, 62))) << px;
}

TEST_F(CaptionDataRendererTest, AnUpperCaptionSitsATenthBelowTheTop) {
    CaptionDataRenderer renderer(m_attributes);
    clear();
    renderer.render(CaptionData("Upper", CaptionData::Upper), kCanvasWidth, kCanvasHeight);
    ASSERT_NE(renderer.texture(), nullptr);
    int const h = static_cast<int>(renderer.texture()->height());
    ASSERT_EQ(h, 50);
    int const x = kCanvasWidth / 2;
    // The box ends a tenth below the top, at 600 - 60 = 540, and spans rows 490 to 539. Row 539 is
    // the partly covered one, as with a lower caption.
    EXPECT_TRUE(isBlue(readPixel(x, 538)));
    EXPECT_GT(readPixel(x, 539)[3], 0);
    EXPECT_EQ(readPixel(x, 540), (Rgba{0, 0, 0, 0}));
    EXPECT_TRUE(isBlue(readPixel(x, 540 - h)));
    EXPECT_EQ(readPixel(x, 539 - h), (Rgba{0, 0, 0, 0}));
}

TEST_F(CaptionDataRendererTest, TheTextureIsRebuiltOnlyWhenTextCanvasOrColoursChange) {
    CaptionDataRenderer renderer(m_attributes);
    std::vector<std::shared_ptr<AttributedStringTexture>> built;
    // Records a texture whenever the renderer holds another one than at the last draw. Keeping the
    // shared pointers in `built` also keeps old textures alive, so a new one can't turn up at a
    // freed address and pass for the old.
    auto const draw = [&](std::string const& text, float canvasWidth, float canvasHeight) {
        renderer.render(CaptionData(text, CaptionData::Lower), canvasWidth, canvasHeight);
        if (built.empty() || built.back() != renderer.texture())
            built.push_back(renderer.texture());
    };
    draw("Same", 800, 600);
    draw("Same", 800, 600);
    EXPECT_EQ(built.size(), 1u);
    // One pixel of height is enough for a rebuild, although the width available to the text stays
    // the same.
    draw("Same", 800, 601);
    EXPECT_EQ(built.size(), 2u);
    draw("Same", 801, 601);
    EXPECT_EQ(built.size(), 3u);
    set(m_attributes->backgroundColorAttr(), Color(0, 128, 0, 255));
    draw("Same", 801, 601);
    EXPECT_EQ(built.size(), 4u);
    set(m_attributes->foregroundColorAttr(), Color(255, 0, 0, 255));
    draw("Same", 801, 601);
    EXPECT_EQ(built.size(), 5u);
    draw("Other", 801, 601);
    EXPECT_EQ(built.size(), 6u);
    // Only spaces, or nothing: nothing drawn and the texture stays.
    clear();
    // The renderer still holds the texture of "Other" here, so the size of `built` shows that it
    // was kept, and the clear pixel shows that it was not drawn either.
    draw("   ", 801, 601);
    draw("", 801, 601);
    EXPECT_EQ(built.size(), 6u);
    EXPECT_EQ(readPixel(400, 65), (Rgba{0, 0, 0, 0}));
    // Tabs are not spaces.
    draw("\t", 801, 601);
    EXPECT_EQ(built.size(), 7u);
    // The same text read again builds nothing.
    draw("\t", 801, 601);
    EXPECT_EQ(built.size(), 7u);
}

TEST_F(CaptionDataRendererTest, RtfAnywhereInTheTextKeepsItsStylesInTheConfiguredFont) {
    // Reading starts at the RTF marker, so "note: " is dropped. Of the document's styles only bold
    // survives: Times at 10 points becomes DejaVu Sans at 34, green text becomes the configured
    // yellow, and the red-free background of \cb1 disappears.
    auto const string = CaptionDataRenderer::buildAttributedStringWithText(
        "note: {\\rtf1{\\fonttbl\\f0 Times;}{\\colortbl;\\red0\\green255\\blue0;}\\f0\\fs20\\cf1\\cb1 plain "
        "\\b bold}",
        m_attributes);
    EXPECT_EQ(string->string(), "plain bold");
    auto const plain = string->fontAt(0);
    // "plain " takes six characters, so index 6 is the first letter of "bold".
    auto const bold = string->fontAt(6);
    ASSERT_TRUE(plain && bold);
    EXPECT_EQ(plain->family, "DejaVu Sans");
    EXPECT_EQ(plain->pointSize, 34.0f);
    EXPECT_FALSE(plain->bold);
    EXPECT_EQ(bold->family, "DejaVu Sans");
    EXPECT_TRUE(bold->bold);
    // The settings' colour over the document's, and no background.
    EXPECT_EQ(string->foregroundColorAt(0), (TextColor{1, 1, 0, 1}));
    EXPECT_EQ(string->foregroundColorAt(7), (TextColor{1, 1, 0, 1}));
    EXPECT_FALSE(string->backgroundColorAt(0).has_value());
}

TEST_F(CaptionDataRendererTest, PlainTextGetsTheConfiguredFontAndBadBytesAreReplaced) {
    // The explicit length of 14 carries the zero byte and "hidden" into the string: 7 bytes, the
    // zero, then 6 more. The text ends at the zero, and each byte that is not valid UTF-8 becomes
    // U+FFFD.
    auto const string = CaptionDataRenderer::buildAttributedStringWithText(
        std::string("caf\xE9 \xFF!\0hidden", 14), m_attributes);
    EXPECT_EQ(string->string(), "caf\xEF\xBF\xBD \xEF\xBF\xBD!");
    ASSERT_TRUE(string->fontAt(0).has_value());
    EXPECT_EQ(*string->fontAt(0), (AttributedString::Font{"DejaVu Sans", 34, false, false}));
    // And it draws.
    CaptionDataRenderer renderer(m_attributes);
    clear();
    renderer.render(CaptionData(std::string("caf\xE9 \xFF!", 7), CaptionData::Lower), kCanvasWidth,
                    kCanvasHeight);
    ASSERT_NE(renderer.texture(), nullptr);
    EXPECT_TRUE(isBlue(readPixel(400, 60)));
}

TEST_F(CaptionDataRendererTest, AFontThatIsNotInstalledFallsBackAndStillDraws) {
    set(m_attributes->fontNameAttr(), std::string("Arial"));
    CaptionDataRenderer renderer(m_attributes);
    clear();
    renderer.render(CaptionData("Fallback", CaptionData::Lower), kCanvasWidth, kCanvasHeight);
    ASSERT_NE(renderer.texture(), nullptr);
    // Only a loose lower bound, since the height depends on which font the system substitutes.
    EXPECT_GT(renderer.texture()->height(), 20u);
    EXPECT_TRUE(isBlue(readPixel(400, 60)));
}

TEST_F(CaptionDataRendererTest, AFontSizeOfNothingShowsTheTextAtTwelvePoints) {
    // Each pass builds a new renderer, so no texture from the previous size can satisfy the
    // checks.
    for (int size : {0, -12}) {
        SCOPED_TRACE(size);
        set(m_attributes->fontSizeAttr(), size);
        CaptionDataRenderer renderer(m_attributes);
        clear();
        renderer.render(CaptionData("Tiny", CaptionData::Lower), kCanvasWidth, kCanvasHeight);
        ASSERT_NE(renderer.texture(), nullptr);
        auto const string = renderer.buildAttributedStringWithText("Tiny");
        EXPECT_EQ(string->fontAt(0)->pointSize, 12.0f);
        EXPECT_GT(renderer.texture()->height(), 20u);
        // Row 62 lies in the border below the text, where only background is expected.
        EXPECT_TRUE(isBlue(readPixel(400, 62)));
    }
}

TEST_F(CaptionDataRendererTest, LongCaptionsWrapWithinNineTenthsOfTheCanvas) {
    CaptionDataRenderer renderer(m_attributes);
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "word ";
    renderer.render(CaptionData(text, CaptionData::Lower), kCanvasWidth, kCanvasHeight);
    ASSERT_NE(renderer.texture(), nullptr);
    // The limit of 720 applies to the text; the border of 5 on both sides comes on top. One line
    // is 50 high at this font size, so a height above 100 proves that the text wrapped.
    EXPECT_LE(renderer.texture()->width(), 720u + 10u);
    EXPECT_GT(renderer.texture()->height(), 100u);
}

} // namespace
