// How the editor's placing commands judge room on a track: a track is free for a range when no clip
// on it overlaps the range by a positive length (a clip that only touches the range leaves it free),
// and a range is placed only within the ticks a project saves. Callers hold the project's lock, as a
// command's execution does.
#pragma once

#include "medialib/datatypes/Range.h"

namespace VtMediaLib {
class Track;
}

namespace VtEditor {

bool isTrackFree(VtMediaLib::Track const& track, VtMediaLib::Range<long long> const& range);
// Before anything is placed: clips over the range would not read back from the saved project (they
// would run past DocumentRanges::lastTick), so ValueException<long long>, carrying the range's end,
// says where they would end and where a project ends.
void requireSavableRange(VtMediaLib::Range<long long> const& range);

} // namespace VtEditor
