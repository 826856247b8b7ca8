// The description of one effect kind: its name and the ordered definitions of
// its parameters (name, type name, default, maximum, minimum), plus the name
// table of every built-in effect and parameter, which project documents store.
// A plain value; built once by the catalogue, then only copied and read.
#pragma once

#include "medialib/datatypes/VtObject.h"

#include <any>
#include <string>
#include <vector>

namespace VtMediaLib {

// Parameters can be appended but not removed, and there is no lookup by name: a caller walks
// begin() to end() and compares, and has to decide what a repeated name means. There is no
// locking, so several threads may read one definition only while no thread adds to it or assigns
// to it.
class EffectDef : public VtObject {
public:
    // One parameter of an effect kind. The values are not checked against the
    // type name or against each other.
    class ParamDef {
    public:
        // Declaring this constructor leaves ParamDef without a default one. A vector of them can
        // grow by push_back or emplace_back, but resize() with only a count does not compile.
        ParamDef(std::string const& name, std::string const& type, std::any const& defaultValue,
                 std::any const& maxValue, std::any const& minValue);

        // The accessors return references into this object and copy nothing. For a ParamDef held
        // by an EffectDef, such a reference can become invalid at the next addParamDef, so copy
        // the string if it must outlive that.
        std::string const& name() const { return m_name; }
        // A free-form label. It plays no part in how the values are stored, so agreement between
        // this text and the type inside each std::any is up to whoever creates the parameter.
        std::string const& type() const { return m_type; }
        // Read it with std::any_cast to the exact type that was stored, as no numeric conversion
        // takes place. The std::any may also be empty, so check has_value() where a parameter may
        // have been defined without a default.
        std::any const& defaultValue() const { return m_defaultValue; }
        // Only recorded here. Nothing in this class clamps a value or rejects a default above the
        // maximum, so code that sets parameter values has to apply the limit itself.
        std::any const& maxValue() const { return m_maxValue; }
        // Recorded like the maximum, and may be empty or hold a different type from it. Compare
        // limits only after casting each one to its own stored type.
        std::any const& minValue() const { return m_minValue; }

    private:
        // Used as the key within one effect; the vector that holds the parameters does not enforce
        // that it is unique.
        std::string m_name;
        std::string m_type;
        // The three values are declared in the order in which the constructor takes them. Members
        // are initialised in declaration order, so keep the two orders in step when adding a
        // field.
        std::any m_defaultValue;
        std::any m_maxValue;
        std::any m_minValue;
    };

    using ParamDefs = std::vector<ParamDef>;
    using iterator = ParamDefs::iterator;
    using const_iterator = ParamDefs::const_iterator;

    // Named "invalid": the default entry of maps of definitions.
    EffectDef();
    // Explicit, so that a std::string passed where a definition is expected does not silently turn
    // into a definition without parameters.
    explicit EffectDef(std::string const& name);
    // Overrides the base destructor, which must therefore be virtual: deleting a definition
    // through a VtObject pointer also frees its name and parameters.
    ~EffectDef() override = default;
    // Copies the name and every parameter, including the values inside each std::any, so adding to
    // the copy leaves the source alone. Because the copy operations are declared and the move
    // operations are not, std::move on an EffectDef still makes a full copy. Pass large
    // definitions by reference where no copy is needed.
    EffectDef(EffectDef const&) = default;
    // Replaces the name and the whole parameter list of the target. Iterators and ParamDef
    // references taken from the target before the assignment must not be used afterwards.
    EffectDef& operator=(EffectDef const&) = default;

    // There is no setter, so the name changes only when another definition is assigned over this
    // one. The reference stays tied to this object: copy the string if the definition may go away
    // first.
    std::string const& name() const { return m_name; }
    // Duplicates included.
    int numParameters() const { return static_cast<int>(m_paramDefs.size()); }

    // Lets a range-based for loop run over the parameters of a non-const definition. ParamDef has
    // no setters, so an entry is changed by assigning a complete new ParamDef through the
    // iterator. Do not call addParamDef inside such a loop, because growth of the vector can
    // invalidate the iterators.
    iterator begin() { return m_paramDefs.begin(); }
    iterator end() { return m_paramDefs.end(); }
    // Chosen for const definitions, and gives read-only access in the order in which the
    // parameters were added. With no parameters, begin() equals end() and a loop body does not
    // run.
    const_iterator begin() const { return m_paramDefs.begin(); }
    const_iterator end() const { return m_paramDefs.end(); }

