/*
 * Checks the library that maps effect names to definitions and files the names in category lists.
 * Tests that look up built-in definitions use the process-wide instance, while tests that add
 * effects or choose the filter names build a library of their own through EffectLibraryTestAccess.
 * One table of expected effects drives a parameterized test per effect and also supplies the names
 * for the check that the map holds nothing more. Map and lists are separate data: a name can be
 * defined without being listed, or listed without being defined, and both cases are covered.
 */
#include "medialib/effects/EffectLibrary.h"

#include "medialib/datatypes/Point.h"
#include "medialib/platform/ImageFilterCatalogue.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace VtMediaLib {

// Builds libraries of its own, so that tests of adding and of the filter names
// leave the process-wide library alone.
class EffectLibraryTestAccess {
public:
    // Callers pass a temporary catalogue that is gone after the statement, so the library must
    // have read the filter names by the time the constructor returns.
    static std::unique_ptr<EffectLibrary> loaded(platform::ImageFilterCatalogue const& filters) {
        return std::unique_ptr<EffectLibrary>(new EffectLibrary(filters));
    }
    // The Empty tag selects a library without the built-in effects, which lets a test compare a
    // whole listing or a whole category against just what it added.
    static std::unique_ptr<EffectLibrary> empty() {
        return std::unique_ptr<EffectLibrary>(new EffectLibrary(EffectLibrary::Empty{}));
    }
};

} // namespace VtMediaLib

