// The captions item dragged from the asset bin onto sound: a clip that can take captions and has
// none gets its empty captions while the drag is over it (AddCaptionsCmd) and loses them again when
// the drag moves on (ClearCaptionsOnMediaCmd), each merged into the drag's undo step. A drop that
// the destination takes opens the caption editor. Held by shared pointers; main thread only.
#pragma once

#include "editor/core/dragndrop/DragDestination.h"
#include "editor/core/dragndrop/MediaModifyingDragObject.h"

namespace VtEditor {

class CaptionEditorOpener;

class CaptionDragObject : public DispatchedDragObject<CaptionDragObject, MediaModifyingDragObject> {
    using Dispatched = DispatchedDragObject<CaptionDragObject, MediaModifyingDragObject>;

public:
    // The opener is not owned and may be null; the drag object owns the widget.
    CaptionDragObject(DragController* controller, Point const& location, Widget* widget, ProjectPtr project,
                      CaptionEditorOpener* opener);
    CaptionDragObject(DragController* controller, ProjectPtr project, CaptionEditorOpener* opener);

    bool dropOnDestination(DragDestination* destination, Point const& point) override;

    // A captionable clip without captions; the time does not matter.
    bool isMediaModifiableAtTime(MediaPtr const& clip, long long time) const override;
    void removeModifierFromMedia(MediaPtr const& clip, EditedProject const& project) const override;
    // True also for a clip that cannot take captions (nothing is done then).
    bool addModifierToMedia(MediaPtr const& clip, long long time,
                            EditedProject const& project) const override;
    bool isMediaEffectedAtTime(MediaPtr const& clip, long long time) const override;

private:
    CaptionEditorOpener* m_opener;
};

} // namespace VtEditor
