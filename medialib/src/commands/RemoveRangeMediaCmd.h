// Removes a tick range from chosen tracks: clips inside it go, clips reaching over one of its ends are
// split there and lose only their part inside; nothing moves, the range is left empty. Built of split
// and removal steps. Held by shared pointer in a history; runs on the executing thread.
#pragma once

#include "medialib/commands/MultiCommand.h"
#include "medialib/datatypes/Range.h"

#include <memory>
#include <vector>

namespace VtMediaLib {

class Timeline;
class Track;

class RemoveRangeMediaCmd : public MultiCommand {
public:
    RemoveRangeMediaCmd(std::shared_ptr<Timeline const> target, Range<long long> const& range);
    // The same tracks, range and timeline; shares the steps of the command it was made from.
    RemoveRangeMediaCmd(RemoveRangeMediaCmd const& other) = default;

    static std::shared_ptr<RemoveRangeMediaCmd> create(std::shared_ptr<Timeline const> target,
                                                       Range<long long> const& range);

    // Adds a track to work on; every track must be added before the command runs.
    void addTrack(std::shared_ptr<Track const> track);

    std::string description() const override;
    RemoveRangeMediaCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    std::vector<std::shared_ptr<Track const>> m_tracks;
    Range<long long> m_range;
    std::shared_ptr<Timeline const> m_target;
};

} // namespace VtMediaLib
