// Extend to the playhead: each selected picture clip lying wholly before or after the playhead grows
// until it reaches it, never over a neighbouring clip. A movie (alone or joined with its sound) gets a
// still of its first or last frame beside it, named after it; any other picture clip is trimmed
// outward. One undo step for all the clips; handed to ZuSelectedObjects::applyOperationToSelectedMedia.
// A stack object of its caller; main thread.
#pragma once

#include "editor/core/selection/SelectedMediaOperation.h"

namespace VtEditor {

class SelectedObjectExtendFrameToPlayhead : public SelectedMediaOperation {
public:
    SelectedObjectExtendFrameToPlayhead(std::shared_ptr<ZuMediaLib::ZuProject> project, long long playhead)
        : SelectedMediaOperation(std::move(project)), m_playhead(playhead) {}

    void apply(std::shared_ptr<VtMediaLib::Media const> clip) override;
    // A picture clip on a track, wholly before or after the playhead, with no clip touching the side
    // that faces it. A group throws std::runtime_error.
    bool canApply(std::shared_ptr<VtMediaLib::Media const> clip) const override;

private:
    long long m_playhead;
};

} // namespace VtEditor
