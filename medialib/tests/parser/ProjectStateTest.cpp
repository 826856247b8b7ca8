// The root element of a project document: its attributes, the edit rate and the children it takes.
#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/Parser.h"
#include "medialib/project/Project.h"
#include "parser/ParserTestSupport.h"
#include "support/DocumentText.h"

#include <boost/lexical_cast.hpp>
#include <boost/rational.hpp>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::parseText;

namespace {

// Each call reads with a new parser that has no handlers. A read that succeeds gives "no error",
// so a document wrongly accepted shows up as a plain text mismatch.
std::string message(std::string const& text) {
    Parser parser(nullptr, nullptr);
    try {
        parseText(parser, text);
    } catch (std::exception const& error) {
        return error.what();
    }
    return "no error";
}

// Lets the parser's exceptions through, unlike message, so tests can check their type. The parser
// ends with the call; the returned project outlives it.
std::shared_ptr<Project> parsed(std::string const& text) {
    Parser parser(nullptr, nullptr);
    return parseText(parser, text);
}

std::string withRate(std::string const& rate) {
    return "<Project editRate=\"" + rate + "\" version=\"2.0\" id=\"1\"/>\n";
}

struct RootCase {
    char const* label;
    std::string text;
    // Compared whole, position included. Lines count from 1 and columns from 0, so a child behind
    // one space on the second line is at line:2 col:1.
    char const* error;
};

class RootElementTest : public ::testing::TestWithParam<RootCase> {};

TEST_P(RootElementTest, IsRefused) {
    EXPECT_EQ(message(GetParam().text), GetParam().error);
}

// In the two rows with a wrong root, an XML comment after it holds the text of a Project start tag
// with a version. The error expected is still the one about the root's name, at the root's
// position.
INSTANTIATE_TEST_SUITE_P(
    Roots, RootElementTest,
    ::testing::Values(
        RootCase{"ExtraAttribute", "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\" name=\"x\"/>\n",
                 "Unexpected Project attribute \"name\". line:1 col:0"},
        RootCase{"MissingId", "<Project editRate=\"30/1\" version=\"2.0\"/>\n",
                 "Project missing attributes. line:1 col:0"},
        RootCase{"LowerCaseRoot",
                 "<project editRate=\"30/1\" version=\"2.0\" id=\"1\"/>\n<!-- <Project version=\"2.0\" -->",
                 "Unexpected name \"project\" in StartStateImpl line:1 col:0"},
        RootCase{"TimelineRoot", "<Timeline id=\"1\"/>\n<!-- <Project version=\"2.0\" -->",
                 "Unexpected name \"Timeline\" in StartStateImpl line:1 col:0"},
        RootCase{"ExtraDataChild",
                 "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n <ExtraData/>\n</Project>",
                 "Unexpected name \"ExtraData\" in Project line:2 col:1"},
        RootCase{"MetaDataChild",
                 "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n <MetaData/>\n</Project>",
                 "Unexpected name \"MetaData\" in Project line:2 col:1"}),
    [](auto const& info) { return std::string(info.param.label); });

struct RateCase {
    char const* text;
    unsigned numerator;
    unsigned denominator;
};

class EditRateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(EditRateTest, IsReducedToLowestTerms) {
    std::shared_ptr<Project> project = parsed(withRate(GetParam().text));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->editRate(), Project::EditRate(GetParam().numerator, GetParam().denominator));
}

// Reduction comes before the range check: 8589934590/2 has a numerator beyond 32 bits but becomes
// 4294967295/1, the largest that fits, and is taken. 8589934592/2 would become 4294967296 and
// stands among the refused texts below.
INSTANTIATE_TEST_SUITE_P(Rates, EditRateTest,
                         ::testing::Values(RateCase{"30/1", 30, 1}, RateCase{"30000/1001", 30000, 1001},
                                           RateCase{"60/2", 30, 1}, RateCase{"0/5", 0, 1},
                                           RateCase{"8589934590/2", 4294967295u, 1}));

class MalformedEditRateTest : public ::testing::TestWithParam<char const*> {};

// The conversion error comes out of the parser as it is, not as a ParserException with line and
// column, so its type is what the test checks.
TEST_P(MalformedEditRateTest, FailsTheConversionWithoutAPosition) {
    EXPECT_THROW(parsed(withRate(GetParam())), boost::bad_lexical_cast);
}

// A sign is no part of an edit rate ("-30/1" would wrap round to a huge rate), and a term too large for
// the model's rates is refused rather than cut.
INSTANTIATE_TEST_SUITE_P(Texts, MalformedEditRateTest,
                         ::testing::Values("30", "30/", "/1", "30 /1", "30/ 1", " 30/1", "30/1 ", "30/1x",
                                           "30/1/1", "-30/1", "+30/1", "30/-1", "30.0/1", "", "5000000000/1",
                                           "99999999999999999999999/1", "8589934592/2"));

// A zero denominator is well-formed text, so it passes the conversion and fails when the rational
// is made.
TEST(EditRateTest, AZeroDenominatorIsABadRational) {
    try {
        parsed(withRate("30/0"));
        FAIL();
    } catch (boost::bad_rational const& error) {
        EXPECT_STREQ(error.what(), "bad rational: zero denominator");
    }
}

// The unknown names, the id, the nested Timeline, the processing instruction and the XML comment
// all sit inside Author, Comment or System, whose content is passed over.
TEST(ProjectStateTest, SkippedChildrenLeaveTheProjectAsNew) {
    std::shared_ptr<Project> project =
        parsed("<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n"
               " <Author name=\"x\">Jo <b id=\"3\"><i/></b> &amp; co</Author>\n"
               " <Comment><Timeline><Unknown/></Timeline></Comment>\n"
               " <System>Linux<?pi x?><!-- c --></System>\n"
               " <Author/>\n"
               "</Project>\n");
    ASSERT_NE(project, nullptr);
    // Two projects carry different object numbers, so these are taken out of both texts before
    // comparing.
    EXPECT_EQ(VtTest::withoutObjectNumbers(VtTest::writtenDocument(*project)),
              VtTest::withoutObjectNumbers(VtTest::writtenDocument(*Project::create(30, 1))));
}

// Success is all that is checked: repeated children, a Timeline without id and an unknown
// SourceBin attribute must not end the read.
TEST(ProjectStateTest, TimelineAndSourceBinMayComeInAnyNumberWithAnyAttributes) {
    EXPECT_NE(parsed("<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n"
                     " <Timeline id=\"2\"/><SourceBin id=\"3\" whatever=\"x\"/>\n"
                     " <Timeline/><SourceBin></SourceBin>\n"
                     "</Project>\n"),
              nullptr);
}

// The helper cuts the Timeline out of the document first, so this covers the edit rate, not the
// timeline's content.
TEST(ProjectStateTest, AWrittenProjectIsReadBack) {
    for (auto [numerator, denominator] : {std::pair{30u, 1u}, std::pair{30000u, 1001u}, std::pair{25u, 1u}}) {
        std::shared_ptr<Project> project = parsed(VtTest::readableProjectDocument(numerator, denominator));
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(project->editRate(), Project::EditRate(numerator, denominator));
    }
}

} // namespace
