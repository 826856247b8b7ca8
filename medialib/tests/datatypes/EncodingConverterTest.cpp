/*
 * Tests the conversion between UTF-8 bytes and 32-bit code points in both directions through the
 * process-wide converter. Malformed bytes decode to U+FFFD instead of raising an error, and a NUL
 * ends the text. Encoding writes U+FFFD for values that XML text may not hold, so decoding and
 * then encoding arbitrary bytes must give text that xmlSafe accepts. Two table-driven suites cover
 * boundary values and malformed sequences, and the plain tests cover mixed text, cut input and the
 * single instance.
 */
#include "medialib/datatypes/EncodingConverter.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using VtMediaLib::EncodingConverter;
using Wide = std::vector<std::uint32_t>;

namespace {

// The Unicode replacement character, expected wherever the input cannot be represented.
constexpr std::uint32_t kFFFD = 0xFFFD;

EncodingConverter const& converter() {
    return *EncodingConverter::instance();
}

Wide decode(std::string const& bytes) {
    return converter().unicodeNarrowToWide(bytes);
}
std::string encode(Wide const& values) {
    return converter().unicodeWideToNarrow(values);
}

// Well-formed XML text holds only these characters, as well-formed UTF-8.
bool xmlSafe(std::string const& utf8) {
    // A round trip proves the bytes well-formed, but each code point still needs its own check:
    // U+FFFE, for one, has a regular UTF-8 form and yet no place in XML.
    const Wide values = decode(utf8);
    if (encode(values) != utf8)
        return false; // malformed UTF-8 or a NUL would not survive decoding unchanged
    for (std::uint32_t v : values) {
        // The character ranges of XML 1.0: tab, line feed and carriage return are the only
        // controls below U+0020, and the gap between U+D7FF and U+E000 leaves out the surrogates.
        bool const ok = v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) ||
                        (v >= 0xE000 && v <= 0xFFFD) || (v >= 0x10000 && v <= 0x10FFFF);
        if (!ok)
            return false;
    }
    return true;
}

struct RoundTripCase {
    std::uint32_t value;
    std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its code point
// instead of dumping the struct's bytes.
void PrintTo(RoundTripCase const& c, std::ostream* os) {
    *os << "U+" << std::hex << c.value;
}

} // namespace

class EncodingRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(EncodingRoundTrip, EncodesAndDecodesBack) {
    EXPECT_EQ(encode({GetParam().value}), GetParam().bytes);
    EXPECT_EQ(decode(GetParam().bytes), Wide{GetParam().value});
}

// Many values sit where the encoded length changes: U+007F takes one byte, U+0080 and U+07FF take
// two, U+0800 takes three and U+10000 four. U+D7FF and U+E000 are the neighbours of the surrogate
// range, and U+10FFFF is the last code point.
INSTANTIATE_TEST_SUITE_P(
    Table, EncodingRoundTrip,
    ::testing::Values(RoundTripCase{0x41, "A"}, RoundTripCase{0xE9, "\xC3\xA9"},
                      RoundTripCase{0x20AC, "\xE2\x82\xAC"}, RoundTripCase{0x1F600, "\xF0\x9F\x98\x80"},
                      RoundTripCase{0x7F, "\x7F"}, RoundTripCase{0x80, "\xC2\x80"},
                      RoundTripCase{0x7FF, "\xDF\xBF"}, RoundTripCase{0x800, "\xE0\xA0\x80"},
                      RoundTripCase{0xD7FF, "\xED\x9F\xBF"}, RoundTripCase{0xE000, "\xEE\x80\x80"},
                      RoundTripCase{0xFFFD, "\xEF\xBF\xBD"}, RoundTripCase{0x10000, "\xF0\x90\x80\x80"},
                      RoundTripCase{0x10FFFF, "\xF4\x8F\xBF\xBF"}, RoundTripCase{0x9, "\t"},
                      RoundTripCase{0xA, "\n"}, RoundTripCase{0xD, "\r"}));

TEST(EncodingConverter, EmptyAndMixedText) {
    EXPECT_TRUE(decode("").empty());
    EXPECT_TRUE(encode({}).empty());
    // The literal is broken before the e, which would otherwise be read as one more digit of the
    // hex escape.
    const std::string text = "Gr\xC3\xBC\xC3\x9F"
                             "e \xE2\x82\xAC \xF0\x9F\x98\x80 <&>";
    const Wide values = decode(text);
    EXPECT_EQ(values, (Wide{'G', 'r', 0xFC, 0xDF, 'e', ' ', 0x20AC, ' ', 0x1F600, ' ', '<', '&', '>'}));
    EXPECT_EQ(encode(values), text);
}

TEST(EncodingConverter, NulEndsTheText) {
    // The explicit length of 5 puts the NUL inside the string; what follows it is dropped.
    EXPECT_EQ(decode(std::string("ab\0cd", 5)), (Wide{'a', 'b'}));
    // E2 82 is the start of a three-byte sequence that the NUL cuts off, so one replacement is
    // left and the x is not reached.
    EXPECT_EQ(decode(std::string("\xE2\x82\0x", 4)), (Wide{kFFFD}));
}

struct MalformedCase {
    char const* name;
    std::string bytes;
    Wide expected;
};

void PrintTo(MalformedCase const& c, std::ostream* os) {
    *os << c.name;
}

class EncodingMalformed : public ::testing::TestWithParam<MalformedCase> {};

// Every malformed sequence becomes one replacement character; the text
// around it survives.
TEST_P(EncodingMalformed, ReplacesEachBadSequence) {
    EXPECT_EQ(decode(GetParam().bytes), GetParam().expected) << GetParam().name;
}

