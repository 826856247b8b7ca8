// Inserts the clips of a Clipping at a tick: first opens a gap as long as the clipping on every track
// of the visual and audio mixers (a SplittingRippleMoveCmd step per track), then lays the copies into
// it through the visual and audio parts of the TrackMapCommand base. The builder registers the pairs
// with addTrackMap first. Held by shared pointer in a history; runs on the executing thread.
#pragma once

#include "medialib/commands/TrackMapCommand.h"

#include <memory>

namespace VtMediaLib {

class Clipping;

class InsertClippingCmd : public TrackMapCommand {
public:
    InsertClippingCmd(std::shared_ptr<Clipping> clipping, long long time);
    // The same clipping and time, with parts and steps of its own and no pairs.
    InsertClippingCmd(InsertClippingCmd const& other);

    std::shared_ptr<Clipping> const& clipping() const { return m_clipping; }

    std::string description() const override;
    InsertClippingCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    std::shared_ptr<Clipping> m_clipping;
};

} // namespace VtMediaLib
