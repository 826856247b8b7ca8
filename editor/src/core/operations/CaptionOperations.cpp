/*
 * Adds or clears captions clip by clip, choosing by the number of caption keyframes. The two free
 * functions build an operation on the stack and hand it to the applier, which is to bring the
 * selected clips to it. Each apply asks canApply again before it executes a command, so a clip in
 * the wrong state is left as it is.
 */
#include "editor/core/operations/CaptionOperations.h"

#include "editor/core/commands/AddCaptionsCmd.h"
#include "editor/core/commands/ClearCaptionsOnMediaCmd.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/MainEditorWindowInterfaces.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/CaptionableMedia.h"

namespace VtEditor {

using namespace VtMediaLib;

namespace {

// Gives -1 for a null or uncaptionable clip, to keep it apart from the 0 of a captionable clip
// without captions: 0 allows adding, 1 or more allows removing, -1 allows neither.
int captionCount(std::shared_ptr<Media const> const& clip) {
    auto const captionable = std::dynamic_pointer_cast<CaptionableMedia const>(clip);
    return captionable ? captionable->captions()->numKeyFrames() : -1;
}

} // namespace

AddCaptionsOperation::AddCaptionsOperation(std::shared_ptr<ZuMediaLib::ZuProject> project)
    : SelectedMediaOperation(std::move(project)) {}

bool AddCaptionsOperation::canApply(std::shared_ptr<Media const> clip) const {
    return captionCount(clip) == 0;
}

void AddCaptionsOperation::apply(std::shared_ptr<Media const> clip) {
    // Passing canApply also proves that the cast in the next line gives a clip.
    if (canApply(clip))
        execute(AddCaptionsCmd::create(std::dynamic_pointer_cast<CaptionableMedia const>(clip)));
}

RemoveCaptionsOperation::RemoveCaptionsOperation(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                                 std::shared_ptr<ZuSelectedObjects> selection)
    : SelectedMediaOperation(std::move(project)), m_selection(std::move(selection)) {}

bool RemoveCaptionsOperation::canApply(std::shared_ptr<Media const> clip) const {
    return captionCount(clip) > 0;
}

void RemoveCaptionsOperation::apply(std::shared_ptr<Media const> clip) {
    // Comes before the clearing command, so that the selection does not go on holding a keyframe
    // that is being removed. A caption selected on another clip stays selected. The selection may
    // be null.
    if (m_selection) {
        auto const selected = m_selection->selectedCaption();
        if (selected.keyFrame() && selected.owner().get() == static_cast<Parametric const*>(clip.get()))
            m_selection->deselectCaption();
    }
    if (canApply(clip))
        execute(ClearCaptionsOnMediaCmd::create(clip));
}

void addCaptionsToSelectedMedia(std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                                SelectedMediaApplier const& applier, CaptionEditorOpener* editor) {
    AddCaptionsOperation operation(project);
    applier(operation);
    // Comes after the applier, so that new captions are there when the editor opens; it opens even
    // when no clip took any.
    if (editor)
        editor->openCaptionEditor();
}

void removeCaptionsFromSelectedMedia(std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                                     std::shared_ptr<ZuSelectedObjects> const& selection,
                                     SelectedMediaApplier const& applier) {
    RemoveCaptionsOperation operation(project, selection);
    applier(operation);
}

} // namespace VtEditor
