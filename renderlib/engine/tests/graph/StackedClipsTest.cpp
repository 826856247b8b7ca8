// Movie clips stacked on the tracks of one mixer, drawn through the real render graph off-screen: the
// canvas is the movies' own size, so that a clip left as it is covers it exactly. What lies under an
// opaque picture over the whole canvas takes no picture from its file, and what shows around or
// through a smaller or fainter clip on top is still drawn.
#include "GraphTestSupport.h"
#include "IndexMovies.h"
#include "engine/graph/POTimeline.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/core/GLMatrixSetup.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "rendering/movie/MoviesOpenedAhead.h"
#include "rendering/shaders/SharedCGLData.h"
#include "support/FunctionCommand.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace VtMediaLib;
using VtRenderLibTest::Rgba;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class StackedClipsTest : public VtRenderLibTest::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        m_shared = std::make_shared<VtRenderLib::SharedCGLData>(context(), pixelFormat());
        m_target.emplace(kWidth, kHeight);
        edit([&](CommandHandler& h) {
            h.newVisualMixer(float(kWidth), float(kHeight));
            m_mixer = h.newMixer("UnifiedMixer");
        });
        edit([&](CommandHandler&) {
            std::const_pointer_cast<Attribute<Color>>(m_project->timeline()->backgroundColor())
                ->setValue(Color(40, 40, 40, 255));
        });
    }
    void TearDown() override {
        m_graph.reset();
        m_target.reset();
        m_shared.reset();
        GlTest::TearDown();
    }

    void edit(std::function<void(CommandHandler&)> run) {
        m_project->execute(std::make_shared<VtTest::FunctionCommand>(std::move(run)));
    }

    // An index movie of 90 pictures in a file of its own: tick t shows picture t.
    std::shared_ptr<Source const> movie(std::string const& name) {
        VtRenderLibTest::IndexMovieShape shape;
        shape.frames = 90;
        shape.width = kWidth;
        shape.height = kHeight;
        VtRenderLibTest::writeIndexMovie(m_folder.file(name), shape);
        auto const load = LoadSourceCmd::create(m_folder.file(name));
        m_project->execute(load);
        return load->source();
    }

    // On a new track above the others: 30 ticks of the movie from its tick `from`, at tick 0.
    std::shared_ptr<VisualMedia const> stack(Source const& source, long long from) {
        auto clip = TrackMediaOps::sharedCopy(*source.mediaForTrackNumber(0));
        ParentlessMedia edit(clip);
        edit.trimStart(from - clip->trackRange().start());
        edit.trimEnd(clip->trackRange().duration() - 30);
        edit.setTrackStart(0);
        std::shared_ptr<Track const> track;
        this->edit([&](CommandHandler& h) { track = h.newTrack(m_mixer, -1); });
        m_project->execute(AddMediaCmd::create(track, clip, 0));
        return std::dynamic_pointer_cast<VisualMedia const>(track->mediaAtTime(0).second);
    }

    // Keyframe 0 of the parameter.
    void set(std::shared_ptr<InterpolatingParam<double> const> const& parameter, double value) {
        edit([&](CommandHandler&) {
            std::const_pointer_cast<InterpolatingParam<double>>(parameter)->changeKeyFrame(RationalTime(0),
                                                                                           value);
        });
    }

    // scale: of the canvas in the frame, which shows what lies around the canvas below 1.
    void render(long long time, double scale = 1.0) {
        if (!m_graph) {
            m_graph.reset(VtRenderLib::POTimeline::create(m_project, m_shared));
            m_graph->initOpenGL();
        }
        VtRenderLibTest::renderFrame(context(), *m_graph, m_project->timeline(), *m_target, kWidth, kHeight,
                                     time, scale, m_pixels);
    }

    // The pixel at (x, y) of the frame, from its lower left corner.
    Rgba at(int x, int y) const {
        std::size_t const i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
        return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]};
    }
    int indexAt(int x, int y) const {
        Rgba const p = at(x, y);
        return VtRenderLibTest::indexOfColour(p[0], p[1], p[2]);
    }

    VtMediaLibTest::ScratchFolder m_folder;
    std::shared_ptr<InternalProject> m_project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    std::shared_ptr<Mixer const> m_mixer;
    std::shared_ptr<VtRenderLib::SharedCGLData> m_shared;
    std::optional<VtRenderLibTest::PlainFramebuffer> m_target;
    std::unique_ptr<VtRenderLib::POTimeline> m_graph;
    std::vector<unsigned char> m_pixels;
};

