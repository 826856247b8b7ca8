/*
 * Checks how pictures from movies and still files reach rectangle textures, from a single
 * extractor, through the cache that shares extractors by file, to the textures a visual context
 * hands out. The tests write small media files, ask for the picture at a tick, then read the
 * texture back from GL and compare texels. A movie picture's colour encodes its index, so one
 * texel tells which picture arrived, while a two-tone PNG shows alpha and orientation. The GL
 * calls need the context that the fixture holds current, and the last test hands it to a second
 * thread and takes it back.
 */
#include "GlTestSupport.h"
#include "IndexMovies.h"
#include "fixtures/MediaFixtures.h"
#include "rendering/core/FBOContext.h"
#include "rendering/core/ImageBuffer.h"
#include "rendering/core/TextureExtractorCache.h"
#include "rendering/core/VisualContextOpenGLTexture.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/movie/MovieVisualContextTextureExtractor.h"
#include "rendering/shaders/SharedCGLData.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace VtRenderLib;
using VtRenderLibTest::IndexMovieShape;
using VtRenderLibTest::Rgba;

namespace {

// Texel (x, y) of a rectangle texture, y counted from the texture's first row.
Rgba texel(GLuint texture, int storageWidth, int storageHeight, int x, int y) {
    // glGetTexImage writes the whole texture level, so the buffer must have the storage size, not
    // the picture's. Passing a smaller size would let GL write past its end.
    std::vector<unsigned char> pixels(static_cast<size_t>(storageWidth) * storageHeight * 4);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture);
    glGetTexImage(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    // In a 40 x 20 texture, texel (5, 18) starts at byte (18 x 40 + 5) x 4 = 2900.
    unsigned char const* p = pixels.data() + (static_cast<size_t>(y) * storageWidth + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The file makers use fixed names, so a second call within one test writes over the file of the
// first.
class MovieTextureExtractorTest : public VtRenderLibTest::SharedGlDataTest {
protected:
    // 60 pictures at 30 a second: tick t shows picture t.
    std::string indexMovie(int width = 64, int height = 48) {
        std::string const path = folder.file("index.mov");
        IndexMovieShape shape;
        shape.frames = 60;
        shape.width = width;
        shape.height = height;
        VtRenderLibTest::writeIndexMovie(path, shape);
        return path;
    }

    // The index shown at the centre of the extractor's texture.
    static int indexShown(MovieTextureExtractor const& extractor, FBOContext const* storage = nullptr) {
        TextureCoordinates const c = extractor.textureCoordinates();
        int const w = static_cast<int>(c.width());
        int const h = static_cast<int>(c.height());
        // Rows are as long as the storage, which can be wider than the picture. Without a storage
        // the texture is taken to be exactly as large as its coordinates, and a larger one would
        // overrun the buffer in texel().
        int const sw = storage ? static_cast<int>(storage->storageWidth()) : w;
        int const sh = storage ? static_cast<int>(storage->storageHeight()) : h;
        Rgba const p = texel(extractor.textureName(), sw, sh, w / 2, h / 2);
        return VtRenderLibTest::indexOfColour(p[0], p[1], p[2]);
    }

    // A PNG whose top half is opaque red and bottom half blue at half opacity.
    std::string twoToneImage(int width, int height) {
        std::string const path = folder.file("two.png");
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgba(cr, 1, 0, 0, 1);
        cairo_rectangle(cr, 0, 0, width, height / 2.0);
        cairo_fill(cr);
        // SOURCE puts the half-transparent blue in place of what is there instead of blending over
        // it. With a height of 20 the halves meet at row 10, a whole pixel edge, so no row mixes
        // the two colours.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, 0, 0, 1, 0.5);
        cairo_rectangle(cr, 0, height / 2.0, width, height / 2.0);
        cairo_fill(cr);
        cairo_destroy(cr);
        // Cairo holds the blue premultiplied, about (0, 0, 128, 128), but PNG stores straight
        // alpha, so the file gets 255 blue at alpha 128. The alpha tests below rest on that.
        cairo_surface_write_to_png(surface, path.c_str());
        cairo_surface_destroy(surface);
        return path;
    }

    // Test bodies keep their extractors as locals, which go before the fixture's members, so the
    // folder outlasts them.
    VtMediaLibTest::ScratchFolder folder;
};

TEST_F(MovieTextureExtractorTest, PicturesAtTicksThirtyASecond) {
    auto extractor = MovieVisualContextTextureExtractor::create(indexMovie(), shared, 64, 48);
    ASSERT_NE(extractor, nullptr);
    EXPECT_EQ(extractor->textureTarget(), static_cast<GLenum>(GL_TEXTURE_RECTANGLE_ARB));
    struct Case {
        VtMediaLib::RationalTime time;
        int index;
    };
    // 45 ticks is 1.5 s; half ticks and jumps back land on the picture shown then.
    Case const cases[] = {{0, 0},   {1, 1}, {45, 45}, {VtMediaLib::RationalTime(89, 2), 44},
                          {59, 59}, {3, 3}, {200, 59}};
    // The order of the cases matters: a true result means a new picture, so no two neighbours may
    // show the same index. Half ticks round down (89/2 is 44.5 and shows 44), and tick 200, past
    // the end, shows the last picture, 59.
    for (Case const& c : cases) {
        EXPECT_TRUE(extractor->extractFrameAtTime(c.time, true)) << c.time;
        EXPECT_EQ(indexShown(*extractor), c.index) << c.time;
    }
    // Asked again at the same time, or at another time within the same picture: nothing new, and
    // the texture keeps its picture.
    EXPECT_FALSE(extractor->extractFrameAtTime(200, true));
    // 401/2 is tick 200.5, also past the end, so it is still picture 59 and nothing is written.
    EXPECT_FALSE(extractor->extractFrameAtTime(VtMediaLib::RationalTime(401, 2), true));
    EXPECT_EQ(indexShown(*extractor), 59);
    // 7/2 is tick 3.5, inside picture 3. Tick 3 then falls in the picture already shown, so what
    // counts is the picture and not the time asked for.
    EXPECT_TRUE(extractor->extractFrameAtTime(VtMediaLib::RationalTime(7, 2), true));
    EXPECT_FALSE(extractor->extractFrameAtTime(3, true));
    EXPECT_EQ(indexShown(*extractor), 3);
}

TEST_F(MovieTextureExtractorTest, PicturesArriveAtTheRequestedSizeUpright) {
    std::string const path = twoToneImage(40, 20);
    auto extractor = MovieVisualContextTextureExtractor::create(path, shared, 20, 10);
    ASSERT_TRUE(extractor->extractFrameAtTime(0, false));
    TextureCoordinates const c = extractor->textureCoordinates();
    EXPECT_FALSE(extractor->textureIsFlipped());
    EXPECT_EQ(c.width(), 20);
    EXPECT_EQ(c.height(), 10);
    EXPECT_EQ(c.y0(), 0); // an upright box: the picture's bottom is the texture's first row
    // Rows count up from the picture's bottom, so row 8 of 10 lies in the red top half and row 1
    // in the blue bottom half.
    EXPECT_EQ(texel(extractor->textureName(), 20, 10, 5, 8), (Rgba{255, 0, 0, 255}));
    // Without premultiplying, blue stays near 255 even after scaling to half size; premultiplied
    // it would be near 128. The tolerance of 2 allows for rounding.
    Rgba const straight = texel(extractor->textureName(), 20, 10, 5, 1);
    EXPECT_NEAR(straight[2], 255, 2);
    EXPECT_NEAR(straight[3], 128, 2);
}

TEST_F(MovieTextureExtractorTest, APictureAtTheSizeAskedForKeepsItsStraightAlphaWhenAskedTo) {
    // The size asked for is the file's own, so unlike the test above no scaling is involved, and
    // the rows must still come out bottom first.
    auto extractor = MovieVisualContextTextureExtractor::create(twoToneImage(40, 20), shared, 40, 20);
    ASSERT_TRUE(extractor->extractFrameAtTime(0, false));
    EXPECT_FALSE(extractor->textureIsFlipped());
    EXPECT_EQ(extractor->textureCoordinates().width(), 40);
    EXPECT_EQ(texel(extractor->textureName(), 40, 20, 5, 18), (Rgba{255, 0, 0, 255}));
    Rgba const blue = texel(extractor->textureName(), 40, 20, 5, 4);
    EXPECT_NEAR(blue[2], 255, 2);
    EXPECT_NEAR(blue[3], 128, 2);
}

TEST_F(MovieTextureExtractorTest, PremultiplyMultipliesColourByAlpha) {
    auto extractor = MovieVisualContextTextureExtractor::create(twoToneImage(40, 20), shared, 40, 20);
    ASSERT_TRUE(extractor->extractFrameAtTime(0, true));
    // Straight blue of 255 at alpha 128 becomes 255 x 128 / 255 = 128, so colour and alpha end up
    // equal.
    Rgba const blue = texel(extractor->textureName(), 40, 20, 5, 4);
    EXPECT_NEAR(blue[2], 128, 2);
    EXPECT_NEAR(blue[3], 128, 2);
    // A picture file shows its one picture at any time, as a new one only the first time.
    EXPECT_FALSE(extractor->extractFrameAtTime(90, true));
}

TEST_F(MovieTextureExtractorTest, PicturesOfAFormatWithoutAlphaAreOpaqueAtAnySize) {
    struct Case {
        char const* what;
        bool withAlpha;
        int width, height; // asked for
        bool opaque;
    };
    for (Case const& c :
         {Case{"movie at its size", false, 64, 48, true}, Case{"movie scaled", false, 32, 24, true},
          Case{"picture with alpha at its size", true, 40, 20, false},
          Case{"picture with alpha scaled", true, 20, 10, false}}) {
        SCOPED_TRACE(c.what);
        auto extractor = MovieVisualContextTextureExtractor::create(
            c.withAlpha ? twoToneImage(40, 20) : indexMovie(), shared, c.width, c.height);
        // The flag describes the picture last written, so it must be false before the first
        // extraction even for a movie without alpha.
        EXPECT_FALSE(extractor->textureIsOpaque()); // nothing written yet
        ASSERT_TRUE(extractor->extractFrameAtTime(0, true));
        EXPECT_EQ(extractor->textureIsOpaque(), c.opaque);
        // An edge texel is read because filtering while scaling could mix in something from beyond
        // the picture there.
        Rgba const corner = texel(extractor->textureName(), c.width, c.height, 0, c.height - 1);
        // The PNG's corner lies in its red half and has full alpha as well, so for those cases
        // only the flag tells the formats apart: it follows the file's format, not the texels.
        if (c.opaque)
            EXPECT_EQ(corner[3], 255);
    }
}

TEST_F(MovieTextureExtractorTest, WritesAreRefusedWithoutPictureOrSize) {
    // One framebuffer serves all the refused calls, so the single check of its texture afterwards
    // covers each of them.
    FBOContext framebuffer;
    auto const texture = std::make_shared<OpenGLTextureBuffer>(GenericTexture::create(4, 4, nullptr));
    using E = MovieVisualContextTextureExtractor;
    // Each of these four calls breaks one condition: a zero size, no texture, a zero size in the
    // other pair, and a negative size.
    EXPECT_FALSE(E::writeTexureToFrameBuffer(true, texture.get(), 4, 4, 0, 4, framebuffer, *shared));
    EXPECT_FALSE(E::writeTexureToFrameBuffer(true, nullptr, 4, 4, 4, 4, framebuffer, *shared));
    EXPECT_FALSE(E::writeTexureToFrameBuffer(true, texture.get(), 0, 4, 4, 4, framebuffer, *shared));
    EXPECT_FALSE(E::writeTexureToFrameBuffer(true, texture.get(), 4, -1, 4, 4, framebuffer, *shared));
    // Name 0 means no texture was made: a refusal has to come before any storage is set up.
    EXPECT_EQ(framebuffer.textureID(), 0u);
    TextureCoordinates coordinates;
    coordinates.setAsFlippedBox(4, 4);
    EXPECT_FALSE(E::writeTexureToFrameBufferAndFixCoordinates(true, texture.get(), coordinates, -3, 2,
                                                              framebuffer, *shared));
    EXPECT_EQ(coordinates.width(), 4); // untouched
    // A successful write replaces the 4 x 4 box by the requested 8 x 2 and leaves it flipped.
    EXPECT_TRUE(E::writeTexureToFrameBufferAndFixCoordinates(true, texture.get(), coordinates, 8, 2,
                                                             framebuffer, *shared));
    EXPECT_EQ(coordinates.width(), 8);
    EXPECT_EQ(coordinates.height(), 2);
    EXPECT_TRUE(coordinates.textureIsFlipped());
}

TEST_F(MovieTextureExtractorTest, CoordinatesFollowTheRequestedSizeKeepingTheirOrientation) {
    struct Case {
        bool flipped;
        float width, height;
        int requestedWidth, requestedHeight;
        float x2, y0, y1;
    };
    // The same size (fractions cut) keeps the coordinates as they were.
    Case const cases[] = {{false, 64.6f, 48.2f, 64, 48, 64.6f, 0, 48.2f},
                          {false, 64, 48, 32, 24, 32, 0, 24},
                          {true, 64, 48, 32, 24, 32, 24, 0},
                          {true, 64, 48, 64, 48, 64, 48, 0}};
    // 64.6 x 48.2 cut to whole numbers equals the requested 64 x 48, so the fractions survive. A
    // flipped box has its height in y0 and 0 in y1, so 64 x 48 brought to 32 x 24 gives y0 = 24
    // and y1 = 0.
    for (Case const& c : cases) {
        TextureCoordinates coordinates;
        if (c.flipped)
            coordinates.setAsFlippedBox(c.width, c.height);
        else
            coordinates.setAsBox(c.width, c.height);
        MovieVisualContextTextureExtractor::fixTextureCoordinatesToRequested(coordinates, c.requestedWidth,
                                                                             c.requestedHeight);
        EXPECT_EQ(coordinates.x2(), c.x2);
        EXPECT_EQ(coordinates.y0(), c.y0);
        EXPECT_EQ(coordinates.y1(), c.y1);
    }
}

TEST_F(MovieTextureExtractorTest, TheCacheSharesOneExtractorPerFileUntilTheLastRelease) {
    std::string const path = indexMovie();
    auto cache = TextureExtractorCache::create();
    auto first = cache->acquire(path, shared, 64, 48);
    auto second = cache->acquire(path, shared, 16, 12);
    // The path alone is the key: the second request's 16 x 12 neither makes another extractor nor
    // resizes the first.
    EXPECT_EQ(&first->extractor(), &second->extractor());
    // Sized for the first request.
    ASSERT_TRUE(second->extractor().extractFrameAtTime(12, true));
    EXPECT_EQ(second->extractor().textureCoordinates().width(), 64);
    EXPECT_EQ(indexShown(second->extractor()), 12);

    std::weak_ptr<TextureExtractorCache> const weakCache = cache;
    first.reset();
    // The second handle still holds the entry, so giving back the first must not have closed the
    // file. Only when both remaining handles are gone does the count reach zero.
    auto third = cache->acquire(path, shared, 8, 8);
    EXPECT_EQ(&third->extractor(), &second->extractor());
    third.reset();
    second.reset();
    // The entry is gone: the next acquisition opens the file anew, at its own size.
    auto fresh = cache->acquire(path, shared, 32, 24);
    ASSERT_TRUE(fresh->extractor().extractFrameAtTime(5, true));
    EXPECT_EQ(fresh->extractor().textureCoordinates().width(), 32);
    fresh.reset();

    testing::internal::CaptureStderr();
    // The last handle has already given the entry back, so a release by path finds nothing. It
    // must warn and carry on, not throw.
    cache->release(path);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "Veltrano [warn] CacheUtil::doFindAndRelease: Trying to release an instance that doesn't exist\n");
    // Handles keep the cache alive.
    auto held = cache->acquire(path, shared, 64, 48);
    // The test's own pointer goes first, so from here only the handle keeps the cache alive, and
    // resetting the handle ends it.
    cache.reset();
    EXPECT_FALSE(weakCache.expired());
    held.reset();
    EXPECT_TRUE(weakCache.expired());
}

TEST_F(MovieTextureExtractorTest, FilesThatCannotBeOpenedLeaveTheCacheAsItWas) {
    VtMediaLibTest::writeText(folder.file("damaged.mov"), std::string(3000, '\x07'));
    std::string const good = indexMovie();
    VtMediaLibTest::writeTruncatedCopy(good, folder.file("truncated.mov"), 300);
    auto cache = TextureExtractorCache::create();
    for (std::string const name : {"missing.mov", "damaged.mov", "truncated.mov"}) {
        // The failure line runs only if acquire returns. An exception of another type is not
        // caught here and fails the test too.
        try {
            cache->acquire(folder.file(name), shared, 64, 48);
            ADD_FAILURE() << name;
        } catch (VtRenderLibException const& error) {
            EXPECT_STREQ(error.what(), "Error creating FSRef");
        }
        testing::internal::CaptureStderr();
        // The warning shows that the failed acquire left no entry behind; a leftover one would be
        // released silently.
        cache->release(folder.file(name));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("doesn't exist"), std::string::npos);
    }
}

TEST_F(MovieTextureExtractorTest, AMovieWithoutPicturesWritesNothing) {
    std::string const path = folder.file("sound.mov");
    VtMediaLibTest::writeMedia(path, {}, {VtMediaLibTest::AudioShape{}});
    // A file with sound only still opens. The lack of pictures shows at extraction, which returns
    // false and leaves texture name 0 and an empty box.
    auto extractor = MovieVisualContextTextureExtractor::create(path, shared, 64, 48);
    EXPECT_FALSE(extractor->extractFrameAtTime(10, true));
    EXPECT_EQ(extractor->textureName(), 0u);
    EXPECT_EQ(extractor->textureCoordinates().width(), 0);
}

TEST_F(MovieTextureExtractorTest, ALargeMovieIsDecodedAtTheSizeAskedFor) {
    auto extractor = MovieVisualContextTextureExtractor::create(indexMovie(640, 360), shared, 320, 180);
    ASSERT_TRUE(extractor->extractFrameAtTime(30, true));
    EXPECT_EQ(extractor->textureCoordinates().width(), 320);
    // No storage is passed, so this read also relies on the texture being 320 x 180 and not the
    // movie's 640 x 360.
    EXPECT_EQ(indexShown(*extractor), 30);
}

} // namespace

