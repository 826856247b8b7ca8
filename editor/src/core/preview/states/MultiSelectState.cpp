/*
 * Selects clips with a rubber band. A drag step builds the band from the press point, publishes it
 * through the shared selection rectangle, lists the clips at the playhead and compares their
 * window quads with the band. The selection is then brought in line by differences, so clips that
 * stay under the band are not deselected and selected again. The quads are kept for the length of
 * the gesture, while the clip list is fetched anew in each step.
 */
#include "editor/core/preview/states/MultiSelectState.h"

#include "actionlib/ZuProject.h"
#include "editor/core/datatypes/Rect.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/preview/PreviewControllerStateInfo.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/preview/states/NoSelectionState.h"
#include "editor/core/preview/states/SelectedState.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/SharedValue.h"
#include "medialib/datatypes/VectorUtil.h"
#include "medialib/timeline/Media.h"

#include <algorithm>
#include <list>
#include <map>

namespace VtEditor {

using namespace VtMediaLib;

using MediaPtr = std::shared_ptr<Media const>;

struct MultiSelectState::MultiSelectStateImpl {
    std::shared_ptr<PreviewControllerStateInfo> info;
    VtMediaLib::Point start;
    // Each clip's window quad from its first use in the gesture: a band step then costs one
    // intersection test per clip.
    std::map<MediaPtr, Quad, std::owner_less<MediaPtr>> quads;

    // Returns the stored quad, or computes and stores it on first use. Playhead, viewport, scale
    // and offsets are read at that moment and not again during the gesture. The reference stays
    // valid when more clips are added, because inserting into a std::map does not move its
    // entries.
    Quad const& windowQuad(std::shared_ptr<PreviewMedia const> const& media) {
        auto const found = quads.find(media->media());
        if (found != quads.end())
            return found->second;
        PreviewControllerStateInfo& context = *info;
        Quad const quad = PreviewUtil::windowQuadFromPreviewMedia(
            context.timeline(), media, context.currentTime(), context.viewport(), context.scale(),
            static_cast<int>(context.offsetX()), static_cast<int>(context.offsetY()), {});
        return quads.emplace(media->media(), quad).first->second;
    }
};

namespace {

// Does nothing when the info has no shared rectangle. notify() follows the assignment so that
// listeners find the new value.
void setCanvasSelectionRect(PreviewControllerStateInfo& info, Rect const& rect) {
    if (auto const shown = info.canvasSelectionRect()) {
        shown->value = rect;
        shown->notify();
    }
}

// The selection becomes exactly the hit clips (with the clips linked to them, which selecting a clip
// always brings along): a clip already selected stays untouched, the others selected before go.
void updateSelection(ZuSelectedObjects& selection,
                     std::list<std::shared_ptr<PreviewMedia const>> const& hits) {
    // A copy taken before any change. Hits are struck from it, so what remains are the candidates
    // for deselection. With A and B selected and B and C hit, B is struck, C gets selected and A
    // remains to be deselected.
    auto previous = selection.selectedMediaList(false);
    for (auto const& hit : hits) {
        auto const clip = hit->media();
        auto const found = std::find(previous.begin(), previous.end(), clip);
        if (found != previous.end())
            previous.erase(found);
        else
            selection.selectMedia(clip);
    }
    // Deselecting a clip takes its linked clips along: a hit clip's sound must stay.
    auto const linkedToAHit = [&hits](MediaPtr const& clip) {
        return std::any_of(hits.begin(), hits.end(),
                           [&clip](auto const& hit) { return hit->media()->isLinkedWith(clip); });
    };
    // Runs after the new hits are selected. A remaining clip linked to a hit is kept, although its
    // own quad does not meet the band.
    for (auto const& clip : previous)
        if (!linkedToAHit(clip))
            selection.deselectMedia(clip);
}

// The clips whose window quads meet the band, the lowest track first.
void updateSelectionWithQuads(MultiSelectState::MultiSelectStateImpl& impl, VtMediaLib::Rect<int> const& band,
                              std::list<std::shared_ptr<PreviewMedia const>> const& list) {
    Quad const bandQuad(VtMediaLib::Rect<double>(band.x(), band.y(), band.width(), band.height()));
    std::list<std::shared_ptr<PreviewMedia const>> hits;
    for (auto const& media : list)
        if (VectorUtil::quadsIntersect2D(impl.windowQuad(media), bandQuad))
            hits.push_front(media);
    updateSelection(*impl.info->selectedObjects(), hits);
}

} // namespace

MultiSelectState* MultiSelectState::create(std::shared_ptr<PreviewControllerStateInfo> info,
                                           MouseEvent const* event) {
    return new MultiSelectState(std::move(info), event);
}

MultiSelectState::MultiSelectState(std::shared_ptr<PreviewControllerStateInfo> info, MouseEvent const* event)
    : m_impl(std::make_unique<MultiSelectStateImpl>()) {
    m_impl->info = std::move(info);
    m_impl->start = VtMediaLib::Point(event->pos().x(), event->pos().y(), 0);
}

MultiSelectState::~MultiSelectState() = default;

PreviewControllerState* MultiSelectState::mousePressEvent(MouseEvent*) {
    return this;
}

PreviewControllerState* MultiSelectState::mouseDragEvent(MouseEvent* event) {
    VtMediaLib::Point const& start = m_impl->start;
    // Width and height are signed: a press at (200, 100) with the pointer at (150, 130) gives x
    // 200, y 100, width -50 and height 30. Fractions are cut off towards zero.
    VtMediaLib::Rect<int> const band(static_cast<int>(start.x()), static_cast<int>(start.y()),
                                     static_cast<int>(event->pos().x() - start.x()),
                                     static_cast<int>(event->pos().y() - start.y()));
    PreviewControllerStateInfo& info = *m_impl->info;
    // Rect has to be qualified in this function, as VtEditor has a type of that name beside the
    // VtMediaLib template used for the band.
    setCanvasSelectionRect(info, VtEditor::Rect(band.x(), band.y(), band.width(), band.height()));
    auto const list = PreviewUtil::orderedPreviewMediaAtTime(
        info.objectFactory(), PreviewUtil::mixerForProject(info.project()), info.currentTime());
    updateSelectionWithQuads(*m_impl, band, list);
    return this;
}

PreviewControllerState* MultiSelectState::mouseReleaseEvent(MouseEvent* event) {
    PreviewControllerStateInfo& info = *m_impl->info;
    // The rectangle belongs to the info that the next state also receives, so it is emptied before
    // leaving or the last band would remain in it.
    setCanvasSelectionRect(info, VtEditor::Rect(0, 0, 0, 0));
    // The selection is changed in drag steps only, so a press released without a drag keeps what
    // was selected before and goes on to the selected state if that was anything.
    if (info.selectedObjects()->numSelectedObjects() < 1)
        return NoSelectionState::create(m_impl->info);
    return SelectedState::create(m_impl->info, event->modifiers());
}

PreviewControllerState* MultiSelectState::mouseWheelEvent(MouseWheelEvent*) {
    return this;
}

PreviewControllerState* MultiSelectState::modifierFlagsChanged(long) {
    return this;
}

PreviewControllerState* MultiSelectState::keyEvent(KeyEvent*, bool*) {
    return this;
}

std::string MultiSelectState::name() const {
    return "MultiSelectState";
}

std::shared_ptr<Snapper> MultiSelectState::snapper() const {
    return nullptr;
}

} // namespace VtEditor
