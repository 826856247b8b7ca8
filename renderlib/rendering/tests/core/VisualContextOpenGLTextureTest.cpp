/*
 * Follows movie pictures from the decoder through a visual context into OpenGL textures, then
 * checks the pixels. A test decodes a frame, wraps it in a PixelBuffer, delivers it to the visual
 * context and takes it out again with copyImageForTime, which needs the right GL context current.
 * Taking a picture uses it up, and a newer delivery replaces one not yet taken. Row order, byte
 * order and opacity travel with the frame, so the texture can report them and still draw upright
 * in the right colours. Two last tests cover the exceptions for a missing context and a missing
 * file.
 */
#include "rendering/core/VisualContextOpenGLTexture.h"

#include "GlTestSupport.h"
#include "fixtures/MediaFixtures.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/platform/MovieFrameDecoder.h"

#include <gtest/gtest.h>
#include <thread>

using namespace VtRenderLib;
using VtRenderLibTest::readPixel;

namespace {

// Pictures of a movie the test writes: a grey ramp that brightens to the right, downwards and by
// three steps a frame.
class VisualContextOpenGLTextureTest : public VtRenderLibTest::GlTest {
protected:
    // The base SetUp runs first; the ramp is then written afresh for each test, as 8 frames of 64
    // x 48 at 30 frames a second.
    void SetUp() override {
        GlTest::SetUp();
        m_movie = m_folder.file("ramp.mov");
        VtMediaLibTest::writeMedia(m_movie, {VtMediaLibTest::VideoShape{8, 64, 48, 30}}, {});
    }

    // Takes the frame by value because its bytes are moved into the buffer: a caller that passes
    // std::move(frame) gives its pixels up, one that passes the frame itself keeps them.
    static std::shared_ptr<PixelBuffer const> asPixelBuffer(DecodedFrame frame) {
        return std::make_shared<PixelBuffer const>(frame.width, frame.height, std::move(frame.rgba),
                                                   frame.timeSeconds, frame.opaque, frame.bottomRowFirst);
    }

    // The texture's coordinates drawn as a w x h quad over the whole bound framebuffer.
    static void drawCentred(OpenGLTextureBuffer const& texture, TextureCoordinates const& coordinates, int w,
                            int h) {
        ScopedBasicOrthoState const ortho(w, h);
        // The quad is laid out around the origin, so the origin goes to the middle of the w x h
        // area to make it cover the framebuffer from edge to edge.
        glTranslated(w / 2.0, h / 2.0, 0);
        ScopedBindTexture const bound(texture.target(), texture.name());
        // White leaves the texels as they are; a colour left over from earlier drawing would tint
        // them.
        glColor4f(1, 1, 1, 1);
        OpenGLUtil::renderQuad(coordinates, w, h);
    }

    VtMediaLibTest::ScratchFolder m_folder;
    std::string m_movie;
};

TEST_F(VisualContextOpenGLTextureTest, DeliveredPicturesBecomeTexturesThatDrawUprightInEitherRowOrder) {
    VisualContextOpenGLTexture visual(context(), pixelFormat(), 64, 48);
    EXPECT_EQ(visual.visualContext()->targetWidth(), 64);
    EXPECT_TRUE(visual.visualContext()->takesBottomRowFirst());
    EXPECT_FALSE(visual.isNewImageAvailable(nullptr));

    MovieFrameDecoder decoder(m_movie);
    // Decoding at the context's target size is what makes the clean coordinates below come out as
    // exactly 64 x 48.
    decoder.setOutputSize(visual.visualContext()->targetWidth(), visual.visualContext()->targetHeight());
    // Top row first makes a flipped texture, bottom row first an upright one; the second picture is
    // uploaded into the first one's texture.
    for (bool const bottomRowFirst : {false, true}) {
        SCOPED_TRACE(bottomRowFirst ? "bottom row first" : "top row first");
        // The decoder and the visual context outlive the loop, so the second pass reads the
        // movie's second frame, now with its rows the other way round.
        decoder.setBottomRowFirst(bottomRowFirst);
        DecodedFrame frame;
        ASSERT_TRUE(decoder.nextFrame(frame));
        EXPECT_EQ(frame.bottomRowFirst, bottomRowFirst);
        // The movie delivers from a thread of its own.
        std::thread movieThread(
            [&] { visual.visualContext()->deliverFrame(asPixelBuffer(std::move(frame))); });
        // Joining before the next check guarantees the delivery has finished; otherwise
        // isNewImageAvailable could run ahead of it.
        movieThread.join();
        ASSERT_TRUE(visual.isNewImageAvailable(nullptr));

        CVImageBufferRef image;
        ASSERT_EQ(visual.copyImageForTime(nullptr, &image), 0);
        EXPECT_FALSE(visual.isNewImageAvailable(nullptr));
        // The picture is used up by the first copy, so a second one fails. It must leave image
        // alone, since the cast below still reads the first result.
        EXPECT_NE(visual.copyImageForTime(nullptr, &image), 0);
        auto const texture = std::dynamic_pointer_cast<OpenGLTextureBuffer>(image);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->isFlipped(), !bottomRowFirst);
        // Rectangle textures are addressed in texels, not 0 to 1, hence a width of 64 and a height
        // of 48 below.
        EXPECT_EQ(texture->target(), static_cast<GLenum>(GL_TEXTURE_RECTANGLE_ARB));
        TextureCoordinates const clean = texture->cleanTexCoords();
        EXPECT_EQ(clean.textureIsFlipped(), !bottomRowFirst);
        EXPECT_EQ(clean.width(), 64.0f);
        EXPECT_EQ(clean.height(), 48.0f);

        VtRenderLibTest::PlainFramebuffer target(64, 48);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.framebuffer);
        drawCentred(*texture, clean, 64, 48);
        // Upright: the picture's top row (darkest) at the top of the framebuffer, the ramp rising to
        // the lower right.
        int const topLeft = readPixel(1, 46)[0];
        int const bottomLeft = readPixel(1, 1)[0];
        int const bottomRight = readPixel(62, 1)[0];
        // The margins of 30 and 40 levels make a picture drawn upside down or mirrored fail
        // clearly, rather than by a rounding step.
        EXPECT_LT(topLeft + 30, bottomLeft);
        EXPECT_LT(bottomLeft + 40, bottomRight);
        EXPECT_EQ(readPixel(1, 1)[3], 255);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    }
}

