/*
 * Gathers the snap points of one clip by double dispatch: the clip is handed the dispatcher and
 * calls back the overload for its own concrete type. The picture kinds all share one helper that
 * works from the cropped quad, while a callout takes its points from its control handles. Both
 * append to the same list, in canvas units, at the local time fixed on construction.
 */
#include "editor/core/preview/snapper/SnapInterestPointDispatcher.h"

#include "editor/core/callouts/CalloutControlPointCalculator.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/UnifiedMedia.h"

namespace VtEditor {

using namespace VtMediaLib;

SnapInterestPointDispatcher::SnapInterestPointDispatcher(long long localTime) : m_localTime(localTime) {}

SnapInterestPointDispatcher::PointList SnapInterestPointDispatcher::pointsOf(VisualMedia const& clip,
                                                                             long long localTime) {
    SnapInterestPointDispatcher dispatcher(localTime);
    clip.receiveDispatcher(&dispatcher);
    // The list is copied out, as the dispatcher that owns it ends with this function.
    return *dispatcher.points();
}

// The origin and each handle, through the callout's own transform.
void SnapInterestPointDispatcher::dispatchMedia(std::shared_ptr<Callout const> media) {
    SafeRational const t(m_localTime);
    TransformMatrix const matrix = media->transformAtTime(t);
    m_points->push_back(matrix * Point(0, 0, 0));
    // Handles are computed at a parameter time, mapped from the clip-local time through the
    // opacity parameter, whereas the transform above takes the local time itself.
    RationalTime const parameterTime = media->toParameterTime(media->opacity(), t);
    auto const handles = CalloutControlPointCalculator::create()->calcControlPoints(media, parameterTime);
    for (ControlPointInfo const& handle : *handles)
        m_points->push_back(matrix * handle.point());
}

// Each picture kind needs its own override because the dispatch selects by exact type; the bodies
// differ only in the type converted to VisualMedia.
void SnapInterestPointDispatcher::dispatchMedia(std::shared_ptr<IMFile const> media) {
    addQuadPoints(*media);
}
void SnapInterestPointDispatcher::dispatchMedia(std::shared_ptr<ScreenIMFile const> media) {
    addQuadPoints(*media);
}
void SnapInterestPointDispatcher::dispatchMedia(std::shared_ptr<ScreenVMFile const> media) {
    addQuadPoints(*media);
}
void SnapInterestPointDispatcher::dispatchMedia(std::shared_ptr<StandardVMFile const> media) {
    addQuadPoints(*media);
}
void SnapInterestPointDispatcher::dispatchMedia(std::shared_ptr<TextBox const> media) {
    addQuadPoints(*media);
}
void SnapInterestPointDispatcher::dispatchMedia(std::shared_ptr<UnifiedMedia const> media) {
    addQuadPoints(*media);
}

// The centre of the clip's visible quad, then its corners in quad order.
void SnapInterestPointDispatcher::addQuadPoints(VisualMedia const& clip) {
    SafeRational const t(m_localTime);
    // The crop rectangle is in the clip's own space, so the corners must go through the transform
    // to be comparable with other clips' points. A cropped clip therefore offers its visible
    // edges, and a rotated one its turned corners, five points in all with the centre.
    Quad const quad = clip.transformAtTime(t) * Quad(clip.geometryCropRectAtTime(t));
    m_points->push_back(quad.center());
    for (int corner = 0; corner < 4; ++corner)
        m_points->push_back(quad.at(corner));
}

} // namespace VtEditor
