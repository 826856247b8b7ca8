// What a track removal took away: the mixer, the track with its clips and the track's former
// position, so that undo can put the very same track back. A plain value, kept by the command that
// removed the track; used on the editing thread.
#pragma once

#include <memory>

namespace VtMediaLib {

class Mixer;
class Track;

class RemoveTrackInfo {
public:
    RemoveTrackInfo() = default;

    std::shared_ptr<Mixer const> mixer() const { return m_mixer; }
    std::shared_ptr<Track> track() const { return m_track; }
    // Counted from 0 at the front of the mixer's track list, before the removal.
    int index() const { return m_index; }

    void setMixer(std::shared_ptr<Mixer const> mixer) { m_mixer = std::move(mixer); }
    void setTrack(std::shared_ptr<Track> track) { m_track = std::move(track); }
    void setIndex(int index) { m_index = index; }

private:
    std::shared_ptr<Mixer const> m_mixer;
    std::shared_ptr<Track> m_track;
    int m_index = 0;
};

} // namespace VtMediaLib
