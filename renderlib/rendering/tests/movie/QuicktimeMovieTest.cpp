#include "rendering/movie/QuicktimeMovie.h"

#include "IndexMovies.h"
#include "fixtures/MediaFixtures.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/movie/VisualContextPixelBuffer.h"
#include "rendering/platform/MovieCodecComponents.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace VtRenderLib;
using VtRenderLibTest::IndexMovieShape;
using VtRenderLibTest::indexOfColour;

namespace {

// The index shown by a picture, read at its centre.
int indexShown(PixelBuffer const& picture) {
    unsigned char const* p =
        picture.pixels() +
        (static_cast<size_t>(picture.height() / 2) * picture.width() + picture.width() / 2) * 4;
    return indexOfColour(p[0], p[1], p[2]);
}

class QuicktimeMovieTest : public ::testing::Test {
protected:
    // A movie of 30 pictures at 30 a second, a key frame every 10, opened with a pixel-buffer
    // context of its own size.
    std::unique_ptr<QuicktimeMovie> openIndexMovie(IndexMovieShape const& shape = {}) {
        std::string const path = folder.file("index.mov");
        VtRenderLibTest::writeIndexMovie(path, shape);
        auto movie = std::make_unique<QuicktimeMovie>(path);
        ImageSize const size = movie->naturalSize();
        visual = std::make_unique<VisualContextPixelBuffer>(static_cast<int>(size.width),
                                                            static_cast<int>(size.height));
        movie->setVisualContext(visual->visualContext());
        return movie;
    }

    // The index shown at a time in 1/600 s, or -1 when no new picture came.
    int indexAt(QuicktimeMovie& movie, long long time600) {
        movie.setTime(QTMakeTime(time600, 600));
        movie.task(0);
        auto const picture = visual->image(movie.naturalSize());
        return picture ? indexShown(*picture) : -1;
    }

    // The default index movie, and one at high definition.
    static std::vector<IndexMovieShape> sizes() {
        IndexMovieShape high;
        high.width = 1280;
        high.height = 720;
        return {IndexMovieShape{}, high};
    }

    // The index movie's 30 pictures, decoded one after the other; empty if one did not come.
    std::vector<DecodedFrame> picturesInTurn() {
        MovieFrameDecoder inTurn(folder.file("index.mov"));
        std::vector<DecodedFrame> pictures(30);
        for (DecodedFrame& picture : pictures) {
            if (!inTurn.nextFrame(picture))
                return {};
        }
        return pictures;
    }

    // The same through a new context, which has not been handed any picture yet.
    int indexAtWithNewContext(QuicktimeMovie& movie, long long time600) {
        visual = std::make_unique<VisualContextPixelBuffer>(64, 48);
        movie.setVisualContext(visual->visualContext());
        return indexAt(movie, time600);
    }

    VtMediaLibTest::ScratchFolder folder;
    std::unique_ptr<VisualContextPixelBuffer> visual;
};

TEST_F(QuicktimeMovieTest, FilesThatAreNoMoviesAreRefused) {
    std::string const good = folder.file("good.mov");
    VtRenderLibTest::writeIndexMovie(good, IndexMovieShape{});
    VtMediaLibTest::writeTruncatedCopy(good, folder.file("truncated.mov"), 200);
    VtMediaLibTest::writeText(folder.file("garbage.mov"), std::string(4000, 'x'));
    for (std::string const name : {"missing.mov", "truncated.mov", "garbage.mov"}) {
        try {
            QuicktimeMovie movie(folder.file(name));
            ADD_FAILURE() << name << " opened";
        } catch (VtRenderLibException const& error) {
            EXPECT_STREQ(error.what(), "Error creating FSRef") << name;
        }
    }
}

TEST_F(QuicktimeMovieTest, SizeTracksAndLength) {
    std::string const path = folder.file("av.mov");
    VtMediaLibTest::writeMedia(path, {VtMediaLibTest::VideoShape{15, 80, 60, 30}},
                               {VtMediaLibTest::AudioShape{}});
    QuicktimeMovie movie(path);
    EXPECT_EQ(movie.naturalSize().width, 80);
    EXPECT_EQ(movie.naturalSize().height, 60);
    auto const tracks = movie.tracks();
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0].kind, MovieTrackInfo::kVideo);
    EXPECT_EQ(tracks[0].codecType, 0x61766331u); // 'avc1'
    EXPECT_EQ(tracks[1].kind, MovieTrackInfo::kAudio);
    QTTime const duration = movie.duration();
    EXPECT_EQ(duration.timeScale, movie.timeScale());
    EXPECT_NEAR(double(duration.timeValue) / double(duration.timeScale), 0.5, 0.01);
    movie.setTime(QTMakeTime(1, 2));
    EXPECT_EQ(movie.time().timeScale, movie.timeScale());
    EXPECT_EQ(movie.time().timeValue, movie.timeScale() / 2);
    movie.gotoBeginning();
    EXPECT_EQ(movie.time().timeValue, 0);
}

