// Reasoning about groups of linked clips: one representative per group, and
// every track an edit of a range reaches through links. Free functions without
// state that only read the model; the caller holds the project lock as its own
// work requires.
#pragma once

#include "medialib/datatypes/Range.h"

#include <memory>
#include <set>

namespace VtMediaLib {

class Media;
class Track;

// Sets of shared pointers are ordered by ownership, which is stable for the
// objects' lives but unrelated to time or position. Linked clips that no
// longer exist, or are on no track where a track is asked for, count for
// nothing. Results are added to; what the result held before stays.
namespace LinkUtil {

using MediaSet = std::set<std::shared_ptr<Media const>>;
using TrackSet = std::set<std::shared_ptr<Track const>>;

// One clip of each linked group (the first in set order) and every unlinked
// clip, so that a group is removed once.
void minimumSetOfLinkedMedia(MediaSet const& medias, MediaSet* result);

// Each track unless a track already in the result has links with it at the
// tick.
void minimumSetOfLinkedTracks(long long tick, TrackSet const& tracks, TrackSet* result);

// Each track itself and the tracks of every clip linked with a clip of it
// that intersects the range.
void tracksAffectedByRangeWithLinks(Range<long long> const& range, TrackSet const& tracks, TrackSet* result);

} // namespace LinkUtil

} // namespace VtMediaLib
