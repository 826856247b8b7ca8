/*
 * Maps recorded cursor positions first into the recording region, then into the texels of an
 * effect pass, and compares positions between two times. The texel version builds on the region
 * version, adds the crop offset and only then applies the pass's scale and offset.
 */
#include "renderlib/core/CursorUtil.h"

#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/timeline/ScreenMetaDataProvider.h"
#include "renderlib/core/POVisualMediaUtil.h"
#include "renderlib/core/TextureEffectParams.h"

namespace VtRenderLib::CursorUtil {

VtMediaLib::Point calcCursorVideoLocation(VtMediaLib::Parametric const& parametric,
                                          VtMediaLib::ScreenMetaDataProvider const& provider,
                                          VtMediaLib::SafeRational time, bool flip) {
    auto const region = provider.recordingRegion();
    VtMediaLib::RationalTime const t = parametric.toParameterTime(region, time);
    VtMediaLib::Point raw = provider.cursorLocation()->valueAtTime(t);
    raw.z() = 0;
    // The region is itself a parameter, so it is read at the same moment as the cursor. A cursor
    // at (110, 70) in a 200 by 100 region at (100, 50) gives (10, 20), or (10, 80) with flip.
    VtMediaLib::Rect<float> const box = parametric.parameterValueAtTime(region, time);
    VtMediaLib::Point p(raw.x() - box.x(), raw.y() - box.y(), 0);
    if (flip)
        p.y() = box.height() - p.y();
    return p;
}

VtMediaLib::Point calcCursorVideoLocation(std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                                          VtMediaLib::ScreenMetaDataProvider const& provider,
                                          TextureEffectParams const& params, VtMediaLib::SafeRational time) {
    // An unflipped texture asks for the flipped cursor, and the other way round.
    VtMediaLib::Point p =
        calcCursorVideoLocation(*parametric, provider, time, !params.coordinates().textureIsFlipped());
    p = p + POVisualMediaUtil::calculateOffsetForScreenMetaData(
                *parametric, VtMediaLib::RationalUtil::toVtTime(time), params);
    // The crop offset is in clip pixels, so it must be added before the division: 50 at a media
    // scale of 2 becomes 25, plus the pass's offset.
    return VtMediaLib::Point(p.x() / params.mediaScaleX() + params.mediaOffsetX(),
                             p.y() / params.mediaScaleY() + params.mediaOffsetY(), p.z());
}

bool hasCursorLocationChanged(VtMediaLib::Parametric const&,
                              VtMediaLib::ScreenMetaDataProvider const& provider, VtMediaLib::RationalTime t1,
                              VtMediaLib::RationalTime t2) {
    auto const location = provider.cursorLocation();
    // Leaves before any position is evaluated when there are no key frames.
    if (location->numKeyFrames() <= 0)
        return false;
    VtMediaLib::Point a = location->valueAtTime(t1);
    VtMediaLib::Point b = location->valueAtTime(t2);
    return a.x() != b.x() || a.y() != b.y();
}

} // namespace VtRenderLib::CursorUtil
