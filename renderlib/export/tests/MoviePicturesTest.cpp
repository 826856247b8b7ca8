// A movie file opened ahead at a guess of the picture an export starts with, right or wrong, before
// anything names that picture, must give every picture exactly as a file opened when its picture is
// asked for: real movies with reordered pictures and several key frames, decoded by the real
// decoder, asked for from the start, inside the first group of pictures, past a later key frame and
// at the end, then played on.
#include "export/MoviePictures.h"

#include "fixtures/MediaFixtures.h"
#include "rendering/platform/SourcePicture.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

using namespace VtRenderLib;

namespace {

constexpr int kFps = 30;
constexpr int kPlayedOn = 6;

// Three seconds of moving test pictures, a key frame every half second and two B-frames between
// the others, so that the decoder reorders the pictures and a late picture is reached by a seek.
void writeMovie(std::string const& path) {
    VtMediaLibTest::runFfmpeg({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=30:duration=3", "-c:v",
                               "libx264", "-g", "15", "-bf", "2", "-pix_fmt", "yuv420p", path});
}

// What a picture shows: its time and its luma rows.
struct Shown {
    std::int64_t pts = -1;
    std::vector<std::uint8_t> luma;
    bool operator==(Shown const&) const = default;
};

Shown shown(std::shared_ptr<SourcePicture const> const& picture) {
    Shown s;
    if (!picture || !picture->frame)
        return s;
    AVFrame const& f = *picture->frame;
    s.pts = f.pts;
    for (int row = 0; row < f.height; ++row)
        s.luma.insert(s.luma.end(), f.data[0] + std::ptrdiff_t(row) * f.linesize[0],
                      f.data[0] + std::ptrdiff_t(row) * f.linesize[0] + f.width);
    return s;
}

MoviePicture at(std::string const& path, long long frame) {
    return MoviePicture{path, frame, kFps};
}

// How the file comes to be open before its first picture is asked for: on request, or opened ahead
// with a guess of the first picture (right or wrong), then prepared for or not.
struct Opening {
    char const* name;
    bool ahead = false;
    // The guess as frames after the first picture asked for.
    long long guessedAfter = 0;
    bool prepared = false;
};

// The picture at the frame and the ones played on after it.
std::vector<Shown> play(std::string const& path, long long first, Opening const& opening) {
    MoviePictures pictures;
    if (opening.ahead)
        pictures.openAhead(at(path, std::max(0LL, first + opening.guessedAfter)));
    if (opening.prepared)
        pictures.prepare(at(path, first));
    std::vector<Shown> seen;
    for (long long frame = first; frame < first + kPlayedOn; ++frame)
        seen.push_back(shown(pictures.picture(at(path, frame))));
    return seen;
}

Opening const kOnRequest{"on request"};

struct MoviePicturesTest : ::testing::Test {
    void SetUp() override {
        writeMovie(movie);
        writeMovie(other);
    }
    VtMediaLibTest::ScratchFolder folder;
    std::string const movie = folder.file("movie.mp4");
    std::string const other = folder.file("other.mov");
};

TEST_F(MoviePicturesTest, AFileOpenedAheadGivesThePicturesOfAFileOpenedOnRequest) {
    struct Case {
        char const* name;
        long long frame;
    };
    Case const cases[] = {
        {"the first picture", 0},
        {"inside the first group of pictures", 7},
        {"past a later key frame", 50},
        {"the last pictures", 3 * kFps - kPlayedOn},
    };
    Opening const openings[] = {
        {"ahead at the picture", true, 0, false},
        {"ahead at the picture, then prepared for", true, 0, true},
        {"ahead at the first picture, then prepared for", true, -1000, true},
        {"ahead a second earlier", true, -kFps, false},
        {"ahead at a later picture, then prepared for", true, 40, true},
    };
    for (Case const& c : cases) {
        std::vector<Shown> const asked = play(movie, c.frame, kOnRequest);
        ASSERT_EQ(asked.size(), std::size_t(kPlayedOn)) << c.name;
        for (std::size_t i = 0; i < asked.size(); ++i) {
            ASSERT_FALSE(asked[i].luma.empty()) << c.name << ", picture " << i;
            if (i > 0)
                EXPECT_NE(asked[i].luma, asked[i - 1].luma) << c.name << ": the pictures move";
        }
        for (Opening const& opening : openings)
            EXPECT_EQ(play(movie, c.frame, opening), asked) << c.name << ", " << opening.name;
    }
}

TEST_F(MoviePicturesTest, AFileOpenedAheadStandsInForNoOtherFile) {
    std::vector<Shown> const expected = play(other, 50, kOnRequest);
    MoviePictures pictures;
    pictures.openAhead(at(movie, 50));
    // Another file's picture waits for no open file: it is opened when asked for.
    pictures.prepare(at(other, 50));
    for (long long frame = 50; frame < 50 + kPlayedOn; ++frame)
        EXPECT_EQ(shown(pictures.picture(at(other, frame))), expected[std::size_t(frame - 50)]) << frame;
    // And the file opened ahead still gives its own pictures.
    EXPECT_EQ(shown(pictures.picture(at(movie, 7))), play(movie, 7, kOnRequest).front());
}

TEST_F(MoviePicturesTest, AFileThatCannotBeOpenedAheadGivesNoPictureAndIsNotTriedAgain) {
    std::string const missing = folder.file("missing.mp4");
    MoviePictures pictures;
    pictures.openAhead(at(missing, 0));
    pictures.prepare(at(missing, 0));
    EXPECT_EQ(pictures.picture(at(missing, 0)), nullptr);
    // Written meanwhile, it stays undecoded: the frames are drawn, as for any file that failed.
    writeMovie(missing);
    EXPECT_EQ(pictures.picture(at(missing, 1)), nullptr);
    EXPECT_FALSE(play(missing, 1, Opening{"ahead", true, 0, false}).front().luma.empty());
}

} // namespace
