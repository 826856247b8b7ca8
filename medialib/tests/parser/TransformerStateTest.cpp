// A visual track's "Transformer": vector parameters chosen by name, components filled by position.
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/timeline/VisualTrack.h"
#include "parser/ParserTestSupport.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::parseText;

namespace {

// Wraps a fragment of Transformer markup in a minimal project, parses it and checks either the
// track's parameters or the error that ends the parse. The accepting tests keep their own parser,
// because they look the track and components up in its symbol table by id after the parse. The
// refusal cases go through a helper that turns the outcome into a string, so one parameterised
// test can compare them all. The wrapper uses ids 1 to 4, with 4 for the track, so fragments
// number their elements from 5.
std::string transformerStateDocument(std::string const& transformer) {
    return "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\">\n<Timeline id=\"2\">\n<VisualMixer "
           "id=\"3\"><Tracks>"
           "<VisualTrack id=\"4\"><Transformer>" +
           transformer + "</Transformer></VisualTrack></Tracks></VisualMixer>\n</Timeline>\n</Project>\n";
}

// The name and value go into the markup unescaped, so they must not contain quotes, ampersands or
// angle brackets.
std::string component(int id, std::string const& name, std::string const& value) {
    return "<InterpolatingParam id=\"" + std::to_string(id) + "\" name=\"" + name + "\" value=\"" + value +
           "\" interp=\"linr\"/>";
}

std::string transformerStateFailure(std::string const& transformer) {
    Parser parser(nullptr, nullptr);
    try {
        // The parsed project is dropped, since only the way the parse ends matters here.
        parseText(parser, transformerStateDocument(transformer));
    } catch (boost::bad_lexical_cast const&) {
        // A fixed word stands in for boost's own message. This handler must come before the
        // general one, which would also catch this type, as it derives from std::exception.
        return "bad_lexical_cast";
    } catch (std::exception const& error) {
        return error.what();
    }
    return "no error";
}

TEST(TransformerStateTest, ComponentsAreFilledByPositionNotByName) {
    Parser parser(nullptr, nullptr);
    auto project = parseText(
        parser, transformerStateDocument("<VectorParam id=\"5\" name=\"scale\">" +
                                         component(6, "scale2", "2") + component(7, "anything", "3") +
                                         component(8, "scale0", "4") + "</VectorParam>"));
    auto const track = parser.symbolTable()->symbolForIdent<VisualTrack>(4);
    auto const scale = track->scale();
    // The names would suggest another order: "scale2" comes first and lands at index 0, while
    // "scale0" comes third and lands at index 2 with value 4.
    EXPECT_EQ(scale->at(0)->valueAtTime(RationalTime(0)), 2.0);
    EXPECT_EQ(scale->at(1)->valueAtTime(RationalTime(0)), 3.0);
    EXPECT_EQ(scale->at(2)->valueAtTime(RationalTime(0)), 4.0);
    // The components are registered under their ids; the vector parameter itself is not.
    EXPECT_EQ(parser.symbolTable()->symbolForIdent<Parameter<double>>(7), scale->at(1));
    EXPECT_FALSE(parser.symbolTable()->hasSymbolForIdent(5));
}

TEST(TransformerStateTest, EmptyTransformerChangesNothing) {
    Parser parser(nullptr, nullptr);
    parseText(parser, transformerStateDocument(""));
    auto const track = parser.symbolTable()->symbolForIdent<VisualTrack>(4);
    // Scale rests at 1 and translation at 0, so the two checks together would notice a reset of
    // both to one common value.
    EXPECT_EQ(track->scale()->at(0)->valueAtTime(RationalTime(0)), 1.0);
    EXPECT_EQ(track->translation()->at(0)->valueAtTime(RationalTime(0)), 0.0);
}

struct Refusal {
    char const* label;
    std::string transformer;
    // Holds only the beginning of the expected message.
    std::string error;
};

class TransformerRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(TransformerRefusalTest, EndsTheParse) {
    std::string const error = transformerStateFailure(GetParam().transformer);
    // Cutting the message to the expected length ignores what follows "line:". A shorter message
    // is left whole and simply compares unequal, as "no error" does.
    EXPECT_EQ(error.substr(0, GetParam().error.size()), GetParam().error);
}

// The fourth component has no attributes, yet the expected error is about the count, so the count
// is checked before the attributes. Labels become test name suffixes and must be unique, using
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformerRefusalTest,
    ::testing::Values(
        Refusal{"FourthComponent",
                "<VectorParam id=\"5\" name=\"scale\">" + component(6, "a", "1") + component(7, "b", "1") +
                    component(8, "c", "1") + "<InterpolatingParam/></VectorParam>",
                "too many params supplied to VectorParam line:"},
        Refusal{"CapitalisedName", "<VectorParam id=\"5\" name=\"Scale\"/>",
                "Unexpected  VectorParam \"Scale\" in Transformer State line:"},
        Refusal{"WithoutId", "<VectorParam name=\"scale\"/>", "VectorParam missing attributes."},
        Refusal{"OtherChild", "<Parameter/>", "Unexpected name \"Parameter\" in Transformer State line:"},
        Refusal{"ComponentWithoutId",
                "<VectorParam id=\"5\" name=\"anchor\"><InterpolatingParam/></VectorParam>",
                "InterpolatingParamState missing attributes."},
        Refusal{"ComponentIdNotANumber",
                "<VectorParam id=\"5\" name=\"anchor\"><InterpolatingParam id=\"x\"/></VectorParam>",
                "bad_lexical_cast"}),
    [](auto const& info) { return std::string(info.param.label); });

} // namespace
