/*
 * Exercises GenericEffect from construction, by catalogue name or from an EffectDef, through
 * parameter access, edge modifications and cloning to the XML it writes. The fixture supplies the
 * project lock and small helpers that look up typed parameters, collect names and render XML.
 * Where owner time matters, an effect is added to a FakeClip, which makes itself the parent; the
 * effect then takes its scalar and clip span from there. A second, parameterized fixture feeds
 * awkward texts through the same path and parses the result back.
 */
#include "medialib/effects/GenericEffect.h"

#include "effects/EffectTestSupport.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "support/TestLockOwner.h"
#include "support/XmlReadBack.h"

#include <any>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace VtMediaLib;
using EffectsTest::FakeClip;
using EffectsTest::FakeTrack;

// The lock is created anew for every test and stays alive through the test body, so effects made
// there have a live project throughout.
class GenericEffectTest : public ::testing::Test {
protected:
    // The names are defined as radius, amount, color, so definition order and name order differ.
    // The ordering test depends on that difference.
    static EffectDef threeDoubles() {
        EffectDef def("Threesome");
        def.addParamDef("radius", "double", std::any(5.0), std::any(10.0), std::any(0.0))
            .addParamDef("amount", "double", std::any(0.5), std::any(1.0), std::any(0.0))
            .addParamDef("color", "double", std::any(0.25), std::any(1.0), std::any(0.0));
        return def;
    }

    // Gives null both for an unknown name and for a parameter of another value type, so callers
    // that are not sure of the name must check before dereferencing.
    static std::shared_ptr<Parameter<double>> doubleParam(GenericEffect& effect, std::string const& name) {
        return std::dynamic_pointer_cast<Parameter<double>>(effect.parameterWithName(name));
    }

    static std::vector<std::string> idents(std::list<ParameterInterface const*> const& list) {
        std::vector<std::string> names;
        // Entries are dereferenced without a check, so this also relies on parameters() listing no
        // null pointers, even for definitions that produce no parameter.
        for (auto const* p : list)
            names.push_back(p->ident());
        return names;
    }

    std::string xml(GenericEffect const& effect) {
        std::ostringstream out;
        // A fresh XMLOptions per call restarts the ids, which is why the effect has id 1 again
        // when one test writes it twice.
        XMLOptions options(out);
        effect.toXML(options, 0, "");
        return out.str();
    }

    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
};

// The constructor must throw rather than leave a half-made effect. Lookup is case sensitive:
// "Reflection" is known, "reflection" is not.
TEST_F(GenericEffectTest, UnknownNameIsRefused) {
    try {
        GenericEffect effect("NoSuchEffect", m_lock);
        ADD_FAILURE() << "made an effect of an unknown name";
    } catch (VtMediaLibException const& e) {
        EXPECT_EQ(std::string(e.what()), "unrecognized name effect");
    }
    EXPECT_THROW(GenericEffect("reflection", m_lock), VtMediaLibException);
}

TEST_F(GenericEffectTest, CatalogueEffectStartsAtItsDefaults) {
    GenericEffect effect("Reflection", m_lock);
    EXPECT_EQ(effect.name(), "Reflection");
    EXPECT_EQ(effect.numParameters(), 2);
    EXPECT_EQ(idents(effect.parameters()), (std::vector<std::string>{"distance", "opacity"}));
    auto opacity = doubleParam(effect, "opacity");
    ASSERT_NE(opacity, nullptr);
    // The default is held as a single keyframe, so the parameter has a value before anyone adds a
    // keyframe.
    EXPECT_EQ(opacity->numKeyFrames(), 1);
    EXPECT_EQ(opacity->valueAtTime(RationalTime(0)), 0.4);
    EXPECT_EQ(effect.parameterWithName("blur"), nullptr);
    // The cast selects the const overload, which must also answer an unknown name with null
    // instead of throwing.
    EXPECT_EQ(static_cast<GenericEffect const&>(effect).parameterWithName("blur"), nullptr);
}

