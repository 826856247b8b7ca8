/*
 * Turns a recorded cursor position into picture coordinates: the position is read at the time
 * mapped through the recording region, taken relative to that region's corner and turned over on
 * request. The overload with effect parameters starts from that result, adds the clip's offset and
 * then applies the scale and shift of the parameters. Movement between two times is judged on x
 * and y alone, by exact comparison.
 */
#include "rendering/cursor/CursorUtil.h"

#include "medialib/datatypes/Rect.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/timeline/ScreenMetaDataProvider.h"
#include "rendering/core/POVisualMediaUtil.h"
#include "rendering/core/TextureEffectParams.h"

namespace VtRenderLib {

using VtMediaLib::Point;
using VtMediaLib::SafeRational;

namespace {

Point withoutZ(Point const& p) {
    return Point(p.x(), p.y(), 0.0);
}

long long wholeTicks(SafeRational const& t) {
    // The division drops a part of a tick: 7/2 becomes 3.
    return t.numerator() / t.denominator();
}

} // namespace

Point CursorUtil::calcCursorVideoLocation(VtMediaLib::Parametric const& media,
                                          VtMediaLib::ScreenMetaDataProvider const& provider,
                                          TextureEffectParams const& params, SafeRational time) {
    Point p = calcCursorVideoLocation(media, provider, time, !params.coordinates().textureIsFlipped());
    p += POVisualMediaUtil::calculateOffsetForScreenMetaData(media, wholeTicks(time), params);
    // The offset was added before this division, so it counts in unscaled clip pixels. An x of 300
    // with scale 2 and shift 10 becomes 300 / 2 + 10 = 160.
    return Point(p.x() / params.mediaScaleX() + params.mediaOffsetX(),
                 p.y() / params.mediaScaleY() + params.mediaOffsetY(), p.z());
}

Point CursorUtil::calcCursorVideoLocation(VtMediaLib::Parametric const& media,
                                          VtMediaLib::ScreenMetaDataProvider const& provider,
                                          SafeRational time, bool flip) {
    auto const region = provider.recordingRegion();
    VtMediaLib::RationalTime const t = media.toParameterTime(region, time);
    Point const raw = withoutZ(provider.cursorLocation()->valueAtTime(t));
    VtMediaLib::Rect<float> const r = media.parameterValueAtTime(region, time);
    Point p(raw.x() - r.x(), raw.y() - r.y(), 0.0);
    // The height is that of the region at this same time: with 1080, a y of 200 becomes 880.
    if (flip)
        p = Point(p.x(), r.height() - p.y(), 0.0);
    return p;
}

bool CursorUtil::hasCursorLocationChanged(VtMediaLib::ScreenMetaDataProvider const& provider,
                                          SafeRational time1, SafeRational time2) {
    auto const location = provider.cursorLocation();
    if (!location || location->numKeyFrames() <= 0)
        return false;
    Point const a = withoutZ(location->valueAtTime(time1));
    Point const b = withoutZ(location->valueAtTime(time2));
    return a.x() != b.x() || a.y() != b.y();
}

} // namespace VtRenderLib
