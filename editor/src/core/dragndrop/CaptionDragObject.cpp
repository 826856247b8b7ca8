/*
 * Gives a clip empty captions or clears them through executeAndCombine, and opens the caption
 * editor after an accepted drop. Which clips can take captions is decided by CaptionableFilter.
 * The object keeps no record of the clips it changed; the opener is the only state it adds to its
 * base.
 */
#include "editor/core/dragndrop/CaptionDragObject.h"

#include "editor/core/commands/AddCaptionsCmd.h"
#include "editor/core/commands/ClearCaptionsOnMediaCmd.h"
#include "editor/core/mediafilters/CaptionableFilter.h"
#include "editor/core/widgets/MainEditorWindowInterfaces.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/CaptionableMedia.h"

namespace VtEditor {

CaptionDragObject::CaptionDragObject(DragController* controller, Point const& location, Widget* widget,
                                     ProjectPtr project, CaptionEditorOpener* opener)
    : Dispatched(controller, widget, std::move(project), location, true), m_opener(opener) {}

CaptionDragObject::CaptionDragObject(DragController* controller, ProjectPtr project,
                                     CaptionEditorOpener* opener)
    : Dispatched(controller, nullptr, std::move(project), Point(0, 0), true), m_opener(opener) {}

bool CaptionDragObject::dropOnDestination(DragDestination* destination, Point const& point) {
    // The base class completes the drop before the editor opens. A refused drop or a null opener
    // opens nothing, and the caller gets the base's answer either way.
    bool const accepted = Dispatched::dropOnDestination(destination, point);
    if (accepted && m_opener)
        m_opener->openCaptionEditor();
    return accepted;
}

bool CaptionDragObject::isMediaModifiableAtTime(MediaPtr const& clip, long long) const {
    return CaptionableFilter().acceptsMedia(clip);
}

bool CaptionDragObject::addModifierToMedia(MediaPtr const& clip, long long,
                                           EditedProject const& project) const {
    if (auto const captionable = std::dynamic_pointer_cast<VtMediaLib::CaptionableMedia const>(clip))
        executeAndCombine(project, AddCaptionsCmd::create(captionable));
    return true;
}

void CaptionDragObject::removeModifierFromMedia(MediaPtr const& clip, EditedProject const& project) const {
    executeAndCombine(project, ClearCaptionsOnMediaCmd::create(clip));
}

// Both arguments are ignored: the answer is the same for every clip and time.
bool CaptionDragObject::isMediaEffectedAtTime(MediaPtr const&, long long) const {
    return true;
}

} // namespace VtEditor
