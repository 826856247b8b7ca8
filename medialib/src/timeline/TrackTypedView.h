// A track's view of its clips as the clip kind the track is made for: the clips by start tick,
// each cast to T (empty where a clip is not a T). A cache of the track's clip map, brought in
// step each time it is read, never by the edits themselves. Held by the track kinds; readers
// holding only the project's read lock may bring it in step at the same time, so a small mutex
// of its own guards the step.
#pragma once

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/timeline/Track.h"

#include <map>
#include <memory>
#include <mutex>

namespace VtMediaLib {

template <class T> class TrackTypedView {
public:
    using Map = std::map<long long, std::shared_ptr<T>>;

    TrackTypedView() = default;
    // A copied track starts with an empty view.
    TrackTypedView(TrackTypedView const&) {}
    TrackTypedView& operator=(TrackTypedView const&) { return *this; }

    Map& inStepWith(Track::MediaMap const& medias) const {
        std::lock_guard<std::mutex> guard(m_mutex);
        Track::syncTypedMedias(medias, m_map);
        return m_map;
    }

    // Iterators over the view of the track's clips, each holding the project's read lock while
    // it lives.
    ConstIterator<Map> constBegin(Track const& track) const {
        ReadWriteMutex::ScopedReadLock lock(track.mutex());
        return ConstIterator<Map>(inStepWith(track.medias()).cbegin(), track.projectMutex());
    }
    ConstIterator<Map> constEnd(Track const& track) const {
        ReadWriteMutex::ScopedReadLock lock(track.mutex());
        return ConstIterator<Map>(inStepWith(track.medias()).cend(), track.projectMutex());
    }

private:
    mutable std::mutex m_mutex;
    mutable Map m_map;
};

} // namespace VtMediaLib
