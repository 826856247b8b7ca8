#include "rendering/text/POTextBox.h"

#include "GlTestSupport.h"
#include "TextTestSupport.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/TextBox.h"
#include "rendering/callouts/CaretBlinkState.h"
#include "rendering/core/VisualTrackCachedData.h"
#include "rendering/shaders/SharedCGLData.h"
#include "rendering/text/TextRender.h"
#include "support/RealClipKinds.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace VtRenderLib;
using VtMediaLib::TextBox;
using VtRenderLibTest::dejaVuRtf;
using VtRenderLibTest::readPixel;
using VtRenderLibTest::Rgba;
using Range = POTextBox::POTextBoxImpl::NSRange;

namespace {

// Runs `render` while the insertion point is in the wanted phase of its blink and returns what it
// gives: the light phase starts with `restart` (a new selection), the dark one half a second later.
// A render that a loaded machine stretches across a phase change is done again.
template <class Restart, class Render> auto inBlinkPhase(bool light, Restart restart, Render render) {
    CaretBlinkState const* blink = CaretBlinkState::instance();
    for (int attempt = 0;; ++attempt) {
        if (light)
            restart();
        while (blink->state() != light)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        auto seen = render();
        if (blink->state() == light || attempt == 20)
            return seen;
    }
}

} // namespace

namespace {

// A text box of the real project (120 x 40) holding RTF in DejaVu Sans.
class POTextBoxTest : public VtRenderLibTest::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        m_shared = std::make_shared<VtRenderLib::SharedCGLData>(context(), pixelFormat());
        m_textBox =
            std::dynamic_pointer_cast<TextBox const>(m_kinds.place(VtTest::ClipKind::TextBox, 0, 0, 90));
        ASSERT_NE(m_textBox, nullptr);
        setText(dejaVuRtf("Hello box"));
    }

    void setText(std::string const& rtf) {
        using Cmd = VtMediaLib::ChangeParameterKeyFrameCmd<VtMediaLib::LeftParameter<std::string>>;
        ASSERT_TRUE(m_kinds.execute(Cmd::create(m_textBox->text(), VtMediaLib::RationalTime(0), rtf)));
    }

    // R, G, B, A of the texture, bottom row first.
    static std::vector<unsigned char> texturePixels(GenericTexture const& texture) {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(texture.width()) * texture.height() * 4);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture.textureID());
        glGetTexImage(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
        return pixels;
    }

    static int countPixels(std::vector<unsigned char> const& pixels, TextColor const& colour) {
        int count = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            if (std::abs(pixels[i] - colour.red * 255) <= 1 &&
                std::abs(pixels[i + 1] - colour.green * 255) <= 1 &&
                std::abs(pixels[i + 2] - colour.blue * 255) <= 1 && pixels[i + 3] == 255)
                ++count;
        return count;
    }

    void TearDown() override {
        m_shared.reset();
        GlTest::TearDown();
    }

    VtTest::RealKindsProject m_kinds;
    std::shared_ptr<TextBox const> m_textBox;
    std::shared_ptr<VtRenderLib::SharedCGLData> m_shared;
    std::shared_ptr<VtRenderLib::VisualTrackCachedData> m_track =
        VtRenderLib::VisualTrackCachedData::create();
};

TEST_F(POTextBoxTest, CreatingDrawsTheTextUprightIntoATextureOfTheBoxSize) {
    std::unique_ptr<POTextBox> box(POTextBox::create(m_textBox, m_shared, m_track));
    auto const texture = box->impl()->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 120u);
    EXPECT_EQ(texture->height(), 40u);
    auto const pixels = texturePixels(*texture);
    // Top-aligned text: ink in the upper rows (the texture's last rows), none in the lowest ones.
    int upper = 0;
    int lower = 0;
    for (unsigned y = 0; y < 40; ++y)
        for (unsigned x = 0; x < 120; ++x)
            (y >= 20 ? upper : lower) += pixels[(y * 120 + x) * 4 + 3] > 0 ? 1 : 0;
    EXPECT_GT(upper, 50);
    EXPECT_EQ(lower, 0);
}

