// How the editor's placing commands judge room on a track: a track is free for a range when no clip
// on it overlaps the range by a positive length (a clip that only touches the range leaves it free).
// Callers hold the project's lock, as a command's execution does.
#pragma once

#include "medialib/datatypes/Range.h"

namespace VtMediaLib {
class Track;
}

namespace VtEditor {

bool isTrackFree(VtMediaLib::Track const& track, VtMediaLib::Range<long long> const& range);

} // namespace VtEditor
