// The scan of a document's raw text for its format version and the refusal of newer documents.
#include "medialib/parser/VersionGate.h"

#include "fixtures/MediaFixtures.h"
#include "medialib/exceptions/IOException.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/Parser.h"
#include "parser/ParserTestSupport.h"

#include <boost/lexical_cast.hpp>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace VtMediaLib;

namespace {

// Keeps version as the last attribute on its line. The version text runs up to the line's final
// quote, so an attribute after it would end up in the value these tests compare.
std::string rootLine(std::string const& version) {
    return "<Project id=\"1\" editRate=\"30/1\" version=\"" + version + "\">\n";
}

struct GateCase {
    // True means the gate returns without throwing; false means it throws a ParserException that
    // quotes the version.
    char const* version;
    bool accepted;
};

class VersionGateTableTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(VersionGateTableTest, AcceptsUpToTwoPointZero) {
    GateCase const& c = GetParam();
    std::istringstream stream(rootLine(c.version) + "</Project>\n");
    if (c.accepted) {
        EXPECT_NO_THROW(throwIfNewFileFormat(stream, "Project"));
        return;
    }
    try {
        throwIfNewFileFormat(stream, "Project");
        // FAIL returns from the test body instead of throwing, so a wrongly accepted version is
        // reported here and the catch below sees only the gate's own exception.
        FAIL() << "accepted " << c.version;
    } catch (ParserException const& error) {
        EXPECT_EQ(std::string(error.what()),
                  std::string("Unable to parse projects of version ") + c.version + ". line:0 col:0");
    }
}

// The limit lies just above 2.0. Text after the second number does not count, so 2.0.1 passes,
// while 2.01 has a minor of 1 and is refused. The order is numeric: as text, "10.0" would sort
// before "2.0" and pass.
INSTANTIATE_TEST_SUITE_P(Versions, VersionGateTableTest,
                         ::testing::Values(GateCase{"1.5", true}, GateCase{"1.10", true},
                                           GateCase{"2.0", true}, GateCase{"2.00", true},
                                           GateCase{"2.0.1", true}, GateCase{"2.1", false},
                                           GateCase{"2.01", false}, GateCase{"3.0", false},
                                           GateCase{"10.0", false}));

TEST(VersionGateTest, RefusalReachesTheCallerOfTheParseWithoutAPosition) {
    Parser parser(nullptr, nullptr);
    try {
        VtTest::parseText(parser, rootLine("2.1") + "</Project>\n");
        FAIL();
    } catch (ParserException const& error) {
        EXPECT_STREQ(error.what(), "Unable to parse projects of version 2.1. line:0 col:0");
    }
}

// The value starts after the opening quote of version and ends at the last quote before the
// closing bracket, here the one after 30/1. The leading 2.1 still decides the refusal, but the
// message repeats the whole captured text.
TEST(VersionGateTest, FollowingAttributesRunIntoTheVersionText) {
    std::string const line = "<Project version=\"2.1\" id=\"1\" editRate=\"30/1\">";
    EXPECT_EQ(getVersion(line, "Project"), "2.1\" id=\"1\" editRate=\"30/1");
    std::istringstream stream(line + "\n");
    try {
        throwIfNewFileFormat(stream, "Project");
        FAIL();
    } catch (ParserException const& error) {
        EXPECT_STREQ(error.what(),
                     "Unable to parse projects of version 2.1\" id=\"1\" editRate=\"30/1. line:0 col:0");
    }
}

struct LineCase {
    // Becomes part of the test's name through the lambda given to the instantiation, so it must be
    // unique in the table and made of letters, digits or underscores.
    char const* label;
    char const* line;
    char const* tag;
    bool qualifies;
};

class HasVersionTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(HasVersionTest, LineQualifies) {
    EXPECT_EQ(hasVersion(GetParam().line, GetParam().tag), GetParam().qualifies);
}

// A line qualifies when an opening bracket stands directly before the tag and "version" follows
// later. Nothing has to end the tag, so ProjectAsset counts as Project, whereas ZuProject has
// other letters after its bracket. In the pattern rows the point stands for exactly one character:
// ProjXct fits Proj.ct, Projct is one short.
INSTANTIATE_TEST_SUITE_P(
    Lines, HasVersionTest,
    ::testing::Values(LineCase{"Root", "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">", "Project",
                               true},
                      LineCase{"Declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Project", false},
                      LineCase{"WrapperEndsWithTag", "<ZuProject version=\"3.0\">", "Project", false},
                      LineCase{"LongerNameBeginsWithTag", "<ProjectAsset version=\"1.0\">", "Project", true},
                      LineCase{"VersionBeforeTag", "version <Project id=\"1\">", "Project", false},
                      LineCase{"CaseCounts", "<project version=\"2.0\">", "Project", false},
                      LineCase{"OtherTag", "<QorvelVectorNode version=\"2.0\">", "QorvelVectorNode", true},
                      LineCase{"CarriageReturn", "<Project version=\"2.0\">\r", "Project", true},
                      // A tag that is a pattern, as the gate has always treated it.
                      LineCase{"PatternTag", "<ProjXct version=\"2.0\">", "Proj.ct", true},
                      LineCase{"PatternTagMiss", "<Projct version=\"2.0\">", "Proj.ct", false}),
    [](auto const& info) { return std::string(info.param.label); });

TEST(VersionGateTest, DeclarationOnTheRootsLineGivesItsOwnVersion) {
    std::istringstream stream(
        "<?xml version=\"1.0\"?><Project editRate=\"30/1\" version=\"2.5\" id=\"1\"/>\n");
    // The root makes the line qualify, yet the value starts at the line's first version attribute.
    // The gate therefore compares 1.0, not 2.5, and lets the document through.
    EXPECT_EQ(Parser::versionNumber(stream), "1.0\"?><Project editRate=\"30/1\" version=\"2.5\" id=\"1");
    EXPECT_NO_THROW(throwIfNewFileFormat(stream, "Project"));
}

// The wrapper's line does not qualify for the tag Project, so its 9.0 is passed over and the scan
// goes on to the next line.
TEST(VersionGateTest, TheWrappedProjectsLineGivesTheVersion) {
    std::istringstream stream(
        "<ZuProject version=\"9.0\">\n <Project editRate=\"30/1\" id=\"1\" version=\"2.0\">\n");
    EXPECT_EQ(Parser::versionNumber(stream, "Project"), "2.0");
}

struct MalformedCase {
    char const* label;
    std::string text;
};

class MalformedVersionTest : public ::testing::TestWithParam<MalformedCase> {};

// A document without a version of digits, a point and digits fails the conversion.
TEST_P(MalformedVersionTest, FailsTheConversion) {
    std::istringstream stream(GetParam().text);
    // This is a different exception type from the refusal of a newer version, so a caller catching
    // only ParserException does not catch it.
    EXPECT_THROW(throwIfNewFileFormat(stream, "Project"), boost::bad_lexical_cast);
}

// NoRoot and Empty have no qualifying line, so an empty version text reaches the conversion.
// HugeMajor has the right shape but too many digits for the number it is converted to.
INSTANTIATE_TEST_SUITE_P(Texts, MalformedVersionTest,
                         ::testing::Values(MalformedCase{"SingleQuotes", "<Project version='2.0' id='1'>\n"},
                                           MalformedCase{"NoPoint", "<Project version=\"2\">\n"},
                                           MalformedCase{"NoMajor", "<Project version=\".5\">\n"},
                                           MalformedCase{"NoRoot", "<Timeline version=\"2.0\">\n"},
                                           MalformedCase{"Empty", ""}, MalformedCase{"OneByte", "<"},
                                           MalformedCase{"HugeMajor",
                                                         "<Project version=\"99999999999.0\">\n"}),
                         [](auto const& info) { return std::string(info.param.label); });

TEST(VersionGateTest, StreamStandsWhereItStoodWithClearFlags) {
    std::string const text = "padding line\n" + rootLine("2.0") + "</Project>\n";
    // Offset 5 lies inside the padding line, so the scan starts mid-line and must return to 5, not
    // to the beginning.
    for (std::streamoff start : {std::streamoff(0), std::streamoff(5)}) {
        std::istringstream stream(text);
        stream.seekg(start);
        EXPECT_EQ(Parser::versionNumber(stream), "2.0");
        EXPECT_TRUE(stream.good());
        EXPECT_EQ(stream.tellg(), start);
    }
    // A scan that reads to the end without finding a version.
    std::istringstream stream("no version here\nnor here");
    stream.seekg(3);
    EXPECT_EQ(Parser::versionNumber(stream), "");
    // Reading to the end sets the stream's end flag, and tellg gives -1 on a failed stream. The
    // flags have to be cleared before the position can be restored.
    EXPECT_TRUE(stream.good());
    EXPECT_EQ(stream.tellg(), 3);
    // And one that fails the conversion.
    EXPECT_THROW(throwIfNewFileFormat(stream, "Project"), boost::bad_lexical_cast);
    EXPECT_TRUE(stream.good());
    EXPECT_EQ(stream.tellg(), 3);
}

// Unlike the version scan, this does not return to where the stream stood: from 100 it counts 1000
// - 100 = 900 and leaves the stream at 0.
TEST(VersionGateTest, CalcLengthCountsFromThePositionAndRewinds) {
    std::istringstream stream(std::string(1000, 'x'));
    EXPECT_EQ(calcLength(stream), 1000);
    EXPECT_EQ(stream.tellg(), 0);
    stream.seekg(100);
    EXPECT_EQ(calcLength(stream), 900);
    EXPECT_EQ(stream.tellg(), 0);
}

TEST(VersionGateTest, FileForms) {
    VtMediaLibTest::ScratchFolder const folder;
    std::string const path = folder.file("version-gate-file.xml");
    {
        // The inner block closes the file, so its text is flushed to disk before the path is
        // opened for reading.
        std::ofstream out(path);
        out << "<QorvelVectorNode version=\"2.0\">\n" << rootLine("1.5");
    }
    // Without a tag the scan looks for Project, so it skips the first line's 2.0 and answers from
    // the second.
    EXPECT_EQ(Parser::versionNumber(path), "1.5");
    EXPECT_EQ(Parser::versionNumber(path, "QorvelVectorNode"), "2.0");
    try {
        Parser::versionNumber(path + ".missing");
        FAIL();
    } catch (IOException const& error) {
        EXPECT_EQ(std::string(error.what()), "IOException: unable to open file \"" + path + ".missing\".");
    }
}

// Long single-line texts end with an answer or an error, never in the regex engine's backtracking.
TEST(VersionGateTest, TenMegabyteLinesEndWithAResultOrAnError) {
    std::size_t const size = 10 * 1024 * 1024;
    std::string roots;
    // Nine characters a turn: 1165085 turns give 10485765 bytes, five past the size. Every tag is
    // a possible start for a match, and none is followed by a version.
    while (roots.size() < size)
        roots += "<Project ";
    std::istringstream manyRoots(roots);
    EXPECT_EQ(Parser::versionNumber(manyRoots), "");

    std::string late = roots + " version=\"2.0\"";
    std::istringstream lateVersion(late);
    EXPECT_EQ(Parser::versionNumber(lateVersion), "2.0");

    std::string early = "version " + roots;
    EXPECT_FALSE(hasVersion(early, "Project"));

    std::istringstream digits("<Project version=\"" + std::string(size, '7') + "\">");
    EXPECT_THROW(throwIfNewFileFormat(digits, "Project"), boost::bad_lexical_cast);

    // The captured text is over ten megabytes long, but its leading 2.1 converts, so this ends in
    // a refusal and not in a failed conversion.
    std::istringstream newer("<Project version=\"2.1" + std::string(size, ' ') + "\">");
    EXPECT_THROW(throwIfNewFileFormat(newer, "Project"), ParserException);
}

} // namespace
