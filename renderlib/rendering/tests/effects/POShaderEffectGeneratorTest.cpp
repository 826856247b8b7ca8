/*
 * Checks which effect class the generator makes for a name, and what it does with names that yield
 * no effect. The tests run through tables of names and compare the dynamic type of the result, and
 * several also capture stderr, because a warning there is part of the tested behaviour. An empty
 * result comes in two kinds: silent for the shadow and reflection names, reported for unknown
 * ones. The shaders come from the shared fixture, while each test makes its own generator.
 */
#include "rendering/effects/POShaderEffectGenerator.h"

#include "EffectTestSupport.h"
#include "rendering/core/VisualTrackCachedData.h"
#include "rendering/effects/POEffectFrame.h"
#include "rendering/effects/POShaderClickEffectRings.h"
#include "rendering/effects/POShaderClickEffectRipple.h"
#include "rendering/effects/POShaderClickEffectScope.h"
#include "rendering/effects/POShaderClickEffectTarget.h"
#include "rendering/effects/POShaderClickEffectWarp.h"
#include "rendering/effects/POShaderEffectBloom.h"
#include "rendering/effects/POShaderEffectChromaKey.h"
#include "rendering/effects/POShaderEffectColorAdjustment.h"
#include "rendering/effects/POShaderEffectColorize.h"
#include "rendering/effects/POShaderEffectCursorHighlight.h"
#include "rendering/effects/POShaderEffectCursorMagnify.h"
#include "rendering/effects/POShaderEffectCursorSpotlight.h"
#include "rendering/effects/POShaderEffectSepia.h"
#include "rendering/effects/POShaderEffectWindowSpotlight.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace VtRenderLib;
using namespace VtRenderLibTest;

using POShaderEffectGeneratorTest = EffectTest;

// An empty pointer casts to an empty pointer, so this is false for a missing effect as well as for
// one of another class. A class derived from T also passes.
template <class T> bool is(std::shared_ptr<POShaderEffect> const& effect) {
    return std::dynamic_pointer_cast<T>(effect) != nullptr;
}

// Compared with the captured stderr as a whole, so the quotes and the final newline must match
// exactly.
std::string notImplemented(std::string const& name) {
    return "Veltrano [warn] effectName \"" + name + "\" not implemented in POShaderEffectGenerator\n";
}

TEST_F(POShaderEffectGeneratorTest, EveryShaderEffectNameGivesItsEffect) {
    POShaderEffectGenerator generator;
    auto const track = VisualTrackCachedData::create();
    struct Case {
        std::string name;
        std::function<bool(std::shared_ptr<POShaderEffect> const&)> kind;
    };
    // Names and classes don't always resemble each other: "Glow" gives the bloom effect.
    // "CursorHilight" must keep its spelling, since names compare exactly.
    std::vector<Case> const cases = {
        {"ColorAdjustment", is<POShaderEffectColorAdjustment>},
        {"Colorize", is<POShaderEffectColorize>},
        {"ChromaKey", is<POShaderEffectChromaKey>},
        {"Glow", is<POShaderEffectBloom>},
        {"Sepia", is<POShaderEffectSepia>},
        {"FrameEffect", is<POEffectFrame>},
        {"FrontMostWindowHighlight", is<POShaderEffectWindowSpotlight>},
        {"CursorHilight", is<POShaderEffectCursorHighlight>},
        {"CursorSpotlight", is<POShaderEffectCursorSpotlight>},
        {"CursorMagnify", is<POShaderEffectCursorMagnify>},
    };
    for (Case const& c : cases) {
        // Only one stderr capture can be open at a time, so it is closed by GetCapturedStderr
        // before the next case opens another.
        testing::internal::CaptureStderr();
        auto const first = generator.createEffect(c.name, m_shared->shaders(), track);
        auto const second = generator.createEffect(c.name, m_shared->shaders(), track);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_TRUE(c.kind(first)) << c.name;
        // Every call makes a new effect.
        EXPECT_NE(first, second) << c.name;
    }
}

TEST_F(POShaderEffectGeneratorTest, ClickNamesGiveTheirAnimationForTheirButton) {
    POShaderEffectGenerator generator;
    struct Case {
        std::string left, right;
        std::function<bool(std::shared_ptr<POShaderEffect> const&)> kind;
    };
    std::vector<Case> const cases = {
        {"LeftClickRings", "RightClickRings", is<POShaderClickEffectRings>},
        {"LeftClickRipple", "RightClickRipple", is<POShaderClickEffectRipple>},
        {"LeftClickWarp", "RightClickWarp", is<POShaderClickEffectWarp>},
        {"LeftClickScope", "RightClickScope", is<POShaderClickEffectScope>},
        {"LeftClickTarget", "RightClickTarget", is<POShaderClickEffectTarget>},
    };
    for (Case const& c : cases) {
        // The same class serves both buttons, so the type alone can't tell a swapped pair; the
        // secondary-click flag does.
        for (bool const right : {false, true}) {
            std::string const& name = right ? c.right : c.left;
            auto const effect = generator.createEffect(name, m_shared->shaders(), nullptr);
            // Must stop the test on failure: the next check dereferences the cast pointer, which
            // would be null for a wrong or missing effect.
            ASSERT_TRUE(c.kind(effect)) << name;
            EXPECT_EQ(std::dynamic_pointer_cast<POShaderClickEffect>(effect)->triggerOnSecondaryClick(),
                      right)
                << name;
            EXPECT_TRUE(c.kind(generator.createClickEffect(name, m_shared->shaders()))) << name;
        }
    }
    // "Sepia" is a valid name for createEffect, but createClickEffect gives nothing for an effect
    // that isn't a click animation.
    EXPECT_EQ(generator.createClickEffect("Sepia", m_shared->shaders()), nullptr);
    EXPECT_EQ(generator.createClickEffect("leftclickrings", m_shared->shaders()), nullptr);
}

TEST_F(POShaderEffectGeneratorTest, EffectsDrawnOutsideTheQuadAreEmptyWithoutAWord) {
    POShaderEffectGenerator generator;
    for (std::string const name : {"DropShadow", "Reflection"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(generator.createEffect(name, m_shared->shaders(), nullptr), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << name;
    }
}

// Names compare exactly; each call for a name without an effect writes the line again.
TEST_F(POShaderEffectGeneratorTest, AnUnknownNameIsEmptyAndReportedAtEveryCall) {
    POShaderEffectGenerator generator;
    for (std::string const name : {"Comic", "sepia", ""}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(generator.createEffect(name, m_shared->shaders(), nullptr), nullptr);
        EXPECT_EQ(generator.createEffect(name, m_shared->shaders(), nullptr), nullptr);
        // Both calls fall within one capture, so the text must hold the line twice; a generator
        // that warned once per name would fail here.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), notImplemented(name) + notImplemented(name));
    }
}

} // namespace