TEST_F(VisualContextOpenGLTextureTest, TheNewestPictureWinsAndPicturesComeAtTheTargetSize) {
    VisualContextOpenGLTexture visual(context(), pixelFormat(), 32, 24);
    MovieFrameDecoder decoder(m_movie);
    decoder.setOutputSize(32, 24);
    DecodedFrame first;
    DecodedFrame frame;
    ASSERT_TRUE(decoder.nextFrame(first));
    int delivered = 1;
    // Passes a copy, because first.rgba is read again at the end for the comparison.
    visual.visualContext()->deliverFrame(asPixelBuffer(first));
    while (decoder.nextFrame(frame)) {
        EXPECT_EQ(frame.width, 32);
        // Nothing is copied out between deliveries, so each picture replaces the one before it.
        visual.visualContext()->deliverFrame(asPixelBuffer(frame));
        ++delivered;
    }
    EXPECT_EQ(delivered, 8);
    // Frame times start at 0, so the eighth frame is at 7 / 30 s. The nextFrame call that ended
    // the loop must have left frame.timeSeconds alone.
    EXPECT_NEAR(frame.timeSeconds, 7.0 / 30.0, 1e-9);

    CVImageBufferRef image;
    ASSERT_EQ(visual.copyImageForTime(nullptr, &image), 0);
    auto const texture = std::dynamic_pointer_cast<OpenGLTextureBuffer>(image);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->texture()->width(), 32u);
    // The last picture is 7 x 3 steps brighter than the first.
    VtRenderLibTest::PlainFramebuffer reader(1, 1);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, reader.framebuffer);
    // Attaches the texture itself to the framebuffer, so readPixel returns its stored texels with
    // no drawing or filtering in between.
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_RECTANGLE_ARB,
                              texture->name(), 0);
    int const last = readPixel(16, 12)[0];
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    // Red byte of column 16, row 12 in a 32 wide picture: (12 * 32 + 16) * 4 = 1600. It matches
    // readPixel(16, 12) because texture rows follow the order of the bytes in memory.
    int const firstValue = first.rgba[(12 * 32 + 16) * 4];
    EXPECT_NEAR(last - firstValue, 21, 6);
}

TEST_F(VisualContextOpenGLTextureTest, ImagesAreOnlyMadeWithTheirContextCurrent) {
    VisualContextOpenGLTexture visual(context(), pixelFormat(), 4, 4);
    visual.visualContext()->deliverFrame(
        std::make_shared<PixelBuffer const>(4, 4, std::vector<unsigned char>(64, 255), 0.0));
    auto const other = EmptyOpenGLContext::create();
    ASSERT_NE(other, nullptr);
    CVImageBufferRef image;
    {
        // Makes the second context current for this block only, so the copy is tried with a
        // context other than the one visual was made with.
        ScopedCglContextLockAndMakeCurrent const elsewhere(other->cglContextObj());
        EXPECT_EQ(visual.copyImageForTime(nullptr, &image), VisualContextHandle::kWrongContext);
    }
    cgl::setCurrentContext(context());
    // The refused copy must not use up the picture: it is still new, and the same call succeeds
    // once the right context is current.
    EXPECT_TRUE(visual.isNewImageAvailable(nullptr));
    EXPECT_EQ(visual.copyImageForTime(nullptr, &image), 0);
    // With the only picture already taken, image() has nothing to return.
    EXPECT_EQ(visual.image(ImageSize{4, 4}), nullptr);
}

