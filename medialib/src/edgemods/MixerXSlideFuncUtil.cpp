/*
 * Measures how wide and how high a clip appears on the canvas at time 0, which tells the slide
 * functions how far to move it. Both measurements take the same path: find the clip's placement
 * interface, read size and crop at the start, send four corners through the clip's transform and
 * take their spread along one axis.
 */
#include "medialib/edgemods/MixerXSlideFuncUtil.h"

#include "medialib/edgemods/VisualMediaGeometrySource.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/VisualMedia.h"

#include <algorithm>
#include <array>

namespace VtMediaLib {

namespace {

// The values double as indices into the crop vector, so their order must stay left, top, right,
// bottom.
enum CropSide { kCropLeft = 0, kCropTop = 1, kCropRight = 2, kCropBottom = 3 };

// The returned reference does not own the clip, so the caller's shared pointer must outlive its
// use.
VisualMediaGeometrySource const& geometryOf(std::shared_ptr<VisualMedia const> const& media) {
    if (!media)
        throw VtMediaLibException("no clip to measure for a slide");
    auto const* geometry = dynamic_cast<VisualMediaGeometrySource const*>(media.get());
    if (geometry == nullptr)
        throw VtMediaLibException("clip does not expose its placement for a slide");
    return *geometry;
}

double cropAtStart(std::shared_ptr<VisualMedia const> const& media, VisualMediaGeometrySource const& geometry,
                   CropSide side) {
    std::shared_ptr<InterpolatingParam<double> const> const crop = geometry.geometryCropParam()->at(side);
    return media->parameterValueAtTime(crop, SafeRational(0));
}

std::array<Point, 4> mapped(std::array<Point, 4> corners, TransformMatrix const& transform) {
    for (Point& corner : corners)
        corner = transform * corner;
    return corners;
}

} // namespace

// All four corners are compared because a rotation can make any of them the outermost. For a clip
// of 200 by 100 with 50 cut at the right, an identity transform gives 150 and a quarter turn in
// the plane gives 100.
double MixerXSlideFuncUtil::calcMediaBeginWidth(std::shared_ptr<VisualMedia const> const& media) {
    VisualMediaGeometrySource const& geometry = geometryOf(media);
    SafeRational const start(0);
    double const w = geometry.width(start);
    double const h = geometry.height(start);
    double const c = cropAtStart(media, geometry, kCropRight);
    auto const corners = mapped({Point(0, 0, 0), Point(0, h, 0), Point(w - c, h, 0), Point(w - c, 0, 0)},
                                geometry.transformAtTime(start));
    auto const [lo, hi] = std::minmax_element(corners.begin(), corners.end(),
                                              [](Point const& a, Point const& b) { return a.x() < b.x(); });
    return hi->x() - lo->x();
}

double MixerXSlideFuncUtil::calcMediaBeginHeight(std::shared_ptr<VisualMedia const> const& media) {
    VisualMediaGeometrySource const& geometry = geometryOf(media);
    SafeRational const start(0);
    double const w = geometry.width(start);
    double const h = geometry.height(start);
    double const c = cropAtStart(media, geometry, kCropBottom);
    auto const corners = mapped({Point(0, 0, 0), Point(0, h - c, 0), Point(w, h - c, 0), Point(w, 0, 0)},
                                geometry.transformAtTime(start));
    auto const [lo, hi] = std::minmax_element(corners.begin(), corners.end(),
                                              [](Point const& a, Point const& b) { return a.y() < b.y(); });
    return hi->y() - lo->y();
}

} // namespace VtMediaLib