// Three clips stacked, each from ten ticks further into its movie (one movie, or one each): the top
// one shows picture t + 20.
class StackedMoviesTest : public StackedClipsTest, public testing::WithParamInterface<bool> {};

TEST_P(StackedMoviesTest, UnderAnOpaqueFullCanvasClipNothingIsDecodedAndTheTopPictureShows) {
    bool const oneMovie = GetParam();
    std::vector<std::shared_ptr<Source const>> sources;
    for (int i = 0; i < 3; ++i)
        sources.push_back(oneMovie && i > 0 ? sources.front() : movie("m" + std::to_string(i) + ".mov"));
    for (int i = 0; i < 3; ++i)
        stack(*sources[std::size_t(i)], 10LL * i);
    // Played through: every frame the top clip's picture, taken alone.
    for (long long tick : {0, 1, 2, 3, 10, 29}) {
        render(tick);
        EXPECT_EQ(indexAt(kWidth / 2, kHeight / 2), tick + 20) << "tick " << tick;
        EXPECT_EQ(indexAt(1, 1), tick + 20) << "tick " << tick;
        EXPECT_EQ(at(1, 1)[3], 255);
        EXPECT_EQ(m_graph->moviePicturesInLastFrame(), 1u) << "tick " << tick;
    }
    // Past the clips nothing is decoded.
    render(30);
    EXPECT_EQ(m_graph->moviePicturesInLastFrame(), 0u);
}

INSTANTIATE_TEST_SUITE_P(OneOrThreeMovies, StackedMoviesTest, testing::Bool());

// The movies of a project opened ahead on the thread that read it: the graph built afterwards takes
// them, and its first frame is the one it draws opening them itself.
TEST_F(StackedClipsTest, TheGraphTakesTheMoviesOpenedAheadAndDrawsItsFirstFrameFromThem) {
    VtRenderLib::MoviesOpenedAhead::dropWaiting();
    std::shared_ptr<VisualMedia const> top;
    for (int i = 0; i < 3; ++i)
        top = stack(*movie("m" + std::to_string(i) + ".mov"), 10LL * i);
    std::thread([&] { VtRenderLib::MoviesOpenedAhead::openMoviesOf(*m_project); }).join();
    EXPECT_EQ(VtRenderLib::MoviesOpenedAhead::waiting(), 3u);
    // With the top clip made half as large, the clip beneath shows around it.
    edit([&](CommandHandler&) {
        auto const scale = top->scale();
        for (int i = 0; i < 2; ++i)
            std::const_pointer_cast<InterpolatingParam<double>>(scale->at(i))
                ->changeKeyFrame(RationalTime(0), 0.5);
    });
    render(0);
    EXPECT_EQ(VtRenderLib::MoviesOpenedAhead::waiting(), 0u);
    EXPECT_EQ(indexAt(kWidth / 2, kHeight / 2), 20);
    EXPECT_EQ(indexAt(2, 2), 10);
    render(5);
    EXPECT_EQ(indexAt(kWidth / 2, kHeight / 2), 25);
    EXPECT_EQ(indexAt(2, 2), 15);
}

