// The edit actions that select the preceding clips, the succeeding clips or every clip of a
// project window. They change the selection through its own operations, each taking the project's
// write lock for its step; main thread.
#pragma once

#include <memory>

namespace VtMediaLib {
class Project;
}

namespace VtEditor {

class ZuSelectedObjects;

namespace SelectUtil {

// For each selected clip still on a track: every clip of that track ending at or before its start
// (each with its links; one notification per clip newly selected). Clips off their track are skipped.
void selectPrecedingMedia(std::shared_ptr<ZuSelectedObjects> const& selection);
// The same for every clip starting at or after the selected clip's end.
void selectSucceedingMedia(std::shared_ptr<ZuSelectedObjects> const& selection);
// Deselects all, then selects every clip of the visual, audio and "UnifiedMixer" mixers in one
// change (one notification).
void selectAllMedia(std::shared_ptr<ZuSelectedObjects> const& selection,
                    std::shared_ptr<VtMediaLib::Project const> const& project);

} // namespace SelectUtil

} // namespace VtEditor