TEST_F(GenericEffectTest, FrameEffectGetsItsStringAndIntParameters) {
    GenericEffect effect("FrameEffect", m_lock);
    auto frameType = std::dynamic_pointer_cast<Parameter<std::string>>(effect.parameterWithName("frameType"));
    // The value type must match exactly for the cast to succeed; an orientation stored as a double
    // parameter would give null here.
    auto orientation =
        std::dynamic_pointer_cast<Parameter<int>>(effect.parameterWithName("frameOrientation"));
    ASSERT_NE(frameType, nullptr);
    ASSERT_NE(orientation, nullptr);
    EXPECT_EQ(frameType->valueAtTime(RationalTime(0)), "MacBookPro_2010");
    EXPECT_EQ(orientation->valueAtTime(RationalTime(0)), 0);
}

// Walks the same three parameters by list, locked vector, const and mutable iterators and XML,
// since callers may combine these and need one common order.
TEST_F(GenericEffectTest, ParametersAreKeptInNameOrderEverywhere) {
    GenericEffect effect(threeDoubles(), m_lock);
    std::vector<std::string> const order = {"amount", "color", "radius"};
    EXPECT_EQ(effect.numParameters(), 3);
    EXPECT_EQ(idents(effect.parameters()), order);

    {
        // The returned list holds a read lock on the project for as long as it lives. The inner
        // scope ends it, so the count of holds goes from 1 back to 0.
        auto list = effect.parameterVector();
        std::vector<std::string> names;
        for (auto const& p : *list)
            names.push_back(p->ident());
        EXPECT_EQ(names, order);
        EXPECT_EQ(m_lock->readHolds(), 1);
    }
    EXPECT_EQ(m_lock->readHolds(), 0);

    {
        GenericEffect const& constEffect = effect;
        std::vector<std::string> names;
        for (auto it = constEffect.parameterBegin(); it != constEffect.parameterEnd(); ++it)
            names.push_back(it->first);
        EXPECT_EQ(names, order);
    }
    std::vector<std::string> names;
    for (auto it = effect.parameterBegin(); it != effect.parameterEnd(); ++it)
        names.push_back(it->second->ident());
    EXPECT_EQ(names, order);

    std::string const text = xml(effect);
    size_t const amount = text.find("name=\"amount\"");
    size_t const color = text.find("name=\"color\"");
    size_t const radius = text.find("name=\"radius\"");
    ASSERT_NE(amount, std::string::npos) << text;
    EXPECT_LT(amount, color);
    EXPECT_LT(color, radius);
}

// Parameters are keyed by name, so the second "level" replaces the first: one parameter remains,
// with 0.5 and not 1.0.
TEST_F(GenericEffectTest, RepeatedDefinitionNamesGiveOneParameter) {
    EffectDef def("Twice");
    def.addParamDef("level", "double", std::any(1.0), std::any(1.0), std::any(0.0))
        .addParamDef("level", "double", std::any(0.5), std::any(1.0), std::any(0.0));
    GenericEffect effect(def, m_lock);
    EXPECT_EQ(effect.numParameters(), 1);
    EXPECT_EQ(doubleParam(effect, "level")->valueAtTime(RationalTime(0)), 0.5);
}

// A "data" definition yields no usable parameter, yet it still counts. numParameters() can
// therefore exceed the size of parameters() and parameterVector(), here 2 against 1, and must not
// serve as a bound for walking them.
TEST_F(GenericEffectTest, DataDefinitionsAreCountedButNeitherListedNorWritten) {
    EffectDef def("WithData");
    def.addParamDef("level", "double", std::any(1.0), std::any(1.0), std::any(0.0))
        .addParamDef("blob", "data", std::any(), std::any(), std::any());
    auto effect = std::make_unique<GenericEffect>(def, m_lock);
    EXPECT_EQ(effect->numParameters(), 2);
    EXPECT_EQ(effect->parameterWithName("blob"), nullptr);
    EXPECT_EQ(idents(effect->parameters()), (std::vector<std::string>{"level"}));
    EXPECT_EQ(effect->parameterVector()->size(), 1u);
    EXPECT_EQ(xml(*effect).find("blob"), std::string::npos);
    // The copy must keep the count of 2, so cloning has to cope with the definition that has no
    // parameter object. clone() returns a plain pointer that the caller owns.
    std::unique_ptr<GenericEffect> copy(effect->clone());
    EXPECT_EQ(copy->numParameters(), 2);
    // Destroys the source while the copy lives on, so the destructor too has to cope with the
    // missing parameter object.
    effect.reset();
}

