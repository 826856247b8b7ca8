// Separates the video and the audio of the selected joined clips, as one undo step: the selection as
// it was comes back on undo, and the step ends with nothing selected. Made by the timeline's clip
// operations and the document's menu action; a stack object handed to
// ZuSelectedObjects::applyOperationToSelectedMedia, main thread.
#pragma once

#include "editor/core/selection/SelectedMediaOperation.h"

#include <memory>

namespace VtMediaLib {
class Mixer;
}

namespace VtEditor {

class ZuSelectedObjects;

class SeparateMediaOperation : public SelectedMediaOperation {
public:
    // The project's unified mixer is looked up once, here.
    SeparateMediaOperation(std::shared_ptr<ZuMediaLib::ZuProject> project,
                           std::shared_ptr<ZuSelectedObjects> selection);

    // Joined clips only.
    bool canApply(std::shared_ptr<VtMediaLib::Media const> clip) const override;
    void apply(std::shared_ptr<VtMediaLib::Media const> clip) override;
    void finalize() override;

private:
    std::shared_ptr<ZuSelectedObjects> m_selection;
    std::shared_ptr<VtMediaLib::Mixer const> m_mixer;
    bool m_selectionSaved = false;
};

} // namespace VtEditor