    // Both append and return this definition, so that additions chain.
    EffectDef& addParamDef(ParamDef const& def);
    // Name and type are both strings, and the three values are all std::any, so the compiler does
    // not notice arguments in the wrong order. For a range of 0.0 to 1.0 with default 0.5, the
    // last three arguments are 0.5, 1.0, 0.0.
    EffectDef& addParamDef(std::string const& name, std::string const& type, std::any const& defaultValue,
                           std::any const& maxValue, std::any const& minValue);

    // Implements the VtObject interface; the result does not depend on the name or the parameters.
    std::string description() const override;

    // The name table. Part of the project document format: change nothing.
    // Defined at load time of the library; static initialisers elsewhere must not read them.
    static const std::string colorAdjustmentEffectName;
    // Each constant needs this declaration and one matching definition outside the class. A
    // declaration alone compiles, but code that uses the constant then fails to link. As the value
    // is not visible here, it cannot be used in a constant expression such as a case label.
    static const std::string colorAdjustment_brightnessParameterName;
    static const std::string colorAdjustment_contrastParameterName;
    static const std::string colorAdjustment_saturationParameterName;
    static const std::string colorizeEffectName;
    static const std::string colorize_amountParameterName;
    static const std::string colorize_colorParameterName;
    // One constant per channel, in the order red, green, blue, alpha. The other effects that have
    // a four-channel colour repeat this block under their own prefix, so a change to the scheme
    // touches several groups.
    static const std::string colorize_colorParameterRedComponent;
    static const std::string colorize_colorParameterGreenComponent;
    static const std::string colorize_colorParameterBlueComponent;
    static const std::string colorize_colorParameterAlphaComponent;
    static const std::string chromaKeyEffectName;
    static const std::string chromaKey_toleranceParameterName;
    static const std::string chromaKey_softnessParameterName;
    static const std::string chromaKey_colorCompParameterName;
    static const std::string chromaKey_defringeParameterName;
    static const std::string chromaKey_colorParameterName;
    static const std::string chromaKey_colorParameterRedComponent;
    static const std::string chromaKey_colorParameterGreenComponent;
    static const std::string chromaKey_colorParameterBlueComponent;
    static const std::string chromaKey_colorParameterAlphaComponent;
    static const std::string chromaKey_invertEffectParameterName;
    // Has no parameter constants, which says only that the table names none. The parameters of an
    // actual definition are those added with addParamDef.
    static const std::string comicEffectName;
    static const std::string dropShadowEffectName;
    static const std::string dropShadow_angleParameterName;
    static const std::string dropShadow_offsetParameterName;
    static const std::string dropShadow_blurParameterName;
    static const std::string dropShadow_opacityParameterName;
    static const std::string dropShadow_colorParameterName;
    static const std::string dropShadow_colorParameterRedComponent;
    static const std::string dropShadow_colorParameterGreenComponent;
    static const std::string dropShadow_colorParameterBlueComponent;
    static const std::string dropShadow_colorParameterAlphaComponent;
    static const std::string glowEffectName;
    static const std::string glow_radiusParameterName;
    static const std::string glow_intensityParameterName;
    static const std::string reflectionEffectName;
    static const std::string reflection_opacityParameterName;
    static const std::string reflection_distanceParameterName;
    static const std::string sepiaEffectName;
    static const std::string sepia_intensityParameterName;
    static const std::string spotlightEffectName;
    static const std::string spotlight_brightnessParameterName;
    static const std::string spotlight_concentrationParameterName;
    // The position has a name as a whole and one for each coordinate, while the direction below
    // has names for its X and Y coordinates only.
    static const std::string spotlight_positionParameterName;
    static const std::string spotlight_positionPointXParameterName;
    static const std::string spotlight_positionPointYParameterName;
    static const std::string spotlight_directionPointXParameterName;
    static const std::string spotlight_directionPointYParameterName;
    static const std::string spotlight_colorParameterName;
    static const std::string spotlight_colorParameterRedComponent;
    static const std::string spotlight_colorParameterGreenComponent;
    static const std::string spotlight_colorParameterBlueComponent;
    static const std::string spotlight_colorParameterAlphaComponent;
    static const std::string windowSpotlightEffectName;
    static const std::string windowSpotlight_zoomUpParameterName;
    static const std::string windowSpotlight_opacityParameterName;
    static const std::string windowSpotlight_blurParameterName;
    static const std::string windowSpotlight_featherParameterName;
    static const std::string pitchEffectName;
    static const std::string pitch_pitchParameterName;
    static const std::string pitch_effectBlendParameterName;
    static const std::string pitch_effectSmoothnessParameterName;
    static const std::string pitch_effectTightnessParameterName;
    static const std::string noiseReductionEffectName;
    static const std::string noiseReduction_amountParameterName;
    static const std::string noiseReduction_thresholdParameterName;
    static const std::string noiseReduction_noiseProfileParameterName;
    static const std::string dynamicsProcessorEffectName;
    static const std::string dynamicsProcessor_compressionThresholdParameterName;
    static const std::string dynamicsProcessor_headroomParameterName;
    static const std::string dynamicsProcessor_expansionRatioParameterName;
    static const std::string dynamicsProcessor_expansionThresholdParameterName;
    static const std::string dynamicsProcessor_attackTimeParameterName;
    static const std::string dynamicsProcessor_releaseTimeParameterName;
    static const std::string dynamicsProcessor_masterGainParameterName;
    static const std::string declickerEffectName;
    static const std::string declicker_sensitivityParameterName;
    static const std::string declipperEffectName;
    static const std::string declipper_sensitivityParameterName;
    static const std::string visualTransitionEffectName;
    static const std::string visualTransition_typeParameterName;
    static const std::string visualTransition_edgeModTypeName;
    // The two frame percentages are names like the rest, although their identifiers lack the
    // ParameterName ending. The table carries no default or range for them; such limits belong in
    // a ParamDef.
    static const std::string visualTransition_leftFramePercentage;
    static const std::string visualTransition_rightFramePercentage;
    static const std::string audioTransitionEffectName;
    static const std::string audioTransition_typeParameterName;
    static const std::string audioTransition_edgeModTypeName;
    // This name and the next two stand alone, without parameter constants. They are still effect
    // names, to be given to the EffectDef constructor and not to addParamDef.
    static const std::string peakLimiterEffectName;
    static const std::string matrixReverbEffectName;
    static const std::string captionsEffectName;
    static const std::string winCursorEffectName;
    // The names of this group omit the ParameterName ending, so the prefix before the underscore
    // is what shows that they belong to winCursorEffectName.
    static const std::string winCursor_opacity;
    static const std::string winCursor_cursorSize;
    static const std::string winCursor_highlightType;
    static const std::string winCursor_highlightSize;
    static const std::string winCursor_highlightFeatherSize;
    static const std::string winCursor_highlightColorRed;
    static const std::string winCursor_highlightColorGreen;
    static const std::string winCursor_highlightColorBlue;
    static const std::string winCursor_highlightOpacity;
    static const std::string winCursor_highlightBlurRadius;
    static const std::string winCursor_highlightMagnification;
    static const std::string winCursor_leftClickType;
    static const std::string winCursor_leftClickColorRed;
    static const std::string winCursor_leftClickColorGreen;
    static const std::string winCursor_leftClickColorBlue;
    static const std::string winCursor_leftClickSize;
    static const std::string winCursor_leftClickDuration;
    static const std::string winCursor_leftClickSoundFilename;
    static const std::string winCursor_leftClickSoundVolume;
    static const std::string winCursor_rightClickType;
    static const std::string winCursor_rightClickColorRed;
    static const std::string winCursor_rightClickColorGreen;
    static const std::string winCursor_rightClickColorBlue;
    static const std::string winCursor_rightClickSize;
    static const std::string winCursor_rightClickDuration;
    static const std::string winCursor_rightClickSoundFilename;
    static const std::string winCursor_rightClickSoundVolume;
    static const std::string cursorHilightEffectName;
    static const std::string cursorHilight_colorParameterName;
    static const std::string cursorHilight_colorParameterRedComponent;
    static const std::string cursorHilight_colorParameterGreenComponent;
    static const std::string cursorHilight_colorParameterBlueComponent;
    static const std::string cursorHilight_colorParameterAlphaComponent;
    static const std::string cursorHilight_radiusParameterName;
    static const std::string cursorHilight_blurComponent;
    static const std::string cursorSpotlightEffectName;
    static const std::string cursorSpotlight_radiusParameterName;
    static const std::string cursorSpotlight_colorParameterName;
    static const std::string cursorSpotlight_colorParameterRedComponent;
    static const std::string cursorSpotlight_colorParameterGreenComponent;
    static const std::string cursorSpotlight_colorParameterBlueComponent;
    static const std::string cursorSpotlight_colorParameterAlphaComponent;
    static const std::string cursorSpotlight_blurComponent;
    static const std::string cursorSpotlight_backgroundSaturationComponent;
    static const std::string cursorSpotlight_backgroundOpacityComponent;
    static const std::string cursorMagnifyEffectName;
    static const std::string cursorMagnify_radiusParameterName;
    static const std::string cursorMagnify_zoomLevelParameterName;
    static const std::string cursorMagnify_borderColorParameterName;
    static const std::string cursorMagnify_borderColorParameterRedComponent;
    static const std::string cursorMagnify_borderColorParameterGreenComponent;
    static const std::string cursorMagnify_borderColorParameterBlueComponent;
    static const std::string cursorMagnify_borderColorParameterAlphaComponent;
    static const std::string cursorMagnify_borderWidthComponent;
    // Left and right click styles are separate effect names, not one name with a button setting.
    // Supporting a further style for both buttons takes two declarations and two definitions.
    static const std::string leftClickRingsEffectName;
    static const std::string rightClickRingsEffectName;
    static const std::string leftClickRippleEffectName;
    static const std::string rightClickRippleEffectName;
    static const std::string leftClickWarpEffectName;
    static const std::string rightClickWarpEffectName;
    static const std::string leftClickScopeEffectName;
    static const std::string rightClickScopeEffectName;
    static const std::string leftClickTargetEffectName;
    static const std::string rightClickTargetEffectName;
    static const std::string click_clickDuration;
    static const std::string click_postClickPercent;
    static const std::string click_radiusParameterName;
    static const std::string click_scaleParameterName;
    static const std::string click_colorParameterName;
    static const std::string click_colorParameterRedComponent;
    static const std::string click_colorParameterGreenComponent;
    static const std::string click_colorParameterBlueComponent;
    static const std::string click_colorParameterAlphaComponent;
    // Autoframe and AutoframeAtTime are two distinct names of which one begins with the other.
    // Compare the full string, because a prefix test for the first also accepts the second.
    static const std::string autoframeEffectName;
    static const std::string autoframeAtTimeEffectName;
    static const std::string winCompressionEffectName;
    static const std::string winCompression_ratioParameterName;
    static const std::string winCompression_thresholdParameterName;
    static const std::string winCompression_gainParameterName;
    static const std::string winCompression_presetParameterName;
    static const std::string winCompression_attackParameterName;
    static const std::string winCompression_releaseParameterName;
    static const std::string textEffectName;
    static const std::string textEffect_text;
    // The text rectangle is split into four names, one each for X, Y, width and height. A reader
    // has to collect all four to rebuild it, and nothing here groups them.
    static const std::string textEffect_textRectX;
    static const std::string textEffect_textRectY;
    static const std::string textEffect_textRectWidth;
    static const std::string textEffect_textRectHeight;
    static const std::string textEffect_textDropShadow;
    static const std::string textEffect_textVerticalAlign;
    static const std::string textEffect_textIgnoresOpacity;
    static const std::string tintEffectName;
    static const std::string tintEffect_blackMaskRedComponent;
    static const std::string tintEffect_blackMaskGreenComponent;
    static const std::string tintEffect_blackMaskBlueComponent;
    static const std::string tintEffect_whiteMaskRedComponent;
    static const std::string tintEffect_whiteMaskGreenComponent;
    static const std::string tintEffect_whiteMaskBlueComponent;
    static const std::string tintEffect_opacity;
    static const std::string flipEffectName;
    // Each axis has its own name, so the two flips can be described independently as separate
    // parameters.
    static const std::string flipEffect_flipOnXAxis;
    static const std::string flipEffect_flipOnYAxis;
    static const std::string clipSpeedEffectName;
    static const std::string frameEffectName;
    static const std::string frameEffect_frameTypeParameterName;
    static const std::string frameEffect_OrientationParameterName;
    // These frame names have the same type as the parameter names above, so the compiler will
    // accept one in place of the other.
    static const std::string frameEffectiPhone4;
    static const std::string frameEffectiPad2;
    static const std::string frameEffectiMac_2010;
    static const std::string frameEffectMacBookPro_2010;
    static const std::string frameEffectMacBookAir_2010;
    static const std::string frameEffectThunderBoltDisplay_2010;
    static const std::string frameEffectiPhone4White;
    static const std::string frameEffectiPad2White;

private:
    // Set by the constructors and replaced by assignment; it is not checked against the name
    // table.
    std::string m_name;
    // Owns the parameters by value, in the order added. A vector keeps repeated names and that
    // order, which a map keyed by name would not; the cost is that finding one parameter takes a
    // walk through the list.
    ParamDefs m_paramDefs;
};

} // namespace VtMediaLib