TEST_F(GenericEffectTest, ScalarComesFromAScalableOwnerOnly) {
    auto effect = std::make_shared<GenericEffect>("Glow", m_lock);
    EXPECT_EQ(effect->rationalScalar(), SafeRational(1));

    FakeTrack track;
    // FakeTrack sets no parent and has no scalar to offer, so the effect stays at 1.
    track.addEffect(effect);
    EXPECT_EQ(effect->rationalScalar(), SafeRational(1));

    // The clip must be owned by a shared_ptr, because its addEffect calls shared_from_this() to
    // set itself as parent.
    auto clip = std::make_shared<FakeClip>(m_lock);
    clip->scalar = SafeRational(1, 2);
    clip->addEffect(effect);
    EXPECT_EQ(effect->rationalScalar(), SafeRational(1, 2));
}

TEST_F(GenericEffectTest, EdgeModificationSpanInsideTheClip) {
    auto effect = std::make_shared<GenericEffect>("Glow", m_lock);
    auto radius = effect->parameterWithName("radius");
    // Without a clip there is no span to measure, so the result is an empty range instead of an
    // error.
    EXPECT_EQ(effect->calculateRangeForEdgeMods(radius), Range<long long>(0, 0));

    FakeTrack track;
    track.addEffect(effect);
    EXPECT_EQ(effect->calculateRangeForEdgeMods(radius), Range<long long>(0, 0));

    auto clip = std::make_shared<FakeClip>(m_lock);
    clip->length = 300;
    clip->addEffect(effect);
    EXPECT_EQ(effect->calculateRangeForEdgeMods(radius), Range<long long>(0, 300));

    // Clip time = (parameter time - 10) * 3, truncated toward zero.
    clip->mediaStart = 10;
    // The second number of a range is a length. Start 41/2 gives (20.5 - 10) * 3 = 31.5, cut to
    // 31, and length 20 gives 20 * 3 = 60.
    clip->scalar = 3;
    effect->setParameterRange(Range<RationalTime>(RationalTime(41, 2), RationalTime(20)));
    EXPECT_EQ(effect->calculateRangeForEdgeMods(radius), Range<long long>(31, 60));
    // An open range ends with the clip.
    effect->setParameterRange(Range<RationalTime>(RationalTime(20), RationalTime(-1)));
    EXPECT_EQ(effect->calculateRangeForEdgeMods(radius), Range<long long>(30, 270));
}

TEST_F(GenericEffectTest, EdgeModificationsChangeValuesReadThroughTheEffect) {
    auto effect = std::make_shared<GenericEffect>("Sepia", m_lock);
    auto clip = std::make_shared<FakeClip>(m_lock);
    clip->length = 30;
    clip->addEffect(effect);
    auto intensity =
        std::dynamic_pointer_cast<Parameter<double> const>(effect->parameterWithName("intensity"));
    // The modification and its length are set separately but under the same group name, which ties
    // the fade to its 10 ticks.
    effect->addLeftEdgeModification("Video", EdgeModification(intensity, FadeInFunc()));
    effect->setLeftEdgeModificationLength("Video", 10);

    EXPECT_DOUBLE_EQ(effect->transformedDoubleParameterValueAtTime(intensity, 0), 0.0);
    // The fade scales the parameter's own value of 1.0 by the elapsed part of the edge: 5 of 10
    // ticks gives 0.5, and from tick 10 it is complete.
    EXPECT_DOUBLE_EQ(effect->transformedDoubleParameterValueAtTime(intensity, 5), 0.5);
    EXPECT_DOUBLE_EQ(effect->transformedDoubleParameterValueAtTime(intensity, 10), 1.0);
    // Here the caller supplies the value to be transformed, so the same half-way fade turns 0.8
    // into 0.4.
    EXPECT_DOUBLE_EQ(effect->doubleParametricTransform(intensity, 0.8, SafeRational(5)), 0.4);
}