// A picture in a format with alpha is opaque when every pixel is (a screen recording's pictures
// are); its bytes come in either order and draw the same colour.
TEST_F(VisualContextOpenGLTextureTest, PicturesWithAlphaAreOpaqueWhereEveryPixelIsInEitherByteOrder) {
    struct Case {
        char const* name;
        char const* colour;
        bool opaque;
    };
    for (Case const& c : {Case{"opaque.png", "0xC01020", true}, Case{"veiled.png", "0xC01020@0.5", false}}) {
        SCOPED_TRACE(c.name);
        std::string const picture = m_folder.file(c.name);
        // Both files are written as RGBA, so the format alone cannot tell them apart and opacity
        // has to come from the alpha values.
        VtMediaLibTest::runFfmpeg({"-f", "lavfi", "-i",
                                   std::string("color=c=") + c.colour + ":s=16x8,format=rgba", "-frames:v",
                                   "1", "-pix_fmt", "rgba", picture});
        for (bool const blueFirst : {false, true}) {
            SCOPED_TRACE(blueFirst ? "blue first" : "red first");
            MovieFrameDecoder decoder(picture);
            decoder.setBlueFirst(blueFirst);
            DecodedFrame frame;
            ASSERT_TRUE(decoder.nextFrame(frame));
            EXPECT_EQ(frame.opaque, c.opaque);
            EXPECT_EQ(frame.blueFirst, blueFirst);
            ASSERT_EQ(frame.rgba.size(), 16u * 8u * 4u);
            // Red sits at byte 0, or at byte 2 when blue comes first. The half transparent picture
            // must pass too, so its colour is not multiplied by alpha; that would give about 0x60
            // instead of 0xC0.
            EXPECT_NEAR(frame.rgba[blueFirst ? 2 : 0], 0xC0, 1);
            EXPECT_NEAR(frame.rgba[blueFirst ? 0 : 2], 0x20, 1);
            if (!c.opaque)
                continue;

            VisualContextOpenGLTexture visual(context(), pixelFormat(), 16, 8);
            EXPECT_TRUE(visual.visualContext()->takesBlueFirst());
            // Moves the bytes out of frame, so every check on frame.rgba has to come before this.
            visual.visualContext()->deliverFrame(std::make_shared<PixelBuffer const>(
                frame.width, frame.height, std::move(frame.rgba), frame.timeSeconds, frame.opaque,
                frame.bottomRowFirst, PixelBuffer::StorageReturn(), frame.blueFirst));
            CVImageBufferRef image;
            ASSERT_EQ(visual.copyImageForTime(nullptr, &image), 0);
            auto const texture = std::dynamic_pointer_cast<OpenGLTextureBuffer>(image);
            ASSERT_NE(texture, nullptr);
            EXPECT_TRUE(texture->opaque());
            VtRenderLibTest::PlainFramebuffer target(16, 8);
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.framebuffer);
            drawCentred(*texture, texture->cleanTexCoords(), 16, 8);
            // Read back as red, green, blue, alpha whatever the upload order, so both passes
            // expect the same numbers.
            auto const drawn = readPixel(5, 3);
            EXPECT_NEAR(drawn[0], 0xC0, 1);
            EXPECT_NEAR(drawn[1], 0x10, 1);
            EXPECT_NEAR(drawn[2], 0x20, 1);
            EXPECT_EQ(drawn[3], 255);
            glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        }
    }
}

TEST(VisualContextOpenGLTextureErrorsTest, NoContextNoVisualContext) {
    try {
        VisualContextOpenGLTexture visual(nullptr, nullptr, 4, 4);
        // Reached only if the constructor does not throw; without this line the test would pass
        // with nothing checked.
        ADD_FAILURE() << "made without a context";
    } catch (VtRenderLibException const& e) {
        EXPECT_STREQ(e.what(), "Error creating visual context");
    }
}

TEST(MovieFrameDecoderTest, AMissingFileThrowsWithItsPath) {
    try {
        MovieFrameDecoder decoder("/nonexistent/veltrano/movie.mov");
        ADD_FAILURE() << "opened";
    } catch (VtRenderLibException const& e) {
        // Looks for the path anywhere in the message, leaving the rest of the wording free.
        EXPECT_NE(std::string(e.what()).find("/nonexistent/veltrano/movie.mov"), std::string::npos);
    }
}

} // namespace