namespace {

// Pictures handed over as textures: the visual context fills its last texture again only once
// nobody holds its picture, so a held picture never changes under its holder.
TEST_F(MovieTextureExtractorTest, AHeldPictureIsNeverOverwrittenByTheNext) {
    VisualContextOpenGLTexture visual(context(), pixelFormat(), 4, 4);
    // Delivers one plain 4 x 4 picture in the colour of the index and takes it back as a texture.
    // The returned pointer is the test's only hold on that picture.
    auto take = [&](int index) {
        auto const colour = VtRenderLibTest::indexColour(index);
        std::vector<unsigned char> rgba;
        for (int i = 0; i < 16; ++i)
            rgba.insert(rgba.end(),
                        {static_cast<unsigned char>(colour[0]), static_cast<unsigned char>(colour[1]),
                         static_cast<unsigned char>(colour[2]), 255});
        visual.visualContext()->deliverFrame(std::make_shared<PixelBuffer const>(4, 4, std::move(rgba), 0.0));
        CVImageBufferRef image;
        EXPECT_EQ(visual.copyImageForTime(nullptr, &image), 0);
        return std::dynamic_pointer_cast<OpenGLTextureBuffer>(image);
    };
    auto indexOf = [](OpenGLTextureBuffer const& image) {
        Rgba const p = texel(image.name(), 4, 4, 1, 1);
        return VtRenderLibTest::indexOfColour(p[0], p[1], p[2]);
    };
    auto first = take(1);
    auto second = take(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The first picture is still held when the second is taken, so the second needs a texture of
    // its own.
    EXPECT_NE(first->name(), second->name());
    EXPECT_EQ(indexOf(*first), 1);
    EXPECT_EQ(indexOf(*second), 2);
    // The name is noted before the hold is dropped, to recognise the texture when the third
    // picture is put into it.
    GLuint const reused = second->name();
    second.reset();
    auto third = take(3);
    EXPECT_EQ(third->name(), reused);
    EXPECT_EQ(indexOf(*third), 3);
    EXPECT_EQ(indexOf(*first), 1);
}

} // namespace

namespace {

// The movie is opened on one thread and decoded on whichever thread renders next.
TEST_F(MovieTextureExtractorTest, AMovieOpenedHereIsDecodedOnTheRenderThread) {
    auto extractor = MovieVisualContextTextureExtractor::create(indexMovie(), shared, 64, 48);
    // A GL context can be current on only one thread at a time, so this thread must let go before
    // the render thread can take it.
    m_current.reset();
    int shown = -1;
    std::thread render([&] {
        ScopedCglContextLockAndMakeCurrent const current(context());
        EXPECT_TRUE(extractor->extractFrameAtTime(21, true));
        shown = indexShown(*extractor);
        // Detached while this thread still has the context current, so that the extractor can go
        // on working on the test's thread.
        extractor->detachFromCurrentThreadIfNotAlready();
    });
    // Joining first means that the context is free again and that shown can be read without a
    // race.
    render.join();
    m_current.emplace(context());
    EXPECT_EQ(shown, 21);
    // Decoding moves back to the thread that opened the movie and goes on with the next picture.
    EXPECT_TRUE(extractor->extractFrameAtTime(22, true));
    EXPECT_EQ(indexShown(*extractor), 22);
}

} // namespace