// The poster time is the movie header's, in the header's own time scale: 0 as FFmpeg writes it, and
// what the header is given otherwise; the picture there is the one whose interval holds it.
TEST_F(QuicktimeMovieTest, ThePosterTimeIsTheMovieHeaders) {
    auto movie = openIndexMovie();
    EXPECT_EQ(movie->posterTime().timeValue, 0);
    EXPECT_GT(movie->posterTime().timeScale, 0);
    movie.reset();

    VtMediaLibTest::setPosterTime(folder.file("index.mov"), 0.55);
    movie = std::make_unique<QuicktimeMovie>(folder.file("index.mov"));
    movie->setVisualContext(visual->visualContext());
    QTTime const poster = movie->posterTime();
    ASSERT_GT(poster.timeScale, 0);
    EXPECT_NEAR(double(poster.timeValue) / double(poster.timeScale), 0.55, 0.01);
    movie->setTime(poster);
    movie->task(0);
    auto const picture = visual->image(movie->naturalSize());
    ASSERT_TRUE(picture);
    EXPECT_EQ(indexShown(*picture), 16);

    // Files of another container have no movie header to name one.
    std::string const sound = folder.file("sound.wav");
    VtMediaLibTest::writeMedia(sound, {}, {VtMediaLibTest::AudioShape{}});
    EXPECT_EQ(QuicktimeMovie(sound).posterTime().timeValue, 0);
}

TEST_F(QuicktimeMovieTest, TheContextReceivesThePictureWhoseDisplayIntervalHoldsTheTime) {
    auto movie = openIndexMovie();
    // Pictures last 20/600 s: a time on a picture's start shows it, one unit before shows the one
    // before; sequential times, backwards jumps and jumps past key frames all land exactly.
    struct Case {
        long long time600;
        int index;
    };
    Case const cases[] = {{0, 0},    {19, 0},   {20, 1},   {39, 1}, {100, 5}, {199, 9},  {200, 10},
                          {210, 10}, {580, 29}, {900, 29}, {40, 2}, {0, 0},   {460, 23}, {459, 22}};
    for (Case const& c : cases)
        EXPECT_EQ(indexAtWithNewContext(*movie, c.time600), c.index) << c.time600;
}

TEST_F(QuicktimeMovieTest, SequentialTimesDecodeForwardWithoutSeeking) {
    // Also at high definition, where frame threads read samples ahead of the pictures they give.
    for (IndexMovieShape const& shape : sizes()) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
        auto movie = openIndexMovie(shape);
        for (int i = 0; i < 30; ++i)
            ASSERT_EQ(indexAt(*movie, i * 20 + 5), i);
        EXPECT_EQ(movie->movie().seekCount(), 0);
        // Back to an earlier picture: one seek to its key frame.
        EXPECT_EQ(indexAt(*movie, 13 * 20), 13);
        EXPECT_EQ(movie->movie().seekCount(), 1);
        // Forward within the key frame's group: no seek; past the next key frame: a seek.
        EXPECT_EQ(indexAt(*movie, 17 * 20), 17);
        EXPECT_EQ(movie->movie().seekCount(), 1);
        EXPECT_EQ(indexAt(*movie, 25 * 20), 25);
        EXPECT_EQ(movie->movie().seekCount(), 2);
    }
}

