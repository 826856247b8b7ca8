/*
 * Checks an effect definition as a value: a name plus an ordered list of typed parameters that can
 * be added in a chain, iterated and copied. The last test pins the spelling of name constants,
 * several of which differ from their identifiers.
 */
#include "medialib/effects/EffectDef.h"

#include <any>
#include <gtest/gtest.h>

using namespace VtMediaLib;

TEST(EffectDefTest, DefaultDefinitionIsInvalidAndEmpty) {
    const EffectDef def;
    EXPECT_EQ("invalid", def.name());
    EXPECT_EQ(0, def.numParameters());
    EXPECT_EQ(def.begin(), def.end());
    EXPECT_EQ("", def.description());
}

TEST(EffectDefTest, ChainedAdditionsKeepTheirOrderAndDuplicates) {
    EffectDef def("Reflection");
    // After name and type the values come as default, maximum, minimum, so distance starts at 20
    // and runs from 0 to 250.
    def.addParamDef("distance", "double", 20.0, 250.0, 0.0).addParamDef("opacity", "double", 0.5, 1.0, 0.0);
    // A second "opacity" is neither refused nor merged, which makes the count three.
    def.addParamDef(EffectDef::ParamDef("opacity", "int", 1, 2, 0));
    ASSERT_EQ(3, def.numParameters());
    auto it = def.begin();
    EXPECT_EQ("distance", it->name());
    EXPECT_EQ(250.0, std::any_cast<double>(it->maxValue()));
    EXPECT_EQ(0.0, std::any_cast<double>(it->minValue()));
    EXPECT_EQ(20.0, std::any_cast<double>(it->defaultValue()));
    ++it;
    EXPECT_EQ("opacity", it->name());
    EXPECT_EQ("double", it->type());
    ++it;
    EXPECT_EQ("int", it->type());
    // The values are held in std::any, which converts nothing: this default was given as the int
    // 1, so asking for a double throws.
    EXPECT_THROW(std::any_cast<double>(it->defaultValue()), std::bad_any_cast);
}

TEST(EffectDefTest, CopiesAreIndependent) {
    EffectDef def("Glow");
    def.addParamDef("radius", "double", 1.0, 2.0, 0.0);
    EffectDef copy = def;
    // Adding to the copy must not reach the original, so the parameter list cannot be shared
    // between the two.
    copy.addParamDef("intensity", "double", 1.0, 2.0, 0.0);
    EXPECT_EQ(1, def.numParameters());
    EXPECT_EQ(2, copy.numParameters());
    EffectDef assigned;
    assigned = copy;
    EXPECT_EQ("Glow", assigned.name());
    EXPECT_EQ(2, assigned.numParameters());
}

TEST(EffectDefTest, NameTableSpellings) {
    EXPECT_EQ("ColorAdjustment", EffectDef::colorAdjustmentEffectName);
    EXPECT_EQ("clipspeed", EffectDef::clipSpeedEffectName);
    EXPECT_EQ("CursorHilight", EffectDef::cursorHilightEffectName);
    EXPECT_EQ("FrontMostWindowHighlight", EffectDef::windowSpotlightEffectName);
    EXPECT_EQ("CursorBaseEffectName", EffectDef::winCursorEffectName);
    EXPECT_EQ("clrCompensation", EffectDef::chromaKey_colorCompParameterName);
    EXPECT_EQ("border-color-alpha", EffectDef::cursorMagnify_borderColorParameterAlphaComponent);
    EXPECT_EQ("iPad_2_white", EffectDef::frameEffectiPad2White);
}