TEST_F(GenericEffectTest, CloneHasItsOwnParametersAndRebuiltEdgeModifications) {
    auto source = std::make_shared<GenericEffect>("Reflection", m_lock);
    auto opacity = doubleParam(*source, "opacity");
    // Together with the default keyframe this makes two, the count expected in the copy.
    opacity->addKeyFrame(RationalTime(30), 1.0, RationalTime(0));
    source->addLeftEdgeModification("Video", EdgeModification(opacity, FadeInFunc()));
    source->addRightEdgeModification("Video", EdgeModification(opacity, FadeInFunc()));
    source->setLeftEdgeModificationLength("Video", 12);
    source->setParameterRange(Range<RationalTime>(0, 60));
    source->addMetaData("note", "kept");

    std::shared_ptr<GenericEffect> copy(source->clone());
    auto copyOpacity = doubleParam(*copy, "opacity");
    ASSERT_NE(copyOpacity, nullptr);
    EXPECT_NE(copyOpacity, opacity);
    EXPECT_EQ(copyOpacity->numKeyFrames(), 2);
    EXPECT_EQ(copy->parameterRange(), Range<RationalTime>(0, 60));
    EXPECT_EQ(copy->metaDataValue("note"), "kept");

    auto left = copy->leftEdgeModifications("Video");
    ASSERT_EQ(left.size(), 1u);
    // Edge modifications refer to a parameter object, so the copy's must point at the copy's own
    // opacity. Carried over as they were, they would still refer to the source's parameter.
    EXPECT_EQ(left.front().parameter(), copyOpacity);
    EXPECT_EQ(copy->rightEdgeModifications("Video").front().parameter(), copyOpacity);
    EXPECT_EQ(copy->leftEdgeModificationLength("Video"), SafeRational(12));

    // From here on both directions are checked: a keyframe added to the copy leaves the source at
    // 2, and removing the source's edge modification leaves the copy's in place.
    copyOpacity->addKeyFrame(RationalTime(45), 0.0, RationalTime(0));
    EXPECT_EQ(opacity->numKeyFrames(), 2);
    source->removeLeftEdgeModification("Video", opacity);
    EXPECT_EQ(copy->leftEdgeModifications("Video").size(), 1u);
}

TEST_F(GenericEffectTest, CopiesFollowTheirOwnOwnersScalar) {
    // Within less than one owner tick before a keyframe a parameter shows the
    // keyframe's value; the owner tick is measured with the effect's scalar.
    auto source = std::make_shared<GenericEffect>("Sepia", m_lock);
    auto intensity = doubleParam(*source, "intensity");
    intensity->addKeyFrame(RationalTime(10), 0.0, RationalTime(0));
    std::shared_ptr<GenericEffect> copy(source->clone());
    auto clip = std::make_shared<FakeClip>(m_lock);
    clip->scalar = SafeRational(1, 2);
    clip->addEffect(copy);

    // 3/2 parameter ticks before the keyframe: one and a half ticks of the
    // source's time, three quarters of one of the copy's.
    RationalTime const justBefore(17, 2);
    // The source has scalar 1, so 1.5 ticks is too far to snap and the value is interpolated from
    // 1.0 to 0.0: 1 - 8.5/10 = 0.15. The copy, at 0.75 ticks, already shows 0.0.
    EXPECT_NEAR(intensity->valueAtTime(justBefore), 0.15, 1e-12);
    EXPECT_DOUBLE_EQ(doubleParam(*copy, "intensity")->valueAtTime(justBefore), 0.0);
}

// Callers can hold a parameter longer than its effect, so the effect has to detach itself from its
// parameters when it is destroyed.
TEST_F(GenericEffectTest, ParameterOutlivingItsEffectFollowsNoScalarAnyMore) {
    std::shared_ptr<Parameter<double>> kept;
    {
        GenericEffect effect("Sepia", m_lock);
        kept = doubleParam(effect, "intensity");
        kept->addKeyFrame(RationalTime(10), 0.0, RationalTime(0));
    }
    // Would read the destroyed effect if the parameter still pointed at it.
    EXPECT_NEAR(kept->valueAtTime(RationalTime(39, 4)), 0.025, 1e-12);
}

