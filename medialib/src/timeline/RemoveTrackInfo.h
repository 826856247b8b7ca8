// What removing a track from a mixer hands back so that undo can put the
// track back at its old index. A plain value held by the remove-track
// command; one thread at a time.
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
