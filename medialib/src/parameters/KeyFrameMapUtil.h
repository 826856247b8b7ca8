// Neighbour-time questions over a keyframe map (with the start-of-time and
// end-of-time sentinels at the ends) and the XML of a whole map. Stateless;
// one per parameter; takes no lock - the parameter holds the read lock.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLable.h"
#include "medialib/parameters/HeadInlineMap.h"
#include "medialib/parameters/Interpolater.h"
#include "medialib/parameters/KeyFrame.h"

#include <boost/container/flat_map.hpp>
#include <boost/container/small_vector.hpp>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <utility>

namespace VtMediaLib {

// Answered when no keyframe lies after a time; also the end of every keyframe walk.
inline RationalTime endOfTimeSentinel() {
    return RationalTime(std::numeric_limits<std::int64_t>::max(), 1);
}

// Answered when no keyframe lies before a time.
inline RationalTime startOfTimeSentinel() {
    return RationalTime(std::numeric_limits<std::int64_t>::min(), 1);
}

// A parameter's keyframes in the order of their times. A parameter holds one keyframe nearly always, and
// a project holds them by the hundred thousand, so that keyframe lives in the map itself and costs no
// allocation beside its own. Most parameters keep any others in a tree, as their keyframes may run into
// the thousands and be edited anywhere; the interpolator parameter of every interpolating parameter, which
// hardly ever gets a second, keeps them in a sorted array whose first entry lives in the map.
template <class T> struct KeyFrameStorage {
    using type = HeadInlineMap<RationalTime, std::shared_ptr<KeyFrame<T>>>;
};
template <class V> struct KeyFrameStorage<std::shared_ptr<Interpolater<V>>> {
    using Entry = std::pair<RationalTime, std::shared_ptr<KeyFrame<std::shared_ptr<Interpolater<V>>>>>;
    using type =
        boost::container::flat_map<RationalTime, typename Entry::second_type, std::less<RationalTime>,
                                   boost::container::small_vector<Entry, 1>>;
};
template <class T> using ParameterKeyFrames = typename KeyFrameStorage<T>::type;

template <class T> class KeyFrameMapUtil {
public:
    using KeyFrameMap = ParameterKeyFrames<T>;

    static std::unique_ptr<KeyFrameMapUtil<T>> create() { return std::make_unique<KeyFrameMapUtil<T>>(); }

    virtual ~KeyFrameMapUtil() = default;

    // Each takes a parameter's map or any other map of times to keyframes in time order.
    template <class Map> RationalTime firstKeyFrameTime(Map const& map) const {
        return map.empty() ? endOfTimeSentinel() : map.begin()->first;
    }

    template <class Map> RationalTime nextKeyFrameTime(Map const& map, RationalTime t) const {
        auto it = map.upper_bound(t);
        return it == map.end() ? endOfTimeSentinel() : it->first;
    }

    template <class Map> RationalTime previousKeyFrameTime(Map const& map, RationalTime t) const {
        auto it = map.lower_bound(t);
        if (it == map.begin())
            return startOfTimeSentinel();
        return std::prev(it)->first;
    }

    // Keyframes sit at the same indent as their "Keyframes" wrapper.
    template <class Map> void keyframeXML(Map const& map, XMLOptions& options, int indent) const {
        if (map.empty())
            return;
        options.outStream() << XMLable::genIndent(indent) << "<Keyframes>\n";
        for (auto const& entry : map)
            entry.second->toXML(options, indent, "");
        options.outStream() << XMLable::genIndent(indent) << "</Keyframes>\n";
    }
};

} // namespace VtMediaLib
