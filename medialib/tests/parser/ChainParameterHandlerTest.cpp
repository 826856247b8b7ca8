// The chain of parameter handlers behind a "Parameters" element: the element kinds and their
// attribute lists, which link claims a parameter (later pushed first, names exact), the hand-over of
// ids to the symbol table, and the refusals at the end of a chain.
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/chains/ParameterErrorHandler.h"
#include "parser/KeyFrameCmdTestSupport.h"
#include "parser/ParameterDocumentSupport.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>
#include <string>

using namespace VtMediaLib;
using VtKeyFrameTest::Host;
using VtKeyFrameTest::Scene;

namespace {

// Runs "Parameters" text through chains of handlers bound to a scene's parameters, then checks
// which parameter took the keyframes, what the symbol table holds, or the exact error.
// Chain::links() gives a callback that pushes the handlers onto the reading state, and
// Chain::read() feeds a text through them and returns the error, empty on success. Tests of a
// single link skip the reader and call startParameter with a hand-made attribute map, so they can
// also see what the call leaves in that map. The owner name set here comes back in the message for
// a parameter that no link claims.
std::string const kOwner = "Timeline State Parameters";

using OpacityHandler = parser::InterpolatingParamHandler<InterpolatingParam<double>>;
using TextHandler = parser::ParameterHandler<Parameter<std::string>>;
using MarkerHandler = parser::ParameterHandler<LeftParameter<std::string>>;

// The timeline's marker and the movie clip's opacity and table-of-contents text.
struct Chain {
    // The scene must stay the first member: the ones below are initialised from it, and members
    // are initialised in the order of their declaration.
    Scene s;
    std::shared_ptr<InterpolatingParam<double>> opacity = s.video()->opacity();
    std::shared_ptr<Parameter<std::string> const> toc = Host<Parameter<std::string>>::of(s);
    std::shared_ptr<LeftParameter<std::string> const> marker = Host<LeftParameter<std::string>>::of(s);