namespace {

using namespace VtMediaLib;
using platform::ImageFilterCategory;
using Names = std::vector<std::string>;

// Stands in for the renderer's filter catalogue with three fixed name lists, so that the tests do
// not depend on which filters the machine offers.
class FakeFilters : public platform::ImageFilterCatalogue {
public:
    FakeFilters(Names transitions, Names video, Names generators)
        : m_transitions(std::move(transitions)), m_video(std::move(video)),
          m_generators(std::move(generators)) {}
    Names filterNamesInCategory(ImageFilterCategory category) const override {
        switch (category) {
        case ImageFilterCategory::Transition:
            return m_transitions;
        case ImageFilterCategory::Video:
            return m_video;
        case ImageFilterCategory::Generator:
            return m_generators;
        }
        // Reached only by a value outside the three enumerators; it keeps every path returning a
        // list.
        return {};
    }

private:
    Names m_transitions, m_video, m_generators;
};

// The numbers are ordered default, minimum, maximum. This is not the order of addParamDef(), which
// takes the maximum before the minimum, so rows cannot be carried over from one to the other
// unchanged.
struct ExpectedParam {
    std::string name;
    double defaultValue, minValue, maxValue;
};

// The name is both the lookup key and the suffix of the generated test's name, so it must be
// unique in the table and made of characters that GoogleTest accepts there. The parameters stand
// in the order in which the definition must yield them.
struct ExpectedEffect {
    std::string name;
    std::vector<ExpectedParam> params;
};

// Written to full double precision because the angle limits derived from it are compared for exact
// equality, not within a tolerance.
double const kPi = 3.141592653589793;

// Every built-in effect whose parameters are all doubles, in registration order.
std::vector<ExpectedEffect> const& doubleCatalogue() {
    // A function-local static is built on the first call, so the table is ready whenever the test
    // registration or a test body asks for it. Whole numbers such as 250 become doubles inside the
    // braces. FrameEffect and fakeStringFX have string or int parameters, which these rows cannot
    // express, so they have tests of their own. An effect without parameters, such as Comic, still
    // gets a row, which checks that its definition exists and is empty.
    static const std::vector<ExpectedEffect> effects = {
        {"Reflection", {{"distance", 20, 0, 250}, {"opacity", 0.4, 0, 1}}},
        {"DropShadow",
         {{"angle", -kPi / 4, 0, 2 * kPi},
          {"offset", 30, 0, 250},
          {"blur", 33, 0, 50},
          {"opacity", 0.75, 0, 1},
          {"color-red", 0.1216, 0, 1},
          {"color-green", 0.1216, 0, 1},
          {"color-blue", 0.1216, 0, 1},
          {"color-alpha", 1, 0, 1}}},
        {"Colorize",
         {{"color-red", 0, 0, 1},
          {"color-green", 1, 0, 1},
          {"color-blue", 0, 0, 1},
          {"color-alpha", 1, 0, 1},
          {"amount", 1, 0, 1}}},
        {"ChromaKey",
         {{"tolerance", 0.1, 0, 1},
          {"softness", 0.1, 0, 1},
          {"clrCompensation", 0, 0, 1},
          {"defringe", 0, -1, 1},
          {"color-red", 0, 0, 1},
          {"color-green", 1, 0, 1},
          {"color-blue", 0, 0, 1},
          {"color-alpha", 1, 0, 1},
          {"invertEffect", 0, 0, 1}}},
        {"Comic", {}},
        {"ColorAdjustment",
         {{"brightness", 0.64, -1, 1}, {"contrast", 3.98, 0.25, 4}, {"saturation", 0, 0, 2}}},
        {"Glow", {{"radius", 35, 0, 100}, {"intensity", 0.6, 0, 1}}},
        {"Sepia", {{"intensity", 1, 0, 1}}},
        {"Spotlight",
         {{"color-red", 1, 0, 1},
          {"color-green", 1, 0, 1},
          {"color-blue", 1, 0, 1},
          {"color-alpha", 1, 0, 1},
          {"brightness", 10, 0, 10},
          {"concentration", 1.5, 0, 1.5},
          {"positionX", 0, 0, 3000},
          {"positionY", 0, 0, 3000},
          {"directionX", 0, 0, 3000},
          {"directionY", 0, 0, 3000}}},
        {"FrontMostWindowHighlight",
         {{"zoomUp", 1, 1, 5}, {"blur", 0, 0, 50}, {"feather", 0, 0, 20}, {"opacity", 0.2, 0, 1}}},
        {"Pitch",
         {{"pitch", -200, -2400, 2400},
          {"effectBlend", 100, 0, 100},
          {"smoothness", 50, 0, 100},
          {"tightness", 50, 0, 100}}},
        {"DynamicsProcessor",
         {{"compressionThreshold", -35, -100, 20},
          {"headroom", 30, 0.1, 40},
          {"expansionRatio", 1, 1, 50},
          {"expansionThreshold", -100, -120, 0},
          {"attackTime", 0.03, 0.001, 0.3},
          {"releaseTime", 0.03, 0.01, 3},
          {"masterGain", 20, -40, 40}}},
        {"NoiseReduction", {{"denoiserAmount", 12, 2, 40}, {"denoiserThreshold", 0, -6, 6}}},
        {"Declicker", {{"sensitivity", 3, 1, 10}}},
        {"Declipper", {{"sensitivity", -1, -9, 0}}},
        {"Captions", {}},
        {"CursorHilight",
         {{"radius", 50, 0, 800},
          {"color-red", 1, 0, 1},
          {"color-green", 1, 0, 1},
          {"color-blue", 0, 0, 1},
          {"color-alpha", 0.75, 0, 1},
          {"blur", 0.1, 0, 1}}},
        {"CursorSpotlight",
         {{"color-red", 1, 0, 1},
          {"color-green", 1, 0, 1},
          {"color-blue", 1, 0, 1},
          {"color-alpha", 0.3, 0, 1},
          {"background-saturation", 1, 0, 1},
          {"background-opacity", 0.3, 0, 1},
          {"blur", 0.35, 0, 1},
          {"radius", 100, 0, 800}}},
        {"CursorMagnify",
         {{"radius", 100, 0, 800},
          {"zoom-level", 150, 100, 500},
          {"border-color-red", 0, 0, 1},
          {"border-color-green", 0, 0, 1},
          {"border-color-blue", 0, 0, 1},
          {"border-color-alpha", 1, 0, 1},
          {"border-width", 2, 0, 25}}},
        {"LeftClickRings",
         {{"clickDuration", 1.25, 0.1, 4},
          {"postClickPercent", 25, 0, 100},
          {"color-red", 1, 0, 1},
          {"color-green", 0, 0, 1},
          {"color-blue", 0, 0, 1},
          {"color-alpha", 1, 0, 1},
          {"radius", 50, 2, 800},
          {"scale", 0.5, 0.1, 1}}},
        {"LeftClickRipple",
         {{"clickDuration", 1.25, 0.1, 4},
          {"postClickPercent", 25, 0, 100},
          {"radius", 100, 2, 800},
          {"scale", 0.5, 0.1, 1}}},
        {"LeftClickScope",
         {{"clickDuration", 1.25, 0.1, 4},
          {"postClickPercent", 25, 0, 100},
          {"color-red", 1, 0, 1},
          {"color-green", 0, 0, 1},
          {"color-blue", 0, 0, 1},
          {"color-alpha", 1, 0, 1},
          {"radius", 75, 2, 800},
          {"scale", 0.5, 0, 1}}},
        {"LeftClickTarget",
         {{"clickDuration", 1.25, 0.1, 4},
          {"postClickPercent", 25, 0, 100},
          {"color-red", 0, 0, 1},
          {"color-green", 1, 0, 1},
          {"color-blue", 0, 0, 1},
          {"color-alpha", 1, 0, 1},
          {"radius", 10, 2, 50},
          {"scale", 3, 0, 10}}},
        {"LeftClickWarp",
         {{"clickDuration", 1.25, 0.1, 4},
          {"postClickPercent", 25, 0, 100},
          {"radius", 75, 2, 800},
          {"scale", 0.5, 0.1, 1}}},
        {"RightClickRings",
         {{"clickDuration", 1.25, 0.1, 4},
          {"postClickPercent", 25, 0, 100},
          {"color-red", 1, 0, 1},
          {"color-green", 1, 0, 1},
          {"color-blue", 0, 0, 1},
          {"color-alpha", 1, 0, 1},
          {"radius", 50, 2, 800},
          {"scale", 0.5, 0.1, 1}}},
        {"RightClickRipple",
         {{"clickDuration", 1.25, 0.1, 4},
          {"postClickPercent", 25, 0, 100},
          {"radius", 100, 2, 800},
          {"scale", 0.5, 0.1, 1}}},
        {"RightClickScope",
         {{"clickDuration", 1.25, 0.1, 4},
          {"postClickPercent", 25, 0, 100},
          {"color-red", 1, 0, 1},
          {"color-green", 1, 0, 1},
          {"color-blue", 0, 0, 1},
          {"color-alpha", 1, 0, 1},
          {"radius", 75, 2, 800},
          {"scale", 0.5, 0, 1}}},
        {"RightClickTarget",
         {{"clickDuration", 1.25, 0.1, 4},
          {"postClickPercent", 25, 0, 100},
          {"color-red", 1, 0, 1},
          {"color-green", 1, 0, 1},
          {"color-blue", 0, 0, 1},
          {"color-alpha", 1, 0, 1},
          {"radius", 10, 2, 50},
          {"scale", 3, 0, 10}}},
        {"RightClickWarp",
         {{"clickDuration", 1.25, 0.1, 4},
          {"postClickPercent", 25, 0, 100},
          {"radius", 75, 2, 800},
          {"scale", 0.5, 0.1, 1}}},
    };
    return effects;
}

// The fixture adds no state; it only carries one table row per test, so a wrong value is reported
// under the name of its effect.
class CatalogueEffect : public ::testing::TestWithParam<ExpectedEffect> {};

// Walks the definition and the expected row side by side. The assertions on the pointer and on the
// count have to come first: they end the test before a null definition is dereferenced or the
// iterator runs past the last parameter.
TEST_P(CatalogueEffect, HoldsEveryParameterWithItsDefaultAndLimitsInOrder) {
    ExpectedEffect const& expected = GetParam();
    EffectLibrary const& library = EffectLibrary::instance();
    EffectDef const* def = library.effectDef(expected.name);
    ASSERT_NE(def, nullptr) << expected.name;
    EXPECT_EQ(def->name(), expected.name);
    ASSERT_EQ(def->numParameters(), static_cast<int>(expected.params.size()));

    auto param = def->begin();
    for (ExpectedParam const& want : expected.params) {
        SCOPED_TRACE(expected.name + " " + want.name);
        EXPECT_EQ(param->name(), want.name);
        EXPECT_EQ(param->type(), "double");
        // The cast checks the stored type as well as the value: a default registered as the int 20
        // instead of 20.0 would throw here, although the two compare equal as numbers.
        EXPECT_EQ(std::any_cast<double>(param->defaultValue()), want.defaultValue);
        EXPECT_EQ(std::any_cast<double>(param->minValue()), want.minValue);
        EXPECT_EQ(std::any_cast<double>(param->maxValue()), want.maxValue);
        // The lookup by name has to agree with the limits in the definition itself. This works for
        // each row because no effect in the table uses a parameter name twice; with a duplicate,
        // only the first would be found.
        EXPECT_EQ(library.effectParamMin(expected.name, want.name), want.minValue);
        EXPECT_EQ(library.effectParamMax(expected.name, want.name), want.maxValue);
        ++param;
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, CatalogueEffect, ::testing::ValuesIn(doubleCatalogue()),
                         [](const ::testing::TestParamInfo<ExpectedEffect>& info) {
                             // Gives readable names that end in, for example, "/Reflection"
                             // instead of a running index, so one effect can be selected with a
                             // test filter.
                             return info.param.name;
                         });

// The table test compares these values with expressions built from kPi. Here the expected results
// are written out as literals, -π/4 for the default and 2π for the maximum, so a mistake in kPi
// itself would not go unnoticed. Using begin() relies on the angle being the first parameter.
TEST(EffectLibraryTest, DropShadowAngleIsTheExactDoublesOfTheTable) {
    EffectDef const* def = EffectLibrary::instance().effectDef("DropShadow");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(std::any_cast<double>(def->begin()->defaultValue()), -0.7853981633974483);
    EXPECT_EQ(std::any_cast<double>(def->begin()->maxValue()), 6.283185307179586);
}

TEST(EffectLibraryTest, FrameEffectHoldsAStringAndAnIntParameter) {
    EffectLibrary const& library = EffectLibrary::instance();
    EffectDef const* def = library.effectDef("FrameEffect");
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(def->numParameters(), 2);
    auto param = def->begin();
    EXPECT_EQ(param->name(), "frameType");
    EXPECT_EQ(param->type(), "string");
    EXPECT_EQ(std::any_cast<std::string>(param->defaultValue()), "MacBookPro_2010");
    EXPECT_EQ(std::any_cast<std::string>(param->minValue()), "");
    EXPECT_EQ(std::any_cast<std::string>(param->maxValue()), "");
    ++param;
    EXPECT_EQ(param->name(), "frameOrientation");
    EXPECT_EQ(param->type(), "int");
    EXPECT_EQ(std::any_cast<int>(param->defaultValue()), 0);
    EXPECT_EQ(std::any_cast<int>(param->minValue()), 0);
    EXPECT_EQ(std::any_cast<int>(param->maxValue()), 0);

    // Its limits are no numbers: the numeric lookups refuse them.
    EXPECT_THROW(library.effectParamMin("FrameEffect", "frameType"), std::bad_any_cast);
    // An int limit is refused just like a string, since std::any_cast<double> matches the exact
    // type and does not convert. A wrong type therefore throws, whereas an unknown name quietly
    // gives 0.0.
    EXPECT_THROW(library.effectParamMax("FrameEffect", "frameOrientation"), std::bad_any_cast);
}

// Being in the map and being in a category are independent. This effect has a definition, so
// hasEffect() is true, yet all eight category predicates deny it. Code that walks the category
// lists will not come across it.
TEST(EffectLibraryTest, FakeStringEffectIsDefinedButListedNowhere) {
    EffectLibrary const& library = EffectLibrary::instance();
    EffectDef const* def = library.effectDef("fakeStringFX");
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(def->numParameters(), 1);
    EXPECT_EQ(def->begin()->name(), "intensity");
    EXPECT_EQ(def->begin()->type(), "string");
    // All three values are words, so the limits of a string parameter need not describe a numeric
    // range.
    EXPECT_EQ(std::any_cast<std::string>(def->begin()->defaultValue()), "rockin");
    EXPECT_EQ(std::any_cast<std::string>(def->begin()->minValue()), "wimpy");
    EXPECT_EQ(std::any_cast<std::string>(def->begin()->maxValue()), "eleven");

    std::string const name = "fakeStringFX";
    EXPECT_TRUE(library.hasEffect(name));
    EXPECT_FALSE(library.isVisualTransitionName(name));
    EXPECT_FALSE(library.isSourceOverlayName(name));
    EXPECT_FALSE(library.isVisualEffectName(name));
    EXPECT_FALSE(library.isVisualGeneratorName(name));
    EXPECT_FALSE(library.isScreenRecordingEffect(name));
    EXPECT_FALSE(library.isAudioEffectName(name));
    EXPECT_FALSE(library.isCursorEffectName(name));
    EXPECT_FALSE(library.isClickEffectName(name));
}

// Compares the lists element by element, so their order counts as well as their content. A library
// of its own is needed because the process-wide one may also hold names from a filter provider.
TEST(EffectLibraryTest, CatalogueFillsTheMapAndFiveListsInRegistrationOrder) {
    // With no filter provider the lists hold the catalogue alone.
    auto library = EffectLibraryTestAccess::loaded(FakeFilters({}, {}, {}));

    Names const clicks = {"LeftClickRings",   "LeftClickRipple", "LeftClickScope",   "LeftClickTarget",
                          "LeftClickWarp",    "RightClickRings", "RightClickRipple", "RightClickScope",
                          "RightClickTarget", "RightClickWarp"};
    // The ten click effects are filed twice: they follow the three cursor effects in the cursor
    // list, giving 13 names, and also make up the click list.
    Names cursors = {"CursorHilight", "CursorSpotlight", "CursorMagnify"};
    cursors.insert(cursors.end(), clicks.begin(), clicks.end());

    EXPECT_EQ(library->visualEffects(),
              (Names{"Reflection", "DropShadow", "Colorize", "ChromaKey", "Comic", "ColorAdjustment", "Glow",
                     "Sepia", "Spotlight", "FrameEffect"}));
    EXPECT_EQ(library->screenRecordingEffects(), (Names{"FrontMostWindowHighlight"}));
    EXPECT_EQ(library->audioEffects(),
              (Names{"Pitch", "DynamicsProcessor", "NoiseReduction", "Declicker", "Declipper", "Captions"}));
    EXPECT_EQ(library->cursorEffects(), cursors);
    EXPECT_EQ(library->clickEffects(), clicks);
    // These three categories get nothing from the built-in catalogue; their names can only come
    // from filters or from addEffect().
    EXPECT_TRUE(library->visualTransitions().empty());
    EXPECT_TRUE(library->sourceOverlays().empty());
    EXPECT_TRUE(library->visualGenerators().empty());

    Names all;
    // The table gives 29 names, and the two effects it leaves out bring the total to 31. The lists
    // above account for 30 of them, 10 visual, 1 screen recording, 6 audio and 13 cursor, with the
    // clicks already among the cursors; fakeStringFX is the one that no list holds.
    for (auto const& effect : doubleCatalogue())
        all.push_back(effect.name);
    all.push_back("FrameEffect");
    all.push_back("fakeStringFX");
    // The listing comes in name order, so the expected names are sorted too. Strings compare by
    // character code, which puts capitals first and the lower-case fakeStringFX last.
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), 31u);

