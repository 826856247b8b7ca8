#include "support/TestPreviewMedia.h"

#include "medialib/datatypes/GraphicsUtil.h"
#include "medialib/edgemods/VisualMediaGeometrySource.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"

#include <stdexcept>

namespace VtEditorTest {

using namespace VtMediaLib;

namespace {

VisualMediaGeometrySource const& geometryOf(VisualMedia const& clip) {
    auto const* geometry = dynamic_cast<VisualMediaGeometrySource const*>(&clip);
    if (!geometry)
        throw std::runtime_error("the visual clip has no picture size");
    return *geometry;
}

} // namespace

std::shared_ptr<TestPreviewMedia> TestPreviewMedia::create(std::shared_ptr<Media const> clip) {
    auto visual = std::dynamic_pointer_cast<VisualMedia const>(clip);
    return visual ? std::make_shared<TestPreviewMedia>(std::move(visual)) : nullptr;
}

TestPreviewMedia::TestPreviewMedia(std::shared_ptr<VisualMedia const> clip)
    : PreviewMedia(clip), m_clip(std::move(clip)) {}

Rect<double> TestPreviewMedia::objectRectAtTime(long long time,
                                                std::shared_ptr<Timeline const> const&) const {
    return m_clip->geometryCropRectAtTime(SafeRational(time));
}

TransformMatrix TestPreviewMedia::mediaTransformAtTime(std::shared_ptr<Timeline const> const& timeline,
                                                       long long time) const {
    return GraphicsUtil::calcModelMatrix(timeline, m_clip->parentTrack().lock(), m_clip, time);
}

TransformMatrix TestPreviewMedia::mediaTransformAtTime(long long time) const {
    return m_clip->transformAtTime(SafeRational(time));
}

double TestPreviewMedia::widthAtTime(long long time, std::shared_ptr<Timeline const> const&) const {
    return geometryOf(*m_clip).width(SafeRational(time));
}

double TestPreviewMedia::heightAtTime(long long time, std::shared_ptr<Timeline const> const&) const {
    return geometryOf(*m_clip).height(SafeRational(time));
}

double TestPreviewMedia::componentAt(VectorParam const& vector, int index, long long time) const {
    return m_clip->parameterValueAtTime(vector.at(index), SafeRational(time));
}

Point TestPreviewMedia::anchorPtAtTime(long long time) const {
    auto const anchor = m_clip->anchor();
    return Point(componentAt(*anchor, 0, time), componentAt(*anchor, 1, time), 0.0);
}

Point TestPreviewMedia::scaleAtTime(long long time) const {
    auto const scale = m_clip->scale();
    return Point(componentAt(*scale, 0, time), componentAt(*scale, 1, time), componentAt(*scale, 2, time));
}

} // namespace VtEditorTest
