// Transitions dragged over the timeline: the nearer edge of the clip under the mouse takes the
// transition at once through the edge-transition applier; a drop keeps what is applied.
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/ZuProject.h"
#include "editor/core/dragndrop/EdgeTransitionDragObject.h"
#include "editor/core/dragndrop/TimelineDragNDropController.h"
#include "editor/core/mediafilters/AllMediaFilter.h"
#include "editor/core/mediafilters/EdgeTransitionFilter.h"
#include "editor/core/timeline/TimelineControllerInterface.h"
#include "editor/core/widgets/MediaWidget.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/timeline/Media.h"

#include <algorithm>

namespace VtEditor {

namespace {

// Enabling and disabling must pass the same value, or the fade set by a drag would not be the one
// taken off.
constexpr int kTransitionDragFade = 4;

} // namespace

// A null clip or one without a widget is passed over, so callers can hand in the applier's current
// clip without checking that there is one.
void TimelineDragNDropController::setThumbnailFade(MediaPtr const& clip, bool on) {
    if (!clip)
        return;
    MediaWidget* const widget = m_timelineController->mediaWidgetForMedia(clip);
    if (!widget)
        return;
    if (on)
        widget->enableThumbnailFadeFlag(kTransitionDragFade);
    else
        widget->disableThumbnailFadeFlag(kTransitionDragFade);
}

// The applier is cleared first, so that leaving or moving in this drag cannot take back
// transitions kept by an earlier drop.
bool TimelineDragNDropController::dragObjectEntered(EdgeTransitionDragObject* object, DragSource* source) {
    m_edgeTransitionApplier.clear();
    dragEntered(object, source);
    return true;
}

bool TimelineDragNDropController::dragObjectExited(EdgeTransitionDragObject* object, DragSource*) {
    // Unlike clear(), which merely lets go of what was applied, this takes the provisional
    // transitions off the clips, and it does so before the shared exit handling.
    m_edgeTransitionApplier.removeTransitions(object);
    return sharedDragExited(object);
}

// Runs on each move: finds the clip under the mouse, picks an edge, applies the transition there
// and moves the thumbnail fade along. For an object of another project nothing is applied, and the
// answer is just the applier's present state.
bool TimelineDragNDropController::updateDragObject(EdgeTransitionDragObject* object, Point const& point,
                                                   long) {
    if (isOwnProject(object)) {
        long long const time = m_timelineController->timeForGlobalPosition(point.x());
        MediaPtr const clip = mediaUnderMouseAtTime(point, time);
        // Read before anything is applied, since applying to a new clip changes what the applier
        // reports and the old clip's fade would then be left on.
        MediaPtr const previous = m_edgeTransitionApplier.appliedMedia();
        if (!clip) {
            setThumbnailFade(previous, false);
            m_edgeTransitionApplier.removeTransitions(object);
        } else {
            auto const range = clip->trackRange();
            long long const offset = std::max(time - range.start(), 0LL);
            long long const half = range.duration() / 2;
            // Both lengths stay 0 for a clip that has no modifiable edges, and the middle of the
            // clip alone then decides the side.
            VtMediaLib::SafeRational left(0);
            VtMediaLib::SafeRational right(0);
            if (auto const edges = std::dynamic_pointer_cast<VtMediaLib::EdgeModifiable const>(clip)) {
                left = edges->leftEdgeModificationLength(object->groupName());
                right = edges->rightEdgeModificationLength(object->groupName());
            }
            // The middle divides the clip unless an existing modification reaches across it. On a
            // 100-tick clip with a left length of 70 and none on the right, offset 65 still means
            // the left edge. With a right length of 60, offset 45 means the right edge, since 45
            // is past 100 - 60 = 40. Where both lengths overlap, the right edge wins.
            bool const leftEdge =
                (offset <= half || VtMediaLib::SafeRational(offset) <= left) &&
                VtMediaLib::SafeRational(offset) <= VtMediaLib::SafeRational(range.duration()) - right;
            bool const suits = leftEdge
                                   ? m_edgeTransitionApplier.applyLeftEdgeTransitionToMedia(clip, object)
                                   : m_edgeTransitionApplier.applyRightEdgeTransitionToMedia(clip, object);
            // The fade is switched only when the mouse reaches another clip, not on every move
            // within the same one.
            if (clip != previous) {
                setThumbnailFade(previous, false);
                setThumbnailFade(clip, true);
            }
            if (!suits)
                m_edgeTransitionApplier.removeTransitions(object);
        }
    }
    return m_edgeTransitionApplier.isEdgeTransitionApplied();
}

bool TimelineDragNDropController::dragObjectDropped(EdgeTransitionDragObject*, Point const&) {
    // A drop after every provisional transition was taken back keeps nothing: it is no drop, and the
    // drag's step goes with the drag.
    bool const applied = m_edgeTransitionApplier.holdsTransitions();
    // The applied clip has to be asked for before clear(), which makes the applier forget it.
    // Clearing leaves the transitions on the clips, and that is what keeps the drop.
    setThumbnailFade(m_edgeTransitionApplier.appliedMedia(), false);
    m_edgeTransitionApplier.clear();
    return applied;
}

bool TimelineDragNDropController::acceptsDragObject(EdgeTransitionDragObject*) {
    return true;
}

void TimelineDragNDropController::setDestinationHighlightForDragObject(EdgeTransitionDragObject* object,
                                                                       DragSource*, bool highlight) {
    if (!isOwnProject(object))
        return;
    // Highlighting picks only clips that pass the transition's filter, but removal goes over all
    // clips, so none stays lit if it stopped passing the filter meanwhile.
    if (highlight)
        setHighlightForMediaWidgets(m_timelineController,
                                    EdgeTransitionFilter(object->transitionDescription()),
                                    &MediaWidget::highlightEdges, nullptr);
    else
        setHighlightForMediaWidgets(m_timelineController, AllMediaFilter(), &MediaWidget::unhighlight,
                                    nullptr);
}

} // namespace VtEditor
