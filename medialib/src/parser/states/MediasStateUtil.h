// What the clip lists share when they create a clip: its ranges and scalar from the element's
// attributes (set through the clip's saved state, track range from 0, the real start coming with the
// add command) and the lookup of a clip's source. No state of its own.
#pragma once

#include "medialib/parser/ParserState.h"

#include <cstdint>
#include <memory>

namespace VtMediaLib {

class Media;
class Source;

namespace MediasStateUtil {

// The source under the id; ValueException "ident not found in source table" when none is.
std::shared_ptr<Source const> sourceForIdent(Parser* parser, std::uint32_t id);
// "mediaStart", "mediaDuration", "scalar" (exact fractions) and "duration" (ticks).
void trimAndScaleTemporalMedia(ParserState::AttributeMap& attributes, std::shared_ptr<Media> const& media);
// "trimStartSum", "scalar" (exact fractions) and "duration" (ticks); the media range stays.
void trimAndScaleStaticMedia(ParserState::AttributeMap& attributes, std::shared_ptr<Media> const& media);
// The source's clip at the position (IndexException past the last one).
std::shared_ptr<Media const> getSourceMedia(std::shared_ptr<Source const> const& source,
                                            std::uint32_t position);

} // namespace MediasStateUtil

} // namespace VtMediaLib
