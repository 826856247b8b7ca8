// The names a user sees for effects: with no translation installed the English texts, the short name
// falling back to the full one and the full one to the identifier.
#include "editor/core/timeline/EffectNameLocalizer.h"

#include <gtest/gtest.h>

using VtEditor::EffectNameLocalizer;

TEST(EffectNameLocalizerTest, FullAndShortNames) {
    struct Case {
        char const* identifier;
        char const* name;
        char const* shortName;
    } const cases[] = {
        {"DropShadow", "Drop Shadow", "Drop Shadow"},
        {"FrontMostWindowHighlight", "Window Spotlight", "Spotlight"},
        {"LeftClickRings", "Left Click Rings", "Click Rings"},
        {"RightClickRings", "Right Click Rings", "Click Rings"},
        {"FrameEffect", "Device Frame", "Device Frame"},
        {"ChromaKey", "Remove a Color", "Remove a Color"},
        {"Declipper", "Clipping Reduction", "Clipping Reduction"},
        {"ClipSpeedEffectName", "Clip Speed", "Clip Speed"},
        {"NoSuchEffect", "NoSuchEffect", "NoSuchEffect"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(EffectNameLocalizer::localizedEffectName(c.identifier), c.name) << c.identifier;
        EXPECT_EQ(EffectNameLocalizer::localizedEffectShortName(c.identifier), c.shortName) << c.identifier;
    }
}