// What shows through or around the top clip is drawn, down to the first clip that hides the rest.
TEST_F(StackedClipsTest, AClipBeneathShowsAroundASmallerTopClipAndThroughAFainterOne) {
    auto const source = movie("m.mov");
    stack(*source, 0);
    stack(*source, 10);
    auto const top = stack(*source, 20);

    edit([&](CommandHandler&) {
        auto const scale = top->scale();
        for (int i = 0; i < 2; ++i)
            std::const_pointer_cast<InterpolatingParam<double>>(scale->at(i))
                ->changeKeyFrame(RationalTime(0), 0.5);
    });
    render(4);
    // The top at half size in the middle, the middle clip around it; the bottom one stays hidden.
    EXPECT_EQ(indexAt(kWidth / 2, kHeight / 2), 24);
    EXPECT_EQ(indexAt(2, 2), 14);
    EXPECT_EQ(indexAt(kWidth - 3, kHeight - 3), 14);
    EXPECT_EQ(m_graph->moviePicturesInLastFrame(), 2u);

    edit([&](CommandHandler&) {
        auto const scale = top->scale();
        for (int i = 0; i < 2; ++i)
            std::const_pointer_cast<InterpolatingParam<double>>(scale->at(i))
                ->changeKeyFrame(RationalTime(0), 1.0);
    });
    set(top->opacity(), 0.5);
    render(6);
    // Half the top's picture over the middle's, everywhere.
    std::array<int, 3> const upper = VtRenderLibTest::indexColour(26);
    std::array<int, 3> const lower = VtRenderLibTest::indexColour(16);
    for (auto [x, y] : {std::pair{kWidth / 2, kHeight / 2}, std::pair{2, 2}}) {
        Rgba const p = at(x, y);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[std::size_t(c)], (upper[std::size_t(c)] + lower[std::size_t(c)]) / 2.0, 12)
                << "component " << c << " at " << x << ", " << y;
    }
    EXPECT_EQ(m_graph->moviePicturesInLastFrame(), 2u);

    // Back to opaque: the top alone again.
    set(top->opacity(), 1.0);
    render(7);
    EXPECT_EQ(indexAt(2, 2), 27);
    EXPECT_EQ(m_graph->moviePicturesInLastFrame(), 1u);
}

// A frame that shows more than the canvas (the editor's view around it) still shows what a hidden
// clip draws beyond the canvas; a clip within the canvas stays hidden there too.
TEST_F(StackedClipsTest, WhereTheFrameShowsBeyondTheCanvasWhatLiesThereIsDrawn) {
    auto const source = movie("m.mov");
    auto const wide = stack(*source, 0);
    edit([&](CommandHandler&) {
        auto const scale = wide->scale();
        for (int i = 0; i < 2; ++i)
            std::const_pointer_cast<InterpolatingParam<double>>(scale->at(i))
                ->changeKeyFrame(RationalTime(0), 2.0);
    });
    stack(*source, 10);
    stack(*source, 20);
    render(3, 0.5);
    EXPECT_EQ(indexAt(kWidth / 2, kHeight / 2), 23);
    EXPECT_EQ(indexAt(2, 2), 3);
    EXPECT_EQ(m_graph->moviePicturesInLastFrame(), 2u);
    // The canvas alone: the top clip alone.
    render(4);
    EXPECT_EQ(indexAt(2, 2), 24);
    EXPECT_EQ(m_graph->moviePicturesInLastFrame(), 1u);
}

// Many clips of one movie at the same times are drawn from one decoder; of several movies, the
// decoders that a frame did not use do not stay beyond the budget.
TEST_F(StackedClipsTest, ClipsOfOneMovieSeenTogetherShareOneDecoder) {
    auto const source = movie("m.mov");
    for (int i = 0; i < 6; ++i) {
        auto const clip = stack(*source, 0);
        if (i > 0)
            edit([&](CommandHandler&) {
                auto const scale = clip->scale();
                for (int c = 0; c < 2; ++c)
                    std::const_pointer_cast<InterpolatingParam<double>>(scale->at(c))
                        ->changeKeyFrame(RationalTime(0), 1.0 - 0.1 * i);
            });
    }
    for (long long tick : {0, 1, 2, 5}) {
        render(tick);

        EXPECT_EQ(indexAt(kWidth / 2, kHeight / 2), tick);
        EXPECT_EQ(indexAt(1, 1), tick);
        EXPECT_EQ(m_graph->moviePicturesInLastFrame(), 6u);
        EXPECT_EQ(m_graph->openMovieDecoders(), 1u);
    }
}

} // namespace
