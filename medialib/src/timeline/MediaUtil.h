// Free functions over clips: the track ranges an edit would give, whether two clips may be
// linked, and a clip's double parameters after its edge modifications. Stateless; the caller
// holds the project lock as its work requires.
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/SafeRational.h"

#include <memory>

namespace VtMediaLib {

class Media;
class EdgeModifiable;
class ParameterInterface;

namespace MediaUtil {

// Plain 64-bit sums; any offset is accepted.
Range<long long> trackRangeWithMove(Range<long long> const& trackRange, long long offset);
Range<long long> trackRangeWithTrimStart(Range<long long> const& trackRange, long long offset);
Range<long long> trackRangeWithTrimEnd(Range<long long> const& trackRange, long long offset);

// Two distinct, not yet linked clips with identical track ranges and media ranges.
bool areLinkable(Media const* a, std::shared_ptr<Media const> const& b);

// The value at clip time `time` after the clip's edge modifications acted on it, over the clip's
// range from 0 for its track duration.
double doubleParametricTransform(Media const* media, EdgeModifiable const* edgeModifiable,
                                 std::shared_ptr<ParameterInterface const> const& parameter, double value,
                                 SafeRational time);

} // namespace MediaUtil

} // namespace VtMediaLib