    // The callback captures this, so the Chain has to outlive it and stay where it is. "opacity"
    // is pushed last and therefore stands in front of "toc". No link is pushed for the marker,
    // which the UnknownName case relies on.
    VtParamTest::Links links() {
        return [this](GenericParametersState& state, Parser* parser) {
            state.pushFront(std::make_unique<TextHandler>("toc", toc, s.video(), s.project, parser));
            state.pushFront(
                std::make_unique<OpacityHandler>("opacity", opacity, s.video(), s.project, parser));
        };
    }
    std::string read(std::string const& parameters) {
        return VtParamTest::readError(s.project, parameters, links(), kOwner);
    }
};

// The text in "more" lands inside the start tag straight after the name, so it has to begin with a
// blank, as in " srcParam=\"2\"". The value becomes a single keyframe at time 0, which is where
// the tests look for it.
std::string textElement(std::string const& element, std::string const& name, std::string const& value,
                        std::string const& more = "") {
    return "<" + element + " id=\"5\" name=\"" + name + "\"" + more +
           ">\n<Keyframes>\n<Keyframe time=\"0/1\" value=\"" + value + "\"/>\n</Keyframes>\n</" + element +
           ">\n";
}

// The same parameter is read over and over, so each step uses a new letter; with a repeated value,
// an element that was silently skipped would go unnoticed.
TEST(ChainTest, EveryElementKindReachesTheLinkOfItsName) {
    Chain c;
    EXPECT_EQ(c.read(textElement("Parameter", "toc", "a")), "");
    EXPECT_EQ(c.toc->keyframeAtTime(RationalTime(0))->value(), "a");
    EXPECT_EQ(c.read(textElement("VectorParam", "toc", "b")), "");
    EXPECT_EQ(c.toc->keyframeAtTime(RationalTime(0))->value(), "b");
    // A "DiffParameter" needs srcParam besides id and name; the DiffWithoutSource case shows the
    // refusal without it.
    EXPECT_EQ(c.read(textElement("DiffParameter", "toc", "c", " srcParam=\"2\"")), "");
    EXPECT_EQ(c.toc->keyframeAtTime(RationalTime(0))->value(), "c");
    // A plain parameter's link ignores the compressed form of an "InterpolatingParam" element.
    EXPECT_EQ(c.read(textElement("InterpolatingParam", "toc", "d", " value=\"x\" interp=\"linr\"")), "");
    EXPECT_EQ(c.toc->keyframeAtTime(RationalTime(0))->value(), "d");
    // An interpolating parameter's link reads a "Parameter" element with its own state.
    EXPECT_EQ(c.read("<Parameter id=\"6\" name=\"opacity\">\n<Parameters/>\n<Keyframes/>\n</Parameter>\n"),
              "");
    EXPECT_EQ(c.opacity->numKeyFrames(), 0);
}

TEST(ChainTest, TheLinkPushedLaterClaimsASharedName) {
    Chain c;
    // Two parameters answering to "toc": only the front one is read, each time.
    Scene& s = c.s;
    auto const title = s.timeline()->markerParam();
    VtParamTest::Links const links = [&](GenericParametersState& state, Parser* parser) {
        state.pushFront(std::make_unique<MarkerHandler>("toc", title, s.timeline(), s.project, parser));
        // Pushed last, this link is in front. The second element does not fall through to the
        // marker's link although the front one has already been used: "again" simply replaces
        // "front" in the same parameter.
        state.pushFront(std::make_unique<TextHandler>("toc", c.toc, s.video(), s.project, parser));
    };
    // A copy taken before the read, so that the comparison at the end would show a keyframe time
    // added to or removed from the marker.
    auto const markerTimes = *title->keyframeTimes();
    EXPECT_EQ(VtParamTest::readError(s.project,
                                     textElement("Parameter", "toc", "front") +
                                         textElement("Parameter", "toc", "again"),
                                     links, kOwner),
              "");
    EXPECT_EQ(c.toc->keyframeAtTime(RationalTime(0))->value(), "again");
    EXPECT_EQ(*title->keyframeTimes(), markerTimes);
}

// Here the error is the whole text with line and column, not just its beginning, so a change in
// how a message ends breaks these cases.
struct ChainParameterHandlerRefusalCase {
    char const* label;
    std::string parameters;
    std::string error;
};

class ParametersRefusalTest : public ::testing::TestWithParam<ChainParameterHandlerRefusalCase> {};

TEST_P(ParametersRefusalTest, EndsTheRead) {
    Chain c;
    EXPECT_EQ(c.read(GetParam().parameters), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, ParametersRefusalTest,
    ::testing::Values(
        ChainParameterHandlerRefusalCase{
            "UnknownName", "<Parameter id=\"5\" name=\"marker\"/>\n",
            "Unexpected parameter \"marker\" in Timeline State Parameters line:2 col:0"},
        ChainParameterHandlerRefusalCase{
            "NameInOtherCase", "<InterpolatingParam id=\"5\" name=\"Opacity\"/>\n",
            "Unexpected parameter \"Opacity\" in Timeline State Parameters line:2 col:0"},
        ChainParameterHandlerRefusalCase{
            "NameWithTrailingBlank", "<InterpolatingParam id=\"5\" name=\"opacity \"/>\n",
            "Unexpected parameter \"opacity \" in Timeline State Parameters line:2 col:0"},
        ChainParameterHandlerRefusalCase{"LowerCaseElement", "<parameter id=\"5\" name=\"toc\"/>\n",
                                         "Unexpected name \"parameter\" in Parameters line:2 col:0"},
        ChainParameterHandlerRefusalCase{"KeyframesInParameters", "<Keyframes/>\n",
                                         "Unexpected name \"Keyframes\" in Parameters line:2 col:0"},
        ChainParameterHandlerRefusalCase{
            "CompressedFormOnParameter",
            "<Parameter id=\"5\" name=\"opacity\" interp=\"linr\" value=\"1\"/>\n",
            "Unexpected Parameter attribute \"interp\". line:2 col:0"},
        ChainParameterHandlerRefusalCase{"ValueOnVectorParam",
                                         "<VectorParam id=\"5\" value=\"1\" name=\"toc\"/>\n",
                                         "Unexpected Parameter attribute \"value\". line:2 col:0"},
        ChainParameterHandlerRefusalCase{"UnlistedBeforeMissing",
                                         "<DiffParameter name=\"toc\" extra=\"1\"/>\n",
                                         "Unexpected Parameter attribute \"extra\". line:2 col:0"},
        ChainParameterHandlerRefusalCase{"DiffWithoutSource", "<DiffParameter id=\"5\" name=\"toc\"/>\n",
                                         "Parameter missing attributes. line:2 col:0"},
        ChainParameterHandlerRefusalCase{"WithoutId", "<InterpolatingParam name=\"opacity\"/>\n",
                                         "Parameter missing attributes. line:2 col:0"},
        ChainParameterHandlerRefusalCase{"WithoutName", "<Parameter id=\"5\"/>\n",
                                         "Parameter missing attributes. line:2 col:0"},
        ChainParameterHandlerRefusalCase{"IdNotANumber", "<Parameter id=\"x\" name=\"toc\"/>\n",
                                         "not a number: \"x\" line:2 col:0"},
        ChainParameterHandlerRefusalCase{"IdWithBlank", "<InterpolatingParam id=\" 7\" name=\"opacity\"/>\n",
                                         "not a number: \" 7\" line:2 col:0"},
        ChainParameterHandlerRefusalCase{"EmptyId", "<InterpolatingParam id=\"\" name=\"opacity\"/>\n",
                                         "not a number: \"\" line:2 col:0"}),
    [](auto const& info) { return std::string(info.param.label); });

// With no link pushed, the message still names the owner, so the refusal comes from the end of the
// chain and not from a handler.
TEST(ChainTest, EmptyParametersAskNoLinkAndAnEmptyChainRefusesEveryParameter) {
    Chain c;
    EXPECT_EQ(VtParamTest::readError(
                  c.s.project, "", [](GenericParametersState&, Parser*) {}, "ScreenIMFile"),
              "");
    EXPECT_EQ(VtParamTest::readError(
                  c.s.project, "<Parameter id=\"5\" name=\"volume\"/>\n",
                  [](GenericParametersState&, Parser*) {}, "ScreenIMFile"),
              "Unexpected parameter \"volume\" in ScreenIMFile line:2 col:0");
}

TEST(ChainTest, ALinkWithoutNextLinkHitsADeadEnd) {
    Chain c;
    Parser parser(nullptr, nullptr);
    // This link is built by hand and has no next link yet. The map's id is readable and only its
    // name differs from "opacity", so the link has to pass the element on and finds nothing there.
    OpacityHandler link("opacity", c.opacity, c.s.video(), c.s.project, &parser);
    ParserState::AttributeMap map{{"id", "5"}, {"name", "toc"}};
    try {
        link.startParameter(map);
        // Reached only if the call returns without throwing. ADD_FAILURE records the failure and
        // lets the rest of the test run.
        ADD_FAILURE() << "claimed";
    } catch (VtMediaLibException const& error) {
        EXPECT_EQ(std::string(error.what()), "parameter handler hit a dead end");
    }
    // A map without "name" reads as the empty name, which the map then holds.
    ParserState::AttributeMap unnamed{{"id", "5"}};
    // With an error handler as the next link, the same kind of unclaimed name ends in a
    // ParserException that carries the owner, instead of the dead end. The position is 0 and 0
    // because this parser has not read a document.
    link.setChild(new parser::ParameterErrorHandler("Owner"));
    try {
        link.startParameter(unnamed);
        ADD_FAILURE() << "claimed";
    } catch (ParserException const& error) {
        EXPECT_EQ(std::string(error.what()), "Unexpected parameter \"\" in Owner line:0 col:0");
    }
    EXPECT_EQ(unnamed.count("name"), 1u);
    // A refusal leaves the chain intact: the next link is still attached after the throw.
    EXPECT_NE(link.child(), nullptr);
}

// The id is read as the link claims the element, before its state is made, also for a parameter
// class the table does not keep; a map without one then holds it empty, as the name.
TEST(ChainTest, AClaimWithoutAReadableIdRegistersNothing) {
    Chain c;
    Parser parser(nullptr, nullptr);
    OpacityHandler opacity("opacity", c.opacity, c.s.video(), c.s.project, &parser);
    // The name matches, so the link does claim the element, and the absent id is the only thing
    // left to fail: it reads as empty text, which is not a number.
    ParserState::AttributeMap unnumbered{{"name", "opacity"}};
    EXPECT_THROW(opacity.startParameter(unnumbered), boost::bad_lexical_cast);
    // An assertion that stops the test, because at() on the next line would throw if the key were
    // not there.
    ASSERT_EQ(unnumbered.count("id"), 1u);
    EXPECT_EQ(unnumbered.at("id"), "");

    TextHandler text("toc", c.toc, c.s.video(), c.s.project, &parser);
    ParserState::AttributeMap lettered{{"id", "x"}, {"name", "toc"}};
    EXPECT_THROW(text.startParameter(lettered), boost::bad_lexical_cast);
    ParserState::AttributeMap unnumberedText{{"name", "toc"}};
    EXPECT_THROW(text.startParameter(unnumberedText), boost::bad_lexical_cast);
    EXPECT_EQ(unnumberedText.count("id"), 1u);
    // Looks for a trace of the two maps without an id, in case an unreadable id had been
    // registered as 0.
    EXPECT_FALSE(parser.symbolTable()->hasSymbolForIdent(0));
}

TEST(ChainTest, OnlyDoubleParametersAreRegisteredUnderTheirIds) {
    Chain c;
    auto const volume = Host<Parameter<double>>::of(c.s);
    Parser parser(nullptr, nullptr);
    // The chain's own links are pushed first, so "volume" ends up in front of "opacity" and "toc".
    VtParamTest::Links const links = [&](GenericParametersState& state, Parser* p) {
        c.links()(state, p);
        state.pushFront(std::make_unique<parser::ParameterHandler<Parameter<double>>>(
            "volume", volume, c.s.audio(), c.s.project, p));
    };
    // The parser is the test's own, so that its symbol table can be examined after the read. Id 13
    // is given twice, first to "volume" and then to "opacity"; 8 belongs to a text parameter.
    VtParamTest::read(
        parser, c.s.project,
        "<InterpolatingParam id=\"7\" name=\"opacity\"/>\n<Parameter id=\"8\" name=\"toc\"/>\n"
        "<Parameter id=\"13\" name=\"volume\"/>\n<InterpolatingParam id=\"13\" name=\"opacity\"/>\n",
        links);
    SymbolTable const& table = *parser.symbolTable();
    EXPECT_EQ(table.symbolForIdent<Parameter<double>>(7), c.opacity);
    // The later registration under one id replaces the earlier.
    EXPECT_EQ(table.symbolForIdent<Parameter<double>>(13), c.opacity);
    EXPECT_FALSE(table.hasSymbolForIdent(8));
}

TEST(ChainTest, TheConstFormOfTheDoubleLinkRegistersAndReads) {
    Chain c;
    Parser parser(nullptr, nullptr);
    // The handler is instantiated with the const type here, yet the table returns the same object
    // under Parameter<double>, the type the lookups of the test above use.
    std::shared_ptr<InterpolatingParam<double> const> const opacity = c.opacity;
    VtParamTest::read(parser, c.s.project,
                      "<InterpolatingParam id=\"21\" name=\"opacity\" interp=\"left\" value=\"0.5\"/>\n",
                      VtParamTest::link<parser::InterpolatingParamHandler<InterpolatingParam<double> const>>(
                          "opacity", opacity, c.s.video(), c.s.project));
    EXPECT_EQ(parser.symbolTable()->symbolForIdent<Parameter<double>>(21), c.opacity);
    // The element holds no "Keyframes"; its value and interp attributes alone make a keyframe at
    // time 0.
    EXPECT_EQ(c.opacity->keyframeAtTime(RationalTime(0))->value(), 0.5);
}

} // namespace
