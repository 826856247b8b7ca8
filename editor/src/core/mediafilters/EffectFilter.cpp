/*
 * Decides by effect name whether a clip can take one more effect. acceptsMedia first refuses null
 * clips and callouts that take no effect, then asks suits whether the effect's kind matches the
 * clip's type, and last looks at the effects of the same name already on the clip. The time given
 * to the constructor is global time, not time within the clip.
 */
#include "editor/core/mediafilters/EffectFilter.h"

#include "editor/core/mediafilters/CalloutType.h"
#include "editor/core/timeline/EffectUtil.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/vector/VectorNode.h"

namespace VtEditor {

using namespace VtMediaLib;

namespace {

// Blur and highlight callouts draw the picture below them and take no effect at all.
bool takesNoEffect(Callout const& callout) {
    auto const drawing = callout.vectorNode()->value();
    return drawing && (drawing->kind() == "blur-rectangle" || drawing->kind() == "highlight-rectangle");
}

} // namespace

// The effect is read here for its name and not kept; it must not be null.
EffectFilter::EffectFilter(std::shared_ptr<Effect const> const& effect, long long time, bool atTime)
    : EffectFilter(effect->name(), time, atTime) {}

EffectFilter::EffectFilter(std::string effectName, long long time, bool atTime)
    : m_effectName(std::move(effectName)), m_time(time), m_atTime(atTime) {}

bool EffectFilter::suits(Media const& media) const {
    EffectLibrary const& library = EffectLibrary::instance();
    auto const* callout = dynamic_cast<Callout const*>(&media);
    if (library.isVisualEffectName(m_effectName) || library.isScreenRecordingEffect(m_effectName) ||
        library.isCursorEffectName(m_effectName)) {
        // The frame effect goes by the callout's listed type, so an empty type, as from a callout
        // without a drawing, passes.
        if (m_effectName == EffectDef::frameEffectName && callout) {
            std::string const type = calloutType(*callout);
            return type != "Highlighter" && type != "Blur";
        }
        return dynamic_cast<VisualMedia const*>(&media) != nullptr;
    }
    if (library.isAudioEffectName(m_effectName))
        return dynamic_cast<AudioMedia const*>(&media) != nullptr;
    // A name the library knows under none of these kinds suits no clip.
    return false;
}

bool EffectFilter::acceptsMedia(std::shared_ptr<Media const> const& media) const {
    if (!media)
        return false;
    if (auto const* callout = dynamic_cast<Callout const*>(media.get()); callout && takesNoEffect(*callout))
        return false;
    if (!suits(*media))
        return false;
    // A clip without an effect of this name skips both tests below and is accepted whatever the
    // time.
    for (auto const& effect : EffectUtil::effectsOfMedia(media)) {
        if (effect->name() != m_effectName)
            continue;
        // A best hole of zero length means there is no room left for another effect of this name.
        if (EffectUtil::findBestHole(media, nullptr, m_effectName, m_time).duration() == RationalTime(0))
            return false;
        if (m_atTime) {
            // containsParameterTime wants parameter time, so the global time is first turned into
            // the clip's parametric time. The clip's first parameter serves for the second
            // conversion, so the list must not be empty.
            auto const parameters = media->parameterVector();
            RationalTime const at = media->toParameterTime(
                parameters->front(), media->fromGlobalToParametricTime(SafeRational(m_time)));
            if (effect->containsParameterTime(at))
                return false;
        }
    }
    return true;
}

} // namespace VtEditor