    // The map holds nothing else: its listing names exactly these 31 effects.
    std::istringstream text(library->description());
    Names listed;
    // Keeps the effect lines alone. The call to rfind() with position 0 is a starts-with test, and
    // parameter lines fail it because they begin with two tabs. The prefix is 9 characters long,
    // one tab, "Effect:" and a space, so substr(9) leaves the bare name.
    for (std::string line; std::getline(text, line);)
        if (line.rfind("\tEffect: ", 0) == 0)
            listed.push_back(line.substr(9));
    EXPECT_EQ(listed, all);
}

// A constant for a name does not promise a definition. Code that looks one of these up has to
// expect a null pointer, and hasEffect() and effectDef() must give the same answer.
TEST(EffectLibraryTest, NameConstantsWithoutCatalogueEntryAreUndefined) {
    EffectLibrary const& library = EffectLibrary::instance();
    for (std::string const& name :
         {EffectDef::audioTransitionEffectName, EffectDef::clipSpeedEffectName, EffectDef::flipEffectName,
          EffectDef::matrixReverbEffectName, EffectDef::peakLimiterEffectName, EffectDef::autoframeEffectName,
          EffectDef::autoframeAtTimeEffectName, EffectDef::textEffectName, EffectDef::tintEffectName,
          EffectDef::visualTransitionEffectName, EffectDef::winCompressionEffectName,
          EffectDef::winCursorEffectName}) {
        EXPECT_FALSE(library.hasEffect(name)) << name;
        EXPECT_EQ(library.effectDef(name), nullptr) << name;
    }
}

