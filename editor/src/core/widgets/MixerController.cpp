/*
 * Finds a track row's height during a layout pass and applies the rectangle computed for it. Both
 * resizers first hand the rectangle to the group, at once or animated, then write its height to
 * the track's metadata through the shared base. The stored value is therefore the target height
 * even while an animation is still running.
 */
#include "editor/core/widgets/MixerController.h"

#include "editor/core/datatypes/Rect.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/core/widgets/TrackWidgetGroup.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Track.h"

#include <string>

namespace VtEditor {

double MixerController::TrackResizer::heightOfTrack(TrackWidgetGroup* group) const {
    auto const stored = m_heights.find(group);
    return stored != m_heights.end() ? stored->second : group->trackWidget()->height();
}

void MixerController::TrackResizer::storeTrackHeight(TrackWidgetGroup* group, Rect const& rect) const {
    std::shared_ptr<VtMediaLib::Track const> const track = group->track();
    // A group without a track still gets its geometry; there is just nowhere to keep the height.
    if (!track)
        return;
    int const rail = m_markerRailVisible ? markerRailHeight : 0;
    // Written on the track itself, not through a command: a row's height is no edit to undo.
    std::shared_ptr<VtMediaLib::Attribute<std::string>> height = track->metaDataAttribute("trackHeight");
    if (!height)
        height = track->addMetaData("trackHeight", "");
    VtMediaLib::ReadWriteMutex::ScopedWriteLock lock(track->mutex());
    // The fraction is cut off before the rail is subtracted: a row 75.8 high is stored as "60"
    // with the rail visible (75 - 15) and as "75" without it.
    height->setValue(std::to_string(static_cast<int>(rect.height()) - rail));
}

void MixerController::ImmediateTrackResizer::resizeTrack(TrackWidgetGroup* group, Rect const& rect) const {
    group->setTrackGeometry(rect);
    storeTrackHeight(group, rect);
}

void MixerController::AnimatingTrackResizer::resizeTrack(TrackWidgetGroup* group, Rect const& rect) const {
    group->setTrackGeometryWithAnimation(rect, {});
    storeTrackHeight(group, rect);
}

} // namespace VtEditor
