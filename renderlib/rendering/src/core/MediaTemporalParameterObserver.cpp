/*
 * Tells whether a media's effects, cursor or crop would look different at another time than at the
 * state time. The effect list monitor raises m_changed through a sub-observer; without that flag,
 * the effects and then the crop are compared at both times. resetState lowers the flag and moves
 * the state time. One mutex guards the flag and the state time across the callback, the query and
 * the reset.
 */
#include "rendering/core/MediaTemporalParameterObserver.h"

#include "medialib/datatypes/CrossCast.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParametricTemporalDifferentiater.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/ScreenMetaDataProvider.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/cursor/CursorUtil.h"
#include "rendering/effects/MediaEffectListMonitor.h"

#include <limits>

namespace VtRenderLib {

// The state time starts at the largest value, which no ordinary time equals, so the equal-times
// shortcut does not skip the comparisons before the first resetState.
MediaTemporalParameterObserver::MediaTemporalParameterObserver(std::shared_ptr<VtMediaLib::Media const> media)
    : m_media(std::move(media)),
      m_visualMedia(VtMediaLib::crossPointerCast<VtMediaLib::VisualMedia const>(m_media)),
      m_screenData(VtMediaLib::crossPointerCast<VtMediaLib::ScreenMetaDataProvider const>(m_visualMedia)),
      m_monitor(std::make_shared<MediaEffectListMonitor>(m_media)),
      m_monitorObserver(std::make_shared<SubObserver<MediaTemporalParameterObserver, MediaEffectListMonitor>>(
          this, &MediaTemporalParameterObserver::effectListChanged, m_monitor)),
      m_stateTime(std::numeric_limits<long long>::max()) {}

MediaTemporalParameterObserver::~MediaTemporalParameterObserver() {
    // The sub-observer holds a plain pointer to this object, so it goes first, while the mutex and
    // flag its callback uses still exist.
    m_monitorObserver.reset();
}

void MediaTemporalParameterObserver::effectListChanged(std::shared_ptr<MediaEffectListMonitor> const&) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_changed = true;
}

bool MediaTemporalParameterObserver::parameterValueHasChanged(VtMediaLib::RationalTime t) const {
    // Held through the whole comparison. The mutex is not recursive, so nothing called from here
    // may lead back into effectListChanged or resetState on this thread.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_changed || areAnyEffectsParameterValuesDifferentBetweenTimes(t, m_stateTime) ||
           areCropParameterValuesDifferentBetweenTimes(t, m_stateTime);
}

void MediaTemporalParameterObserver::resetState(VtMediaLib::RationalTime t) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stateTime = t;
    m_changed = false;
}

bool MediaTemporalParameterObserver::areAnyEffectsParameterValuesDifferentBetweenTimes(
    VtMediaLib::RationalTime t1, VtMediaLib::RationalTime t2) const {
    using VtMediaLib::EffectDef;
    if (t1 == t2)
        return false;
    auto const& effects = VtMediaLib::crossCastRef<VtMediaLib::Effectable const>(*m_media);
    // The cursor's movement belongs to the media and not to one effect, so it is compared once,
    // however many cursor effects there are.
    bool cursorChecked = false;
    int const count = effects.numEffects();
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<VtMediaLib::Effect const> const effect = effects.effectAtIndex(i);
        std::string const& name = effect->name();
        if (!cursorChecked && m_screenData &&
            (name == EffectDef::cursorHilightEffectName || name == EffectDef::cursorMagnifyEffectName ||
             name == EffectDef::cursorSpotlightEffectName)) {
            cursorChecked = true;
            // The picture can change with the cursor while every effect parameter stays constant,
            // so this runs before the parameters are looked at.
            if (CursorUtil::hasCursorLocationChanged(*m_screenData, t1.asRational(), t2.asRational()))
                return true;
        }
        auto parameters = effect->parameterVector();
        if (!parameters || parameters->empty() || !parameters->front())
            continue;
        bool const a = effect->containsParameterTime(t1);
        bool const b = effect->containsParameterTime(t2);
        // For an effect covering seconds 2 to 5, times 3 and 4 have their parameter values
        // compared, 1 and 3 differ at once because the effect is there at only one of them, and 1
        // and 7 are alike because it is at neither.
        if (a && b) {
            auto const first = parameters->front();
            // The first parameter's conversion supplies the ticks at which the whole parameter
            // list is compared.
            long long const tick1 = VtMediaLib::RationalUtil::toVtTime(effect->fromParameterTime(first, t1));
            long long const tick2 = VtMediaLib::RationalUtil::toVtTime(effect->fromParameterTime(first, t2));
            if (VtMediaLib::ParametricTemporalDifferentiater::timesDiffer(effect, std::move(parameters),
                                                                          tick1, tick2))
                return true;
        } else if (a != b) {
            return true;
        }
    }
    return false;
}

bool MediaTemporalParameterObserver::areCropParameterValuesDifferentBetweenTimes(
    VtMediaLib::RationalTime t1, VtMediaLib::RationalTime t2) const {
    // Media that is not visual has no crop to compare.
    if (!m_visualMedia || t1 == t2)
        return false;
    auto const crop = m_visualMedia->geometryCropParam();
    for (int i = 0; i < 4; ++i) {
        double const a = crop->at(i)->valueAtTime(t1);
        double const b = crop->at(i)->valueAtTime(t2);
        // Written as a negated equality so that a not-a-number counts as a difference; there is no
        // tolerance, so the smallest change counts too.
        if (!(a == b))
            return true;
    }
    return false;
}

} // namespace VtRenderLib