// A missing effect or parameter is no error in the numeric lookups; the result is 0.0. That is
// also a real limit, for instance the minimum of Reflection's opacity, so a caller who must tell
// the two apart has to check with hasEffect() or paramDef().
TEST(EffectLibraryTest, LookupsAreCaseSensitiveAndUnknownNamesGiveNullOrZero) {
    EffectLibrary const& library = EffectLibrary::instance();
    EXPECT_TRUE(library.hasEffect("Reflection"));
    EXPECT_FALSE(library.hasEffect("reflection"));
    EXPECT_EQ(library.effectDef("reflection"), nullptr);
    EXPECT_FALSE(library.isVisualEffectName("reflection"));

    EXPECT_EQ(library.effectParamMin("NoSuchEffect", "opacity"), 0.0);
    EXPECT_EQ(library.effectParamMax("NoSuchEffect", "opacity"), 0.0);
    EXPECT_EQ(library.effectParamMin("Reflection", "noSuchParameter"), 0.0);
    EXPECT_EQ(library.effectParamMax("Reflection", "noSuchParameter"), 0.0);

    // One parameter name, three effects, three ranges.
    EXPECT_EQ(library.effectParamMax("Reflection", "opacity"), 1.0);
    EXPECT_EQ(library.effectParamMax("DropShadow", "blur"), 50.0);
    // Declipper and Declicker differ by one letter and share a parameter name but not a range: -9
    // to 0 for the first, 1 to 10 for the second. A lookup by parameter name alone would mix them
    // up.
    EXPECT_EQ(library.effectParamMin("Declipper", "sensitivity"), -9.0);
    EXPECT_EQ(library.effectParamMin("Declicker", "sensitivity"), 1.0);
}