TEST_F(GenericEffectTest, XMLWritesNameParametersEdgeModificationsAndMetadata) {
    GenericEffect effect("Reflection", m_lock);
    std::string text = xml(effect);
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(text.rfind("<GenericEffect id=\"1\" name = \"Reflection\" >\n <Parameters>\n", 0), 0u) << text;
    EXPECT_NE(text.find(" <InterpolatingParam id=\"2\" "), std::string::npos) << text;
    EXPECT_NE(text.find("   name=\"distance\"/>\n"), std::string::npos) << text;
    EXPECT_NE(text.find("   name=\"opacity\"/>\n"), std::string::npos) << text;
    // A range that was never set is left out of the element altogether.
    EXPECT_EQ(text.find("range="), std::string::npos);
    EXPECT_NE(text.find(" </Parameters>\n</GenericEffect>\n"), std::string::npos) << text;

    auto opacity = std::dynamic_pointer_cast<Parameter<double> const>(effect.parameterWithName("opacity"));
    effect.addLeftEdgeModification("Video", EdgeModification(opacity, FadeInFunc()));
    effect.setLeftEdgeModificationLength("Video", 7);
    effect.setParameterRange(Range<RationalTime>(0, 90));
    effect.addMetaData("note", "kept");
    text = xml(effect);
    EXPECT_EQ(text.rfind("<GenericEffect id=\"1\" range=\"(0/1,90/1)\" name = \"Reflection\" >\n", 0), 0u)
        << text;
    // The three positions pin the order of the sections: parameters, then edge modifications, then
    // metadata.
    size_t const parametersEnd = text.find(" </Parameters>\n");
    size_t const edgeMods = text.find(" <LeftEdgeMods length=\"7/1\" groupName=\"Video\">\n");
    size_t const metaData = text.find(" <MetaData>");
    ASSERT_NE(edgeMods, std::string::npos) << text;
    ASSERT_NE(metaData, std::string::npos) << text;
    EXPECT_LT(parametersEnd, edgeMods);
    EXPECT_LT(edgeMods, metaData);
}

TEST_F(GenericEffectTest, EffectWithoutParametersStillWritesTheParametersPair) {
    GenericEffect effect("Comic", m_lock);
    EXPECT_EQ(effect.numParameters(), 0);
    EXPECT_EQ(
        xml(effect),
        "<GenericEffect id=\"1\" name = \"Comic\" >\n <Parameters>\n </Parameters>\n</GenericEffect>\n");
}

// Effect names and parameter names come from effect definitions, edge-modification groups and
// metadata from callers; none of them may break the document.
class GenericEffectEscapingTest : public GenericEffectTest,
                                  public ::testing::WithParamInterface<VtTest::NastyText> {};

// The same text serves as effect name, parameter name, group name, metadata key and metadata
// value, so one run covers both attribute positions and lookups by that name.
TEST_P(GenericEffectEscapingTest, NamesGroupsAndMetadataReadBackUnchanged) {
    std::string const& nasty = GetParam().text;
    EffectDef def(nasty);
    def.addParamDef(nasty, "double", std::any(0.5), std::any(1.0), std::any(0.0));
    GenericEffect effect(def, m_lock);
    auto parameter = std::dynamic_pointer_cast<Parameter<double> const>(effect.parameterWithName(nasty));
    ASSERT_NE(parameter, nullptr);
    effect.addLeftEdgeModification(nasty, EdgeModification(parameter, FadeInFunc()));
    effect.setLeftEdgeModificationLength(nasty, 7);
    effect.addMetaData(nasty, nasty);

    VtTest::XmlElement const document = VtTest::parseXml(xml(effect));
    EXPECT_EQ(document.attribute("name"), nasty);
    std::vector<VtTest::XmlElement const*> const parameters = VtTest::elementsNamed(document, "Parameters");
    // The counts of exactly one matter as much as the values: text that broke out of its attribute
    // could add or swallow elements.
    ASSERT_EQ(parameters.size(), 1u);
    ASSERT_EQ(parameters[0]->children.size(), 1u);
    EXPECT_EQ(parameters[0]->children[0].attribute("name"), nasty);
    std::vector<VtTest::XmlElement const*> const groups = VtTest::elementsNamed(document, "LeftEdgeMods");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->attribute("groupName"), nasty);
    std::vector<VtTest::XmlElement const*> const entries = VtTest::elementsNamed(document, "entry");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->attribute("key"), nasty);
    EXPECT_EQ(entries[0]->attribute("val"), nasty);
}

// Runs the test once per text from nastyTexts(), with nastyTextName supplying the readable suffix
// of the test name.
INSTANTIATE_TEST_SUITE_P(NastyTexts, GenericEffectEscapingTest, ::testing::ValuesIn(VtTest::nastyTexts()),
                         VtTest::nastyTextName);

} // namespace
