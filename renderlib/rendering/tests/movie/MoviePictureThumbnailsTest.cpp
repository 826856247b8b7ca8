#include "rendering/movie/MoviePictureThumbnails.h"

#include "ClipProject.h"
#include "IndexMovies.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/timeline/VMFile.h"
#include "rendering/core/CPBitmap.h"

#include <gtest/gtest.h>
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

TEST_F(MoviePictureThumbnailsTest, AFileThatCannotBeDecodedGivesNothing) {
    std::string const path = folder.file("not-a-movie.mov");
    VtMediaLibTest::writeText(path, "no pictures here");
    MoviePictureThumbnails thumbnails;
    EXPECT_EQ(thumbnails.thumbnail(MoviePicture{path, 0, 30}, 24, true), nullptr);
    EXPECT_EQ(thumbnails.decodedCount(), 0);
}

} // namespace