TEST_F(QuicktimeMovieTest, AFirstTimePastTheFirstKeyFrameSeeksToItsKeyFrame) {
    // Key frames at pictures 0, 10 and 20; with B-frames too, whose pictures are stored out of order.
    for (int const bFrames : {0, 2}) {
        SCOPED_TRACE(std::to_string(bFrames) + " B-frames");
        IndexMovieShape shape;
        shape.bFrames = bFrames;
        auto movie = openIndexMovie(shape);
        EXPECT_EQ(indexAt(*movie, 25 * 20 + 5), 25);
        EXPECT_EQ(movie->movie().seekCount(), 1);
        // Within the first key frame's group the first picture is decoded on to it.
        auto near = openIndexMovie(shape);
        EXPECT_EQ(indexAt(*near, 7 * 20 + 5), 7);
        EXPECT_EQ(near->movie().seekCount(), 0);
        EXPECT_EQ(indexAt(*near, 8 * 20 + 5), 8);
        EXPECT_EQ(near->movie().seekCount(), 0);
    }
    // Key frames every 6 pictures: from 6 on the one seek starts at the key frame before the picture,
    // and the picture after follows on without another.
    struct Case {
        int index;
        int seeks;
    };
    Case const cases[] = {{0, 0}, {5, 0}, {6, 1}, {17, 1}, {28, 1}};
    IndexMovieShape shape;
    shape.keyInterval = 6;
    for (Case const& c : cases) {
        auto movie = openIndexMovie(shape);
        EXPECT_EQ(indexAt(*movie, c.index * 20 + 1), c.index);
        EXPECT_EQ(indexAt(*movie, (c.index + 1) * 20 + 1), c.index + 1) << c.index;
        EXPECT_EQ(movie->movie().seekCount(), c.seeks) << c.index;
    }
}

TEST_F(QuicktimeMovieTest, JumpsWhileThePictureAfterIsDecodedAheadLandExactly) {
    for (IndexMovieShape shape : sizes()) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
        shape.bFrames = 2;
        shape.keyInterval = 6;
        auto movie = openIndexMovie(shape);
        // Two pictures played in turn leave the one after them being decoded ahead; then the jump.
        struct Case {
            int played;
            int jumpTo;
        };
        Case const cases[] = {{4, 2}, {10, 29}, {20, 19}, {27, 0}, {1, 3}, {6, 5}, {11, 13}, {17, 17}};
        for (Case const& c : cases) {
            EXPECT_EQ(indexAt(*movie, c.played * 20 + 1), c.played) << c.played;
            EXPECT_EQ(indexAt(*movie, (c.played + 1) * 20 + 1), c.played + 1) << c.played;
            EXPECT_EQ(indexAt(*movie, c.jumpTo * 20 + 1), c.jumpTo) << c.jumpTo;
        }
    }
}

TEST_F(QuicktimeMovieTest, APictureDecodedAheadInAnotherLayoutIsNotHandedOver) {
    auto movie = openIndexMovie();
    MovieFrameDecoder& decoder = movie->movie();
    struct Case {
        int width, height;
        bool bottomRowFirst;
    };
    // Each picture was made ahead in the layout of the one before it.
    Case const cases[] = {{20, 10, false}, {20, 10, true}, {64, 48, true}, {0, 0, false}};
    decoder.setOutputSize(64, 48);
    DecodedFrame frame;
    ASSERT_TRUE(decoder.frameAtTime(0, 30, frame));
    for (int i = 0; i < 4; ++i) {
        Case const& c = cases[i];
        decoder.setOutputSize(c.width, c.height);
        decoder.setBottomRowFirst(c.bottomRowFirst);
        ASSERT_TRUE(decoder.frameAtTime(i + 1, 30, frame));
        EXPECT_EQ(frame.width, c.width > 0 ? c.width : 64) << i;
        EXPECT_EQ(frame.height, c.height > 0 ? c.height : 48) << i;
        EXPECT_EQ(frame.bottomRowFirst, c.bottomRowFirst) << i;
        ASSERT_EQ(frame.rgba.size(), static_cast<size_t>(frame.width) * frame.height * 4);
        PixelBuffer const picture(frame.width, frame.height, frame.rgba, 0);
        EXPECT_EQ(indexShown(picture), i + 1) << i;
    }
    EXPECT_EQ(decoder.seekCount(), 0);
}

