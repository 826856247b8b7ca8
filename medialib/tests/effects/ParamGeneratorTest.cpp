/*
 * Checks how ParamGenerator::genParameters turns the definitions of an EffectDef into typed
 * parameters in a map owned by the caller. The type name selects the parameter class, and the
 * stored default, where it is used, becomes a starting keyframe. The fixture keeps the lock, the
 * time scale and the map together, so tests can fill the map beforehand and see which entries are
 * replaced, left empty or untouched, also after an exception.
 */
#include "medialib/effects/ParamGenerator.h"

#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/TransformMatrix.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "parameters/ParameterTestSupport.h"

#include <any>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtMediaLibTest::FixedScalable;
using VtMediaLibTest::TestLockOwner;

class ParamGeneratorTest : public ::testing::Test {
protected:
    // Null can mean a missing name, an empty entry or a parameter of another class, so a
    // successful result also proves which class was generated.
    template <class P> std::shared_ptr<P> generated(std::string const& name) {
        auto it = parameters.find(name);
        if (it == parameters.end())
            return {};
        return std::dynamic_pointer_cast<P>(it->second);
    }

    // Expects a single keyframe at time 0 with no lead-in. A failing ASSERT_EQ leaves only this
    // helper, and the calling test goes on.
    template <class T> static void expectStartsWith(Parameter<T> const& p, const T& value) {
        ASSERT_EQ(1, p.numKeyFrames());
        auto first = p.keyframeAtTime(RationalTime(0));
        EXPECT_EQ(RationalTime(0), first->leadInLength());
        EXPECT_TRUE(first->value() == value);
    }

    std::shared_ptr<TestLockOwner> lock = std::make_shared<TestLockOwner>();
    // Passed by address to the generated parameters, which read the scale later. It is declared
    // before the map and therefore destroyed after it.
    FixedScalable scalable{SafeRational(2)};
    ParamGenerator::ParameterMap parameters;
};

TEST_F(ParamGeneratorTest, EmptyDefinitionLeavesTheMapAlone) {
    // An entry that is already null shows that the map is neither cleared nor tidied up.
    parameters["kept"] = nullptr;
    ParamGenerator::genParameters(EffectDef("Nothing"), lock, &parameters, &scalable);
    EXPECT_EQ(1u, parameters.size());
}

TEST_F(ParamGeneratorTest, TypedParametersWithStartingKeyframes) {
    EffectDef def("Everything");
    def.addParamDef("amount", "double", 0.5, 1.0, 0.0)
        .addParamDef("count", "int", 3, 10, 0)
        .addParamDef("label", "string", std::string("hi"), std::string(), std::string())
        .addParamDef("where", "point", Point(1, 2, 3), std::any(), std::any())
        .addParamDef("tint", "color", std::string("ignored"), std::any(), std::any())
        .addParamDef("shape", "matrix", std::any(), std::any(), std::any())
        .addParamDef("picture", "image", 7, std::any(), std::any());
    ParamGenerator::genParameters(def, lock, &parameters, &scalable);
    ASSERT_EQ(7u, parameters.size());

    auto amount = generated<InterpolatingParam<double>>("amount");
    ASSERT_TRUE(amount);
    EXPECT_EQ("amount", amount->ident());
    expectStartsWith(*amount, 0.5);
    // The caller's time scale (2) reaches interpolating parameters: a quarter
    // tick before a keyframe is half an owner tick, so the value snaps to it.
    amount->addKeyFrame(RationalTime(10), 1.0, RationalTime(0));
    // Interpolation alone would give 0.5 + 0.5 * 0.975 = 0.9875, so exactly 1.0 proves that the
    // scale arrived.
    EXPECT_EQ(1.0, amount->valueAtTime(RationalTime(39, 4)));

    auto count = generated<LeftParameter<int>>("count");
    ASSERT_TRUE(count);
    expectStartsWith(*count, 3);
    auto label = generated<LeftParameter<std::string>>("label");
    ASSERT_TRUE(label);
    expectStartsWith(*label, std::string("hi"));
    auto where = generated<InterpolatingParam<Point>>("where");
    ASSERT_TRUE(where);
    expectStartsWith(*where, Point(1, 2, 3));
    auto tint = generated<LeftParameter<Color>>("tint");
    ASSERT_TRUE(tint);
    expectStartsWith(*tint, Color(255, 255, 255, 255));
    auto shape = generated<InterpolatingParam<TransformMatrix>>("shape");
    ASSERT_TRUE(shape);
    expectStartsWith(*shape, TransformMatrix());
    auto picture = generated<LeftParameter<std::shared_ptr<IMFile>>>("picture");
    ASSERT_TRUE(picture);
    expectStartsWith(*picture, std::shared_ptr<IMFile>());

    EXPECT_EQ(lock, amount->projectMutex().lock());
}

