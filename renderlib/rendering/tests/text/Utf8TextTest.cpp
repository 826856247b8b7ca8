/*
 * Checks Utf8Text row by row: repairing malformed bytes, decoding one code point at a time, and
 * converting between UTF-16 units and byte offsets. The first two share a rule, that a byte which
 * starts no well-formed sequence becomes one U+FFFD and is stepped over alone.
 */
#include "rendering/text/Utf8Text.h"

#include <gtest/gtest.h>

using namespace VtRenderLib;

namespace {

TEST(Utf8TextTest, MalformedBytesBecomeReplacementCharacters) {
    struct Row {
        std::string bytes;
        std::string text;
    };
    std::string const fffd = "\xEF\xBF\xBD";
    // One replacement per bad byte: the encoded surrogate ED A0 80 gives three, and F4 90 80 80,
    // beyond U+10FFFF, gives four. A zero byte is replaced as well.
    for (Row const& row :
         {Row{"plain", "plain"}, Row{"caf\xC3\xA9", "caf\xC3\xA9"}, Row{"caf\xE9", "caf" + fffd},
          Row{"\xC3", fffd}, Row{"\xED\xA0\x80", fffd + fffd + fffd},
          Row{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, Row{"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
          Row{std::string("a\0b", 3), "a" + fffd + "b"}, Row{"\xC0\xAF", fffd + fffd}}) {
        SCOPED_TRACE(row.bytes);
        EXPECT_EQ(Utf8Text::sanitized(row.bytes), row.text);
    }
}

TEST(Utf8TextTest, CodePointsAreReadOneAtATime) {
    struct Row {
        std::string bytes;
        char32_t point;
        std::size_t after;
    };
    // Well-formed sequences of one to four bytes; a lone lead, an overlong form and a surrogate read
    // as U+FFFD and move one byte on.
    for (Row const& row : {Row{"a", U'a', 1}, Row{"\xC3\xA9", 0xE9, 2}, Row{"\xE2\x82\xAC", 0x20AC, 3},
                           Row{"\xF0\x9F\x98\x80", 0x1F600, 4}, Row{"\xC3", 0xFFFD, 1},
                           Row{"\xC0\xAF", 0xFFFD, 1}, Row{"\xED\xA0\x80", 0xFFFD, 1}}) {
        SCOPED_TRACE(row.bytes);
        std::size_t at = 0;
        // The position is passed by reference and moved past what was read, so it is checked
        // afterwards.
        EXPECT_EQ(Utf8Text::next(row.bytes, at), row.point);
        EXPECT_EQ(at, row.after);
    }
}

TEST(Utf8TextTest, Utf16IndicesMapToByteOffsets) {
    // "é€😀x": units 0, 1, 2, 4 start at bytes 0, 2, 5, 9.
    std::string const text = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80x";
    EXPECT_EQ(Utf8Text::utf16Length(text), 5u);
    struct Row {
        std::size_t unit;
        std::size_t byte;
    };
    // Unit 3 is the emoji's second half and maps to its start, byte 5. Units past the end stop at
    // the size, 10.
    for (Row const& row : {Row{0, 0}, Row{1, 2}, Row{2, 5}, Row{3, 5}, Row{4, 9}, Row{5, 10}, Row{99, 10}}) {
        SCOPED_TRACE(row.unit);
        EXPECT_EQ(Utf8Text::byteOffset(text, row.unit), row.byte);
    }
    EXPECT_EQ(Utf8Text::utf16Index(text, 9), 4u);
    EXPECT_EQ(Utf8Text::utf16Index(text, 5), 2u);
}

} // namespace
