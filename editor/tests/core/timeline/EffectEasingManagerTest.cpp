// The fades of an effect's edges on real effects of the library: which parameters, in which order,
// and whether they fade from or to nothing or a fixed value.
#include "editor/core/timeline/EffectEasingManager.h"

#include "medialib/edgemods/FadeFromValueFunc.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/edgemods/FadeToValueFunc.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/Parameter.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using VtEditor::EffectEasingManager;

namespace {

// Each modification as "parameter:kind", the kind "fade" or "value".
template <class Fade, class FadeValue>
std::vector<std::string> described(EffectEasingManager::Modifications const& list) {
    std::vector<std::string> out;
    for (auto const& modification : list) {
        // Stays "?" when the function is neither of the two classes the caller named; no expected
        // entry ends that way, so such a modification fails the comparison.
        std::string kind = "?";
        if (dynamic_cast<Fade const*>(&modification.func()))
            kind = "fade";
        else if (dynamic_cast<FadeValue const*>(&modification.func()))
            kind = "value";
        // List order is kept and vectors compare element by element, so "radius:fade" ahead of
        // "intensity:fade" would fail for Glow.
        out.push_back(modification.parameter()->ident() + ":" + kind);
    }
    return out;
}

} // namespace

TEST(EffectEasingManagerTest, EdgesFadeTheKindsParameters) {
    VtEditorTest::EditorProject p;
    struct Case {
        char const* effect;
        // One list serves both edges, so each effect must treat the same parameters alike at its
        // start and end; an empty list demands no modifications at all.
        std::vector<std::string> modifications;
    } const cases[] = {
        {"Glow", {"intensity:fade", "radius:fade"}},
        {"ColorAdjustment", {"brightness:fade", "contrast:value", "saturation:value"}},
        {"DropShadow", {"opacity:fade"}},
        {"Comic", {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.effect);
        // The effect is put on no clip and holds the project only weakly, so p has to outlive it.
        auto const effect = std::make_shared<VtMediaLib::GenericEffect>(
            c.effect, std::weak_ptr<VtMediaLib::ThreadSafe const>(p.zu));
        // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
        // comma between the template arguments.
        EXPECT_EQ((described<VtMediaLib::FadeInFunc, VtMediaLib::FadeFromValueFunc>(
                      EffectEasingManager::leftEdgeModifiersForEffect(effect))),
                  c.modifications);
        EXPECT_EQ((described<VtMediaLib::FadeOutFunc, VtMediaLib::FadeToValueFunc>(
                      EffectEasingManager::rightEdgeModifiersForEffect(effect))),
                  c.modifications);
    }
}
