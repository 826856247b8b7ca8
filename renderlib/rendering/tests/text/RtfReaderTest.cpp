/*
 * Feeds RTF sources to RtfReader::read and compares the text, alignment and formatting runs that
 * come back. Most cases are rows of one table, run by a parameterized test that also checks for
 * every row that the runs tile the text. Inputs without a document marker, and very deep nesting,
 * have tests of their own. Malformed documents are expected to yield what could be read, while a
 * missing marker yields no document at all.
 */
#include "rendering/text/RtfReader.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace VtRenderLib;

namespace {

// A run as a row of the table: text of the run, family, size, bold, italic, underline, colours.
struct ExpectedRun {
    // The text this run should cover, compared as UTF-8 bytes.
    std::string text;
    // Empty when the document selects no font.
    std::string family;
    // In points, while \fs counts half points: \fs36 gives 18. Without a usable \fs it is 12.
    float pointSize;
    bool bold;
    bool italic;
    bool underline;
    // No value means the default colour, which \cf0 and an index past the colour table (\cf9) both
    // give.
    std::optional<RtfColor> foreground;
    std::optional<RtfColor> background;
};

struct Case {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    char const* name;
    std::string rtf;
    std::string text;
    // Runs with equal formatting are expected as one: in the colour case "N" and "X" come from
    // different control words but form the single run "NX".
    std::vector<ExpectedRun> runs; // empty: runs not checked
    RtfAlignment alignment = RtfAlignment::Left;
};

// Kept above kCases, which copies both colours: objects in one file are initialized in order of
// definition.
RtfColor const kRed{255, 0, 0};
RtfColor const kBlue{0, 0, 255};

std::vector<Case> const kCases = {
    {"FontTableSizeAndText",
     "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fnil DejaVu Sans;}\n"
     "\\pard\\f0\\fs24 \\cf0 Hello \\f1\\fs36 World}",
     "Hello World",
     {{"Hello ", "Helvetica", 12, false, false, false, {}, {}},
      {"World", "DejaVu Sans", 18, false, false, false, {}, {}}}},
    {"FontTableEntriesInGroups",
     "{\\rtf1{\\fonttbl{\\f0\\froman{\\*\\panose 02020603050405020304}Times New Roman;}{\\f1 Arial;}}\\f1 A}",
     "A",
     {{"A", "Arial", 12, false, false, false, {}, {}}}},
    {"BoldItalicUnderlineToggles",
     "{\\rtf1 a\\b b\\b0 c\\i d\\i0\\ul e\\ulnone f\\b\\i\\ul g\\plain h}",
     "abcdefgh",
     {{"a", "", 12, false, false, false, {}, {}},
      {"b", "", 12, true, false, false, {}, {}},
      {"c", "", 12, false, false, false, {}, {}},
      {"d", "", 12, false, true, false, {}, {}},
      {"e", "", 12, false, false, true, {}, {}},
      {"f", "", 12, false, false, false, {}, {}},
      {"g", "", 12, true, true, true, {}, {}},
      {"h", "", 12, false, false, false, {}, {}}}},
    {"ColourTableForegroundAndBackground",
     "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\cf1 R\\cf2\\cb1 B\\cf0\\cb0 "
     "N\\cf9 X}",
     "RBNX",
     {{"R", "", 12, false, false, false, kRed, {}},
      {"B", "", 12, false, false, false, kBlue, kRed},
      {"NX", "", 12, false, false, false, {}, {}}}},
    {"GroupsRestoreTheirFormat",
     "{\\rtf1 a{\\b b{\\i c}d}e}",
     "abcde",
     {{"a", "", 12, false, false, false, {}, {}},
      {"b", "", 12, true, false, false, {}, {}},
      {"c", "", 12, true, true, false, {}, {}},
      {"d", "", 12, true, false, false, {}, {}},
      {"e", "", 12, false, false, false, {}, {}}}},
    {"HexCharactersAreWindows1252",
     "{\\rtf1 caf\\'e9 \\'80\\'96}",
     "caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x93",
     {}},
    {"UnicodeSkipsItsFallback",
     "{\\rtf1 \\u8364?x\\uc2\\u8364 ab c\\uc0\\u233 d}",
     "\xE2\x82\xAC"
     "x\xE2\x82\xAC c\xC3\xA9"
     "d",
     {}},
    {"NegativeUnicodeAndSurrogatePair", "{\\rtf1 \\u-10179?\\u-8704?!}", "\xF0\x9F\x98\x80!", {}},
    {"HexFallbackCountsAsOneCharacter",
     "{\\rtf1 \\u252\\'fcber}",
     "\xC3\xBC"
     "ber",
     {}},
    {"BreaksAndTabs",
     "{\\rtf1 a\\par b\\line c\\tab d\\\nE}",
     "a\nb\xE2\x80\xA8"
     "c\td\nE",
     {}},
    {"EscapedSymbols", "{\\rtf1 \\{x\\}\\\\\\~y}", "{x}\\\xC2\xA0y", {}},
    {"SourceLineEndsAreNotText", "{\\rtf1 a\r\nb\nc}", "abc", {}},
    {"IgnorableDestinationsSkipped",
     "{\\rtf1{\\*\\expandedcolortbl;;}{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}"
     "{\\*\\generator Gen 1.0;}{\\*\\unknownthing zz}X}",
     "X",
     {}},
    {"FieldResultKeptInstructionSkipped",
     "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt link}}}",
     "link",
     {}},
    {"CentredParagraph", "{\\rtf1\\pard\\qc Hi\\par}", "Hi\n", {}, RtfAlignment::Center},
    {"RightParagraph", "{\\rtf1\\qr R}", "R", {}, RtfAlignment::Right},
    {"JustifiedParagraph", "{\\rtf1\\qj J}", "J", {}, RtfAlignment::Justified},
    {"PardResetsAlignment", "{\\rtf1\\qc\\pard L}", "L", {}, RtfAlignment::Left},
    {"DefaultFontFromDeff",
     "{\\rtf1\\deff1{\\fonttbl\\f0 A;\\f1 Bee;}x}",
     "x",
     {{"x", "Bee", 12, false, false, false, {}, {}}}},
    {"MarkerAfterOtherText", "caption: {\\rtf1 Y}", "Y", {}},
    // Malformed documents keep what can be understood.
    {"UnbalancedClosingBraces", "{\\rtf1 A}}}B", "A", {}},
    {"MissingClosingBraces", "{\\rtf1 {\\b A", "A", {{"A", "", 12, true, false, false, {}, {}}}},
    {"TruncatedHex", "{\\rtf1 A\\'4", "A", {}},
    {"BadHexDigits", "{\\rtf1 A\\'zzB}", "AzzB", {}},
    {"TruncatedControlWord", "{\\rtf1 A\\", "A", {}},
    {"UnknownWordsSkipped", "{\\rtf1\\foo123\\bar-5 X\\zzz Y}", "XY", {}},
    {"UnicodeOutOfRange", "{\\rtf1 \\u99999?\\u-40000?z}", "\xEF\xBF\xBD\xEF\xBF\xBDz", {}},
    {"LoneSurrogates",
     "{\\rtf1 \\u-10179?a\\u-8704?b}",
     "\xEF\xBF\xBD"
     "a\xEF\xBF\xBD"
     "b",
     {}},
    {"ZeroFontSizeKeepsDefault",
     "{\\rtf1\\fs0 a\\fs-10 b}",
     "ab",
     {{"ab", "", 12, false, false, false, {}, {}}}},
    {"HugeFontSizeClamped",
     "{\\rtf1\\fs99999999999999999 a}",
     "a",
     {{"a", "", RtfReader::kMaxPointSize, false, false, false, {}, {}}}},
    {"ControlBytesAreNotText",
     std::string("{\\rtf1 A\x01\x02\x00\x7f"
                 "B}",
                 14),
     "AB",
     {}},
    {"RawHighBytesAreWindows1252", "{\\rtf1 \xE9\x80}", "\xC3\xA9\xE2\x82\xAC", {}},
    {"EmptyDocument", "{\\rtf1}", "", {}},
    {"BinaryDataSkipped", "{\\rtf1 a{\\*\\blipuid x}{\\pict\\bin4 }{}{b}c}", "ac", {}},
    {"BinaryDataPastTheEnd", "{\\rtf1 a\\bin999 xyz", "a", {}},
};

class RtfReaderTableTest : public ::testing::TestWithParam<Case> {};

TEST_P(RtfReaderTableTest, TextRunsAndAlignment) {
    Case const& c = GetParam();
    std::optional<RtfDocument> const document = RtfReader::read(c.rtf);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->text, c.text);
    EXPECT_EQ(document->alignment, c.alignment);
    // Runs cover the text without gaps.
    std::size_t expectedBegin = 0;
    // Checked for every row, also those that list no runs: each run starts where the last one
    // ended and holds at least one byte. For empty text this means no runs at all.
    for (RtfRun const& run : document->runs) {
        EXPECT_EQ(run.begin, expectedBegin);
        EXPECT_LT(run.begin, run.end);
        expectedBegin = run.end;
    }
    EXPECT_EQ(expectedBegin, document->text.size());
    if (c.runs.empty())
        return;
    // Fatal on a mismatch, because the loop indexes both vectors with the same i.
    ASSERT_EQ(document->runs.size(), c.runs.size());
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
        RtfRun const& run = document->runs[i];
        ExpectedRun const& expected = c.runs[i];
        SCOPED_TRACE(expected.text);
        // begin and end are byte offsets into the UTF-8 text, with end exclusive.
        EXPECT_EQ(document->text.substr(run.begin, run.end - run.begin), expected.text);
        EXPECT_EQ(run.fontFamily, expected.family);
        EXPECT_FLOAT_EQ(run.pointSize, expected.pointSize);
        EXPECT_EQ(run.bold, expected.bold);
        EXPECT_EQ(run.italic, expected.italic);
        EXPECT_EQ(run.underline, expected.underline);
        EXPECT_EQ(run.foreground, expected.foreground);
        EXPECT_EQ(run.background, expected.background);
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, RtfReaderTableTest, ::testing::ValuesIn(kCases),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(RtfReaderTest, DataWithoutADocumentIsNotRead) {
    // A cut-off marker counts as none. "{\rtf1}" in the table is different: it gives a document
    // with empty text.
    EXPECT_FALSE(RtfReader::read("plain words").has_value());
    EXPECT_FALSE(RtfReader::read("").has_value());
    EXPECT_FALSE(RtfReader::read("{\\rt").has_value());
}

TEST(RtfReaderTest, DeepNestingIsSkippedWithoutExhaustingTheStack) {
    std::string deep = "{\\rtf1 a";
    // The text in the deep groups is dropped, but their closing braces must still be matched, or
    // the "b" after them would not be read at the outer level.
    deep += std::string(200000, '{') + "hidden" + std::string(200000, '}') + "b}";
    std::optional<RtfDocument> const document = RtfReader::read(deep);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->text, "ab");

    // The counterpart: a hundred nested groups are within the limit and keep their text, so
    // skipping must not begin too early.
    std::string shallow = "{\\rtf1 ";
    shallow += std::string(100, '{') + "kept" + std::string(100, '}') + "}";
    EXPECT_EQ(RtfReader::read(shallow)->text, "kept");
}

} // namespace