// Categories may overlap: a click effect also counts as a cursor effect, but CursorMagnify is no
// click effect. The screen recording effect, in contrast, is not a visual one.
TEST(EffectLibraryTest, CategoryPredicatesFollowTheLists) {
    EffectLibrary const& library = EffectLibrary::instance();
    EXPECT_TRUE(library.isCursorEffectName("LeftClickWarp"));
    EXPECT_TRUE(library.isClickEffectName("LeftClickWarp"));
    EXPECT_TRUE(library.isCursorEffectName("CursorMagnify"));
    EXPECT_FALSE(library.isClickEffectName("CursorMagnify"));
    EXPECT_TRUE(library.isAudioEffectName("Captions"));
    EXPECT_TRUE(library.isVisualEffectName("Comic"));
    EXPECT_TRUE(library.isScreenRecordingEffect("FrontMostWindowHighlight"));
    EXPECT_FALSE(library.isVisualEffectName("FrontMostWindowHighlight"));
    EXPECT_EQ(library.effectDef("Captions")->numParameters(), 0);
    EXPECT_EQ(library.effectDef("Comic")->numParameters(), 0);
}

// The fake data covers each case once: Swipe is both a transition and a video filter, Stripes both
// a generator and a video filter, while Blurry and Vignette are video filters only.
TEST(EffectLibraryTest, RendererFiltersJoinTheTransitionAndVisualListsWithoutDefinitions) {
    FakeFilters const filters({"Dissolve", "Swipe"}, {"Blurry", "Swipe", "Stripes", "Vignette"}, {"Stripes"});
    auto library = EffectLibraryTestAccess::loaded(filters);

    EXPECT_EQ(library->visualTransitions(), (Names{"Dissolve", "Swipe"}));
    // Built-ins first; a video filter that is a transition or a generator is left out.
    Names const& visual = library->visualEffects();
    // Ten built-in names plus four video filters, less Swipe and Stripes, make 12. The size is
    // asserted because the lines below index up to 11.
    ASSERT_EQ(visual.size(), 12u);
    EXPECT_EQ(visual[9], "FrameEffect");
    EXPECT_EQ(visual[10], "Blurry");
    EXPECT_EQ(visual[11], "Vignette");
    // Generator names only serve to thin out the video filters; they are not entered in the
    // generator list, although one was supplied.
    EXPECT_TRUE(library->visualGenerators().empty());

    // Filter names are listed without a definition, so a true answer from a category predicate
    // does not mean that effectDef() returns something to dereference.
    EXPECT_TRUE(library->isVisualTransitionName("Dissolve"));
    EXPECT_FALSE(library->hasEffect("Dissolve"));
    EXPECT_EQ(library->effectDef("Dissolve"), nullptr);
    EXPECT_TRUE(library->isVisualEffectName("Vignette"));
    EXPECT_FALSE(library->hasEffect("Vignette"));
}