// The number of replacements depends on where a sequence stops being possible. A correct start
// that is cut short, such as E2 82, gives one for all its bytes, while a byte that can neither
// start nor continue a valid sequence gives one by itself. ED A0 80, a surrogate, therefore gives
// three: A0 may not follow ED, and neither A0 nor 80 can start a character.
INSTANTIATE_TEST_SUITE_P(
    Table, EncodingMalformed,
    ::testing::Values(
        MalformedCase{"stray continuation",
                      "a\x80"
                      "b",
                      {'a', kFFFD, 'b'}},
        MalformedCase{"byte FE",
                      "a\xFE"
                      "b",
                      {'a', kFFFD, 'b'}},
        MalformedCase{"byte FF", "\xFF", {kFFFD}},
        MalformedCase{"truncated two-byte at end", "a\xC3", {'a', kFFFD}},
        MalformedCase{"truncated three-byte at end", "a\xE2\x82", {'a', kFFFD}},
        MalformedCase{"truncated four-byte at end", "\xF0\x9F\x98", {kFFFD}},
        MalformedCase{"truncated in the middle",
                      "\xE2\x82"
                      "b",
                      {kFFFD, 'b'}},
        MalformedCase{"lead followed by lead", "\xC3\xC3\xA9", {kFFFD, 0xE9}},
        MalformedCase{"overlong NUL", "\xC0\x80", {kFFFD, kFFFD}},
        MalformedCase{"overlong less-than",
                      "\xC0\xBC"
                      "x",
                      {kFFFD, kFFFD, 'x'}},
        MalformedCase{"overlong three-byte", "\xE0\x80\xBC", {kFFFD, kFFFD, kFFFD}},
        MalformedCase{"overlong four-byte", "\xF0\x80\x80\xBC", {kFFFD, kFFFD, kFFFD, kFFFD}},
        MalformedCase{"high surrogate", "\xED\xA0\x80", {kFFFD, kFFFD, kFFFD}},
        MalformedCase{"low surrogate",
                      "a\xED\xBF\xBF"
                      "b",
                      {'a', kFFFD, kFFFD, kFFFD, 'b'}},
        MalformedCase{"above U+10FFFF", "\xF4\x90\x80\x80", {kFFFD, kFFFD, kFFFD, kFFFD}},
        MalformedCase{"five-byte form", "\xF8\x88\x80\x80\x80", {kFFFD, kFFFD, kFFFD, kFFFD, kFFFD}},
        MalformedCase{
            "six-byte form", "\xFD\xBF\xBF\xBF\xBF\xBF", {kFFFD, kFFFD, kFFFD, kFFFD, kFFFD, kFFFD}},
        MalformedCase{"lead F5", "\xF5\x80", {kFFFD, kFFFD}}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) {
        // Test names may hold only letters, digits and underscores, so "lead F5" becomes lead_F5.
        // The case names must remain distinct after this, as GoogleTest refuses duplicates.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(EncodingConverter, DecodingNeverReadsPastTheText) {
    // Every prefix of a text of multi-byte sequences ends in a cut sequence
    // somewhere; the sanitizer build catches any read beyond the buffer.
    const std::string full = "\xF0\x9F\x98\x80\xE2\x82\xAC\xC3\xA9";
    for (std::size_t n = 0; n <= full.size(); ++n) {
        const std::string cut(full.data(), n);
        std::vector<char> exact(cut.begin(), cut.end());
        const Wide values = decode(std::string(exact.data(), exact.size()));
        // Every decoded value, replacement or not, uses up at least one byte.
        EXPECT_LE(values.size(), n);
    }
}

TEST(EncodingConverter, EncodingNeverLeavesTheXmlCharacterSet) {
    // Holds NUL and other controls, both ends of the surrogate range, the two noncharacters after
    // U+FFFD, and values from just above U+10FFFF to the largest that 32 bits can hold.
    const Wide unsafe{0,      0x1,    0x8,    0xB,      0xC,        0x1F,       0xD800,
                      0xDFFF, 0xFFFE, 0xFFFF, 0x110000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    const std::string text = encode(unsafe);
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_TRUE(xmlSafe(text));
    // One replacement for each of the 14 values, with none dropped or merged.
    EXPECT_EQ(decode(text), Wide(unsafe.size(), kFFFD));
    // A zero does not end the text here, unlike a NUL in decoding: the A after it is still
    // written.
    EXPECT_EQ(encode({0, 0x41}), "\xEF\xBF\xBD"
                                 "A");
}

TEST(EncodingConverter, AnyBytesSurviveARoundTripAsXmlSafeText) {
    // Every single byte and every pair of bytes after a lead: decoding then
    // encoding always gives well-formed, XML-safe text.
    for (int a = 1; a < 256; ++a) {
        // Steps of 5 give 52 second bytes, NUL among them; the z that follows can never continue a
        // sequence.
        for (int b = 0; b < 256; b += 5) {
            const std::string bytes{static_cast<char>(a), static_cast<char>(b), 'z'};
            EXPECT_TRUE(xmlSafe(encode(decode(bytes)))) << a << ' ' << b;
        }
    }
}

TEST(EncodingConverter, OneConverterForTheProcess) {
    EncodingConverter* fromThread = nullptr;
    std::thread t([&] { fromThread = EncodingConverter::instance(); });
    EncodingConverter* here = EncodingConverter::instance();
    // The join must come before the comparison, as it makes the thread's write to fromThread
    // visible here.
    t.join();
    EXPECT_EQ(here, fromThread);
    EXPECT_EQ(here, EncodingConverter::instance());
}
