// Attribute texts of a project document turned into model values: the whole text is streamed into
// the value type's own reader (the counterpart of its writer) with no blanks skipped, and the read
// counts only when it uses the text up exactly. The states of the project reader call it on the
// reading thread; it keeps no state.
#pragma once

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/Rect.h"

#include <string>

namespace VtMediaLib {

// Throws boost::bad_lexical_cast when the text does not read as a T: a blank before a number, a
// missing closing character and anything left over all fail.
template <class T> T readValue(std::string const& text);

// The document's ranges, rectangles and track types are read once, in the reader library.
extern template Range<long long> readValue<Range<long long>>(std::string const&);
extern template Range<RationalTime> readValue<Range<RationalTime>>(std::string const&);
extern template Rect<float> readValue<Rect<float>>(std::string const&);
extern template Rect<int> readValue<Rect<int>>(std::string const&);
extern template MediaFileStats::TrackType readValue<MediaFileStats::TrackType>(std::string const&);

} // namespace VtMediaLib