TEST_F(QuicktimeMovieTest, PlayingByBothKindsOfRequestGivesEveryPictureInTurnToTheEnd) {
    IndexMovieShape shape;
    shape.bFrames = 2;
    shape.keyInterval = 6;
    auto movie = openIndexMovie(shape);
    MovieFrameDecoder& decoder = movie->movie();
    // The picture after each one is made ahead; the layout changes now and then in between, and
    // the last pictures are made ahead while the file runs out.
    DecodedFrame frame;
    for (int i = 0; i < 30; ++i) {
        bool const bottomRowFirst = (i / 4) % 2 == 1;
        int const width = i % 7 == 3 ? 32 : 64;
        decoder.setOutputSize(width, 48);
        decoder.setBottomRowFirst(bottomRowFirst);
        bool const playedOn =
            i % 3 == 0 ? decoder.nextFrame(frame) : decoder.frameAtTime(i * 20 + 1, 600, frame);
        ASSERT_TRUE(playedOn) << i;
        EXPECT_EQ(frame.width, width) << i;
        EXPECT_EQ(frame.bottomRowFirst, bottomRowFirst) << i;
        ASSERT_EQ(frame.rgba.size(), static_cast<size_t>(frame.width) * frame.height * 4) << i;
        PixelBuffer const picture(frame.width, frame.height, frame.rgba, 0);
        EXPECT_EQ(indexShown(picture), i) << i;
    }
    EXPECT_FALSE(decoder.nextFrame(frame));
    EXPECT_EQ(decoder.seekCount(), 0);
    // After the end, an earlier picture is still found exactly.
    ASSERT_TRUE(decoder.frameAtTime(7 * 20, 600, frame));
    EXPECT_EQ(indexShown(PixelBuffer(frame.width, frame.height, frame.rgba, 0)), 7);
}

TEST_F(QuicktimeMovieTest, AMovieClosesWhileItDecodesAhead) {
    // Closed on this thread and on another, each right after a picture that starts decoding ahead,
    // and after one that starts decoding several pictures ahead.
    for (bool elsewhere : {false, true}) {
        auto movie = openIndexMovie();
        EXPECT_EQ(indexAt(*movie, 0), 0);
        EXPECT_EQ(indexAt(*movie, 20), 1);
        EXPECT_EQ(indexAt(*movie, 80), 4);
        if (elsewhere) {
            std::thread closer([&] { movie.reset(); });
            closer.join();
        }
        movie.reset();
    }
}

TEST_F(QuicktimeMovieTest, ReorderedPicturesLandExactlyAfterJumps) {
    for (IndexMovieShape shape : sizes()) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
        shape.bFrames = 2;
        shape.keyInterval = 6;
        auto movie = openIndexMovie(shape);
        for (int index : {29, 3, 12, 11, 0, 18, 17, 24, 6, 5})
            EXPECT_EQ(indexAt(*movie, index * 20 + 1), index) << index;
    }
}

TEST_F(QuicktimeMovieTest, JumpsGiveTheBytesOfPicturesDecodedOneAfterTheOther) {
    // With B-frames, some of which nothing refers to, a jump decodes on from its key frame leaving
    // those out on the way; the pictures that arrive are byte for byte the ones decoded in turn.
    // Also at high definition, where frame threads take the samples ahead of the picture given.
    for (IndexMovieShape shape : sizes()) {
        for (int const bFrames : {2, 3}) {
            SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height) + ", " +
                         std::to_string(bFrames) + " B-frames");
            shape.bFrames = bFrames;
            auto movie = openIndexMovie(shape);
            std::vector<DecodedFrame> const pictures = picturesInTurn();
            ASSERT_EQ(pictures.size(), 30u);
            // Backwards, forwards within a key frame's group past several pictures, past a key frame,
            // to a group's last picture and to the file's last.
            MovieFrameDecoder& jumping = movie->movie();
            for (int index : {17, 3, 8, 9, 29, 12, 19, 0, 27, 21, 25, 14, 10, 28, 6}) {
                DecodedFrame frame;
                ASSERT_TRUE(jumping.frameAtTime(index * 20 + 1, 600, frame)) << index;
                EXPECT_EQ(frame.displayTime, pictures[index].displayTime) << index;
                EXPECT_TRUE(frame.rgba == pictures[index].rgba) << index;
            }
        }
    }
}

