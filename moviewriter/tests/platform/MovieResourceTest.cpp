// The movie resource the writer reads back after the muxer and rewrites: a chapter track's sample
// table loses its empty samples, and a table that contradicts itself is kept as it is, never read
// outside the resource nor expanded past the samples it holds.
#include "fixtures/MediaFixtures.h"
#include "moviewriter/SampleDescription.h"
#include "moviewriter/platform/Movie.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace VtRenderLib;
using VtRenderLib::platform::MediaType;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes u32s(std::vector<std::uint32_t> const& values) {
    Bytes out;
    for (std::uint32_t v : values)
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(std::uint8_t(v >> shift));
    return out;
}

Bytes box(char const (&type)[5], Bytes const& payload) {
    Bytes out = u32s({std::uint32_t(payload.size() + 8), fourCharCode(type)});
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Bytes joined(std::vector<Bytes> const& parts) {
    Bytes out;
    for (auto const& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A resource with one chapter track whose sample table is made of the four tables' payloads (after
// their version and flags).
Bytes resourceWithTables(Bytes const& stts, Bytes const& stsz, Bytes const& stsc, Bytes const& stco) {
    Bytes const version = {0, 0, 0, 0};
    Bytes const stbl =
        box("stbl", joined({box("stts", joined({version, stts})), box("stsz", joined({version, stsz})),
                            box("stsc", joined({version, stsc})), box("stco", joined({version, stco}))}));
    return box("moov", box("trak", box("mdia", box("minf", stbl))));
}

struct MovieResourceTest : ::testing::Test {
    MovieResourceTest() {
        auto& track = movie.newTrack(16, 16, 0);
        auto& chapters = track.newMedia(MediaType::text, 600);
        movie.beginWriting();
        Bytes const title = {0, 1, 'A'};
        chapters.addSample(title.data(), title.size(), 200, 0,
                           std::make_shared<SampleDescription const>(SampleDescription::text(16, 16)), 1, 0);
    }

    VtMediaLibTest::ScratchFolder folder;
    platform::Movie movie{folder.file("chapters.mov")};
};

TEST_F(MovieResourceTest, TheEmptySamplesOfAChapterTrackAreDropped) {
    // An empty sample (no duration, two bytes) before and after the one title.
    Bytes const resource = resourceWithTables(u32s({3, 1, 0, 1, 100, 1, 0}), u32s({0, 3, 2, 7, 2}),
                                              u32s({1, 1, 3, 1}), u32s({1, 100}));
    Bytes const expected =
        resourceWithTables(u32s({1, 1, 100}), u32s({0, 1, 7}), u32s({1, 1, 1, 1}), u32s({1, 102}));
    EXPECT_EQ(movie.rebuiltMovieResource(resource), expected);
}

TEST_F(MovieResourceTest, ASampleTableThatContradictsItselfIsKeptAsItIs) {
    struct Case {
        char const* what;
        Bytes stts, stsz, stsc, stco;
    };
    Case const cases[] = {
        {"a chunk numbered 0", u32s({1, 1, 100}), u32s({0, 1, 7}), u32s({1, 0, 1, 1}), u32s({1, 100})},
        {"chunks numbered downwards", u32s({1, 2, 100}), u32s({0, 2, 7, 7}), u32s({2, 2, 1, 1, 1, 1, 1}),
         u32s({2, 100, 200})},
        {"more durations than sizes", u32s({1, 0xFFFFFFFF, 100}), u32s({0, 1, 7}), u32s({1, 1, 1, 1}),
         u32s({1, 100})},
        {"billions of samples of one size", u32s({1, 0xFFFFFFFF, 100}), u32s({2, 0xFFFFFFFF}),
         u32s({1, 1, 1, 1}), u32s({1, 100})},
    };
    for (Case const& c : cases) {
        Bytes const resource = resourceWithTables(c.stts, c.stsz, c.stsc, c.stco);
        EXPECT_EQ(movie.rebuiltMovieResource(resource), resource) << c.what;
    }
}

// A damaged recovery index can give a track a size that the track header's 16.16 fields cannot
// hold: it is written clamped to them.
TEST(MovieResourceSizeTest, ATrackSizeBeyondTheHeaderFieldsIsClamped) {
    VtMediaLibTest::ScratchFolder folder;
    platform::Movie movie(folder.file("wide.mov"));
    auto& track = movie.newTrack(16, 16, 0);
    auto& pictures = track.newMedia(MediaType::video, 600);
    track.setDimensions(1e6, -3);
    movie.beginWriting();
    Bytes const picture(16 * 16 * 3, 0x80);
    pictures.addSample(
        picture.data(), picture.size(), 100, 0,
        std::make_shared<SampleDescription const>(SampleDescription::image(fourCharCode("rle "), 16, 16, 24)),
        1, 0);
    // A version 0 track header: times and id (24 bytes), then layer, volume and matrix (52), then
    // width and height.
    Bytes const resource = box("moov", box("trak", box("tkhd", Bytes(84, 0))));
    Bytes const rebuilt = movie.rebuiltMovieResource(resource);
    ASSERT_EQ(rebuilt.size(), resource.size());
    std::size_t const width = 3 * 8 + 24 + 52;
    EXPECT_EQ(Bytes(rebuilt.begin() + long(width), rebuilt.begin() + long(width) + 8), u32s({0xFFFFFFFF, 0}));
}

} // namespace
