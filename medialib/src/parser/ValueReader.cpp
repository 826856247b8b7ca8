#include "medialib/parser/ValueReader.h"

#include <boost/lexical_cast.hpp>

namespace VtMediaLib {

template <class T> T readValue(std::string const& text) {
    return boost::lexical_cast<T>(text);
}

template Range<long long> readValue<Range<long long>>(std::string const&);
template Range<RationalTime> readValue<Range<RationalTime>>(std::string const&);
template Rect<float> readValue<Rect<float>>(std::string const&);
template Rect<int> readValue<Rect<int>>(std::string const&);
template MediaFileStats::TrackType readValue<MediaFileStats::TrackType>(std::string const&);

} // namespace VtMediaLib