TEST_F(QuicktimeMovieTest, AJumpAmongPicturesInTheirOwnOrderDecodesNoPictureAfterTheOneShown) {
    // Each picture comes out of the decoder as its sample goes in, none reordered: a jump decodes from
    // its key frame to the picture shown, and the sample after it, read but not decoded, says where
    // that picture ends. At high definition too, on the caller's thread alone (the thumbnails').
    for (IndexMovieShape const& shape : sizes()) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
        auto movie = openIndexMovie(shape);
        std::vector<DecodedFrame> const pictures = picturesInTurn();
        ASSERT_EQ(pictures.size(), 30u);
        MovieFrameDecoder jumping(folder.file("index.mov"), MovieFrameDecoder::Pictures::kRequired,
                                  MovieFrameDecoder::Threads::kAlone);
        // Key frames every 10 pictures. Backwards, forwards past a key frame, to the file's last
        // picture, and on within a group (from 25 to 27 the two pictures between are decoded). The
        // first jump also decodes the file's first picture, to know where the file starts.
        struct Jump {
            int index;
            int decoded;
        };
        for (Jump const jump : {Jump{17, 9}, Jump{3, 4}, Jump{29, 10}, Jump{12, 3}, Jump{0, 1}, Jump{25, 6},
                                Jump{27, 2}, Jump{9, 10}}) {
            int const before = jumping.decodeCount();
            DecodedFrame frame;
            ASSERT_TRUE(jumping.frameAtTime(jump.index * 20 + 1, 600, frame)) << jump.index;
            EXPECT_EQ(frame.displayTime, pictures[jump.index].displayTime) << jump.index;
            EXPECT_TRUE(frame.rgba == pictures[jump.index].rgba) << jump.index;
            EXPECT_EQ(jumping.decodeCount() - before, jump.decoded) << jump.index;
        }
        // Playing on from there decodes each picture once, the one the jump read the sample of first.
        int const before = jumping.decodeCount();
        for (int index = 10; index < 30; ++index) {
            DecodedFrame frame;
            ASSERT_TRUE(jumping.nextFrame(frame)) << index;
            EXPECT_TRUE(frame.rgba == pictures[index].rgba) << index;
        }
        EXPECT_EQ(jumping.decodeCount() - before, 20);
    }
}

TEST_F(QuicktimeMovieTest, PlayingInStepsOfSeveralPicturesGivesThePicturesDecodedInTurn) {
    // A renderer slower than the movie asks for every second to fifth picture: the pictures up to
    // where the next request is expected are decoded ahead and the expected one converted. Whatever
    // the steps, paced as playing would or not, past key frames and after a jump back, each request
    // gets the picture decoded in turn, byte for byte.
    for (IndexMovieShape shape : sizes()) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
        shape.bFrames = 2;
        shape.keyInterval = 6;
        auto movie = openIndexMovie(shape);
        std::vector<DecodedFrame> const pictures = picturesInTurn();
        ASSERT_EQ(pictures.size(), 30u);
        MovieFrameDecoder& playing = movie->movie();
        struct Request {
            int index;
            bool paced;
        };
        Request const requests[] = {{0, false},  {1, false},  {3, false},  {5, true},   {8, true},
                                    {11, true},  {13, true},  {17, true},  {18, false}, {23, false},
                                    {25, true},  {29, true},  {4, false},  {6, true},   {9, true},
                                    {10, false}, {14, false}, {19, false}, {22, true},  {27, true}};
        int last = 0;
        for (Request const& request : requests) {
            // Paced: as long between the requests as playing takes from one picture to the other.
            if (request.paced && request.index > last)
                std::this_thread::sleep_for(std::chrono::milliseconds(33) * (request.index - last));
            last = request.index;
            DecodedFrame frame;
            ASSERT_TRUE(playing.frameAtTime(request.index * 20 + 1, 600, frame)) << request.index;
            EXPECT_EQ(frame.displayTime, pictures[request.index].displayTime) << request.index;
            EXPECT_TRUE(frame.rgba == pictures[request.index].rgba) << request.index;
        }
    }
}

TEST_F(QuicktimeMovieTest, AnUnmovedMovieHandsOverNoNewPicture) {
    auto movie = openIndexMovie();
    EXPECT_EQ(indexAt(*movie, 40), 2);
    EXPECT_EQ(indexAt(*movie, 40), -1);
    // Another time within the same picture is no new picture either.
    EXPECT_EQ(indexAt(*movie, 45), -1);
    // A size of 0 takes the picture without making an image.
    movie->setTime(QTMakeTime(60, 600));
    movie->task(0);
    EXPECT_EQ(visual->image(ImageSize{0, 48}), nullptr);
    EXPECT_EQ(visual->image(ImageSize{64, 48}), nullptr);
}

