// The base of the commands that lay the clips of a source timeline (a clipping's or a source's) onto
// paired tracks of the project at a given tick: a visual and an audio AddTimelinesTracksCmd part,
// filled through addTrackMap before execution; subclasses decide when the parts run. Held by shared
// pointer; runs on the executing thread.
#pragma once

#include "medialib/commands/AddTimelinesTracksCmd.h"

namespace VtMediaLib {

class TrackMapCommand : public MultiCommand {
public:
    template <class T>
    void addTrackMap(std::shared_ptr<T const> clipTrack, std::shared_ptr<T const> destinationTrack) {
        part<T>()->addTrackMap(std::move(clipTrack), std::move(destinationTrack));
    }
    template <class T> bool hasMapping(std::shared_ptr<T const> const& clipTrack) const {
        return part<T>()->hasMapping(clipTrack);
    }
    template <class T> std::shared_ptr<T const> mappedTrack(std::shared_ptr<T const> const& clipTrack) const {
        return part<T>()->mappedTrack(clipTrack);
    }

    std::shared_ptr<AddTimelinesTracksCmd<AbstractVisualTrack>> const& visualPart() const {
        return m_visualPart;
    }
    std::shared_ptr<AddTimelinesTracksCmd<AudioTrack>> const& audioPart() const { return m_audioPart; }
    long long time() const { return m_time; }
    std::shared_ptr<Timeline const> const& timeline() const { return m_timeline; }

protected:
    TrackMapCommand(std::shared_ptr<Timeline const> timeline, long long time);
    // The copy shares both parts (and so its pairs) and the step history with the original.
    TrackMapCommand(TrackMapCommand const& other) = default;

private:
    template <class T> std::shared_ptr<AddTimelinesTracksCmd<T>> const& part() const;

    std::shared_ptr<AddTimelinesTracksCmd<AbstractVisualTrack>> m_visualPart;
    std::shared_ptr<AddTimelinesTracksCmd<AudioTrack>> m_audioPart;
    long long m_time = 0;
    std::shared_ptr<Timeline const> m_timeline;
};

template <>
inline std::shared_ptr<AddTimelinesTracksCmd<AbstractVisualTrack>> const&
TrackMapCommand::part<AbstractVisualTrack>() const {
    return m_visualPart;
}

template <>
inline std::shared_ptr<AddTimelinesTracksCmd<AudioTrack>> const& TrackMapCommand::part<AudioTrack>() const {
    return m_audioPart;
}

} // namespace VtMediaLib
