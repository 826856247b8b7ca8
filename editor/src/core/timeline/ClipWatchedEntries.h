// The metadata entries that a clip's widget and effect drawer watch from the moment they are made:
// the "effectApplied" text the widget plays its feedback for, and the clip-speed flag. A clip without
// them gets them from the first widget or controller that asks, each time under the project's write
// lock; a timeline that opens over thousands of clips makes them here for all of its clips at once,
// under one write lock, instead of taking the lock (and waiting for every reader) once per clip.
// Main thread.
#pragma once

#include <memory>
#include <vector>

namespace VtMediaLib {
class Media;
} // namespace VtMediaLib

namespace VtEditor {

class ClipWatchedEntries {
public:
    ClipWatchedEntries() = delete;

    using Clips = std::vector<std::shared_ptr<VtMediaLib::Media const>>;

    // Gives each clip that lacks either entry both (the effectApplied text "none", the clip-speed
    // flag false), as the widget and the drawer would; clips without metadata are left alone.
    static void addMissing(Clips const& clips);
};

} // namespace VtEditor