// A movie whose index is written before its pictures, opened while the file holds only the pictures
// before picture `cut` (none, or the first two key frame groups), as a movie still being written. A
// time whose picture is not there yet hands over nothing; once the file is whole, the same time asked
// again hands over its picture, once: asked a third time it decodes nothing.
TEST_F(QuicktimeMovieTest, ATimeWhosePictureWasNotThereYetDecodesAgainWhenAskedAgain) {
    IndexMovieShape shape;
    shape.indexFirst = true;
    std::string const whole = folder.file("whole.mov");
    VtRenderLibTest::writeIndexMovie(whole, shape);
    struct Case {
        char const* what;
        int cut;
        int shownBefore; // a picture there is, asked for first; -1 for none
    };
    for (Case const& c : {Case{"no picture yet", 0, -1}, Case{"two key frame groups", 20, 3}}) {
        SCOPED_TRACE(c.what);
        std::string const path = folder.file(std::string("growing ") + std::to_string(c.cut) + ".mov");
        auto const bytes = static_cast<std::uintmax_t>(VtRenderLibTest::samplePosition(whole, c.cut));
        VtMediaLibTest::writeTruncatedCopy(whole, path, bytes);
        auto movie = std::make_unique<QuicktimeMovie>(path);
        visual = std::make_unique<VisualContextPixelBuffer>(64, 48);
        movie->setVisualContext(visual->visualContext());
        if (c.shownBefore >= 0)
            EXPECT_EQ(indexAt(*movie, c.shownBefore * 20), c.shownBefore);
        EXPECT_EQ(indexAt(*movie, 25 * 20), -1);
        EXPECT_FALSE(movie->isTaskedAtCurrentTime());

        VtMediaLibTest::appendRemainder(whole, path, bytes);
        EXPECT_EQ(indexAt(*movie, 25 * 20), 25);
        EXPECT_TRUE(movie->isTaskedAtCurrentTime());
        int const seeks = movie->movie().seekCount();
        EXPECT_EQ(indexAt(*movie, 25 * 20), -1);
        EXPECT_EQ(movie->movie().seekCount(), seeks);
    }
}

TEST_F(QuicktimeMovieTest, ImagesComeAtTheSizeAskedFor) {
    auto movie = openIndexMovie();
    movie->setTime(QTMakeTime(7, 30));
    movie->task(0);
    auto const picture = visual->image(ImageSize{20, 10});
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 20);
    EXPECT_EQ(picture->height(), 10);
    EXPECT_EQ(indexShown(*picture), 7);
}

TEST_F(QuicktimeMovieTest, AMovieOfSoundAloneOpensAndShowsNothing) {
    std::string const path = folder.file("sound.mov");
    VtMediaLibTest::writeMedia(path, {}, {VtMediaLibTest::AudioShape{}});
    QuicktimeMovie movie(path);
    EXPECT_EQ(movie.naturalSize().width, 0);
    VisualContextPixelBuffer context(16, 16);
    movie.setVisualContext(context.visualContext());
    movie.setTime(QTMakeTime(10, 30));
    movie.task(0);
    EXPECT_FALSE(context.isNewImageAvailable(nullptr));
    EXPECT_THROW(movie.setVisualContext(nullptr), VtRenderLibException);
}

TEST_F(QuicktimeMovieTest, MovesBetweenThreadsByAttachingAndDetaching) {
    auto movie = openIndexMovie();
    bool attached = false;
    EXPECT_TRUE(movie->isAttachedToCurrentThread(&attached));
    EXPECT_TRUE(attached);
    std::thread other([&] {
        bool any = false;
        EXPECT_FALSE(movie->isAttachedToCurrentThread(&any));
        EXPECT_TRUE(any);
        EXPECT_NE(movie->attachToCurrentThread(), kQTNoErr);
        EXPECT_EQ(movie->detachFromCurrentThreadIfNotAlready(), kQTNoErr);
    });
    other.join();
    EXPECT_EQ(movie->detachFromCurrentThreadIfNotAlready(), kQTNoErr);
    EXPECT_FALSE(movie->isAttachedToCurrentThread(&attached));
    EXPECT_FALSE(attached);
    std::thread decoder([&] {
        EXPECT_EQ(movie->attachToCurrentThreadIfNotAlready(), kQTNoErr);
        EXPECT_EQ(indexAt(*movie, 300), 15);
        EXPECT_EQ(movie->detachFromCurrentThreadIfNotAlready(), kQTNoErr);
    });
    decoder.join();
    // Destroyed on another thread than the one it was left attached to.
    EXPECT_EQ(movie->attachToCurrentThreadIfNotAlready(), kQTNoErr);
    std::thread destroyer([&] { movie.reset(); });
    destroyer.join();
}

