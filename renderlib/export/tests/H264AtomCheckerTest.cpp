/*
 * Builds small atom trees as raw bytes and checks whether H264AtomChecker finds an sptl atom whose
 * payload starts with avc1. The table test sends each tree through a fresh checker and through
 * POExporter::containsH264, which must agree. The other two tests cover a find followed by further
 * atoms and the depth at which the walk stops.
 */
#include "export/H264AtomChecker.h"

#include "export/POExporter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace VtRenderLib;

// The size field is big-endian and counts its own 8-byte header, so a 6-byte payload gives 14. The
// type parameter is a 5-char array because a literal carries its terminator; only the first four
// are copied.
std::vector<std::uint8_t> atom(char const (&type)[5], std::vector<std::uint8_t> const& payload) {
    std::uint32_t const size = std::uint32_t(payload.size() + 8);
    std::vector<std::uint8_t> out{std::uint8_t(size >> 24), std::uint8_t(size >> 16), std::uint8_t(size >> 8),
                                  std::uint8_t(size)};
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

std::vector<std::uint8_t> join(std::vector<std::vector<std::uint8_t>> const& parts) {
    std::vector<std::uint8_t> out;
    for (auto const& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

std::vector<std::uint8_t> settingsFor(char const (&codec)[5]) {
    return makeCompressionSettings(VideoCompressionSettings{fourCharCode(codec), 24, 800, 800, 30, 30})
        ->bytes;
}

struct Case {
    char const* name;
    std::vector<std::uint8_t> bytes;
    bool h264;
};

TEST(H264AtomCheckerTest, FindsAnSptlAtomNamingAvc1AnywhereInTheTree) {
    std::vector<std::uint8_t> const avc1 = settingsFor("avc1");
    std::vector<std::uint8_t> const jpeg = settingsFor("jpeg");
    std::vector<std::uint8_t> oversized = atom("sptl", {'a', 'v', 'c', '1', 0, 24});
    // The size is 14, so adding one to the lowest byte gives 15 without a carry.
    oversized[3] = std::uint8_t(oversized[3] + 1); // the atom claims a byte more than there is
    // The size 0xFFFFFFF8 plus 8 is 0 in 32-bit arithmetic, so an end computed that way would seem
    // to lie within the container.
    std::vector<std::uint8_t> const wrapsToZero{0xFF, 0xFF, 0xFF, 0xF8, 's', 'p',
                                                't',  'l',  'a',  'v',  'c', '1'};
    for (Case const& c : {
             Case{"empty", {}, false},
             Case{"H.264 settings", avc1, true},
             Case{"JPEG settings", jpeg, false},
             Case{"nested two levels down", atom("expt", atom("vide", avc1)), true},
             Case{"after a JPEG one", join({jpeg, atom("more", avc1)}), true},
             Case{"another atom naming avc1", atom("tprl", {'a', 'v', 'c', '1'}), false},
             Case{"an sptl atom too short for a code", atom("sptl", {'a', 'v', 'c'}), false},
             Case{"an atom longer than its container", oversized, false},
             Case{"an atom size of zero", join({{0, 0, 0, 0, 's', 'p', 't', 'l'}, avc1}), false},
             Case{"a size that wraps", wrapsToZero, false},
             Case{"a header cut short", {0, 0, 0, 12, 's', 'p'}, false},
         }) {
        // A find is never expected to clear, so every case needs its own checker.
        H264AtomChecker checker;
        EXPECT_FALSE(checker.found());
        checker.parseAtom(QTAtomContainer{c.bytes});
        EXPECT_EQ(checker.found(), c.h264) << c.name;
        EXPECT_EQ(POExporter::containsH264(QTAtomContainer{c.bytes}), c.h264) << c.name;
    }
}

TEST(H264AtomCheckerTest, AFindStaysWhileTheRestOfTheTreeIsWalked) {
    H264AtomChecker checker;
    checker.parseAtom(
        QTAtomContainer{join({settingsFor("avc1"), settingsFor("jpeg"), atom("junk", {1, 2, 3})})});
    EXPECT_TRUE(checker.found());
}

TEST(H264AtomCheckerTest, ADeepTreeIsWalkedToItsLimitWithoutRunningAway) {
    std::vector<std::uint8_t> nested = settingsFor("avc1");
    // A hundred wrappers put the avc1 settings beyond the depth limit; the eight further down must
    // stay within it.
    for (int level = 0; level < 100; ++level)
        nested = atom("deep", nested);
    H264AtomChecker checker;
    checker.parseAtom(QTAtomContainer{nested});
    EXPECT_FALSE(checker.found()) << "settings never nest that deep";
    std::vector<std::uint8_t> shallow = settingsFor("avc1");
    for (int level = 0; level < 8; ++level)
        shallow = atom("deep", shallow);
    EXPECT_TRUE(POExporter::containsH264(QTAtomContainer{shallow}));
}

} // namespace
