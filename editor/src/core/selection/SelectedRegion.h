// A time span of the timeline on some tracks, as the user drags it out: from `start` up to, not
// including, `end`, on the tracks added in order. A region begun above the topmost track stands for
// all tracks. A value held by the selection through a shared pointer to const; main thread.
#pragma once

#include "medialib/datatypes/Range.h"

#include <memory>
#include <vector>

namespace VtMediaLib {
class Track;
}

namespace VtEditor {

class SelectedRegion {
public:
    using TrackPtr = std::shared_ptr<VtMediaLib::Track const>;

    SelectedRegion(long long start, long long end, std::vector<TrackPtr> tracks, bool aboveTopTrack)
        : m_start(start), m_end(end), m_tracks(std::move(tracks)), m_aboveTopTrack(aboveTopTrack) {}
    // No tracks, not above the top track.
    explicit SelectedRegion(VtMediaLib::Range<long long> const& ticks)
        : m_start(ticks.start()), m_end(ticks.start() + ticks.duration()) {}

    long long start() const { return m_start; }
    long long end() const { return m_end; }
    VtMediaLib::Range<long long> range() const {
        return VtMediaLib::Range<long long>(m_start, m_end - m_start);
    }

    void addTrack(TrackPtr track) { m_tracks.push_back(std::move(track)); }
    std::vector<TrackPtr> tracks() const { return m_tracks; }

    void setAboveTopTrack(bool above) { m_aboveTopTrack = above; }
    bool aboveTopTrack() const { return m_aboveTopTrack; }
    bool allTracks() const { return m_aboveTopTrack; }

    // True when none of its tracks has a clip reaching into the span (a region without tracks is
    // empty). Reads the tracks under the project's read lock.
    bool isEmpty() const;

private:
    long long m_start;
    long long m_end;
    std::vector<TrackPtr> m_tracks;
    bool m_aboveTopTrack = false;
};

} // namespace VtEditor