TEST(EffectLibraryTest, RegisteredProviderIsAskedByTheLoadingOfTheLibrary) {
    // The process-wide library may be loaded already; the provider itself is
    // what instance() hands to a new library.
    auto filters = std::make_shared<FakeFilters>(Names{"Dissolve"}, Names{}, Names{});
    // The provider is shared by the whole process. While the fake is set, a first call of
    // instance() elsewhere would load its names into the process-wide library.
    platform::ImageFilterCatalogue::setProvider(filters);
    auto provider = platform::ImageFilterCatalogue::provider();
    EXPECT_EQ(provider->filterNamesInCategory(ImageFilterCategory::Transition), Names{"Dissolve"});
    // Clears the registration for the tests that follow. The check above is an EXPECT, which does
    // not leave the test on failure, so this line is reached even then. After the reset provider()
    // still returns a usable object, one without any transitions.
    platform::ImageFilterCatalogue::setProvider(nullptr);
    EXPECT_TRUE(platform::ImageFilterCatalogue::provider()
                    ->filterNamesInCategory(ImageFilterCategory::Transition)
                    .empty());
}

// Both refusals must return false, log one warning and leave the library as it was.
TEST(EffectLibraryTest, AddEffectChecksTheNameBeforeTheCategory) {
    auto library = EffectLibraryTestAccess::loaded(FakeFilters({}, {}, {}));
    size_t const visualCount = library->visualEffects().size();

    // Lets warnings through for the rest of this test, so that the messages reach stderr whatever
    // threshold was set before.
    VtLog::ScopedThreshold const logged(VtLog::Level::warn);
    // GoogleTest allows one stderr capture at a time, so each capture is closed by
    // GetCapturedStderr() before the next one begins.
    testing::internal::CaptureStderr();
    // Both arguments are unacceptable here: the name exists and "visualEffects" is not a category
    // key. Only the message about the name appears, which proves the order of the two checks.
    EXPECT_FALSE(library->addEffect(EffectDef("Reflection"), "visualEffects"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Veltrano [warn] Attempting to add an effect that already exists: Reflection\n");
    EXPECT_EQ(library->visualEffects().size(), visualCount);
    // The rejected definition had no parameters, so a count of two shows that the existing one was
    // not overwritten.
    EXPECT_EQ(library->effectDef("Reflection")->numParameters(), 2);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(library->addEffect(EffectDef("NewLook"), "visualEffects"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Veltrano [warn] Attempting to add an effect to an unknown category: visualEffects\n");
    // A refused category must not leave a definition behind in the map, so the category has to be
    // checked before the definition is stored.
    EXPECT_FALSE(library->hasEffect("NewLook"));
}

// Pairs each category key with the predicate that must recognise names filed under it, so a key
// wired to the wrong list fails.
TEST(EffectLibraryTest, AddEffectFilesTheNameUnderItsCategory) {
    struct Case {
        std::string const& category;
        // A pointer to a const member function, which lets one loop call a different predicate for
        // each case.
        bool (EffectLibrary::*predicate)(std::string const&) const;
    };
    Case const cases[] = {
        {EffectLibrary::categoryVisualTransitions(), &EffectLibrary::isVisualTransitionName},
        {EffectLibrary::categorySourceOverlays(), &EffectLibrary::isSourceOverlayName},
        {EffectLibrary::categoryVisualEffects(), &EffectLibrary::isVisualEffectName},
        {EffectLibrary::categoryVisualGenerators(), &EffectLibrary::isVisualGeneratorName},
        {EffectLibrary::categoryScreenRecordingEffects(), &EffectLibrary::isScreenRecordingEffect},
        {EffectLibrary::categoryAudioEffects(), &EffectLibrary::isAudioEffectName},
        {EffectLibrary::categoryCursorEffects(), &EffectLibrary::isCursorEffectName},
        {EffectLibrary::categoryClickEffects(), &EffectLibrary::isClickEffectName},
    };
    // The keys are spelled like the functions that return them, which is why the plain
    // "visualEffects" is refused as unknown.
    EXPECT_EQ(EffectLibrary::categorySourceOverlays(), "categorySourceOverlays");
    EXPECT_EQ(EffectLibrary::categoryScreenRecordingEffects(), "categoryScreenRecordingEffects");

    auto library = EffectLibraryTestAccess::empty();
    int n = 0;
    for (Case const& c : cases) {
        // The counter yields Added0 to Added7. Distinct names are needed because all cases share
        // one library, and addEffect() refuses a name it already has.
        std::string const name = "Added" + std::to_string(n++);
        EffectDef def(name);
        // The order is default, maximum, minimum. Three different values, 0.5, 2.0 and -2.0, would
        // expose any mix-up between them.
        def.addParamDef("level", "double", std::any(0.5), std::any(2.0), std::any(-2.0));
        EXPECT_TRUE(library->addEffect(def, c.category)) << c.category;
        EXPECT_TRUE(((*library).*c.predicate)(name)) << c.category;
        EXPECT_TRUE(library->hasEffect(name));
        EXPECT_EQ(library->effectParamMax(name, "level"), 2.0);
        EXPECT_EQ(library->effectParamMin(name, "level"), -2.0);
    }
    // Source overlays are the second case, hence Added1. The whole list is compared, so a name
    // filed there by another case would show up.
    EXPECT_EQ(library->sourceOverlays(), Names{"Added1"});
    EXPECT_FALSE(library->isVisualEffectName("Added1"));
}

// Parameter names need not be unique within a definition, so the search has to settle on one of
// them, and that is the earlier one.
TEST(EffectLibraryTest, ParamDefFindsTheFirstOfTwoEqualNames) {
    auto library = EffectLibraryTestAccess::empty();
    EffectDef def("Twice");
    def.addParamDef("level", "double", std::any(1.0), std::any(1.0), std::any(0.0))
        .addParamDef("level", "double", std::any(2.0), std::any(2.0), std::any(0.0));
    EffectDef::ParamDef const* found = library->paramDef(def, "level");
    ASSERT_NE(found, nullptr);
    // Comparing addresses shows that the result points into the definition passed in, not to a
    // copy. The pointer is therefore good only as long as that definition lives and its parameter
    // list is left alone.
    EXPECT_EQ(found, &*def.begin());
    EXPECT_EQ(library->paramDef(def, "other"), nullptr);
}

TEST(EffectLibraryTest, DescriptionListsDefinitionsInNameOrder) {
    auto library = EffectLibraryTestAccess::empty();
    EffectDef reflection("Reflection");
    reflection.addParamDef("distance", "double", std::any(20.0), std::any(250.0), std::any(0.0))
        .addParamDef("opacity", "double", std::any(0.4), std::any(1.0), std::any(0.0));
    ASSERT_TRUE(library->addEffect(reflection, EffectLibrary::categoryVisualEffects()));
    // A double parameter is written as name, type, minimum, maximum and default, so the arguments
    // 20, 250, 0 come out as 0:250:20.
    EXPECT_EQ(library->description(), "EffectsLibrary\n"
                                      "\tEffect: Reflection\n"
                                      "\t\tParameter: distance:double:0:250:20\n"
                                      "\t\tParameter: opacity:double:0:1:0.4\n");

    // Aim is added second but must be listed first, which separates name order from the order of
    // adding. Its parameters cover the other formats: an int shows its type without any values,
    // and a point shows its default but no limits.
    EffectDef other("Aim");
    other.addParamDef("count", "int", std::any(3), std::any(9), std::any(0))
        .addParamDef("centre", "point", std::any(Point(1, 2, 0)), std::any(), std::any());
    ASSERT_TRUE(library->addEffect(other, EffectLibrary::categoryCursorEffects()));
    std::string const text = library->description();
    // Cuts the listing just before Reflection, which leaves the header and everything written for
    // Aim.
    EXPECT_EQ(
        text.substr(0, text.find("\tEffect: Reflection")),
        "EffectsLibrary\n\tEffect: Aim\n\t\tParameter: count:int\n\t\tParameter: centre:point:(1,2,0)\n");
}

} // namespace
