// The arithmetic a Source applies to its file's tracks: a track's range converted into project
// ticks, the comparison key of a track's length, whether one file may replace another, and the
// rewriting of side-file paths when a file moves. Internal to the clip bin; pure functions, any
// thread.
#pragma once

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/datatypes/Range.h"

#include <string>

namespace VtMediaLib::SourceTracks {

// Start and duration converted separately, truncating toward zero. VtMediaLibException when a
// rate is zero or a result does not fit in 64 bits.
Range<long long> convertEditRate(Range<long long> const& range, MediaFileStats::Rate const& from,
                                 MediaFileStats::Rate const& to);

// Every track's range in project ticks, intersected; IndexException for statistics without tracks.
Range<long long> calcIntersection(MediaFileStats const& stats, MediaFileStats::Rate const& editRate);

// Duration times the rate (not seconds): only ever compared for equality.
long long calcTrackLength(MediaFileStats const& stats, unsigned track);

// The same number of tracks, and per track the same type and length; nothing else counts.
bool tracksAreCompatableForChange(MediaFileStats const& current, MediaFileStats const& fresh, unsigned track);
bool filesAreCompatableForChange(MediaFileStats const& current, MediaFileStats const& fresh);
// Reads the file's facts first; what that throws passes out.
bool filesAreCompatableForChange(MediaFileStats const& current, std::string const& path);

// A name with no folder in it.
bool isJustFilename(std::string const& name);
// The first occurrence of oldPath in a name that has a folder replaced by newPath.
void replacePath(std::string const& oldPath, std::string const& newPath, std::string* name);

} // namespace VtMediaLib::SourceTracks
