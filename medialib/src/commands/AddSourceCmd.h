// Lays copies of a source's clips onto project tracks at a given tick and links all the copies to the
// first one, as one undoable edit. The creator pairs the tracks of the source's own timeline with
// project tracks through addTrackMap before execution. Held by shared pointer in a history; runs on
// the executing thread, changing the model only through recorded steps.
#pragma once

#include "commands/TrackMapCommand.h"
#include "datatypes/Range.h"

#include <list>
#include <memory>
#include <optional>
#include <utility>

namespace VtMediaLib {

class Source;

class AddSourceCmd : public TrackMapCommand {
public:
    // The range picks the part of the source to add, in the source's ticks: only the clips inside it,
    // those reaching over an end cut there, placed so that the range's start lands at `time`. The
    // range is first narrowed to the source's own extent; an empty range, or one covering the whole
    // source, adds every clip whole with the source's tick 0 at `time`.
    AddSourceCmd(std::shared_ptr<Source const> const& source, long long time, Range<long long> range);

    static std::shared_ptr<AddSourceCmd> create(std::shared_ptr<Source const> const& source, long long time,
                                                Range<long long> range);

    // Pairs must be added through this command (not through its base) for a cut range to see them;
    // a command with a cut range refuses to run with pairs it did not record.
    template <class T>
    void addTrackMap(std::shared_ptr<T const> clipTrack, std::shared_ptr<T const> destinationTrack) {
        pairs<T>().emplace_back(clipTrack, destinationTrack);
        TrackMapCommand::addTrackMap<T>(std::move(clipTrack), std::move(destinationTrack));
    }

    // The part of the source that is cut out and added; empty when the whole source is added.
    std::optional<Range<long long>> const& cutRange() const { return m_cut; }

    std::string description() const override;
    // Built on the same source timeline, time and range, with no pairs, no copies and no steps.
    AddSourceCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    template <class T> using Pairs = std::list<std::pair<std::shared_ptr<T const>, std::shared_ptr<T const>>>;

    AddSourceCmd(std::shared_ptr<Timeline const> timeline, long long time, std::optional<Range<long long>> cut);

    template <class T> Pairs<T>& pairs();
    // A part like the base's, copying from tracks holding the cut copies of the mapped source tracks.
    template <class T> std::shared_ptr<AddTimelinesTracksCmd<T>> cutPart(Pairs<T> const& pairs) const;
    void checkPairsRecorded() const;
    void linkCopies(AddTimelinesTracksCmd<AbstractVisualTrack> const& visual,
                    AddTimelinesTracksCmd<AudioTrack> const& audio);

    std::optional<Range<long long>> m_cut;
    Pairs<AbstractVisualTrack> m_visualPairs;
    Pairs<AudioTrack> m_audioPairs;
};

template <> inline AddSourceCmd::Pairs<AbstractVisualTrack>& AddSourceCmd::pairs<AbstractVisualTrack>() {
    return m_visualPairs;
}

template <> inline AddSourceCmd::Pairs<AudioTrack>& AddSourceCmd::pairs<AudioTrack>() {
    return m_audioPairs;
}

} // namespace VtMediaLib
