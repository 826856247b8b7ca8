// What the clip lists share when they create a clip: its ranges and scalar from the element's
// attributes (set through the clip's saved state, track range from 0, the real start coming with the
// add command) and the lookup of a clip's source. No state of its own.
#pragma once

#include "medialib/datatypes/DocumentRanges.h"
#include "medialib/parser/ParserState.h"

#include <cstdint>
#include <memory>

namespace VtMediaLib {

class AddMediaCmd;
class Media;
class Source;
class Track;

namespace MediasStateUtil {

// The source under the id; ValueException "ident not found in source table" when none is.
std::shared_ptr<Source const> sourceForIdent(Parser* parser, std::uint32_t id);
// "mediaStart", "mediaDuration", "scalar" (exact fractions) and "duration" (ticks). All are read before
// the clip changes; a name the map lacks is added with an empty value, which fails to read.
void trimAndScaleTemporalMedia(ParserState::AttributeMap& attributes, std::shared_ptr<Media> const& media);
// "trimStartSum", "scalar" (exact fractions) and "duration" (ticks); the media range stays.
void trimAndScaleStaticMedia(ParserState::AttributeMap& attributes, std::shared_ptr<Media> const& media);
// The last tick a clip reaches on a track (DocumentRanges).
inline constexpr long long lastTrackTick = DocumentRanges::lastTick;
// The command that puts the clip, its length already read, on the track at the element's start. A
// clip that would lie before tick 0 or past lastTrackTick is neither played nor edited there (an
// older editor's end-time set could save one): ParserException naming the element, its id and its
// ticks, so that the one clip can be mended in the document.
std::shared_ptr<AddMediaCmd> addToTrack(std::shared_ptr<Track const> const& track,
                                        std::shared_ptr<Media const> const& clip, long long start,
                                        char const* element, std::int32_t id);
// The source's clip at the position (IndexException past the last one).
std::shared_ptr<Media const> getSourceMedia(std::shared_ptr<Source const> const& source,
                                            std::uint32_t position);

} // namespace MediasStateUtil

} // namespace VtMediaLib
