// Lays copies of a source's clips onto project tracks at a given tick and links all the copies to the
// first one, as one undoable edit. The creator pairs the tracks of the source's own timeline with
// project tracks through addTrackMap before execution. Held by shared pointer in a history; runs on
// the executing thread, changing the model only through recorded steps.
#pragma once

#include "commands/TrackMapCommand.h"
#include "datatypes/Range.h"

#include <memory>

namespace VtMediaLib {

class Source;

class AddSourceCmd : public TrackMapCommand {
public:
    // Every clip of each mapped track is copied whole; the range selects nothing.
    AddSourceCmd(std::shared_ptr<Source const> const& source, long long time, Range<long long> range);

    static std::shared_ptr<AddSourceCmd> create(std::shared_ptr<Source const> const& source, long long time,
                                                Range<long long> range);

    std::string description() const override;
    // Built on the same source timeline and time, with no pairs, no copies and no steps.
    AddSourceCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    AddSourceCmd(std::shared_ptr<Timeline const> timeline, long long time);
};

} // namespace VtMediaLib
