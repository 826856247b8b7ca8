// The defaults the inspector resets clip properties and effect parameters to.
#include "editor/core/properties/PropertyDefaultsRegistry.h"

#include "medialib/effects/EffectDef.h"
#include "medialib/effects/EffectLibrary.h"

#include <any>
#include <gtest/gtest.h>

using VtEditor::PropertyDefaultsRegistry;

TEST(PropertyDefaultsRegistryTest, ClipPropertiesByExactName) {
    struct Case {
        char const* name;
        double value;
    };
    // "opacity" and "Opacity" differ only in case yet give 1.0 and 0.0, so the lookup must not
    // fold case.
    for (Case const& c : {Case{"volume", 1.0}, Case{"gain", 0.0}, Case{"scale", 1.0}, Case{"scaleY", 1.0},
                          Case{"opacity", 1.0}, Case{"Opacity", 0.0}, Case{"rotateZ", 0.0},
                          Case{"positionX", 0.0}, Case{"fillColor", 0.0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PropertyDefaultsRegistry::defaultForNamedMediaProperty(c.name, nullptr), c.value);
    }
    // The constants are pinned to their literal text, so a changed name fails here even if callers
    // go through the constant.
    EXPECT_EQ(PropertyDefaultsRegistry::fillColorRedPropertyName, "fill-red");
    EXPECT_EQ(PropertyDefaultsRegistry::positionZParameterName, "translation2");
    EXPECT_EQ(PropertyDefaultsRegistry::headStyleParameterName, "shape-anchor");
}

TEST(PropertyDefaultsRegistryTest, EffectParametersFromTheLibrary) {
    VtMediaLib::EffectDef const* shadow = VtMediaLib::EffectLibrary::instance().effectDef("DropShadow");
    ASSERT_NE(shadow, nullptr);
    // Whatever parameter the effect lists first is the sample. The list must not be empty, and
    // that default must hold a double, as any_cast throws on any other type.
    auto const& first = *shadow->begin();
    EXPECT_EQ(PropertyDefaultsRegistry::defaultForNamedEffectProperty("DropShadow", first.name()),
              std::any_cast<double>(first.defaultValue()));
    // Both misses fall back to 0.0 instead of throwing. The last call passes a real parameter
    // name, so the unknown effect alone causes its 0.0.
    EXPECT_EQ(PropertyDefaultsRegistry::defaultForNamedEffectProperty("DropShadow", "no such parameter"),
              0.0);
    EXPECT_EQ(PropertyDefaultsRegistry::defaultForNamedEffectProperty("NoSuchEffect", first.name()), 0.0);
}
