// The part of the recording bundle loader that turns the bundle's project into statistics: the
// canvas of its visual mixer and one track entry per clip of its visual and audio mixers, in track
// order and, within a track, in order of start tick. Kept apart from the reading of the document so
// that the same walk serves any project already in memory.
#pragma once

namespace VtMediaLib {

class MediaFileStats;
class Project;

// Throws VtMediaLibException for a still-image clip, which a recording never holds.
void addLumrecProjectStats(Project const& project, MediaFileStats* stats);

} // namespace VtMediaLib
