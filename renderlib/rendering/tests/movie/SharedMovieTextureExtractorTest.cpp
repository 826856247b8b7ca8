// The extractors a cache that counts frames hands out: clips of one file at one time share a picture,
// clips at other times get decoders of their own, and decoders a frame did not use are closed beyond
// the budget and opened again, at their picture, when asked. Real index movies, real EGL textures.
#include "GlTestSupport.h"
#include "IndexMovies.h"
#include "fixtures/MediaFixtures.h"
#include "rendering/core/TextureExtractorCache.h"
#include "rendering/shaders/SharedCGLData.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace VtRenderLib;
using VtRenderLibTest::Rgba;

namespace {

class SharedMovieTextureExtractorTest : public VtRenderLibTest::SharedGlDataTest {
protected:
    // 60 pictures at 30 a second: tick t shows picture t.
    std::string indexMovie(std::string const& name) {
        std::string const path = folder.file(name);
        VtRenderLibTest::IndexMovieShape shape;
        shape.frames = 60;
        VtRenderLibTest::writeIndexMovie(path, shape);
        return path;
    }

    // The index the extractor's texture shows at its centre.
    static int indexShown(MovieTextureExtractor const& extractor) {
        TextureCoordinates const c = extractor.textureCoordinates();
        int const w = static_cast<int>(c.width());
        int const h = static_cast<int>(c.height());
        std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
        glBindTexture(extractor.textureTarget(), extractor.textureName());
        glGetTexImage(extractor.textureTarget(), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindTexture(extractor.textureTarget(), 0);
        unsigned char const* p = pixels.data() + (static_cast<std::size_t>(h / 2) * w + w / 2) * 4;
        return VtRenderLibTest::indexOfColour(p[0], p[1], p[2]);
    }

    VtMediaLibTest::ScratchFolder folder;
};

TEST_F(SharedMovieTextureExtractorTest, ClipsAtOneTimeShareThePictureEachSeeingItNewOnce) {
    std::string const path = indexMovie("a.mov");
    auto cache = TextureExtractorCache::create(true);
    auto first = cache->acquire(path, shared, 64, 48);
    auto second = cache->acquire(path, shared, 64, 48);
    for (long long tick : {12, 13, 20}) {
        EXPECT_TRUE(first->extractFrameAtTime(tick, true));
        EXPECT_EQ(indexShown(first->extractor()), tick);
        // Written by the first, new to the second.
        EXPECT_TRUE(second->extractFrameAtTime(tick, true));
        EXPECT_EQ(indexShown(second->extractor()), tick);
        EXPECT_EQ(cache->openDecoders(), 1u);
        cache->frameEnded();
        EXPECT_EQ(cache->extractionsInLastFrame(), 2u);
    }
    // Asked again at the same time: nothing new for either.
    EXPECT_FALSE(first->extractFrameAtTime(20, true));
    EXPECT_FALSE(second->extractFrameAtTime(20, true));
}

TEST_F(SharedMovieTextureExtractorTest, ClipsAtOtherTimesKeepDecodersOfTheirOwnFrameAfterFrame) {
    std::string const path = indexMovie("a.mov");
    auto cache = TextureExtractorCache::create(true);
    auto early = cache->acquire(path, shared, 64, 48);
    auto late = cache->acquire(path, shared, 64, 48);
    for (long long tick = 0; tick < 8; ++tick) {
        EXPECT_TRUE(early->extractFrameAtTime(tick, true));
        EXPECT_EQ(indexShown(early->extractor()), tick);
        EXPECT_TRUE(late->extractFrameAtTime(tick + 30, true));
        EXPECT_EQ(indexShown(late->extractor()), tick + 30);
        cache->frameEnded();
        EXPECT_EQ(cache->openDecoders(), 2u);
    }
}

TEST_F(SharedMovieTextureExtractorTest, DecodersAFrameDidNotUseAreClosedBeyondTheBudgetAndComeBack) {
    std::string const a = indexMovie("a.mov");
    std::string const b = indexMovie("b.mov");
    // Nothing may stay open idle.
    auto cache = TextureExtractorCache::create(true, 0);
    auto first = cache->acquire(a, shared, 64, 48);
    auto second = cache->acquire(b, shared, 64, 48);
    // Opening them proved them readable; idle, neither stays open.
    EXPECT_EQ(cache->openDecoders(), 0u);
    ASSERT_TRUE(first->extractFrameAtTime(5, true));
    ASSERT_TRUE(second->extractFrameAtTime(25, true));
    cache->frameEnded();
    EXPECT_EQ(cache->openDecoders(), 2u);
    // A frame that draws the first alone closes the second's decoder.
    ASSERT_TRUE(first->extractFrameAtTime(6, true));
    cache->frameEnded();
    EXPECT_EQ(cache->openDecoders(), 1u);
    // Its texture still shows its picture, made again; drawn from, it stays open through that frame,
    // while the first's, unused, goes.
    EXPECT_EQ(indexShown(second->extractor()), 25);
    cache->frameEnded();
    EXPECT_EQ(cache->openDecoders(), 1u);
    cache->frameEnded();
    EXPECT_EQ(cache->openDecoders(), 0u);
    // Drawn again later, it decodes where it is asked.
    EXPECT_TRUE(second->extractFrameAtTime(40, true));
    EXPECT_EQ(indexShown(second->extractor()), 40);
    EXPECT_TRUE(first->extractFrameAtTime(7, true));
    EXPECT_EQ(indexShown(first->extractor()), 7);
    cache->frameEnded();
    EXPECT_EQ(cache->openDecoders(), 2u);
}

TEST_F(SharedMovieTextureExtractorTest, WithoutFramesOneDecoderAFileIsMovedToEachTime) {
    std::string const path = indexMovie("a.mov");
    auto cache = TextureExtractorCache::create();
    auto first = cache->acquire(path, shared, 64, 48);
    auto second = cache->acquire(path, shared, 64, 48);
    EXPECT_TRUE(first->extractFrameAtTime(10, true));
    EXPECT_TRUE(second->extractFrameAtTime(40, true));
    EXPECT_EQ(indexShown(second->extractor()), 40);
    EXPECT_TRUE(first->extractFrameAtTime(10, true));
    EXPECT_EQ(indexShown(first->extractor()), 10);
    EXPECT_EQ(cache->openDecoders(), 1u);
}

TEST_F(SharedMovieTextureExtractorTest, AMovieWithoutAlphaIsKnownOpaqueBeforeAnyPicture) {
    auto cache = TextureExtractorCache::create(true);
    auto movie = cache->acquire(indexMovie("a.mov"), shared, 64, 48);
    EXPECT_TRUE(movie->extractor().picturesAreOpaque());
}

} // namespace
