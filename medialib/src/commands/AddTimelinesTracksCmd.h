// Copies the clips of source-timeline tracks onto paired project tracks, the source's tick 0 landing
// at a given tick; one AddMediaCmd step per copy, the copies kept for the caller. Used for visual
// tracks (AbstractVisualTrack) and audio tracks (AudioTrack) as the two parts of a TrackMapCommand.
// Held by shared pointer; runs on the executing thread.
#pragma once

#include "medialib/commands/MultiCommand.h"

#include <list>
#include <memory>
#include <utility>

namespace VtMediaLib {

class AbstractVisualTrack;
class AudioMedia;
class AudioTrack;
class Timeline;
class VisualMedia;

namespace TrackMapDetail {
template <class T> struct ClipOf;
template <> struct ClipOf<AbstractVisualTrack> { using type = VisualMedia; };
template <> struct ClipOf<AudioTrack> { using type = AudioMedia; };
} // namespace TrackMapDetail

template <class T> class AddTimelinesTracksCmd : public MultiCommand {
public:
    using Clip = typename TrackMapDetail::ClipOf<T>::type;
    using CloneList = std::list<std::shared_ptr<Clip>>;

    AddTimelinesTracksCmd(std::shared_ptr<Timeline const> timeline, long long time);
    // A copy holds no timeline, pairs, copies or steps.
    AddTimelinesTracksCmd(AddTimelinesTracksCmd const& other);

    std::string description() const override;
    AddTimelinesTracksCmd* clone() const override;

    // Pairs are kept in the order registered; duplicates are allowed.
    void addTrackMap(std::shared_ptr<T const> clipTrack, std::shared_ptr<T const> destinationTrack);
    bool hasMapping(std::shared_ptr<T const> const& clipTrack) const;
    // The destination of the first pair of that clip track; empty when there is none.
    std::shared_ptr<T const> mappedTrack(std::shared_ptr<T const> const& clipTrack) const;

    using TrackPairs = std::list<std::pair<std::shared_ptr<T const>, std::shared_ptr<T const>>>;
    // The (clip track, destination track) pairs, in the order registered.
    TrackPairs const& trackPairs() const { return m_trackPairs; }

    // The copies made by the last execution, in pair order and, within a pair, in start order.
    typename CloneList::const_iterator cloneListBegin() const { return m_clones.begin(); }
    typename CloneList::const_iterator cloneListEnd() const { return m_clones.end(); }

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    long long m_time = 0;
    std::shared_ptr<Timeline const> m_timeline;
    TrackPairs m_trackPairs;
    CloneList m_clones;
};

extern template class AddTimelinesTracksCmd<AbstractVisualTrack>;
extern template class AddTimelinesTracksCmd<AudioTrack>;

} // namespace VtMediaLib
