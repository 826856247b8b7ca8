// Neighbour-time questions over a keyframe map (with the start-of-time and
// end-of-time sentinels at the ends) and the XML of a whole map. Stateless;
// one per parameter; takes no lock - the parameter holds the read lock.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLable.h"
#include "medialib/parameters/KeyFrame.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>

namespace VtMediaLib {

// Answered when no keyframe lies after a time; also the end of every keyframe walk.
inline RationalTime endOfTimeSentinel() {
    return RationalTime(std::numeric_limits<std::int64_t>::max(), 1);
}

// Answered when no keyframe lies before a time.
inline RationalTime startOfTimeSentinel() {
    return RationalTime(std::numeric_limits<std::int64_t>::min(), 1);
}

template <class T> class KeyFrameMapUtil {
public:
    using KeyFrameMap = std::map<RationalTime, std::shared_ptr<KeyFrame<T>>>;

    static std::unique_ptr<KeyFrameMapUtil<T>> create() { return std::make_unique<KeyFrameMapUtil<T>>(); }

    virtual ~KeyFrameMapUtil() = default;

    RationalTime firstKeyFrameTime(KeyFrameMap const& map) const {
        return map.empty() ? endOfTimeSentinel() : map.begin()->first;
    }

    RationalTime nextKeyFrameTime(KeyFrameMap const& map, RationalTime t) const {
        auto it = map.upper_bound(t);
        return it == map.end() ? endOfTimeSentinel() : it->first;
    }

    RationalTime previousKeyFrameTime(KeyFrameMap const& map, RationalTime t) const {
        auto it = map.lower_bound(t);
        if (it == map.begin())
            return startOfTimeSentinel();
        return std::prev(it)->first;
    }

    // Keyframes sit at the same indent as their "Keyframes" wrapper.
    void keyframeXML(KeyFrameMap const& map, XMLOptions& options, int indent) const {
        if (map.empty())
            return;
        options.outStream() << XMLable::genIndent(indent) << "<Keyframes>\n";
        for (auto const& entry : map)
            entry.second->toXML(options, indent, "");
        options.outStream() << XMLable::genIndent(indent) << "</Keyframes>\n";
    }
};

} // namespace VtMediaLib
