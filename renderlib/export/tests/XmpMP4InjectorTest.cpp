/*
 * Builds small MP4 files box by box, runs them through the injector and compares the output byte
 * for byte with a file assembled by hand. Injection puts a uuid box holding the XMP before media
 * data and raises the chunk offsets by that box's size, wherever the offset table stands. Damaged
 * box sizes, cut sources and paths that cannot be opened must end in kFailure. The last tests use
 * real movies, which must decode as before, and file names outside ASCII.
 */
#include "export/XmpMP4Injector.h"

#include "MovieFacts.h"
#include "fixtures/MediaFixtures.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VtRenderLib;
using VtExportTest::fileBytes;
using VtExportTest::writeBytes;
using Bytes = std::vector<std::uint8_t>;

namespace {

// MP4 numbers are big-endian, so the highest byte goes first: 0x400 becomes 00 00 04 00.
void put32(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(std::uint8_t(v >> s));
}

void put64(Bytes& b, std::uint64_t v) {
    put32(b, std::uint32_t(v >> 32));
    put32(b, std::uint32_t(v));
}

// The size counts its own four bytes and the four of the type, so a payload of 8 gives 16. The
// type must have at least four characters, as exactly four are read.
Bytes box(char const* type, Bytes const& payload) {
    Bytes b;
    put32(b, std::uint32_t(payload.size() + 8));
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

Bytes concat(std::vector<Bytes> const& parts) {
    Bytes all;
    for (auto const& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The layout is a zero word for version and flags, the entry count, then the entries. offsets64
// differs in the width of its entries alone; its count stays 32 bits wide.
Bytes offsets32(std::vector<std::uint32_t> const& entries) {
    Bytes b;
    put32(b, 0);
    put32(b, std::uint32_t(entries.size()));
    for (auto e : entries)
        put32(b, e);
    return b;
}

Bytes offsets64(std::vector<std::uint64_t> const& entries) {
    Bytes b;
    put32(b, 0);
    put32(b, std::uint32_t(entries.size()));
    for (auto e : entries)
        put64(b, e);
    return b;
}

// The table sits five containers deep, so the injector has to descend through each level to reach
// it.
Bytes moovWith(Bytes const& table) {
    return box("moov", box("trak", box("mdia", box("minf", box("stbl", table)))));
}

Bytes xmpBox(std::string const& xmp) {
    Bytes b;
    // The 24 extra bytes are four of size, four of type and the sixteen that follow the uuid type.
    put32(b, std::uint32_t(xmp.size() + 24));
    b.insert(b.end(), {'u',  'u',  'i',  'd',  0xBE, 0x7A, 0xCF, 0xCB, 0x97, 0xA9,
                       0x42, 0xE8, 0x9C, 0x71, 0x99, 0x94, 0x91, 0xE3, 0xAF, 0xAC});
    b.insert(b.end(), xmp.begin(), xmp.end());
    return b;
}

// The output is read whatever the status, so tests can also look at what a failed run wrote.
struct Injection {
    std::int32_t status;
    Bytes output;
    double progress;
};

Injection inject(VtMediaLibTest::ScratchFolder const& folder, Bytes const& source, std::string const& xmp) {
    writeBytes(folder.file("in.mp4"), source);
    // Starting at -1 means a final 1.0 must have been set by the injector.
    double progress = -1;
    std::int32_t status = XmpMP4Injector::AddXmpFromRawData(
        folder.file("in.mp4").c_str(), folder.file("out.mp4").c_str(),
        reinterpret_cast<unsigned char const*>(xmp.data()), std::uint32_t(xmp.size()), progress);
    return {status, fileBytes(folder.file("out.mp4")), progress};
}

Bytes const kFtyp = box("ftyp", {'i', 's', 'o', 'm', 0, 0, 2, 0});
Bytes const kMdat = box("mdat", Bytes(100, 0x55));
std::string const kXmp = "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>";

} // namespace

TEST(XmpMP4InjectorTest, XmpGoesBeforeTheMediaAndChunkOffsetsMoveWithIt) {
    VtMediaLibTest::ScratchFolder folder;
    // kXmp has 37 characters, so x is 61 and the offsets 16 and 48 become 77 and 109. The third
    // entry lies above 2^31 and must be added to as unsigned; it still fits in 32 bits.
    std::uint32_t const x = std::uint32_t(kXmp.size() + 24);
    // With moov first, the offsets are written out before the new box is reached, so the shift has
    // to be known in advance.
    for (bool moovFirst : {false, true}) {
        Bytes before = moovWith(box("stco", offsets32({16, 48, 0xFFFFFF00u})));
        Bytes after = moovWith(box("stco", offsets32({16 + x, 48 + x, 0xFFFFFF00u + x})));
        Bytes source = moovFirst ? concat({kFtyp, before, kMdat}) : concat({kFtyp, kMdat, before});
        Bytes expected = moovFirst ? concat({kFtyp, after, xmpBox(kXmp), kMdat})
                                   : concat({kFtyp, xmpBox(kXmp), kMdat, after});
        Injection run = inject(folder, source, kXmp);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, expected) << "moov first: " << moovFirst;
        EXPECT_EQ(run.output.size(), source.size() + x);
        EXPECT_DOUBLE_EQ(run.progress, 1.0);
    }
}

TEST(XmpMP4InjectorTest, TheBoxOfAThousandBytesStartsWithItsSize) {
    VtMediaLibTest::ScratchFolder folder;
    Injection run = inject(folder, concat({kFtyp, kMdat}), std::string(1000, 'x'));
    ASSERT_EQ(run.status, 0);
    // The first 16 bytes are the ftyp box; the next eight are the new box's size and type, with
    // 1000 + 24 = 0x400.
    Bytes head(run.output.begin() + std::ptrdiff_t(kFtyp.size()),
               run.output.begin() + std::ptrdiff_t(kFtyp.size()) + 8);
    EXPECT_EQ(head, (Bytes{0x00, 0x00, 0x04, 0x00, 'u', 'u', 'i', 'd'}));
}

TEST(XmpMP4InjectorTest, LayoutsCopyAsTheirBoxesSay) {
    VtMediaLibTest::ScratchFolder folder;
    std::uint64_t const x = kXmp.size() + 24;
    // Just a header: the walk must go on eight bytes later, where the media box begins.
    Bytes zeroSized = {0, 0, 0, 0, 'f', 'r', 'e', 'e'};
    struct Case {
        char const* name;
        Bytes source;
        Bytes expected;
    };
    // Without media data nothing is inserted, so the offset 7 stays. The 64-bit entry starts at
    // 2^33, which a 32-bit sum would lose.
    std::vector<Case> cases = {
        {"no media data: copied unchanged", concat({kFtyp, moovWith(box("stco", offsets32({7})))}),
         concat({kFtyp, moovWith(box("stco", offsets32({7})))})},
        {"two media boxes: one box each, offsets raised once",
         concat({kFtyp, kMdat, kMdat, moovWith(box("stco", offsets32({20})))}),
         concat({kFtyp, xmpBox(kXmp), kMdat, xmpBox(kXmp), kMdat,
                 moovWith(box("stco", offsets32({20 + std::uint32_t(x)})))})},
        {"64-bit chunk offsets move as the 32-bit ones",
         concat({kFtyp, kMdat, moovWith(box("co64", offsets64({1ull << 33})))}),
         concat({kFtyp, xmpBox(kXmp), kMdat, moovWith(box("co64", offsets64({(1ull << 33) + x})))})},
        {"a box of size 0 has no payload", concat({kFtyp, zeroSized, kMdat}),
         concat({kFtyp, zeroSized, xmpBox(kXmp), kMdat})},
        {"an empty source gives an empty file", {}, {}},
    };
    for (auto const& c : cases) {
        Injection run = inject(folder, c.source, kXmp);
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(run.output, c.expected) << c.name;
    }
}

TEST(XmpMP4InjectorTest, LargeMediaWithA32BitSizeIsCopiedWhole) {
    // A size of 2^31 or more is still a size: such a box's bytes are copied, not read as boxes.
    VtMediaLibTest::ScratchFolder folder;
    Bytes source = kFtyp;
    // As a signed number this size would be negative. Taken as no payload, the zeros after the
    // header would be read as further boxes.
    put32(source, 0x80000010u);
    source.insert(source.end(), {'f', 'r', 'e', 'e'});
    source.resize(source.size() + 8, 0);
    Injection run = inject(folder, source, kXmp);
    EXPECT_EQ(run.status, XmpMP4Injector::kFailure) << "the source ends inside the declared payload";
    EXPECT_EQ(run.output, source) << "every byte read is written, none invented";
}

TEST(XmpMP4InjectorTest, CutSourcesAndUnopenableFilesFail) {
    VtMediaLibTest::ScratchFolder folder;
    Bytes whole = concat({kFtyp, kMdat});
    struct Case {
        char const* name;
        std::size_t keep;
    };
    // After the 16 bytes of ftyp the cuts leave two bytes of the size, two bytes of the type, and
    // 12 of the 100 payload bytes.
    for (auto c : std::vector<Case>{{"inside a size", kFtyp.size() + 2},
                                    {"inside a type", kFtyp.size() + 6},
                                    {"inside a payload", kFtyp.size() + 20}}) {
        Injection run = inject(folder, Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(c.keep)), kXmp);
        EXPECT_EQ(run.status, XmpMP4Injector::kFailure) << c.name;
    }
    Bytes extended = kFtyp;
    // A size of 1 says that a 64-bit size follows the type; here two of its eight bytes are
    // present.
    put32(extended, 1);
    extended.insert(extended.end(), {'m', 'd', 'a', 't', 0, 0});
    EXPECT_EQ(inject(folder, extended, kXmp).status, XmpMP4Injector::kFailure) << "inside an extended size";

    double progress = 0;
    EXPECT_EQ(XmpMP4Injector::AddXmpFromRawData(folder.file("none.mp4").c_str(),
                                                folder.file("out2.mp4").c_str(), nullptr, 0, progress),
              XmpMP4Injector::kFailure);
    // The source must be opened before the destination is created, or a failed call would leave an
    // empty file. The name out2.mp4 is used because inject writes to out.mp4.
    EXPECT_FALSE(std::filesystem::exists(folder.file("out2.mp4"))) << "a missing source is not created";
    writeBytes(folder.file("ok.mp4"), whole);
    // The source is whole this time; the destination's folder does not exist.
    EXPECT_EQ(XmpMP4Injector::AddXmpFromRawData(folder.file("ok.mp4").c_str(),
                                                folder.file("no/such/out.mp4").c_str(), nullptr, 0, progress),
              XmpMP4Injector::kFailure);
}

// A 64-bit size that wraps the walk's position round to the start, and a box that runs past its
// container, end the injection with a failure: no endless walk, no reading the boxes that follow a
// container as its children.
TEST(XmpMP4InjectorTest, BoxesOutsideTheirContainerFail) {
    VtMediaLibTest::ScratchFolder folder;
    // 32 bytes: a free box of 16, then one whose size added to its position comes back to 0.
    Bytes wrapping = box("free", Bytes(8, 0));
    put32(wrapping, 1);
    wrapping.insert(wrapping.end(), {'f', 'r', 'e', 'e'});
    // This is 2^64 - 16. The box starts at 16, and 16 + 2^64 - 16 wraps to 0, so a walk that
    // trusted the sum would begin again.
    put64(wrapping, ~std::uint64_t{0} - 15);
    ASSERT_EQ(wrapping.size(), 32u);
    // Here the second free box starts at byte 32 of the file, so the wrapped sum is 16, the first
    // child of trak: the same loop, one level down.
    Bytes wrappingInside = box("moov", box("trak", wrapping));
    // A table that claims the media data after its container as its own entries.
    Bytes table = box("stco", offsets32({16, 48}));
    // Byte 3 is the low byte of the size, raised from 24 to 64. The media box behind supplies
    // enough bytes for that, so the end of the file does not stop the read and the container's
    // bound has to.
    table[3] = std::uint8_t(table[3] + 40);
    Bytes tableTooLong = concat({kFtyp, moovWith(table), kMdat});
    Bytes containerTooLong = box("moov", box("trak", Bytes(8, 0)));
    // Byte 11 is the low byte of trak's size, raised from 16 to 116 inside a moov of 24. The two
    // media boxes keep the claimed end within the file.
    containerTooLong[11] = std::uint8_t(containerTooLong[11] + 100);
    struct Case {
        char const* name;
        Bytes source;
    };
    for (auto const& c :
         std::vector<Case>{{"wrapping size", wrapping},
                           {"wrapping size with media data", concat({kFtyp, wrapping, kMdat})},
                           {"wrapping size inside a container", concat({wrappingInside, kMdat})},
                           {"table past its container", tableTooLong},
                           {"container past its parent", concat({containerTooLong, kMdat, kMdat})}}) {
        Injection run = inject(folder, c.source, kXmp);
        EXPECT_EQ(run.status, XmpMP4Injector::kFailure) << c.name;
    }
}

TEST(XmpMP4InjectorTest, ALongerFileOfTheDestinationNameIsReplaced) {
    VtMediaLibTest::ScratchFolder folder;
    // The new output is 16 + 61 + 108 = 185 bytes, so a destination opened without truncation
    // would keep a tail of 0xEE.
    writeBytes(folder.file("out.mp4"), Bytes(5000, 0xEE));
    Injection run = inject(folder, concat({kFtyp, kMdat}), kXmp);
    EXPECT_EQ(run.output, concat({kFtyp, xmpBox(kXmp), kMdat}));
}

TEST(XmpMP4InjectorTest, AnFFmpegMovieStillDecodesFrameForFrame) {
    VtMediaLibTest::ScratchFolder folder;
    for (char const* name : {"movie.mp4", "movie.mov"}) {
        std::string source = folder.file(name);
        VtMediaLibTest::writeMedia(source, {VtMediaLibTest::VideoShape{24, 64, 48, 24, "libx264"}},
                                   {VtMediaLibTest::AudioShape{24000, 48000, 2, "aac"}});
        std::string xmp = "<?xpacket begin=''?><x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF/></x:xmpmeta>";
        std::string target = folder.file(std::string("xmp-") + name);
        double progress = 0;
        ASSERT_EQ(XmpMP4Injector::AddXmpFromRawData(XmpMP4Injector::pathString(source),
                                                    XmpMP4Injector::pathString(target),
                                                    reinterpret_cast<unsigned char const*>(xmp.data()),
                                                    std::uint32_t(xmp.size()), progress),
                  0);
        Bytes injected = fileBytes(target);
        // Growth by one box's size shows that the XMP went in exactly once.
        EXPECT_EQ(injected.size(), fileBytes(source).size() + xmp.size() + 24);
        auto found = std::search(injected.begin(), injected.end(), xmp.begin(), xmp.end());
        EXPECT_NE(found, injected.end());

        auto before = VtExportTest::readMovie(source);
        // A decoder finds its samples through the chunk offsets, so an offset left unmoved would
        // show up as changed frames or sound.
        auto after = VtExportTest::readMovie(target);
        // This has to stop the test on a mismatch, since the loop indexes the second movie by the
        // first one's count.
        ASSERT_EQ(after.frames.size(), before.frames.size()) << name;
        for (std::size_t i = 0; i < before.frames.size(); ++i)
            EXPECT_EQ(after.frames[i].bgra, before.frames[i].bgra) << name << " frame " << i;
        EXPECT_EQ(after.sound, before.sound) << name;
    }
}

TEST(XmpMP4InjectorTest, PathsKeepTheirCharacters) {
    VtMediaLibTest::ScratchFolder folder;
    std::string source = folder.file("fïlm ✓.mp4");
    writeBytes(source, concat({kFtyp, kMdat}));
    double progress = 0;
    std::string target = folder.file("ausgabe ü.mp4");
    // Null data of length zero is accepted and gives 0, so the failures expected for unopenable
    // files come from their paths.
    ASSERT_EQ(XmpMP4Injector::AddXmpFromRawData(XmpMP4Injector::pathString(source),
                                                XmpMP4Injector::pathString(target), nullptr, 0, progress),
              0);
    EXPECT_TRUE(std::filesystem::exists(target));
}
