/*
 * Checks the text that xml_representation produces for values written into XML attributes. Plain
 * numbers are printed with enough digits to read back as the same value, while strings are
 * escaped. Caption text is streamed first and then escaped; composite types such as points and
 * colors keep the shorter six-digit text of their own stream operators. Expectations compare whole
 * strings, so a changed digit or entity spelling shows up here.
 */
#include "medialib/datatypes/XMLRepresentation.h"

#include "medialib/captions/Language.h"
#include "medialib/datatypes/AudioPosition.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Rect.h"

#include <gtest/gtest.h>
#include <limits>

using namespace VtMediaLib;

TEST(XMLRepresentationTest, NumbersAndBools) {
    // 17 significant digits identify a double uniquely, so 0.1 shows its rounding tail while 0.5,
    // exact in binary, stays short.
    EXPECT_EQ(xml_representation(0.1), "0.10000000000000001");
    EXPECT_EQ(xml_representation(1.0), "1");
    EXPECT_EQ(xml_representation(0.5), "0.5");
    EXPECT_EQ(xml_representation(-2.25), "-2.25");
    EXPECT_EQ(xml_representation(1e20), "1e+20");
    EXPECT_EQ(xml_representation(1.0 / 3.0), "0.33333333333333331");
    // A float gets 9 digits, enough to restore it exactly; with the 17 of a double the text would
    // carry digits that a float does not need.
    EXPECT_EQ(xml_representation(0.1f), "0.100000001");
    EXPECT_EQ(xml_representation(1.0f), "1");
    // Eight digits fit into the nine allowed, so no exponent appears. At six digits this would
    // read 1.67772e+07 and lose the exact value.
    EXPECT_EQ(xml_representation(16777216.0f), "16777216");
    EXPECT_EQ(xml_representation(1e-7), "9.9999999999999995e-08");
    EXPECT_EQ(xml_representation(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(xml_representation(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(xml_representation(3.5f), "3.5");
    EXPECT_EQ(xml_representation(0), "0");
    EXPECT_EQ(xml_representation(-1234567), "-1234567");
    EXPECT_EQ(xml_representation(4000000000u), "4000000000");
    EXPECT_EQ(xml_representation(std::numeric_limits<long long>::min()), "-9223372036854775808");
    EXPECT_EQ(xml_representation(true), "1");
    EXPECT_EQ(xml_representation(false), "0");
    bool const constFlag = true;
    EXPECT_EQ(xml_representation(constFlag), "1");
}

TEST(XMLRepresentationTest, StringsAreEscaped) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Tab, newline and carriage return become character references, because an XML parser would
    // otherwise normalize them to blanks inside an attribute. A vertical tab is written as a
    // newline reference, and other control characters below 0x20 in these cases turn into "?". The
    // case of the hex digits differs between &#xa; and &#xD; and is part of the expected text.
    std::vector<Case> const cases = {
        {"plain", "plain"},
        {"", ""},
        {"a\"b", "a&quot;b"},
        {"<&>'", "&lt;&amp;&gt;&apos;"},
        {"\t\n\r\v", "&#x9;&#xa;&#xD;&#xa;"},
        {"x\fy\x1bz\x01", "x?y?z?"},
        {"\x7f", "\x7f"},
        {"caf\xc3\xa9 & \xe2\x82\xac", "caf\xc3\xa9 &amp; \xe2\x82\xac"},
        {"\xf0\x9f\x8e\xac<\n", "\xf0\x9f\x8e\xac&lt;&#xa;"},
        // Non-ASCII text goes through the code points: controls still become "?".
        {"\xc3\xa9\x1b\t\v", "\xc3\xa9?&#x9;&#xa;"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(xml_representation(c.in), c.out) << c.in;
    std::string const constText = "\"";
    EXPECT_EQ(xml_representation(constText), "&quot;");
}

TEST(XMLRepresentationTest, CaptionDataIsItsStreamTextEscaped) {
    // The leading 9 matches the raw text, newline included; the escaped text has 19 characters.
    // Escaping therefore has to come after streaming.
    CaptionData const caption("Hi <you>\n", CaptionData::Upper);
    EXPECT_EQ(xml_representation(caption), "{9,Hi &lt;you&gt;&#xa;,1}");
    // Callers that name the type (as the keyframe templates do) get the same text.
    EXPECT_EQ(xml_representation<CaptionData const>(caption), "{9,Hi &lt;you&gt;&#xa;,1}");
}

TEST(XMLRepresentationTest, RectangleListHasNoClosingParenthesis) {
    std::list<Rect<float>> rects;
    EXPECT_EQ(xml_representation(rects), "(");
    rects.emplace_back(1.0f, 2.5f, 3.0f, 4.0f);
    // 0.1f reads as 0.1 inside a rectangle, but as 0.100000001 when passed to xml_representation
    // on its own.
    rects.emplace_back(0.1f, 0.0f, 10.0f, 20.0f);
    // The rectangles' own stream text at 6 digits.
    EXPECT_EQ(xml_representation(rects), "((1,2.5,3,4), (0.1,0,10,20)");
    EXPECT_EQ(xml_representation<std::list<Rect<float>>>(rects), "((1,2.5,3,4), (0.1,0,10,20)");
}

TEST(XMLRepresentationTest, NullObjectPointersAreZero) {
    EXPECT_EQ(xml_representation(std::shared_ptr<IMFile>()), "0");
    EXPECT_EQ(xml_representation(std::shared_ptr<IMFile const>()), "0");
    EXPECT_EQ(xml_representation(std::shared_ptr<ScreenMetaData const>()), "0");
    EXPECT_EQ(xml_representation<std::shared_ptr<IMFile>>(nullptr), "0");
}

namespace {
struct Refused {};
// Sets the fail state without writing anything, which makes the lexical cast throw instead of
// returning an empty string.
std::ostream& operator<<(std::ostream& out, Refused const&) {
    out.setstate(std::ios::failbit);
    return out;
}
} // namespace

TEST(XMLRepresentationTest, CompositeValuesUseTheirStreamTextAtSixDigits) {
    EXPECT_EQ(xml_representation(Point(1.0 / 3.0, 2.0, -0.5)), "(0.333333,2,-0.5)");
    EXPECT_EQ(xml_representation(Color(255, 128, 0, 255)), "(255,128,0,255)");
    EXPECT_EQ(xml_representation(AudioPosition(0.1f, 1.0f / 3.0f, 2.0f)), "(0.1,0.333333,2)");
    EXPECT_EQ(xml_representation(Language("en", "GB")), "en-GB");
    EXPECT_EQ(xml_representation(Language("de")), "de");
    EXPECT_THROW(xml_representation(Refused{}), boost::bad_lexical_cast);
}
