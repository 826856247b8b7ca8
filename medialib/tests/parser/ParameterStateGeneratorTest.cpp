// A generic effect's parameters are known only by name: the effect's link finds the parameter and the
// state generator picks its state by the value type, for the interpolating and the step forms the
// effect holds, and refuses the value types the reader does not read.
#include "medialib/datatypes/TransformMatrix.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/chains/EffectParameterHandler.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/parser/states/ParamStateGenerator.h"
#include "parser/KeyFrameCmdTestSupport.h"
#include "parser/ParameterDocumentSupport.h"

#include <any>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VtMediaLib;
using VtKeyFrameTest::Scene;

namespace {

// Start of the refusal message, compared letter for letter. The tests append the position:
// "line:2" where an element was read from a document, "line:0" where the generator was called
// without a parse.
std::string const kNotRead = "Trying to read unimplemnted parameter data type";

// The order of the members matters: effect is initialized by make(), which reads s.project, so s
// has to be declared first.
struct EffectScene {
    Scene s;
    std::shared_ptr<GenericEffect> effect = make();

    // Gives the effect one parameter for each value type name under test. The effect receives the
    // project as a weak_ptr, so the scene has to stay alive while the effect is used.
    std::shared_ptr<GenericEffect> make() {
        EffectDef def("Swirl");
        def.addParamDef("amount", "double", std::any(0.5), std::any(1.0), std::any(0.0))
            .addParamDef("count", "int", std::any(2), std::any(10), std::any(0))
            .addParamDef("center", "point", std::any(Point(0, 0, 0)), std::any(), std::any())
            .addParamDef("tint", "color", std::any(), std::any(), std::any())
            .addParamDef("label", "string", std::any(std::string("none")), std::any(), std::any())
            .addParamDef("mask", "image", std::any(), std::any(), std::any())
            .addParamDef("warp", "matrix", std::any(), std::any(), std::any());
        return std::make_shared<GenericEffect>(def, std::weak_ptr<ThreadSafe const>(s.project));
    }
    // The cast gives null when T is not the value type the effect holds under that name. Tests
    // that dereference the result depend on asking with the matching type, such as int for
    // "count".
    template <class T> std::shared_ptr<Parameter<T>> parameter(std::string const& name) {
        return std::dynamic_pointer_cast<Parameter<T>>(effect->parameterWithName(name));
    }
    // One handler serves whatever names the document uses, unlike VtParamTest::link, which ties a
    // link to a single name. The lambda captures this, so the scene must outlive the read.
    VtParamTest::Links links() {
        return [this](GenericParametersState& state, Parser* parser) {
            state.pushFront(std::make_unique<parser::EffectParameterHandler>(effect, s.project, parser));
        };
    }
    // Returns the failure's text, or "" on success, so a test checks both outcomes with one
    // comparison.
    std::string read(std::string const& parameters) {
        return VtParamTest::readError(s.project, parameters, links(), "Swirl");
    }
};

// Builds an element in its full form, with keyframes ten time units apart: {"4", "6"} gives times
// "0/1" and "10/1". Values and the extra attributes are inserted unescaped, so more has to begin
// with a blank and values must already be valid attribute text.
std::string keyframes(std::string const& element, std::string const& name,
                      std::vector<std::string> const& values, std::string const& more = "") {
    std::string text = "<" + element + " id=\"40\" name=\"" + name + "\"" + more + ">\n<Keyframes>\n";
    int time = 0;
    for (auto const& value : values)
        text += "<Keyframe time=\"" + std::to_string(time++ * 10) + "/1\" value=\"" + value +
                "\" interpolater=\"linr\"/>\n";
    return text + "</Keyframes>\n</" + element + ">\n";
}

// The concrete class checked here decides which state the generator builds later. If the effect
// held "count" in interpolating form, the tests for plain parameter states would no longer
// exercise the step path.
TEST(ParameterStateGeneratorTest, EffectHoldsStepFormsForIntAndColour) {
    EffectScene e;
    EXPECT_TRUE(std::dynamic_pointer_cast<InterpolatingParam<double>>(e.parameter<double>("amount")));
    EXPECT_TRUE(std::dynamic_pointer_cast<LeftParameter<int>>(e.parameter<int>("count")));
    EXPECT_TRUE(std::dynamic_pointer_cast<LeftParameter<Color>>(e.parameter<Color>("tint")));
}

TEST(ParameterStateGeneratorTest, InterpolatingParametersSeeTheCompressedForm) {
    EffectScene e;
    // Two value types go through the same compressed path in one document; "(1.5,2,0)" has to
    // arrive as Point(1.5, 2, 0). The value lands in the parameter's keyframe at 0, and the interp
    // code in the keyframe at 0 of its interpolator parameter.
    EXPECT_EQ(e.read("<InterpolatingParam id=\"30\" name=\"amount\" interp=\"esOt\" value=\"0.75\"/>\n"
                     "<InterpolatingParam id=\"31\" name=\"center\" interp=\"left\" value=\"(1.5,2,0)\"/>\n"),
              "");
    auto const amount = std::dynamic_pointer_cast<InterpolatingParam<double>>(e.parameter<double>("amount"));
    EXPECT_EQ(amount->keyframeAtTime(RationalTime(0))->value(), 0.75);
    EXPECT_EQ(amount->paramInterpolater()->valueAtTime(RationalTime(0))->name(), "esOt");
    auto const center = std::dynamic_pointer_cast<InterpolatingParam<Point>>(e.parameter<Point>("center"));
    EXPECT_EQ(center->keyframeAtTime(RationalTime(0))->value(), Point(1.5, 2, 0));
    EXPECT_EQ(center->paramInterpolater()->valueAtTime(RationalTime(0))->name(), "left");
}

// Step parameters take their keyframes; the interpolator a keyframe names does not exist for them.
TEST(ParameterStateGeneratorTest, StepParametersReadTheirKeyframes) {
    EffectScene e;
    // The three elements share id 40, because keyframes() writes that id into each, and the read
    // still has to succeed.
    EXPECT_EQ(e.read(keyframes("Parameter", "count", {"4", "6"}) +
                     keyframes("Parameter", "tint", {"(10,20,30,255)", "(1,2,3,4)"}) +
                     keyframes("Parameter", "label", {" spaced  text ", ""})),
              "");
    auto const count = e.parameter<int>("count");
    EXPECT_EQ(*count->keyframeTimes(), (std::vector<RationalTime>{RationalTime(0), RationalTime(10)}));
    EXPECT_EQ(count->keyframeAtTime(RationalTime(10))->value(), 6);
    EXPECT_FALSE(count->keyframeAtTime(RationalTime(10))->interpolater());
    EXPECT_EQ(e.parameter<Color>("tint")->keyframeAtTime(RationalTime(10))->value(), Color(1, 2, 3, 4));
    // Leading, doubled and trailing blanks survive, and an empty value still makes a keyframe.
    // Text must therefore be neither trimmed nor treated as absent when empty.
    EXPECT_EQ(e.parameter<std::string>("label")->keyframeAtTime(RationalTime(0))->value(), " spaced  text ");
    EXPECT_EQ(e.parameter<std::string>("label")->keyframeAtTime(RationalTime(10))->value(), "");
}

TEST(ParameterStateGeneratorTest, ImageParameterIsSkippedWhole) {
    EffectScene e;
    auto const mask = e.parameter<std::shared_ptr<IMFile>>("mask");
    // Copies the times, so the comparison after the read is against the earlier state and not
    // against the parameter itself.
    auto const before = *mask->keyframeTimes();
    // The value "x", an unknown element and a nested one are swallowed up to the closing tag
    // without an error. This is the NullState at work that BothFormsOfIntAndColour expects for
    // "mask".
    EXPECT_EQ(
        e.read("<Parameter id=\"41\" name=\"mask\">\n<Keyframes>\n<Keyframe time=\"0/1\" value=\"x\"/>\n"
               "<Anything at=\"all\"><Deeper/></Anything>\n</Keyframes>\n</Parameter>\n"),
        "");
    EXPECT_EQ(*mask->keyframeTimes(), before);
}

// The label becomes part of the test's name, so it must be unique and free of blanks and
// punctuation. The error is the whole message, position included.
struct ParameterStateGeneratorRefusalCase {
    char const* label;
    std::string parameters;
    std::string error;
};

class EffectRefusalTest : public ::testing::TestWithParam<ParameterStateGeneratorRefusalCase> {};

// A new scene for each case keeps a refused read from influencing the next one.
TEST_P(EffectRefusalTest, EndsTheRead) {
    EffectScene e;
    EXPECT_EQ(e.read(GetParam().parameters), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Effect, EffectRefusalTest,
    ::testing::Values(
        ParameterStateGeneratorRefusalCase{"Matrix", "<InterpolatingParam id=\"42\" name=\"warp\"/>\n",
                                           kNotRead + " line:2 col:0"},
        ParameterStateGeneratorRefusalCase{
            "UnknownName", "<Parameter id=\"42\" name=\"Amount\"/>\n",
            "Generic Effect:Swirl does not have a parameter:Amount line:2 col:0"},
        ParameterStateGeneratorRefusalCase{
            "CompressedFormOnStepParameter",
            "<InterpolatingParam id=\"42\" name=\"count\" interp=\"linr\" value=\"3\"/>\n",
            "compressed interpolatingparm xml for a parameter without interpolators line:2 col:0"},
        ParameterStateGeneratorRefusalCase{
            "ParametersUnderStepParameter",
            "<InterpolatingParam id=\"42\" name=\"tint\">\n<Parameters/>\n</InterpolatingParam>\n",
            "Unexpected name \"Parameters\" in ParameterState line:3 col:0"},
        ParameterStateGeneratorRefusalCase{"DoubleIdNotANumber",
                                           "<InterpolatingParam id=\"4x\" name=\"amount\"/>\n",
                                           "not a number: \"4x\" line:2 col:0"}),
    [](auto const& info) { return std::string(info.param.label); });

TEST(ParameterStateGeneratorTest, OnlyTheInterpolatingDoubleIsRegistered) {
    EffectScene e;
    Parser parser(nullptr, nullptr);
    // Uses a parser of its own instead of readError, because the symbol table has to be inspected
    // after the read. The id "x" on "tint" is not a number, yet the read must pass: a step
    // parameter's id is not parsed.
    VtParamTest::read(
        parser, e.s.project,
        "<InterpolatingParam id=\"50\" name=\"amount\"/>\n<Parameter id=\"51\" name=\"count\"/>\n"
        "<Parameter id=\"52\" name=\"label\"/>\n<Parameter id=\"x\" name=\"tint\"/>\n",
        e.links());
    EXPECT_EQ(parser.symbolTable()->symbolForIdent<Parameter<double>>(50), e.parameter<double>("amount"));
    EXPECT_FALSE(parser.symbolTable()->hasSymbolForIdent(51));
    EXPECT_FALSE(parser.symbolTable()->hasSymbolForIdent(52));
}

// The interpolating form of int and colour, which other owners hold, gets the interpolating state.
TEST(ParameterStateGeneratorTest, BothFormsOfIntAndColour) {
    EffectScene e;
    Parser parser(nullptr, nullptr);
    std::shared_ptr<Parametric const> const owner = e.effect;
    // Without interp and value there is no compressed form to apply, so building a state leaves
    // the parameter's values alone.
    ParserState::AttributeMap const attributes{{"id", "1"}, {"name", "n"}};
    // The parameter calls back into the generator with its concrete type, and the generator holds
    // the resulting state until it is grabbed. Grabbing hands over ownership, so a second call has
    // to return null.
    auto stateOf = [&](ParameterInterface& parameter) {
        ParamStateGenerator generator(e.s.project, owner, &parser, attributes);
        parameter.receiveDispatcher(&generator);
        auto state = generator.grabParserState();
        EXPECT_FALSE(generator.grabParserState());
        return state;
    };
    // The state is a temporary that lives until the end of the statement, so the cast pointer may
    // be tested for null here but not stored.
    EXPECT_TRUE(dynamic_cast<InterpolatingParamState<int>*>(stateOf(*e.s.own<int>()).get()));
    EXPECT_TRUE(dynamic_cast<InterpolatingParamState<Color>*>(stateOf(*e.s.own<Color>()).get()));
    EXPECT_TRUE(dynamic_cast<ParameterState<Parameter<int>>*>(stateOf(*e.parameter<int>("count")).get()));
    EXPECT_TRUE(dynamic_cast<ParameterState<Parameter<Color>>*>(stateOf(*e.parameter<Color>("tint")).get()));
    EXPECT_TRUE(dynamic_cast<ParameterState<Parameter<std::string>>*>(
        stateOf(*e.parameter<std::string>("label")).get()));
    EXPECT_TRUE(dynamic_cast<NullState*>(stateOf(*e.parameter<std::shared_ptr<IMFile>>("mask")).get()));

    // A state built and never taken goes with its generator.
    ParamStateGenerator unused(e.s.project, owner, &parser, attributes);
    e.parameter<double>("amount")->receiveDispatcher(&unused);
}

TEST(ParameterStateGeneratorTest, RefusedValueTypes) {
    EffectScene e;
    Parser parser(nullptr, nullptr);
    std::shared_ptr<Parametric const> const owner = e.effect;
    auto refusal = [&](ParameterInterface& parameter) -> std::string {
        // The attributes are empty, yet the message is still the one about the type: the refusal
        // does not depend on an id or a name.
        ParamStateGenerator generator(e.s.project, owner, &parser, {});
        try {
            parameter.receiveDispatcher(&generator);
        } catch (ParserException const& error) {
            // A refusal must leave no half-built state behind in the generator.
            EXPECT_FALSE(generator.grabParserState());
            return error.what();
        }
        return "built";
    };
    std::string const expected = kNotRead + " line:0 col:0";
    // AudioPosition and Rect<float> are refused only on this path. An InterpolatingParamHandler
    // that knows the type reads them, as WrittenParametersReadBack shows.
    EXPECT_EQ(refusal(*e.s.own<float>()), expected);
    EXPECT_EQ(refusal(*e.s.own<Rect<float>>()), expected);
    EXPECT_EQ(refusal(*e.s.own<AudioPosition>()), expected);
    EXPECT_EQ(refusal(*e.parameter<TransformMatrix>("warp")), expected);
    // An interpolator parameter is itself a parameter whose values are interpolators, and it is
    // refused here too. The reader reaches it through the Parameters child of its owner instead.
    EXPECT_EQ(refusal(*e.s.own<double>()->paramInterpolater()), expected);
    EXPECT_EQ(refusal(*e.s.own<Point>()->paramInterpolater()), expected);
    // The captions come as a pointer to const, while refusal() needs a mutable reference to
    // dispatch on; the cast only bridges that.
    EXPECT_EQ(refusal(*std::const_pointer_cast<LeftParameter<CaptionData>>(e.s.caption()->captions())),
              expected);
}

} // namespace
