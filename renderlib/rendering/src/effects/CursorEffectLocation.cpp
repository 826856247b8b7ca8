/*
 * Maps a clip time to the recorded cursor's place in a pass, giving up early when there is nothing
 * to follow.
 */
#include "rendering/effects/CursorEffectLocation.h"

#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/timeline/ScreenMetaDataProvider.h"
#include "rendering/cursor/CursorUtil.h"
#include "vtlog/Log.h"

namespace VtRenderLib {

std::optional<VtMediaLib::Point>
CursorEffectLocation::find(char const* effectClass,
                           std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                           std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider,
                           TextureEffectParams const& params, long long time) {
    if (!provider) {
        VtLog::warn("In ", effectClass, "::applyEffect screenMetaDataProvider is NULL!");
        return std::nullopt;
    }
    auto const location = provider->cursorLocation();
    // A null parametric ends here too, since it is dereferenced below.
    if (!location || location->numKeyFrames() <= 0 || !parametric)
        return std::nullopt;
    // The position is looked up at the provider's own time, so the clip time is converted first;
    // passing it straight on would pick the wrong moment wherever the two differ.
    VtMediaLib::SafeRational const metadataTime =
        provider->effectiveParametricTime(VtMediaLib::SafeRational(time));
    return CursorUtil::calcCursorVideoLocation(*parametric, *provider, params, metadataTime);
}

} // namespace VtRenderLib
