#include "rendering/movie/MoviePictureThumbnails.h"

#include "ClipProject.h"
#include "IndexMovies.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/timeline/VMFile.h"
#include "rendering/core/CPBitmap.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace VtRenderLib;

namespace {

// The index of the picture a thumbnail shows, read at its centre (B, G, R, A bytes).
int indexShown(CPBitmap const& bitmap) {
    unsigned char const* const pixel =
        bitmap.pixels() +
        (static_cast<std::size_t>(bitmap.height() / 2) * bitmap.width() + bitmap.width() / 2) * 4;
    return VtRenderLibTest::indexOfColour(pixel[2], pixel[1], pixel[0]);
}

std::vector<unsigned char> bytesOf(CPBitmap const& bitmap) {
    return {bitmap.pixels(), bitmap.pixels() + bitmap.bufferLength()};
}

MoviePicture firstPictureOf(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip) {
    return POVMFile::filePictureOf(*std::dynamic_pointer_cast<VtMediaLib::VMFile const>(clip), 0);
}

// What the asks of one clip got: how many answers, on which threads, and the last thumbnail.
struct Answers {
    int count = 0;
    bool onOtherThread = false;
    std::unique_ptr<CPBitmap> last;
    bool lastWasNull = false;
};

MoviePictureThumbnails::Answer answerInto(Answers& answers) {
    return [&answers, asking = std::this_thread::get_id()](std::unique_ptr<CPBitmap> thumbnail) {
        ++answers.count;
        answers.onOtherThread = answers.onOtherThread || std::this_thread::get_id() != asking;
        answers.lastWasNull = thumbnail == nullptr;
        answers.last = std::move(thumbnail);
    };
}

// Takes in the finished asks until `count` answers came, or a minute has passed.
int answerUntil(MoviePictureThumbnails& thumbnails, int count) {
    int answered = 0;
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (answered < count && std::chrono::steady_clock::now() < deadline) {
        answered += thumbnails.answerFinished();
        if (answered < count)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return answered;
}

class MoviePictureThumbnailsTest : public testing::Test {
protected:
    // 90 pictures of 64 x 48 at 30 a second, a key frame every 10.
    std::string indexMovie() {
        std::string const path = folder.file("index.mov");
        VtRenderLibTest::IndexMovieShape shape;
        shape.frames = 90;
        VtRenderLibTest::writeIndexMovie(path, shape);
        return path;
    }

    VtMediaLibTest::ScratchFolder folder;
    VtRenderLibTest::ClipProject project;
};

TEST_F(MoviePictureThumbnailsTest, ClipsOfOneMovieThatStartAtOnePictureShareOneDecode) {
    auto const source = project.load(indexMovie());
    // Two clips on two tracks that start at the movie's picture 30, and one that starts at 45.
    auto const first = project.place(source, 0, 0, 20, 30);
    auto const second = project.place(source, 1, 40, 20, 30);
    auto const other = project.place(source, 0, 20, 20, 45);
    MoviePictureThumbnails thumbnails;

    std::unique_ptr<CPBitmap> const ofFirst = thumbnails.thumbnail(firstPictureOf(first), 24, true);
    ASSERT_NE(ofFirst, nullptr);
    EXPECT_EQ(ofFirst->height(), 24);
    EXPECT_EQ(ofFirst->width(), 33) << "floor(24 x 64 / 48 + 1), as the preview's clip images";
    EXPECT_EQ(indexShown(*ofFirst), 30);
    EXPECT_EQ(thumbnails.decodedCount(), 1);

    std::unique_ptr<CPBitmap> const ofSecond = thumbnails.thumbnail(firstPictureOf(second), 24, true);
    ASSERT_NE(ofSecond, nullptr);
    EXPECT_EQ(thumbnails.decodedCount(), 1) << "the second clip's picture is the one decoded for the first";
    EXPECT_EQ(bytesOf(*ofSecond), bytesOf(*ofFirst));

    std::unique_ptr<CPBitmap> const ofOther = thumbnails.thumbnail(firstPictureOf(other), 24, true);
    ASSERT_NE(ofOther, nullptr);
    EXPECT_EQ(thumbnails.decodedCount(), 2);
    EXPECT_EQ(indexShown(*ofOther), 45);

    // Asked again after another picture, the first clip's is still kept; another height is another
    // thumbnail.
    EXPECT_NE(thumbnails.thumbnail(firstPictureOf(first), 24, true), nullptr);
    EXPECT_EQ(thumbnails.decodedCount(), 2);
    std::unique_ptr<CPBitmap> const taller = thumbnails.thumbnail(firstPictureOf(second), 36, true);
    ASSERT_NE(taller, nullptr);
    EXPECT_EQ(taller->height(), 36);
    EXPECT_EQ(indexShown(*taller), 30);
    EXPECT_EQ(thumbnails.decodedCount(), 3);
}

TEST_F(MoviePictureThumbnailsTest, AskedPicturesAreDecodedOnceOnTheWorkersAndTheDroppedNotAtAll) {
    auto const source = project.load(indexMovie());
    // A clip that scrolled away before its picture's decode started (its picture is no other clip's),
    // then two clips that start at the movie's picture 30 and one at 45, and last a clip at 60 whose
    // picture an unwanted clip asked for too.
    auto const gone = project.place(source, 0, 60, 10, 75);
    auto const first = project.place(source, 0, 0, 20, 30);
    auto const second = project.place(source, 1, 40, 20, 30);
    auto const other = project.place(source, 0, 20, 20, 45);
    auto const late = project.place(source, 1, 0, 20, 60);
    auto const lateGone = project.place(source, 1, 20, 20, 60);
    MoviePictureThumbnails thumbnails;
    std::atomic<bool> goneInView{false};
    auto const inView = [] { return true; };
    auto const awayFromView = [&goneInView] { return goneInView.load(); };

    Answers ofGone, ofFirst, ofSecond, ofOther, ofLate, ofLateGone;
    thumbnails.ask(firstPictureOf(gone), 24, true, awayFromView, answerInto(ofGone));
    thumbnails.ask(firstPictureOf(first), 24, true, inView, answerInto(ofFirst));
    thumbnails.ask(firstPictureOf(second), 24, true, inView, answerInto(ofSecond));
    thumbnails.ask(firstPictureOf(other), 24, true, inView, answerInto(ofOther));
    thumbnails.ask(firstPictureOf(lateGone), 24, true, awayFromView, answerInto(ofLateGone));
    thumbnails.ask(firstPictureOf(late), 24, true, inView, answerInto(ofLate));
    ASSERT_EQ(answerUntil(thumbnails, 4), 4);
    // The asks are taken oldest first: the dropped ones were settled before the last was answered.
    EXPECT_EQ(thumbnails.answerFinished(), 0);

    EXPECT_EQ(ofGone.count, 0) << "dropped before its decode started";
    EXPECT_EQ(ofLateGone.count, 0);
    for (Answers const* answers : {&ofFirst, &ofSecond, &ofOther, &ofLate}) {
        EXPECT_EQ(answers->count, 1);
        EXPECT_FALSE(answers->onOtherThread) << "answered on the thread that takes them in";
        ASSERT_NE(answers->last, nullptr);
        EXPECT_EQ(answers->last->height(), 24);
        EXPECT_EQ(answers->last->width(), 33);
    }
    EXPECT_EQ(indexShown(*ofFirst.last), 30);
    EXPECT_EQ(bytesOf(*ofSecond.last), bytesOf(*ofFirst.last));
    EXPECT_EQ(indexShown(*ofOther.last), 45);
    EXPECT_EQ(indexShown(*ofLate.last), 60);
    EXPECT_EQ(thumbnails.decodedCount(), 3) << "30, 45 and 60 once each; 75 not at all";
    EXPECT_EQ(thumbnails.keptThumbnail(firstPictureOf(gone), 24, true), nullptr);

    // What the workers decoded serves the caller's own thread, and the other way round.
    std::unique_ptr<CPBitmap> const again = thumbnails.thumbnail(firstPictureOf(second), 24, true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(bytesOf(*again), bytesOf(*ofFirst.last));
    EXPECT_EQ(thumbnails.decodedCount(), 3);

    // Back in view, the clip's picture is decoded after all.
    goneInView = true;
    thumbnails.ask(firstPictureOf(gone), 24, true, awayFromView, answerInto(ofGone));
    ASSERT_EQ(answerUntil(thumbnails, 1), 1);
    ASSERT_NE(ofGone.last, nullptr);
    EXPECT_EQ(indexShown(*ofGone.last), 75);
    EXPECT_EQ(thumbnails.decodedCount(), 4);
}

TEST_F(MoviePictureThumbnailsTest, AsksLeftWhenTheThumbnailsGoAreNotAnswered) {
    auto const source = project.load(indexMovie());
    Answers answers;
    {
        MoviePictureThumbnails thumbnails;
        for (int start = 0; start < 80; start += 5) {
            auto const clip = project.place(source, 0, start, 5, start);
            thumbnails.ask(
                firstPictureOf(clip), 24, true, [] { return true; }, answerInto(answers));
        }
    }
    EXPECT_EQ(answers.count, 0);
}

TEST_F(MoviePictureThumbnailsTest, AFileThatCannotBeDecodedGivesNothing) {
    std::string const path = folder.file("not-a-movie.mov");
    VtMediaLibTest::writeText(path, "no pictures here");
    MoviePictureThumbnails thumbnails;
    EXPECT_EQ(thumbnails.thumbnail(MoviePicture{path, 0, 30}, 24, true), nullptr);
    Answers answers;
    thumbnails.ask(
        MoviePicture{path, 0, 30}, 24, true, [] { return true; }, answerInto(answers));
    ASSERT_EQ(answerUntil(thumbnails, 1), 1);
    EXPECT_TRUE(answers.lastWasNull) << "answered, for the caller to draw it another way";
    EXPECT_EQ(thumbnails.decodedCount(), 0);
}

} // namespace
