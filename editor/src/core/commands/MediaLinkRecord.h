// The links that a drag command takes apart before it moves clips one by one, so that it can make
// them again afterwards: each clip with the clips it was linked with, in the order of its link list.
// A local value of one execution of a compound command; the unlink and relink steps read and fill
// it during that execution only. Main thread, inside the project's command execution.
#pragma once

#include <map>
#include <memory>
#include <vector>

namespace VtMediaLib {
class Media;
class MultiCommand;
} // namespace VtMediaLib

namespace VtEditor {

using MediaLinkRecord =
    std::map<std::shared_ptr<VtMediaLib::Media const>, std::vector<std::shared_ptr<VtMediaLib::Media const>>>;

// Writes the clip's links into the record (a clip without links gets no entry) and runs an UnlinkCmd
// for it as a step of `command`. A dead link throws before anything changed.
void unlinkAndRecord(VtMediaLib::MultiCommand& command, std::shared_ptr<VtMediaLib::Media const> const& clip,
                     MediaLinkRecord& record);

// Moves the clip alone along its parent track by `offset` ticks as a step of `command` (a MoveCmd):
// a clip with links is unlinked and recorded first, since the model's move carries linked clips along.
void moveAloneAndRecord(VtMediaLib::MultiCommand& command,
                        std::shared_ptr<VtMediaLib::Media const> const& clip, long long offset,
                        MediaLinkRecord& record);

} // namespace VtEditor
