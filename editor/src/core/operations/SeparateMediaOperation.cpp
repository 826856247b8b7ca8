/*
 * Splits joined clips into separate video and audio within one undo step. The order matters: the
 * old selection is saved before the first separation, and the empty one after the last.
 */
#include "editor/core/operations/SeparateMediaOperation.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/SaveSelectionCmd.h"
#include "editor/core/commands/SeparateVideoAudioCmd.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "medialib/timeline/UnifiedMedia.h"

namespace VtEditor {

// The project is copied into the base, not moved, because the mixer lookup still needs it
// afterwards.
SeparateMediaOperation::SeparateMediaOperation(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                               std::shared_ptr<ZuSelectedObjects> selection)
    : SelectedMediaOperation(project), m_selection(std::move(selection)),
      m_mixer(Veltrano::unifiedMixer(project)) {}

bool SeparateMediaOperation::canApply(std::shared_ptr<VtMediaLib::Media const> clip) const {
    return std::dynamic_pointer_cast<VtMediaLib::UnifiedMedia const>(clip) != nullptr;
}

void SeparateMediaOperation::apply(std::shared_ptr<VtMediaLib::Media const> clip) {
    auto const unified = std::dynamic_pointer_cast<VtMediaLib::UnifiedMedia const>(clip);
    if (!unified)
        return;
    // Saved once, at the first joined clip. Saving again at a later clip would record a selection
    // that earlier separations may have changed.
    if (!m_selectionSaved) {
        execute(SaveSelectionCmd::create(m_selection, SaveSelectionCmd::RestoreOnUndo));
        m_selectionSaved = true;
    }
    zuExecute(SeparateVideoAudioCmd::create(m_mixer, unified));
}

void SeparateMediaOperation::finalize() {
    // Cleared before the save, so that redo also ends with nothing selected.
    m_selection->deselectAll();
    execute(SaveSelectionCmd::create(m_selection, SaveSelectionCmd::RestoreOnRedo));
}

} // namespace VtEditor