// Type names are matched exactly, including case, so "Double" is as unknown as "float". The name
// still gets a map entry, but a null one, so users of the map must check before dereferencing.
TEST_F(ParamGeneratorTest, UnknownTypesGiveEmptyEntries) {
    EffectDef def("Odd");
    def.addParamDef("a", "data", 1.0, 1.0, 1.0)
        .addParamDef("b", "float", 1.0f, 1.0f, 1.0f)
        .addParamDef("c", "Double", 1.0, 1.0, 1.0);
    ParamGenerator::genParameters(def, lock, &parameters, &scalable);
    ASSERT_EQ(3u, parameters.size());
    for (auto const& entry : parameters)
        EXPECT_FALSE(entry.second) << entry.first;
}

TEST_F(ParamGeneratorTest, WrongDefaultKindStopsAtThatDefinition) {
    EffectDef def("Broken");
    def.addParamDef("first", "double", 1.0, 1.0, 0.0)
        .addParamDef("second", "int", 2.0, 1.0, 0.0)
        .addParamDef("third", "double", 1.0, 1.0, 0.0);
    // std::any_cast demands the exact stored type, so the double 2.0 fails for an int. There is no
    // rollback: "first" stays in the map, "second" gets no entry, and "third" is never reached.
    EXPECT_THROW(ParamGenerator::genParameters(def, lock, &parameters, &scalable), std::bad_any_cast);
    EXPECT_TRUE(parameters.count("first"));
    EXPECT_FALSE(parameters.count("second"));
    EXPECT_FALSE(parameters.count("third"));

    // A default stored as an int does not serve a double parameter.
    EffectDef exact("Exact");
    exact.addParamDef("d", "double", 1, 1, 0);
    EXPECT_THROW(ParamGenerator::genParameters(exact, lock, &parameters, &scalable), std::bad_any_cast);
}

TEST_F(ParamGeneratorTest, LaterDefinitionsOfOneNameWinAndOtherEntriesStay) {
    parameters["foreign"] = std::make_shared<LeftParameter<int>>(lock, "foreign", nullptr);
    // The key "x" holds a parameter whose ident is "old", so the ident check below can tell a new
    // object from the one put in here.
    parameters["x"] = std::make_shared<LeftParameter<int>>(lock, "old", nullptr);
    EffectDef def("Twice");
    def.addParamDef("x", "double", 1.0, 1.0, 0.0).addParamDef("x", "int", 4, 10, 0);
    ParamGenerator::genParameters(def, lock, &parameters, &scalable);
    EXPECT_TRUE(parameters["foreign"]);
    // Two replacements happen under this key: the double takes the place of the old entry, then
    // the int with default 4 takes the place of the double.
    auto x = generated<LeftParameter<int>>("x");
    ASSERT_TRUE(x);
    EXPECT_EQ("x", x->ident());
    EXPECT_EQ(4, x->valueAtTime(RationalTime(0)));
}

// An empty weak_ptr cannot be locked, and the refusal comes before the map is touched, so nothing
// is left in it.
TEST_F(ParamGeneratorTest, RefusesWithoutAProject) {
    EffectDef def("Any");
    def.addParamDef("a", "double", 1.0, 1.0, 0.0);
    EXPECT_THROW(
        ParamGenerator::genParameters(def, std::weak_ptr<const ThreadSafe>(), &parameters, &scalable),
        VtMediaLibException);
    EXPECT_TRUE(parameters.empty());
}