TEST_F(POTextBoxTest, ATextureIsRedrawnOnlyWhenSomethingItShowsChanged) {
    std::unique_ptr<POTextBox> box(POTextBox::create(m_textBox, m_shared, m_track));
    auto const impl = box->impl();
    // Not edited: the texture stays, frame after frame.
    EXPECT_FALSE(impl->updateSourceImage(1, 1, 0));
    EXPECT_FALSE(impl->updateSourceImage(1, 1, 0));
    impl->setDrawSelection(true);
    EXPECT_TRUE(impl->updateSourceImage(1, 1, 0));
    EXPECT_FALSE(impl->updateSourceImage(1, 1, 0));
    // Moving the selection redraws once.
    impl->setSelectedRange(Range{3, 0});
    EXPECT_TRUE(impl->updateSourceImage(1, 1, 0));
    EXPECT_FALSE(impl->updateSourceImage(1, 1, 0));
    // A new size and a new text each redraw.
    EXPECT_TRUE(impl->updateSourceImage(2, 2, 0));
    EXPECT_EQ(impl->texture()->width(), 240u);
    EXPECT_FALSE(impl->updateSourceImage(2, 2, 0));
    setText(dejaVuRtf("Changed"));
    EXPECT_TRUE(impl->updateSourceImage(2, 2, 0));
    EXPECT_FALSE(impl->updateSourceImage(2, 2, 0));
    // Mirroring keeps the size but changes the picture.
    EXPECT_TRUE(impl->updateSourceImage(-2, 2, 0));
    EXPECT_FALSE(impl->updateSourceImage(-2, 2, 0));
}

TEST_F(POTextBoxTest, TheEditorMayMoveTheSelectionWhileTheRenderThreadDraws) {
    std::unique_ptr<POTextBox> box(POTextBox::create(m_textBox, m_shared, m_track));
    auto const impl = box->impl();
    impl->setDrawSelection(true);
    std::thread editor([impl] {
        for (std::uint32_t i = 0; i < 200; ++i)
            impl->setSelectedRange(Range{i % 9, i % 2});
        impl->setSelectedRange(Range{4, 0});
    });
    for (int frame = 0; frame < 50; ++frame)
        impl->updateSourceImage(1, 1, 0);
    editor.join();
    // The last selection is drawn at the next frame, and only then.
    impl->updateSourceImage(1, 1, 0);
    EXPECT_FALSE(impl->updateSourceImage(1, 1, 0));
    ASSERT_EQ(impl->insertionRects().size(), 1u);
    TextRect expected;
    TextRender::instance().layoutString(dejaVuRtf("Hello box"), 120, 40, TextSelRange{4, 0}, nullptr,
                                        &expected, nullptr);
    EXPECT_FLOAT_EQ(impl->insertionRects()[0].x, expected.x);
}

TEST_F(POTextBoxTest, TheInsertionRectangleIsMappedIntoTexturePixels) {
    std::unique_ptr<POTextBox> box(POTextBox::create(m_textBox, m_shared, m_track));
    auto const impl = box->impl();
    impl->setDrawSelection(true);
    impl->setSelectedRange(Range{2, 0});
    TextRect layoutRect;
    TextRender::instance().layoutString(dejaVuRtf("Hello box"), 120, 40, TextSelRange{2, 0}, nullptr,
                                        &layoutRect, nullptr);
    ASSERT_GT(layoutRect.height, 0.0f);
    struct Row {
        double sx;
        double sy;
        float x;
        float width;
        float y;
        float height;
    };
    float const lx = layoutRect.x;
    float const lh = layoutRect.height;
    for (Row const& row : {Row{1, 1, lx, 1, 40, lh}, Row{2, 3, 2 * lx, 2, 120, 3 * lh},
                           // Mirrored: the rectangle keeps its left and top edges.
                           Row{-1, 1, 120 - lx - 1, 1, 40, lh}, Row{1, -1, lx, 1, lh, lh}}) {
        SCOPED_TRACE(std::to_string(row.sx) + " " + std::to_string(row.sy));
        impl->updateSourceImage(row.sx, row.sy, 0);
        auto const rects = impl->insertionRects();
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_FLOAT_EQ(rects[0].x, row.x);
        EXPECT_FLOAT_EQ(rects[0].width, row.width);
        EXPECT_FLOAT_EQ(rects[0].y, row.y);
        EXPECT_FLOAT_EQ(rects[0].height, row.height);
    }
}

TEST_F(POTextBoxTest, ASelectionIsHighlightedInTheTextureWithoutAnInsertionPoint) {
    std::unique_ptr<POTextBox> box(POTextBox::create(m_textBox, m_shared, m_track));
    auto const impl = box->impl();
    EXPECT_EQ(countPixels(texturePixels(*impl->texture()), TextRender::selectionColor()), 0);
    impl->setDrawSelection(true);
    impl->setSelectedRange(Range{0, 5});
    impl->updateSourceImage(1, 1, 0);
    EXPECT_GT(countPixels(texturePixels(*impl->texture()), TextRender::selectionColor()), 50);
    EXPECT_TRUE(impl->insertionRects().empty());
    // Switching the selection off draws the text alone again.
    impl->setDrawSelection(false);
    impl->updateSourceImage(1, 1, 0);
    EXPECT_EQ(countPixels(texturePixels(*impl->texture()), TextRender::selectionColor()), 0);
}

