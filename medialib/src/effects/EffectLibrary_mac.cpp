// Loading of the effect library: the built-in catalogue, then the image filter
// names. Those come from our renderer's filter list (platform::ImageFilterCatalogue)
// where the original asked the platform's image-filter framework.
#include "medialib/effects/EffectLibrary.h"
#include "medialib/platform/ImageFilterCatalogue.h"

#include <algorithm>
#include <any>
#include <string>

namespace VtMediaLib {

namespace {

using EffectDefMap = EffectLibrary::EffectDefMap;
using NameList = EffectLibrary::NameList;

// A later definition of the same name replaces the earlier one; lists are not
// checked for the name.
void addEffectDef(EffectDef const& def, EffectDefMap* definitions, NameList* list) {
    (*definitions)[def.name()] = def;
    list->push_back(def.name());
}

// Stores the definition once and lists its name twice. The click effects use this, so both
// isCursorEffectName and isClickEffectName accept them.
void addEffectDef(EffectDef const& def, EffectDefMap* definitions, NameList* list, NameList* secondList) {
    addEffectDef(def, definitions, list);
    secondList->push_back(def.name());
}

// Every number of the catalogue is a double.
EffectDef& addDouble(EffectDef& def, std::string const& name, double defaultValue, double minValue,
                     double maxValue) {
    // addParamDef takes default, maximum, minimum, while this helper takes default, minimum,
    // maximum; the swap happens here. A call with 20, 0, 250 is passed on as 20, 250, 0. The
    // double parameters also turn integer literals into doubles before std::any stores them, which
    // the any_cast<double> in effectParamMin and effectParamMax depends on.
    return def.addParamDef(name, "double", std::any(defaultValue), std::any(maxValue), std::any(minValue));
}

// A colour is no single parameter but four doubles, each from 0 to 1 and each found under its own
// name. All eight arguments after def are positional, four names and then four defaults in the
// same order, so a swapped pair would compile and give a wrong colour.
void addColor(EffectDef& def, std::string const& red, std::string const& green, std::string const& blue,
              std::string const& alpha, double r, double g, double b, double a) {
    addDouble(def, red, r, 0, 1);
    addDouble(def, green, g, 0, 1);
    addDouble(def, blue, b, 0, 1);
    addDouble(def, alpha, a, 0, 1);
}

// The values that differ between the click effects.
struct ClickEffect {
    // A reference, so a row copies no string and the string it names has to outlive the table.
    std::string const& name;
    // When false, the definition gets no colour parameters at all and the four colour numbers of
    // the row are not read.
    bool hasColor;
    double red, green, blue, alpha;
    // There is no field for the smallest radius: clickEffectDef uses 2 for every click effect, so
    // a default below 2 would fall outside the range.
    double radiusDefault, radiusMax;
    double scaleDefault, scaleMin, scaleMax;
};

// Turns one table row into a full definition. The left target row, for example, gives the colour
// 0, 1, 0, 1, a radius of 10 within 2 to 50 and a scale of 3 within 0 to 10.
EffectDef clickEffectDef(ClickEffect const& click) {
    EffectDef def(click.name);
    // Duration and post-click percentage are the same for all click effects, so they are set here
    // and not in the table; a change reaches every row.
    addDouble(def, EffectDef::click_clickDuration, 1.25, 0.1, 4);
    addDouble(def, EffectDef::click_postClickPercent, 25, 0, 100);
    if (click.hasColor) {
        addColor(def, EffectDef::click_colorParameterRedComponent,
                 EffectDef::click_colorParameterGreenComponent, EffectDef::click_colorParameterBlueComponent,
                 EffectDef::click_colorParameterAlphaComponent, click.red, click.green, click.blue,
                 click.alpha);
    }
    addDouble(def, EffectDef::click_radiusParameterName, click.radiusDefault, 2, click.radiusMax);
    addDouble(def, EffectDef::click_scaleParameterName, click.scaleDefault, click.scaleMin, click.scaleMax);
    return def;
}

// Each block builds its own def, fills it and registers it last. The order of the blocks is the
// order of the names in the lists.
void addVisualEffects(EffectDefMap* definitions, NameList* visualEffects, NameList* screenRecordingEffects) {
    constexpr double kPi = 3.141592653589793;

    {
        EffectDef def(EffectDef::reflectionEffectName);
        addDouble(def, EffectDef::reflection_distanceParameterName, 20, 0, 250);
        addDouble(def, EffectDef::reflection_opacityParameterName, 0.4, 0, 1);
        // The map receives a copy, so parameters have to be added before this call; what is added
        // to def afterwards does not reach the library.
        addEffectDef(def, definitions, visualEffects);
    }
    {
        EffectDef def(EffectDef::dropShadowEffectName);
        addDouble(def, EffectDef::dropShadow_angleParameterName, -kPi / 4, 0, 2 * kPi);
        addDouble(def, EffectDef::dropShadow_offsetParameterName, 30, 0, 250);
        addDouble(def, EffectDef::dropShadow_blurParameterName, 33, 0, 50);
        addDouble(def, EffectDef::dropShadow_opacityParameterName, 0.75, 0, 1);
        addColor(def, EffectDef::dropShadow_colorParameterRedComponent,
                 EffectDef::dropShadow_colorParameterGreenComponent,
                 EffectDef::dropShadow_colorParameterBlueComponent,
                 EffectDef::dropShadow_colorParameterAlphaComponent, 0.1216, 0.1216, 0.1216, 1);
        addEffectDef(def, definitions, visualEffects);
    }
    {
        EffectDef def(EffectDef::colorizeEffectName);
        addColor(def, EffectDef::colorize_colorParameterRedComponent,
                 EffectDef::colorize_colorParameterGreenComponent,
                 EffectDef::colorize_colorParameterBlueComponent,
                 EffectDef::colorize_colorParameterAlphaComponent, 0, 1, 0, 1);
        addDouble(def, EffectDef::colorize_amountParameterName, 1, 0, 1);
        addEffectDef(def, definitions, visualEffects);
    }
    {
        EffectDef def(EffectDef::chromaKeyEffectName);
        addDouble(def, EffectDef::chromaKey_toleranceParameterName, 0.1, 0, 1);
        addDouble(def, EffectDef::chromaKey_softnessParameterName, 0.1, 0, 1);
        addDouble(def, EffectDef::chromaKey_colorCompParameterName, 0, 0, 1);
        // The range is centred on the default 0, unlike the other chroma key limits, which start
        // at 0; code that assumes a minimum of 0 would lose the negative half.
        addDouble(def, EffectDef::chromaKey_defringeParameterName, 0, -1, 1);
        addColor(def, EffectDef::chromaKey_colorParameterRedComponent,
                 EffectDef::chromaKey_colorParameterGreenComponent,
                 EffectDef::chromaKey_colorParameterBlueComponent,
                 EffectDef::chromaKey_colorParameterAlphaComponent, 0, 1, 0, 1);
        // Stored as a double from 0 to 1 like the rest, so it has to be read with
        // any_cast<double>; any_cast<bool> would throw.
        addDouble(def, EffectDef::chromaKey_invertEffectParameterName, 0, 0, 1);
        addEffectDef(def, definitions, visualEffects);
    }
    // No parameters are added, yet the definition is still needed: without it hasEffect would deny
    // the name and effectDef would return null.
    addEffectDef(EffectDef(EffectDef::comicEffectName), definitions, visualEffects);
    {
        EffectDef def(EffectDef::colorAdjustmentEffectName);
        // The defaults are not mid-range values: contrast starts at 3.98 with a maximum of 4, and
        // saturation starts at its minimum of 0.
        addDouble(def, EffectDef::colorAdjustment_brightnessParameterName, 0.64, -1, 1);
        addDouble(def, EffectDef::colorAdjustment_contrastParameterName, 3.98, 0.25, 4);
        addDouble(def, EffectDef::colorAdjustment_saturationParameterName, 0, 0, 2);
        addEffectDef(def, definitions, visualEffects);
    }
    {
        EffectDef def(EffectDef::glowEffectName);
        addDouble(def, EffectDef::glow_radiusParameterName, 35, 0, 100);
        addDouble(def, EffectDef::glow_intensityParameterName, 0.6, 0, 1);
        addEffectDef(def, definitions, visualEffects);
    }
    {
        EffectDef def(EffectDef::sepiaEffectName);
        addDouble(def, EffectDef::sepia_intensityParameterName, 1, 0, 1);
        addEffectDef(def, definitions, visualEffects);
    }
    {
        EffectDef def(EffectDef::spotlightEffectName);
        addColor(def, EffectDef::spotlight_colorParameterRedComponent,
                 EffectDef::spotlight_colorParameterGreenComponent,
                 EffectDef::spotlight_colorParameterBlueComponent,
                 EffectDef::spotlight_colorParameterAlphaComponent, 1, 1, 1, 1);
        addDouble(def, EffectDef::spotlight_brightnessParameterName, 10, 0, 10);
        addDouble(def, EffectDef::spotlight_concentrationParameterName, 1.5, 0, 1.5);
        // Points are split into separate X and Y doubles here. No built-in entry uses the type
        // "point", so that branch of description() serves definitions that arrive through
        // addEffect.
        addDouble(def, EffectDef::spotlight_positionPointXParameterName, 0, 0, 3000);
        addDouble(def, EffectDef::spotlight_positionPointYParameterName, 0, 0, 3000);
        addDouble(def, EffectDef::spotlight_directionPointXParameterName, 0, 0, 3000);
        addDouble(def, EffectDef::spotlight_directionPointYParameterName, 0, 0, 3000);
        addEffectDef(def, definitions, visualEffects);
    }
    {
        EffectDef def(EffectDef::windowSpotlightEffectName);
        addDouble(def, EffectDef::windowSpotlight_zoomUpParameterName, 1, 1, 5);
        addDouble(def, EffectDef::windowSpotlight_blurParameterName, 0, 0, 50);
        addDouble(def, EffectDef::windowSpotlight_featherParameterName, 0, 0, 20);
        addDouble(def, EffectDef::windowSpotlight_opacityParameterName, 0.2, 0, 1);
        // This one goes to the screen recording list, not to the visual effects like the others in
        // this function, so a search of visualEffects() for it must not be expected to succeed on
        // account of this entry.
        addEffectDef(def, definitions, screenRecordingEffects);
    }
}

// Same pattern as the visual effects, with a single target list. Several ranges here lie partly or
// wholly below zero, so a reader of the limits must not take 0 as the lower end.
void addAudioEffects(EffectDefMap* definitions, NameList* audioEffects) {
    {
        EffectDef def(EffectDef::pitchEffectName);
        addDouble(def, EffectDef::pitch_pitchParameterName, -200, -2400, 2400);
        addDouble(def, EffectDef::pitch_effectBlendParameterName, 100, 0, 100);
        addDouble(def, EffectDef::pitch_effectSmoothnessParameterName, 50, 0, 100);
        addDouble(def, EffectDef::pitch_effectTightnessParameterName, 50, 0, 100);
        addEffectDef(def, definitions, audioEffects);
    }
    {
        EffectDef def(EffectDef::dynamicsProcessorEffectName);
        addDouble(def, EffectDef::dynamicsProcessor_compressionThresholdParameterName, -35, -100, 20);
        addDouble(def, EffectDef::dynamicsProcessor_headroomParameterName, 30, 0.1, 40);
        addDouble(def, EffectDef::dynamicsProcessor_expansionRatioParameterName, 1, 1, 50);
        addDouble(def, EffectDef::dynamicsProcessor_expansionThresholdParameterName, -100, -120, 0);
        // Attack and release share the default 0.03 but not the limits: 0.001 to 0.3 here against
        // 0.01 to 3 below, ten times higher at both ends. A value valid for one may be out of
        // range for the other.
        addDouble(def, EffectDef::dynamicsProcessor_attackTimeParameterName, 0.03, 0.001, 0.3);
        addDouble(def, EffectDef::dynamicsProcessor_releaseTimeParameterName, 0.03, 0.01, 3);
        addDouble(def, EffectDef::dynamicsProcessor_masterGainParameterName, 20, -40, 40);
        addEffectDef(def, definitions, audioEffects);
    }
    {
        EffectDef def(EffectDef::noiseReductionEffectName);
        addDouble(def, EffectDef::noiseReduction_amountParameterName, 12, 2, 40);
        addDouble(def, EffectDef::noiseReduction_thresholdParameterName, 0, -6, 6);
        addEffectDef(def, definitions, audioEffects);
    }
    {
        EffectDef def(EffectDef::declickerEffectName);
        addDouble(def, EffectDef::declicker_sensitivityParameterName, 3, 1, 10);
        addEffectDef(def, definitions, audioEffects);
    }
    {
        EffectDef def(EffectDef::declipperEffectName);
        // The maximum is a real 0, so effectParamMax returns the same 0.0 for this parameter as
        // for an unknown one.
        addDouble(def, EffectDef::declipper_sensitivityParameterName, -1, -9, 0);
        addEffectDef(def, definitions, audioEffects);
    }
    // Captions are filed under audio, so isAudioEffectName accepts this name and the loaded audio
    // list ends with it.
    addEffectDef(EffectDef(EffectDef::captionsEffectName), definitions, audioEffects);
}

// The three pure cursor effects come first and go to one list; the ten click effects follow and go
// to both. After loading, the cursor list has 13 names and the click list 10.
void addCursorEffects(EffectDefMap* definitions, NameList* cursorEffects, NameList* clickEffects) {
    {
        EffectDef def(EffectDef::cursorHilightEffectName);
        addDouble(def, EffectDef::cursorHilight_radiusParameterName, 50, 0, 800);
        addColor(def, EffectDef::cursorHilight_colorParameterRedComponent,
                 EffectDef::cursorHilight_colorParameterGreenComponent,
                 EffectDef::cursorHilight_colorParameterBlueComponent,
                 EffectDef::cursorHilight_colorParameterAlphaComponent, 1, 1, 0, 0.75);
        addDouble(def, EffectDef::cursorHilight_blurComponent, 0.1, 0, 1);
        addEffectDef(def, definitions, cursorEffects);
    }
    {
        EffectDef def(EffectDef::cursorSpotlightEffectName);
        addColor(def, EffectDef::cursorSpotlight_colorParameterRedComponent,
                 EffectDef::cursorSpotlight_colorParameterGreenComponent,
                 EffectDef::cursorSpotlight_colorParameterBlueComponent,
                 EffectDef::cursorSpotlight_colorParameterAlphaComponent, 1, 1, 1, 0.3);
        addDouble(def, EffectDef::cursorSpotlight_backgroundSaturationComponent, 1, 0, 1);
        addDouble(def, EffectDef::cursorSpotlight_backgroundOpacityComponent, 0.3, 0, 1);
        addDouble(def, EffectDef::cursorSpotlight_blurComponent, 0.35, 0, 1);
        addDouble(def, EffectDef::cursorSpotlight_radiusParameterName, 100, 0, 800);
        addEffectDef(def, definitions, cursorEffects);
    }
    {
        EffectDef def(EffectDef::cursorMagnifyEffectName);
        addDouble(def, EffectDef::cursorMagnify_radiusParameterName, 100, 0, 800);
        // Zoom runs from 100 to 500 here, while the window spotlight's zoom runs from 1 to 5, so
        // values cannot be passed from one to the other unscaled.
        addDouble(def, EffectDef::cursorMagnify_zoomLevelParameterName, 150, 100, 500);
        addColor(def, EffectDef::cursorMagnify_borderColorParameterRedComponent,
                 EffectDef::cursorMagnify_borderColorParameterGreenComponent,
                 EffectDef::cursorMagnify_borderColorParameterBlueComponent,
                 EffectDef::cursorMagnify_borderColorParameterAlphaComponent, 0, 0, 0, 1);
        addDouble(def, EffectDef::cursorMagnify_borderWidthComponent, 2, 0, 25);
        addEffectDef(def, definitions, cursorEffects);
    }

    // Rows are filled by position, so reordering the fields of ClickEffect would shift the numbers
    // without a compile error in most cases. Each right-click row repeats the numbers of its
    // left-click partner except for the colour: the rings go from 1, 0, 0 to 1, 1, 0, and the
    // target from 0, 1, 0 to 1, 1, 0.
    ClickEffect const clicks[] = {
        {EffectDef::leftClickRingsEffectName, true, 1, 0, 0, 1, 50, 800, 0.5, 0.1, 1},
        {EffectDef::leftClickRippleEffectName, false, 0, 0, 0, 0, 100, 800, 0.5, 0.1, 1},
        {EffectDef::leftClickScopeEffectName, true, 1, 0, 0, 1, 75, 800, 0.5, 0, 1},
        {EffectDef::leftClickTargetEffectName, true, 0, 1, 0, 1, 10, 50, 3, 0, 10},
        {EffectDef::leftClickWarpEffectName, false, 0, 0, 0, 0, 75, 800, 0.5, 0.1, 1},
        {EffectDef::rightClickRingsEffectName, true, 1, 1, 0, 1, 50, 800, 0.5, 0.1, 1},
        {EffectDef::rightClickRippleEffectName, false, 0, 0, 0, 0, 100, 800, 0.5, 0.1, 1},
        {EffectDef::rightClickScopeEffectName, true, 1, 1, 0, 1, 75, 800, 0.5, 0, 1},
        {EffectDef::rightClickTargetEffectName, true, 1, 1, 0, 1, 10, 50, 3, 0, 10},
        {EffectDef::rightClickWarpEffectName, false, 0, 0, 0, 0, 75, 800, 0.5, 0.1, 1},
    };
    for (ClickEffect const& click : clicks)
        addEffectDef(clickEffectDef(click), definitions, cursorEffects, clickEffects);
}

// The fixed built-in catalogue, in registration order.
void addCustomEffects(EffectDefMap* definitions, NameList* visualEffects, NameList* screenRecordingEffects,
                      NameList* audioEffects, NameList* cursorEffects, NameList* clickEffects) {
    // The order of these calls fixes the order of names where two steps share a list: the frame
    // effect below is appended to the visual effects after those added here.
    addVisualEffects(definitions, visualEffects, screenRecordingEffects);
    addAudioEffects(definitions, audioEffects);
    addCursorEffects(definitions, cursorEffects, clickEffects);

    {
        EffectDef def(EffectDef::frameEffectName);
        // The values are strings, and the limits merely fill the arguments. Asking effectParamMin
        // or effectParamMax about this parameter throws std::bad_any_cast, so callers should look
        // at type() first.
        def.addParamDef(EffectDef::frameEffect_frameTypeParameterName, "string",
                        std::any(EffectDef::frameEffectMacBookPro_2010), std::any(std::string()),
                        std::any(std::string()));
        // std::any(0) holds an int, which any_cast<double> does not convert, so this parameter has
        // to be read as an int.
        def.addParamDef(EffectDef::frameEffect_OrientationParameterName, "int", std::any(0), std::any(0),
                        std::any(0));
        addEffectDef(def, definitions, visualEffects);
    }

    // A test entry: defined, but in no category list.
    EffectDef fake("fakeStringFX");
    // The arguments again run default, maximum, minimum: "rockin" is the default, "eleven" the
    // maximum and "wimpy" the minimum.
    fake.addParamDef("intensity", "string", std::any(std::string("rockin")), std::any(std::string("eleven")),
                     std::any(std::string("wimpy")));
    (*definitions)[fake.name()] = fake;
}

bool contains(std::vector<std::string> const& names, std::string const& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// Meant for an empty library, as the constructor calls it: a second run would replace the
// definitions but append every name to the lists again.
void EffectLibrary::loadEffects(platform::ImageFilterCatalogue const& filters) {
    using platform::ImageFilterCategory;

    // Built-in effects go first, so they precede the renderer's filters in the visual effects
    // list. The filters below add names only and leave m_definitions untouched.
    addCustomEffects(&m_definitions, &m_visualEffects, &m_screenRecordingEffects, &m_audioEffects,
                     &m_cursorEffects, &m_clickEffects);

    for (std::string const& name : filters.filterNamesInCategory(ImageFilterCategory::Transition))
        m_visualTransitions.push_back(name);

    // Video filters that are also transitions or generators are listed there, not here.
    std::vector<std::string> const video = filters.filterNamesInCategory(ImageFilterCategory::Video);
    // Both exclusion lists are fetched once, ahead of the loop, so the catalogue is not asked
    // again for each video filter.
    std::vector<std::string> const transitions =
        filters.filterNamesInCategory(ImageFilterCategory::Transition);
    // Used for the exclusion test alone; this function appends nothing to m_visualGenerators.
    std::vector<std::string> const generators = filters.filterNamesInCategory(ImageFilterCategory::Generator);
    // Keeps the catalogue's order. With video names A, B, C, transitions B and generators C, only
    // A is appended.
    for (std::string const& name : video) {
        if (!contains(transitions, name) && !contains(generators, name))
            m_visualEffects.push_back(name);
    }
}

} // namespace VtMediaLib
