/*
 * Pins down the text form of a caption, {length,text,position}, by writing captions to a stream
 * and reading them back. The length comes first so that the text may hold commas, braces, line
 * breaks or NULs without ending the field early. A failed read must show in the stream state and
 * leave the caption untouched.
 */
#include "medialib/datatypes/CaptionData.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

using VtMediaLib::CaptionData;

namespace {

std::string text(CaptionData const& c) {
    std::ostringstream out;
    out << c;
    return out.str();
}

CaptionData readBack(std::string const& written) {
    std::istringstream in(written);
    // Starts from a text that no case uses, so a read that stored nothing would fail the
    // comparison.
    CaptionData c("previous", CaptionData::Upper);
    in >> c;
    EXPECT_FALSE(in.fail()) << written;
    return c;
}

} // namespace

TEST(CaptionData, WritesLengthPrefixedText) {
    EXPECT_EQ(text(CaptionData("Hi, you", CaptionData::Upper)), "{7,Hi, you,1}");
    EXPECT_EQ(text(CaptionData()), "{0,,0}");
}

TEST(CaptionData, AnyTextReadsBackUnchanged) {
    // The explicit length of 10 keeps the NUL case whole; without it the text would end after
    // three characters.
    for (CaptionData const& c : {CaptionData(), CaptionData("Hi, you", CaptionData::Upper),
                                 CaptionData("{\\rtf1 a},\n}b,,", CaptionData::Lower),
                                 CaptionData(" leading and trailing ", CaptionData::Upper),
                                 CaptionData(std::string("nul\0inside", 10), CaptionData::Lower),
                                 CaptionData("Gr\xC3\xBC\xC3\x9F"
                                             "e",
                                             CaptionData::Upper)}) {
        EXPECT_EQ(readBack(text(c)), c) << text(c);
    }
}

TEST(CaptionData, EqualityNeedsTextAndPosition) {
    EXPECT_NE(CaptionData("a", CaptionData::Lower), CaptionData("a", CaptionData::Upper));
    EXPECT_NE(CaptionData("a", CaptionData::Lower), CaptionData("b", CaptionData::Lower));
    CaptionData c;
    c.setText("x");
    c.setPosition(1);
    EXPECT_TRUE(c.isEqualTo(CaptionData("x", CaptionData::Upper)));
}

TEST(CaptionData, ShortOrDamagedInputFailsAndKeepsTheValue) {
    // The fifth length is 2^64 - 1, where adding anything to a 64-bit size would wrap round to a
    // small number.
    for (char const* bad :
         {"{20,short,0}", "{x,a,0}", "{3,abc", "{3,abc,x}", "{18446744073709551615,a,0}", ""}) {
        std::istringstream in(bad);
        CaptionData c("kept", CaptionData::Upper);
        in >> c;
        EXPECT_TRUE(in.fail()) << bad;
        EXPECT_EQ(c, CaptionData("kept", CaptionData::Upper)) << bad;
    }
}
