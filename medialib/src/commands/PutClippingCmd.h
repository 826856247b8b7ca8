// Lays the clips of a Clipping onto paired project tracks at a tick without moving anything already
// there: the visual part, then the audio part of the TrackMapCommand base, each as a step. A copy
// that would overlap a clip on its destination fails the whole command. The builder registers the
// pairs with addTrackMap first. Held by shared pointer in a history; runs on the executing thread.
#pragma once

#include "medialib/commands/TrackMapCommand.h"

#include <memory>

namespace VtMediaLib {

class Clipping;

class PutClippingCmd : public TrackMapCommand {
public:
    PutClippingCmd(std::shared_ptr<Clipping> clipping, long long time);
    // The same clipping and time, with parts and steps of its own and no pairs: a copy never runs
    // into the history of the command it came from.
    PutClippingCmd(PutClippingCmd const& other);

    std::shared_ptr<Clipping> const& clipping() const { return m_clipping; }

    std::string description() const override;
    PutClippingCmd* clone() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    void executeCommands(CommandHandler const* handler) override;

private:
    std::shared_ptr<Clipping> m_clipping;
};

} // namespace VtMediaLib
