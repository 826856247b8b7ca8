// Lays copies of a source's clips onto project tracks at a given tick and links all the copies to the
// first one, as one undoable edit. The creator pairs the tracks of the source's own timeline with
// project tracks through addTrackMap before execution. Held by shared pointer in a history; runs on
// the executing thread, changing the model only through recorded steps.
#pragma once

#include "medialib/commands/TrackMapCommand.h"
#include "medialib/datatypes/Range.h"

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
    AddSourceCmd(std::shared_ptr<Timeline const> timeline, long long time,
                 std::optional<Range<long long>> cut);

    // A part like the given one of the base, copying from tracks holding the cut copies of its mapped
    // source tracks.
    template <class T>
    std::shared_ptr<AddTimelinesTracksCmd<T>> cutPart(AddTimelinesTracksCmd<T> const& whole) const;
    void linkCopies(AddTimelinesTracksCmd<AbstractVisualTrack> const& visual,
                    AddTimelinesTracksCmd<AudioTrack> const& audio);

    std::optional<Range<long long>> m_cut;
};

} // namespace VtMediaLib
