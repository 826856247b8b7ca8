// A project in miniature: a timeline of its own, a source bin listing the sources of that timeline's
// clips, a display name and a nominal duration in ticks. Made for one project and locked through that
// project's lock; held by shared pointer. Reads take the project's read lock.
#pragma once

#include "medialib/assets/Asset.h"
#include "medialib/datatypes/Range.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace VtMediaLib {

class Media;
class ProjectEditRate;
class SourceBin;
class ThreadSafe;
class Timeline;
class Track;

class ProjectAsset : public virtual Asset {
public:
    // Answers true for a clip that is to be left out.
    using MediaFilter = std::function<bool(std::shared_ptr<Media const>)>;

    // An empty asset: empty timeline and bin, duration 0.
    static std::shared_ptr<ProjectAsset> create(std::weak_ptr<ThreadSafe> lock,
                                                std::weak_ptr<ProjectEditRate> editRate);
    // Copies of clips of one mixer in a mixer named "GenericMixer", keeping their distances in time
    // and across tracks, the earliest at tick 0 and the topmost track first; no nominal duration.
    static std::shared_ptr<ProjectAsset> create(std::weak_ptr<ThreadSafe> lock,
                                                std::weak_ptr<ProjectEditRate> editRate,
                                                std::vector<std::shared_ptr<Media const>> const& medias);
    // Copies of the clips of the given tracks within the range, the range's start at tick 0, less
    // those the filter drops from the first named mixer; the range's length is the nominal duration.
    static std::shared_ptr<ProjectAsset>
    create(std::weak_ptr<ThreadSafe> lock, std::weak_ptr<ProjectEditRate> editRate,
           std::shared_ptr<Timeline const> timeline, Range<long long> range,
           std::set<std::shared_ptr<Track const>> const& tracks, MediaFilter filter);

    virtual std::shared_ptr<Timeline const> timeline() const = 0;
    virtual std::shared_ptr<SourceBin const> sourceBin() const = 0;
    // The nominal duration when it is above 0, else the timeline's duration.
    virtual long long duration() const = 0;
    // Empty for an asset made from clips.
    virtual std::shared_ptr<Attribute<long long> const> durationAttr() const = 0;
};

} // namespace VtMediaLib