TEST_F(POTextBoxTest, ABoxScaledToNothingIsOneTransparentPixel) {
    std::unique_ptr<POTextBox> box(POTextBox::create(m_textBox, m_shared, m_track));
    auto const impl = box->impl();
    impl->setDrawSelection(true);
    impl->updateSourceImage(1, 1, 0);
    ASSERT_EQ(impl->insertionRects().size(), 1u);
    impl->updateSourceImage(0, 0, 0);
    ASSERT_EQ(impl->texture()->width(), 1u);
    ASSERT_EQ(impl->texture()->height(), 1u);
    EXPECT_EQ(texturePixels(*impl->texture()), (std::vector<unsigned char>{0, 0, 0, 0}));
    EXPECT_TRUE(impl->insertionRects().empty());
}

TEST_F(POTextBoxTest, RenderDrawsTheBoxAndTheInsertionPoint) {
    std::unique_ptr<POTextBox> box(POTextBox::create(m_textBox, m_shared, m_track));
    auto const impl = box->impl();
    impl->setDrawSelection(true);
    impl->setSelectedRange(Range{0, 0});
    VtRenderLibTest::PlainFramebuffer canvas(200, 100);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, canvas.framebuffer);
    glViewport(0, 0, 200, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-100, 100, -50, 50, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    inBlinkPhase(
        true,
        [&] {
            impl->setSelectedRange(Range{0, 0});
        },
        [&] {
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            box->render(0, nullptr, ProjectRenderInfo());
            return 0;
        });
    // The box covers x 40..160 and y 30..70 of the canvas; the caret is the white line at its
    // left edge running down from the top.
    ASSERT_EQ(impl->insertionRects().size(), 1u);
    int const caretX = 40 + static_cast<int>(impl->insertionRects()[0].x);
    Rgba const caret = readPixel(caretX, 65);
    EXPECT_GT(caret[0], 200);
    EXPECT_GT(caret[1], 200);
    EXPECT_GT(caret[2], 200);
    // Text ink inside the box, nothing outside.
    int ink = 0;
    for (int y = 30; y < 70; ++y)
        for (int x = 42; x < 160; ++x)
            ink += readPixel(x, y)[3] > 0 ? 1 : 0;
    EXPECT_GT(ink, 50);
    EXPECT_EQ(readPixel(20, 50), (Rgba{0, 0, 0, 0}));
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

// The insertion point blinks white and black with the shared blink clock, which a new selection
// restarts so that the insertion point shows at once.
TEST_F(POTextBoxTest, TheInsertionPointBlinksAndANewSelectionShowsItAtOnce) {
    std::unique_ptr<POTextBox> box(POTextBox::create(m_textBox, m_shared, m_track));
    auto const impl = box->impl();
    impl->setDrawSelection(true);
    impl->setSelectedRange(Range{0, 0});
    VtRenderLibTest::PlainFramebuffer canvas(200, 100);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, canvas.framebuffer);
    glViewport(0, 0, 200, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-100, 100, -50, 50, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    auto caretAfterRender = [&] {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        box->render(0, nullptr, ProjectRenderInfo());
        return readPixel(40 + static_cast<int>(impl->insertionRects().at(0).x), 65);
    };
    auto const newSelection = [&] { impl->setSelectedRange(Range{0, 0}); };
    // Half a second after the selection was set the insertion point is in its dark phase.
    Rgba const dark = inBlinkPhase(false, newSelection, caretAfterRender);
    EXPECT_GT(dark[3], 100);
    EXPECT_LT(dark[0], 60);
    // A new selection shows it light at once.
    Rgba const light = inBlinkPhase(true, newSelection, caretAfterRender);
    EXPECT_GT(light[0], 200);
    EXPECT_GT(light[2], 200);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(POTextBoxTest, TextureAtTimeIsNotAvailable) {
    std::unique_ptr<POTextBox> box(POTextBox::create(m_textBox, m_shared, m_track));
    testing::internal::CaptureStderr();
    EXPECT_EQ(box->textureAtTime(0), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Veltrano [warn] POTextBoxImpl::textureAtTime NOT implemented\n");
    EXPECT_FALSE(box->canClickThroughTransparency());
}

} // namespace
