/*
 * Builds effect definitions one parameter at a time and gives storage to the string constants that
 * name effects and their parameters. A definition starts with a name and no parameters; each
 * addParamDef call appends one entry at the end and hands back the same object, so a full
 * definition can be written as one chained expression. The constructors and add methods do not
 * consult the name table: the caller passes whatever strings it wants, and neither spelling nor
 * repeats are checked. The table entries are std::string objects constructed in the order written
 * below while the library loads.
 */
#include "medialib/effects/EffectDef.h"

namespace VtMediaLib {

// Copies all five arguments, so the new object does not depend on the caller's variables
// afterwards. The maximum comes before the minimum, and because all three values are std::any,
// swapping them still compiles. The value keeps the exact type that was passed: an argument of 0
// is held as int, so std::any_cast<double> on it throws std::bad_any_cast, while 0.0 is held as
// double. A string literal is held as a const char pointer, not as std::string.
EffectDef::ParamDef::ParamDef(std::string const& name, std::string const& type, std::any const& defaultValue,
                              std::any const& maxValue, std::any const& minValue)
    : m_name(name), m_type(type), m_defaultValue(defaultValue), m_maxValue(maxValue), m_minValue(minValue) {}

// Uses a literal instead of an entry of the name table, so a default definition can be made
// without the table having been constructed. The parameter list starts empty.
EffectDef::EffectDef() : m_name("invalid") {}

// Takes the name as it is: an empty name or one that matches no table entry is accepted. A
// definition created here with the name "invalid" and no parameters has the same name and list as
// a default one, so the name cannot tell the two apart.
EffectDef::EffectDef(std::string const& name) : m_name(name) {}

// Appends a copy of a finished parameter. Parameters keep the order of the calls, and a second one
// with the same name is added beside the first instead of replacing it.
EffectDef& EffectDef::addParamDef(ParamDef const& def) {
    // Growing the vector may move its elements, so iterators and ParamDef references obtained
    // earlier must not be used after this call. Passing a reference to one of this definition's
    // own parameters still works, because push_back handles an argument that lives inside the
    // vector.
    m_paramDefs.push_back(def);
    // The reference is to this object, not to a copy, so it lives only as long as the definition.
    // Chaining on a temporary is fine when the result is copied into a variable in the same
    // expression, but a reference bound to that result dangles once the statement ends.
    return *this;
}

// Does the same as the overload that takes a ParamDef, but from the separate values. The argument
// order is that of the ParamDef constructor, to which they are forwarded: default, maximum,
// minimum.
EffectDef& EffectDef::addParamDef(std::string const& name, std::string const& type,
                                  std::any const& defaultValue, std::any const& maxValue,
                                  std::any const& minValue) {
    // Constructs the ParamDef directly in the vector's storage, so each string and value is copied
    // once; the other overload copies a ParamDef that already exists. The same rule on earlier
    // iterators and references applies.
    m_paramDefs.emplace_back(name, type, defaultValue, maxValue, minValue);
    return *this;
}

// Gives an empty string for every definition, whatever its name or parameters. Code that needs to
// show or log which effect this is has to use name().
std::string EffectDef::description() const {
    return std::string();
}

// The text on the right is what documents hold; the C++ identifier on the left exists only in
// source code. Renaming an identifier therefore leaves documents readable, while altering one
// character of a literal makes comparisons with already stored text fail.
const std::string EffectDef::colorAdjustmentEffectName = "ColorAdjustment";
const std::string EffectDef::colorAdjustment_brightnessParameterName = "brightness";
const std::string EffectDef::colorAdjustment_contrastParameterName = "contrast";
const std::string EffectDef::colorAdjustment_saturationParameterName = "saturation";
const std::string EffectDef::colorizeEffectName = "Colorize";
const std::string EffectDef::colorize_amountParameterName = "amount";
const std::string EffectDef::colorize_colorParameterName = "color";
// The colour as a whole and each of its channels have separate names. A channel name is the
// colour's name plus a hyphen and the channel, so "color" gives "color-red". Nothing here derives
// one from the other: if a new colour parameter is added, all of its names have to be written out.
const std::string EffectDef::colorize_colorParameterRedComponent = "color-red";
const std::string EffectDef::colorize_colorParameterGreenComponent = "color-green";
const std::string EffectDef::colorize_colorParameterBlueComponent = "color-blue";
const std::string EffectDef::colorize_colorParameterAlphaComponent = "color-alpha";
const std::string EffectDef::chromaKeyEffectName = "ChromaKey";
const std::string EffectDef::chromaKey_toleranceParameterName = "tolerance";
const std::string EffectDef::chromaKey_softnessParameterName = "softness";
// The literal is abbreviated differently from the identifier: colorComp on the left,
// clrCompensation on the right. Use the constant instead of retyping the text from its identifier.
const std::string EffectDef::chromaKey_colorCompParameterName = "clrCompensation";
const std::string EffectDef::chromaKey_defringeParameterName = "defringe";
const std::string EffectDef::chromaKey_colorParameterName = "color";
// Has the same text as the matching Colorize constant. Parameter names are unique only within one
// effect, so "color-red" by itself does not tell which effect it belongs to; a lookup needs the
// effect name as well.
const std::string EffectDef::chromaKey_colorParameterRedComponent = "color-red";
const std::string EffectDef::chromaKey_colorParameterGreenComponent = "color-green";
const std::string EffectDef::chromaKey_colorParameterBlueComponent = "color-blue";
const std::string EffectDef::chromaKey_colorParameterAlphaComponent = "color-alpha";
const std::string EffectDef::chromaKey_invertEffectParameterName = "invertEffect";
const std::string EffectDef::comicEffectName = "Comic";
const std::string EffectDef::dropShadowEffectName = "DropShadow";
const std::string EffectDef::dropShadow_angleParameterName = "angle";
const std::string EffectDef::dropShadow_offsetParameterName = "offset";
const std::string EffectDef::dropShadow_blurParameterName = "blur";
const std::string EffectDef::dropShadow_opacityParameterName = "opacity";
const std::string EffectDef::dropShadow_colorParameterName = "color";
const std::string EffectDef::dropShadow_colorParameterRedComponent = "color-red";
const std::string EffectDef::dropShadow_colorParameterGreenComponent = "color-green";
const std::string EffectDef::dropShadow_colorParameterBlueComponent = "color-blue";
const std::string EffectDef::dropShadow_colorParameterAlphaComponent = "color-alpha";
const std::string EffectDef::glowEffectName = "Glow";
const std::string EffectDef::glow_radiusParameterName = "radius";
const std::string EffectDef::glow_intensityParameterName = "intensity";
const std::string EffectDef::reflectionEffectName = "Reflection";
const std::string EffectDef::reflection_opacityParameterName = "opacity";
const std::string EffectDef::reflection_distanceParameterName = "distance";
const std::string EffectDef::sepiaEffectName = "Sepia";
const std::string EffectDef::sepia_intensityParameterName = "intensity";
const std::string EffectDef::spotlightEffectName = "Spotlight";
const std::string EffectDef::spotlight_brightnessParameterName = "brightness";
const std::string EffectDef::spotlight_concentrationParameterName = "concentration";
const std::string EffectDef::spotlight_positionParameterName = "position";
const std::string EffectDef::spotlight_positionPointXParameterName = "positionX";
const std::string EffectDef::spotlight_positionPointYParameterName = "positionY";
const std::string EffectDef::spotlight_directionPointXParameterName = "directionX";
const std::string EffectDef::spotlight_directionPointYParameterName = "directionY";
const std::string EffectDef::spotlight_colorParameterName = "color";
const std::string EffectDef::spotlight_colorParameterRedComponent = "color-red";
const std::string EffectDef::spotlight_colorParameterGreenComponent = "color-green";
const std::string EffectDef::spotlight_colorParameterBlueComponent = "color-blue";
const std::string EffectDef::spotlight_colorParameterAlphaComponent = "color-alpha";
// Text and identifier have little in common here: a search for WindowSpotlight will not find the
// stored name, which is FrontMostWindowHighlight. It is also distinct from the plain "Spotlight"
// effect above.
const std::string EffectDef::windowSpotlightEffectName = "FrontMostWindowHighlight";
const std::string EffectDef::windowSpotlight_zoomUpParameterName = "zoomUp";
const std::string EffectDef::windowSpotlight_opacityParameterName = "opacity";
const std::string EffectDef::windowSpotlight_blurParameterName = "blur";
const std::string EffectDef::windowSpotlight_featherParameterName = "feather";
const std::string EffectDef::pitchEffectName = "Pitch";
const std::string EffectDef::pitch_pitchParameterName = "pitch";
const std::string EffectDef::pitch_effectBlendParameterName = "effectBlend";
// The effect prefix of the identifier is dropped in this literal and the next, but kept in
// "effectBlend" just above. The texts cannot be worked out from the identifiers by one rule.
const std::string EffectDef::pitch_effectSmoothnessParameterName = "smoothness";
const std::string EffectDef::pitch_effectTightnessParameterName = "tightness";
const std::string EffectDef::noiseReductionEffectName = "NoiseReduction";
// The amount and the threshold carry a denoiser prefix in their text, while the noise profile
// below does not.
const std::string EffectDef::noiseReduction_amountParameterName = "denoiserAmount";
const std::string EffectDef::noiseReduction_thresholdParameterName = "denoiserThreshold";
const std::string EffectDef::noiseReduction_noiseProfileParameterName = "noiseProfile";
const std::string EffectDef::dynamicsProcessorEffectName = "DynamicsProcessor";
const std::string EffectDef::dynamicsProcessor_compressionThresholdParameterName = "compressionThreshold";
const std::string EffectDef::dynamicsProcessor_headroomParameterName = "headroom";
const std::string EffectDef::dynamicsProcessor_expansionRatioParameterName = "expansionRatio";
const std::string EffectDef::dynamicsProcessor_expansionThresholdParameterName = "expansionThreshold";
const std::string EffectDef::dynamicsProcessor_attackTimeParameterName = "attackTime";
const std::string EffectDef::dynamicsProcessor_releaseTimeParameterName = "releaseTime";
const std::string EffectDef::dynamicsProcessor_masterGainParameterName = "masterGain";
const std::string EffectDef::declickerEffectName = "Declicker";
// Declicker and Declipper both call their parameter "sensitivity", and the two effect names differ
// in only two letters. The effect name is the sole thing that separates the two settings, so take
// care to pair each parameter constant with its own effect.
const std::string EffectDef::declicker_sensitivityParameterName = "sensitivity";
const std::string EffectDef::declipperEffectName = "Declipper";
const std::string EffectDef::declipper_sensitivityParameterName = "sensitivity";
const std::string EffectDef::visualTransitionEffectName = "VisualTransition";
const std::string EffectDef::visualTransition_typeParameterName = "visualTransitionType";
// The visual and audio transitions use different texts for corresponding parameters,
// "visualEdgeModType" here and "audioEdgeModType" below. A visual constant therefore will not
// match a parameter of the audio transition, unlike the colour names, which are alike across
// effects.
const std::string EffectDef::visualTransition_edgeModTypeName = "visualEdgeModType";
const std::string EffectDef::visualTransition_leftFramePercentage = "leftFramePercentage";
const std::string EffectDef::visualTransition_rightFramePercentage = "rightFramePercentage";
const std::string EffectDef::audioTransitionEffectName = "AudioTransition";
const std::string EffectDef::audioTransition_typeParameterName = "audioTransitionType";
const std::string EffectDef::audioTransition_edgeModTypeName = "audioEdgeModType";
const std::string EffectDef::peakLimiterEffectName = "PeakLimiter";
const std::string EffectDef::matrixReverbEffectName = "MatrixReverb";
const std::string EffectDef::captionsEffectName = "Captions";
// The stored effect name really is this text, although it reads like an identifier. It must stay
// as it is to match stored names.
const std::string EffectDef::winCursorEffectName = "CursorBaseEffectName";
const std::string EffectDef::winCursor_opacity = "opacity";
const std::string EffectDef::winCursor_cursorSize = "cursorSize";
const std::string EffectDef::winCursor_highlightType = "highlightType";
const std::string EffectDef::winCursor_highlightSize = "highlightSize";
const std::string EffectDef::winCursor_highlightFeatherSize = "highlightFeatherSize";
// The highlight colour is named by three separate channels without an alpha entry; opacity has its
// own name, "highlightOpacity". The spelling is camel case, so the hyphenated "color-red" form
// does not apply to this effect.
const std::string EffectDef::winCursor_highlightColorRed = "highlightColorRed";
const std::string EffectDef::winCursor_highlightColorGreen = "highlightColorGreen";
const std::string EffectDef::winCursor_highlightColorBlue = "highlightColorBlue";
const std::string EffectDef::winCursor_highlightOpacity = "highlightOpacity";
const std::string EffectDef::winCursor_highlightBlurRadius = "highlightBlurRadius";
const std::string EffectDef::winCursor_highlightMagnification = "highlightMagnification";
const std::string EffectDef::winCursor_leftClickType = "leftClickType";
const std::string EffectDef::winCursor_leftClickColorRed = "leftClickColorRed";
const std::string EffectDef::winCursor_leftClickColorGreen = "leftClickColorGreen";
const std::string EffectDef::winCursor_leftClickColorBlue = "leftClickColorBlue";
const std::string EffectDef::winCursor_leftClickSize = "leftClickSize";
const std::string EffectDef::winCursor_leftClickDuration = "leftClickDuration";
const std::string EffectDef::winCursor_leftClickSoundFilename = "leftClickSoundFilename";
const std::string EffectDef::winCursor_leftClickSoundVolume = "leftClickSoundVolume";
// The eight right-click names mirror the eight left-click ones, with only the leading word
// changed. A setting added for one button needs its own constant for the other, as nothing builds
// these names from a common part.
const std::string EffectDef::winCursor_rightClickType = "rightClickType";
const std::string EffectDef::winCursor_rightClickColorRed = "rightClickColorRed";
const std::string EffectDef::winCursor_rightClickColorGreen = "rightClickColorGreen";
const std::string EffectDef::winCursor_rightClickColorBlue = "rightClickColorBlue";
const std::string EffectDef::winCursor_rightClickSize = "rightClickSize";
const std::string EffectDef::winCursor_rightClickDuration = "rightClickDuration";
const std::string EffectDef::winCursor_rightClickSoundFilename = "rightClickSoundFilename";
const std::string EffectDef::winCursor_rightClickSoundVolume = "rightClickSoundVolume";
// The spelling "Hilight" is part of the stored text, in contrast to the "highlight" used by the
// winCursor names above. Correcting it would change the name.
const std::string EffectDef::cursorHilightEffectName = "CursorHilight";
const std::string EffectDef::cursorHilight_colorParameterName = "color";
const std::string EffectDef::cursorHilight_colorParameterRedComponent = "color-red";
const std::string EffectDef::cursorHilight_colorParameterGreenComponent = "color-green";
const std::string EffectDef::cursorHilight_colorParameterBlueComponent = "color-blue";
const std::string EffectDef::cursorHilight_colorParameterAlphaComponent = "color-alpha";
const std::string EffectDef::cursorHilight_radiusParameterName = "radius";
const std::string EffectDef::cursorHilight_blurComponent = "blur";
const std::string EffectDef::cursorSpotlightEffectName = "CursorSpotlight";
const std::string EffectDef::cursorSpotlight_radiusParameterName = "radius";
const std::string EffectDef::cursorSpotlight_colorParameterName = "color";
const std::string EffectDef::cursorSpotlight_colorParameterRedComponent = "color-red";
const std::string EffectDef::cursorSpotlight_colorParameterGreenComponent = "color-green";
const std::string EffectDef::cursorSpotlight_colorParameterBlueComponent = "color-blue";
const std::string EffectDef::cursorSpotlight_colorParameterAlphaComponent = "color-alpha";
const std::string EffectDef::cursorSpotlight_blurComponent = "blur";
// Background settings use hyphens, as the channel names do. Despite the Component ending of the
// identifiers, these are names in their own right and not channels of the "color" parameter.
const std::string EffectDef::cursorSpotlight_backgroundSaturationComponent = "background-saturation";
const std::string EffectDef::cursorSpotlight_backgroundOpacityComponent = "background-opacity";
const std::string EffectDef::cursorMagnifyEffectName = "CursorMagnify";
const std::string EffectDef::cursorMagnify_radiusParameterName = "radius";
const std::string EffectDef::cursorMagnify_zoomLevelParameterName = "zoom-level";
const std::string EffectDef::cursorMagnify_borderColorParameterName = "border-color";
// Follows the same pattern as the plain colours but with a longer base: "border-color" plus "-red"
// gives "border-color-red". Code that looks for "color-red" will not find it by an exact
// comparison.
const std::string EffectDef::cursorMagnify_borderColorParameterRedComponent = "border-color-red";
const std::string EffectDef::cursorMagnify_borderColorParameterGreenComponent = "border-color-green";
const std::string EffectDef::cursorMagnify_borderColorParameterBlueComponent = "border-color-blue";
const std::string EffectDef::cursorMagnify_borderColorParameterAlphaComponent = "border-color-alpha";
const std::string EffectDef::cursorMagnify_borderWidthComponent = "border-width";
const std::string EffectDef::leftClickRingsEffectName = "LeftClickRings";
const std::string EffectDef::rightClickRingsEffectName = "RightClickRings";
const std::string EffectDef::leftClickRippleEffectName = "LeftClickRipple";
const std::string EffectDef::rightClickRippleEffectName = "RightClickRipple";
const std::string EffectDef::leftClickWarpEffectName = "LeftClickWarp";
const std::string EffectDef::rightClickWarpEffectName = "RightClickWarp";
const std::string EffectDef::leftClickScopeEffectName = "LeftClickScope";
const std::string EffectDef::rightClickScopeEffectName = "RightClickScope";
const std::string EffectDef::leftClickTargetEffectName = "LeftClickTarget";
const std::string EffectDef::rightClickTargetEffectName = "RightClickTarget";
// The click names carry no particular effect in their prefix: there is no constant for an effect
// called click. The ten effect names just above are five styles, each in a left and a right form.
const std::string EffectDef::click_clickDuration = "clickDuration";
const std::string EffectDef::click_postClickPercent = "postClickPercent";
const std::string EffectDef::click_radiusParameterName = "radius";
const std::string EffectDef::click_scaleParameterName = "scale";
const std::string EffectDef::click_colorParameterName = "color";
const std::string EffectDef::click_colorParameterRedComponent = "color-red";
const std::string EffectDef::click_colorParameterGreenComponent = "color-green";
const std::string EffectDef::click_colorParameterBlueComponent = "color-blue";
const std::string EffectDef::click_colorParameterAlphaComponent = "color-alpha";
const std::string EffectDef::autoframeEffectName = "Autoframe";
const std::string EffectDef::autoframeAtTimeEffectName = "AutoframeAtTime";
const std::string EffectDef::winCompressionEffectName = "WinCompression";
// These texts are shorter than those of DynamicsProcessor for similar settings: "threshold",
// "attack" and "release" here, against "compressionThreshold", "attackTime" and "releaseTime"
// there. Constants of the two effects are not interchangeable.
const std::string EffectDef::winCompression_ratioParameterName = "ratio";
const std::string EffectDef::winCompression_thresholdParameterName = "threshold";
const std::string EffectDef::winCompression_gainParameterName = "gain";
const std::string EffectDef::winCompression_presetParameterName = "preset";
const std::string EffectDef::winCompression_attackParameterName = "attack";
const std::string EffectDef::winCompression_releaseParameterName = "release";
const std::string EffectDef::textEffectName = "TextEffect";
const std::string EffectDef::textEffect_text = "text";
const std::string EffectDef::textEffect_textRectX = "textRectX";
const std::string EffectDef::textEffect_textRectY = "textRectY";
const std::string EffectDef::textEffect_textRectWidth = "textRectWidth";
const std::string EffectDef::textEffect_textRectHeight = "textRectHeight";
const std::string EffectDef::textEffect_textDropShadow = "textDropShadow";
const std::string EffectDef::textEffect_textVerticalAlign = "textVerticalAlign";
const std::string EffectDef::textEffect_textIgnoresOpacity = "textIgnoresOpacity";
const std::string EffectDef::tintEffectName = "TintEffect";
// The word Component is part of the text in the tint names, so the red channel is
// "blackMaskRedComponent" and not "blackMask-red". Black and white masks have three channels each,
// and the one opacity name stands apart from both.
const std::string EffectDef::tintEffect_blackMaskRedComponent = "blackMaskRedComponent";
const std::string EffectDef::tintEffect_blackMaskGreenComponent = "blackMaskGreenComponent";
const std::string EffectDef::tintEffect_blackMaskBlueComponent = "blackMaskBlueComponent";
const std::string EffectDef::tintEffect_whiteMaskRedComponent = "whiteMaskRedComponent";
const std::string EffectDef::tintEffect_whiteMaskGreenComponent = "whiteMaskGreenComponent";
const std::string EffectDef::tintEffect_whiteMaskBlueComponent = "whiteMaskBlueComponent";
const std::string EffectDef::tintEffect_opacity = "opacity";
const std::string EffectDef::flipEffectName = "FlipEffect";
const std::string EffectDef::flipEffect_flipOnXAxis = "flipOnXAxis";
const std::string EffectDef::flipEffect_flipOnYAxis = "flipOnYAxis";
// Written all in lower case, unlike the other effect names. std::string comparison is
// case-sensitive, so "ClipSpeed" would not match it.
const std::string EffectDef::clipSpeedEffectName = "clipspeed";
const std::string EffectDef::frameEffectName = "FrameEffect";
const std::string EffectDef::frameEffect_frameTypeParameterName = "frameType";
const std::string EffectDef::frameEffect_OrientationParameterName = "frameOrientation";
// From here on the identifiers have no underscore after frameEffect, which sets these frame names
// apart from the two parameter names above. The underscores in the text do not follow the
// identifiers, and the white variants end in a lower-case "_white".
const std::string EffectDef::frameEffectiPhone4 = "iPhone_4";
const std::string EffectDef::frameEffectiPad2 = "iPad_2";
const std::string EffectDef::frameEffectiMac_2010 = "iMac_2010";
const std::string EffectDef::frameEffectMacBookPro_2010 = "MacBookPro_2010";
const std::string EffectDef::frameEffectMacBookAir_2010 = "MacBookAir_2010";
const std::string EffectDef::frameEffectThunderBoltDisplay_2010 = "ThunderBoltDisplay_2010";
const std::string EffectDef::frameEffectiPhone4White = "iPhone_4_white";
const std::string EffectDef::frameEffectiPad2White = "iPad_2_white";

} // namespace VtMediaLib
