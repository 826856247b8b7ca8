// What the file-backed clips read of their Source: its time range, and per track the type, size,
// channels, sample format, file names and side-data files from its file statistics, plus the
// number the current document write gives the source. Internal to the file-backed clips; callers
// hold the project's read lock where the clip's operation says so. A track the statistics do not
// have raises their IndexException.
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/Rect.h"

#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {

class Source;
class XMLOptions;

namespace SourceFacts {

// Track types of the file statistics.
constexpr int videoTrack = 0;
constexpr int stillImageTrack = 1;
constexpr int audioTrack = 2;

// The source of a clip being made from one; VtMediaLibException "<clipKind> needs a source" for none.
Source const& require(std::shared_ptr<Source const> const& source, char const* clipKind);

Range<long long> timeRange(Source const& source);
// The start and end of the source's time range, the media limits of a clip made from it.
double lowerMediaLimit(Source const& source);
double upperMediaLimit(Source const& source);

int trackType(Source const& source, unsigned track);
unsigned numChannels(Source const& source, unsigned track);
unsigned bitDepth(Source const& source, unsigned track);
// The numerator of the track's sample rate.
unsigned sampleRate(Source const& source, unsigned track);
Rect<float> trackRect(Source const& source, unsigned track);
// The statistics' own rectangle, whole pixels.
Rect<int> statsTrackRect(Source const& source, unsigned track);
std::vector<std::string> sideDataFiles(Source const& source, unsigned track);

// The track's own file, or the main file when the track has none.
std::string trackFileName(Source const& source, unsigned track);
std::string containerFileName(Source const& source);

// The source's number in this write ("src" of the clips); -1 written for a clip without source.
unsigned xmlIdent(Source const& source, XMLOptions& options);
void writeSourceAttribute(std::shared_ptr<Source const> const& source, XMLOptions& options);

} // namespace SourceFacts

} // namespace VtMediaLib
