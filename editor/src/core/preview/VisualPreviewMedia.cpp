/*
 * Answers the canvas's geometry questions about one visual clip by passing each on to the clip at
 * the time asked. The crop rectangle and own transform come straight from the clip, the picture
 * size through a cast to a second interface, and anchor and scale component by component from
 * their parameter vectors. Only the transform that takes a timeline looks beyond the clip,
 * bringing in its parent track.
 */
#include "editor/core/preview/VisualPreviewMedia.h"

#include "medialib/datatypes/GraphicsUtil.h"
#include "medialib/edgemods/VisualMediaGeometrySource.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"

namespace VtEditor {

namespace {

// The clip kinds keep their picture size beside their VisualMedia side.
VtMediaLib::VisualMediaGeometrySource const& geometryOf(VtMediaLib::VisualMedia const& clip) {
    // Whether the clip also implements the size interface is known only at run time. The pointer
    // form of the cast yields null on a mismatch, so a media library exception can be thrown
    // instead of std::bad_cast.
    auto const* geometry = dynamic_cast<VtMediaLib::VisualMediaGeometrySource const*>(&clip);
    if (!geometry)
        throw VtMediaLib::VtMediaLibException("the visual clip has no picture size");
    return *geometry;
}

// Component `index` of a parameter vector of the clip at a clip time.
double componentAt(VtMediaLib::VisualMedia const& clip, VtMediaLib::VectorParam const& vector, int index,
                   long long time) {
    return clip.parameterValueAtTime(vector.at(index), VtMediaLib::SafeRational(time));
}

} // namespace

// The base is initialised before the member, so it receives its pointer before the move empties
// the parameter.
VisualPreviewMedia::VisualPreviewMedia(std::shared_ptr<VtMediaLib::VisualMedia const> clip)
    : PreviewMedia(clip), m_clip(std::move(clip)) {}

VtMediaLib::Rect<double>
VisualPreviewMedia::objectRectAtTime(long long time,
                                     std::shared_ptr<VtMediaLib::Timeline const> const&) const {
    return m_clip->geometryCropRectAtTime(VtMediaLib::SafeRational(time));
}

VtMediaLib::TransformMatrix
VisualPreviewMedia::mediaTransformAtTime(std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                                         long long time) const {
    return VtMediaLib::GraphicsUtil::calcModelMatrix(timeline, m_clip->parentTrack().lock(), m_clip, time);
}

// The clip's own transform alone, without the track and timeline that the other overload brings
// in.
VtMediaLib::TransformMatrix VisualPreviewMedia::mediaTransformAtTime(long long time) const {
    return m_clip->transformAtTime(VtMediaLib::SafeRational(time));
}

double VisualPreviewMedia::widthAtTime(long long time,
                                       std::shared_ptr<VtMediaLib::Timeline const> const&) const {
    return geometryOf(*m_clip).width(VtMediaLib::SafeRational(time));
}

double VisualPreviewMedia::heightAtTime(long long time,
                                        std::shared_ptr<VtMediaLib::Timeline const> const&) const {
    return geometryOf(*m_clip).height(VtMediaLib::SafeRational(time));
}

VtMediaLib::Point VisualPreviewMedia::anchorPtAtTime(long long time) const {
    auto const anchor = m_clip->anchor();
    return VtMediaLib::Point(componentAt(*m_clip, *anchor, 0, time), componentAt(*m_clip, *anchor, 1, time),
                             0);
}

// Unlike the anchor, the scale passes on its third component as well.
VtMediaLib::Point VisualPreviewMedia::scaleAtTime(long long time) const {
    auto const scale = m_clip->scale();
    return VtMediaLib::Point(componentAt(*m_clip, *scale, 0, time), componentAt(*m_clip, *scale, 1, time),
                             componentAt(*m_clip, *scale, 2, time));
}

} // namespace VtEditor
