// The two time ranges an edit of a clip needs in a movie's time units: the stretch of the clip's
// source and the stretch of the track, for the clip alone or for the longest run of neighbouring
// clips that continue the same source without a cut. Static; the caller holds the project's read
// lock while the model is walked.
#pragma once

#include "medialib/datatypes/Range.h"

#include <cstdint>
#include <memory>

namespace VtMediaLib {
class Media;
class Track;
} // namespace VtMediaLib

namespace VtRenderLib {

// A movie time: a value in a time scale.
struct QTTime {
    std::int64_t timeValue = 0;
    std::int32_t timeScale = 0;
    std::int32_t flags = 0;
    bool operator==(QTTime const& other) const {
        return timeValue == other.timeValue && timeScale == other.timeScale && flags == other.flags;
    }
};

struct QTTimeRange {
    QTTime time;
    QTTime duration;
    bool operator==(QTTimeRange const& other) const {
        return time == other.time && duration == other.duration;
    }
};

class QTTimeRangeCalculatorUtil {
public:
    using TrackPtr = std::shared_ptr<VtMediaLib::Track const>;
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

    static void findContinuousRange(TrackPtr const& track, MediaPtr const& media,
                                    VtMediaLib::Range<double>& mediaRange,
                                    VtMediaLib::Range<long long>& trackRange);
    static void calcContinuousQTTimeRanges(TrackPtr const& track, MediaPtr const& media, QTTimeRange& source,
                                           QTTimeRange& destination, QTTime const& tick);
    // Both ranges are zero when the clip is not on that track.
    static void calcDiscreteQTTimeRanges(TrackPtr const& track, MediaPtr const& media, QTTimeRange& source,
                                         QTTimeRange& destination, QTTime const& tick);

    // The range inside the clip's media of any kind: captions and groups have none (0, 0).
    static VtMediaLib::Range<double> mediaRangeOf(VtMediaLib::Media const& media);
    static QTTimeRange calcSrcQTTimeRange(VtMediaLib::Range<double> const& range, QTTime const& tick);
    static QTTimeRange calcDstQTTimeRange(VtMediaLib::Range<long long> const& range, QTTime const& tick);
};

} // namespace VtRenderLib
