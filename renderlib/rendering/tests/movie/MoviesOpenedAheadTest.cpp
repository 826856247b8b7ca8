// Movies opened ahead on another thread and taken by a cache's first decoder of their file: the
// decoder shows the pictures it would have shown opening the file itself, a file rewritten since is
// opened again rather than taken, and only a few movies wait, each once. Real index movies, real EGL
// textures.
#include "rendering/movie/MoviesOpenedAhead.h"

#include "GlTestSupport.h"
#include "IndexMovies.h"
#include "fixtures/MediaFixtures.h"
#include "rendering/core/TextureExtractorCache.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/shaders/SharedCGLData.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace VtRenderLib;

namespace {

class MoviesOpenedAheadTest : public VtRenderLibTest::SharedGlDataTest {
protected:
    void SetUp() override {
        VtRenderLibTest::SharedGlDataTest::SetUp();
        MoviesOpenedAhead::dropWaiting();
    }
    void TearDown() override {
        MoviesOpenedAhead::dropWaiting();
        VtRenderLibTest::SharedGlDataTest::TearDown();
    }

    // 60 pictures at fps a second: at 30, tick t shows picture t.
    std::string indexMovie(std::string const& name, int fps = 30) {
        std::string const path = folder.file(name);
        VtRenderLibTest::IndexMovieShape shape;
        shape.frames = 60;
        shape.fps = fps;
        VtRenderLibTest::writeIndexMovie(path, shape);
        return path;
    }

    // Opened on a thread of its own, as the document's reading thread opens them.
    static bool openOnAnotherThread(std::string const& path) {
        bool opened = false;
        std::thread([&] { opened = MoviesOpenedAhead::open(path); }).join();
        return opened;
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

TEST_F(MoviesOpenedAheadTest, TheFirstDecoderTakesTheMovieAndShowsTheFramesItWouldHaveShown) {
    std::string const path = indexMovie("a.mov");
    ASSERT_TRUE(openOnAnotherThread(path));
    EXPECT_EQ(MoviesOpenedAhead::waiting(), 1u);
    auto cache = TextureExtractorCache::create(true);
    auto clip = cache->acquire(path, shared, 64, 48);
    EXPECT_EQ(MoviesOpenedAhead::waiting(), 0u);
    // The first picture, then a step on and a jump back, as a freshly opened decoder shows them.
    for (long long tick : {0, 1, 37, 12}) {
        EXPECT_TRUE(clip->extractFrameAtTime(tick, true));
        EXPECT_EQ(indexShown(clip->extractor()), tick) << "tick " << tick;
        cache->frameEnded();
    }
    // A second file of the cache, not opened ahead, opens as it always did.
    std::string const other = indexMovie("b.mov");
    auto second = cache->acquire(other, shared, 64, 48);
    EXPECT_TRUE(second->extractFrameAtTime(20, true));
    EXPECT_EQ(indexShown(second->extractor()), 20);
}

TEST_F(MoviesOpenedAheadTest, AFileRewrittenSinceItWasOpenedIsOpenedAgain) {
    std::string const path = indexMovie("a.mov");
    ASSERT_TRUE(openOnAnotherThread(path));
    // The same name, now at 15 pictures a second: tick 20 shows picture 10.
    indexMovie("a.mov", 15);
    auto cache = TextureExtractorCache::create(true);
    auto clip = cache->acquire(path, shared, 64, 48);
    EXPECT_EQ(MoviesOpenedAhead::waiting(), 0u);
    EXPECT_TRUE(clip->extractFrameAtTime(20, true));
    EXPECT_EQ(indexShown(clip->extractor()), 10);
}

TEST_F(MoviesOpenedAheadTest, AFewMoviesWaitEachOnceAndAnUnreadableFileIsLeftToItsOpening) {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i <= MoviesOpenedAhead::kMostWaiting; ++i)
        paths.push_back(indexMovie("m" + std::to_string(i) + ".mov"));
    std::string const text = folder.file("not-a-movie.mov");
    std::ofstream(text) << "no movie here";

    struct Case {
        std::string path;
        bool opens;
        std::size_t waitingAfter;
    };
    std::vector<Case> cases = {{text, false, 0}, {folder.file("gone.mov"), false, 0}};
    for (std::size_t i = 0; i < MoviesOpenedAhead::kMostWaiting; ++i)
        cases.push_back({paths[i], true, i + 1});
    // Once each; and no more than the few.
    cases.push_back({paths[0], false, MoviesOpenedAhead::kMostWaiting});
    cases.push_back({paths.back(), false, MoviesOpenedAhead::kMostWaiting});
    for (Case const& each : cases) {
        EXPECT_EQ(openOnAnotherThread(each.path), each.opens) << each.path;
        EXPECT_EQ(MoviesOpenedAhead::waiting(), each.waitingAfter) << each.path;
    }
    // Taken once: the second asking opens the file itself.
    EXPECT_NE(MoviesOpenedAhead::take(paths[1]), nullptr);
    EXPECT_EQ(MoviesOpenedAhead::take(paths[1]), nullptr);
    EXPECT_EQ(MoviesOpenedAhead::waiting(), MoviesOpenedAhead::kMostWaiting - 1);
    // The unreadable file fails where it is opened for drawing, as it did before.
    auto cache = TextureExtractorCache::create(true);
    EXPECT_THROW(cache->acquire(text, shared, 64, 48), VtRenderLibException);
    MoviesOpenedAhead::dropWaiting();
    EXPECT_EQ(MoviesOpenedAhead::waiting(), 0u);
}

} // namespace