TEST_F(QuicktimeMovieTest, ScreenCodecMoviesDecodeThroughTheRegisteredComponent) {
    IndexMovieShape shape;
    shape.width = 48;
    shape.height = 32;
    shape.frames = 25;
    std::string const path = folder.file("screen.mov");
    VtRenderLibTest::writeKry2IndexMovie(path, shape);
    MovieCodecComponents::loadComponent(KELOCODEC_PLUGIN_PATH);
    QuicktimeMovie movie(path);
    ASSERT_EQ(movie.tracks().size(), 1u);
    EXPECT_EQ(movie.tracks()[0].codecType, 0x6b727932u); // 'kry2'
    EXPECT_EQ(movie.naturalSize().width, 48);
    VisualContextPixelBuffer context(48, 32);
    movie.setVisualContext(context.visualContext());
    for (int index : {0, 1, 2, 9, 10, 24, 4, 13, 12}) {
        movie.setTime(QTMakeTime(index, 30));
        movie.task(0);
        auto const picture = context.image(ImageSize{48, 32});
        ASSERT_NE(picture, nullptr) << index;
        EXPECT_EQ(indexShown(*picture), index);
    }
    EXPECT_THROW(MovieCodecComponents::loadComponent(folder.file("missing.so")), VtRenderLibException);
}

// A damaged movie whose track says 1280 x 720, and whose pictures after the first are one row of 1200
// pixels, shown at 24 x 18: a shape the scaler refuses. The first picture is drawn and the others are
// refused, and the decoder, which converts pictures of that track's size on threads of their own,
// keeps nothing back for them: FFmpeg 5.1's threaded scaler kept about 53 KB for each, which the leak
// check at the end of the tests finds.
TEST_F(QuicktimeMovieTest, PicturesOfAShapeTheScalerRefusesAreRefusedEachTimeWithoutLeaking) {
    std::string const first = folder.file("first.mov");
    std::string const rows = folder.file("rows.mov");
    std::string const list = folder.file("list.txt");
    std::string const damaged = folder.file("damaged.mov");
    VtMediaLibTest::runFfmpeg(
        {"-f", "lavfi", "-i", "rgbtestsrc=size=1280x720:rate=10", "-frames:v", "1", "-c:v", "png", first});
    VtMediaLibTest::runFfmpeg(
        {"-f", "lavfi", "-i", "rgbtestsrc=size=1200x1:rate=10", "-frames:v", "4", "-c:v", "png", rows});
    VtMediaLibTest::writeText(list, "file '" + first + "'\nfile '" + rows + "'\n");
    VtMediaLibTest::runFfmpeg({"-f", "concat", "-safe", "0", "-i", list, "-c", "copy", damaged});

    MovieFrameDecoder decoder(damaged);
    ASSERT_EQ(decoder.width(), 1280);
    ASSERT_EQ(decoder.height(), 720);
    decoder.setOutputSize(24, 18);
    DecodedFrame frame;
    EXPECT_TRUE(decoder.nextFrame(frame));
    for (int picture = 1; picture < 5; ++picture)
        EXPECT_FALSE(decoder.nextFrame(frame)) << "picture " << picture;
}

// Pictures nobody decodes once opened as a movie without pictures: a screen recording without its
// decoder was exported all black, with success.
TEST_F(QuicktimeMovieTest, PicturesWithoutADecoderAreAnErrorNamingTheFileAndTheCodec) {
    std::string const path = folder.file("unknown codec.mov");
    VtRenderLibTest::writeKry2IndexMovie(path, IndexMovieShape{}, "vtq9");
    std::string const expected = "No decoder for the pictures of " + path + " (codec 'vtq9')";
    struct Case {
        char const* name;
        std::function<void()> open;
    };
    Case const cases[] = {
        {"as a movie", [&] { QuicktimeMovie movie(path); }},
        {"for its pictures", [&] { MovieFrameDecoder decoder(path); }},
        {"for pictures if any",
         [&] { MovieFrameDecoder decoder(path, MovieFrameDecoder::Pictures::kOptional); }},
    };
    for (Case const& c : cases) {
        try {
            c.open();
            ADD_FAILURE() << c.name << ": opened";
        } catch (UndecodablePicturesException const& error) {
            EXPECT_EQ(error.what(), expected) << c.name;
        }
    }
}

} // namespace
