// Exchanges the positions of two tracks of one mixer; a swap is its own inverse, so undo swaps them
// back and redo swaps again. Held by shared pointer in a history; runs on the executing thread,
// changing the model only through the handler.
#pragma once

#include "medialib/commands/Command.h"

#include <memory>

namespace VtMediaLib {

class Mixer;
class Track;

class SwapTrackOrderCmd : public Command {
public:
    SwapTrackOrderCmd(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> first,
                      std::shared_ptr<Track const> second);
    // A copy holds no mixer and no tracks.
    SwapTrackOrderCmd(SwapTrackOrderCmd const& other);

    static std::shared_ptr<SwapTrackOrderCmd> create(std::shared_ptr<Mixer const> mixer,
                                                     std::shared_ptr<Track const> first,
                                                     std::shared_ptr<Track const> second);

    std::string description() const override;
    SwapTrackOrderCmd* clone() const override;

    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<Mixer const> m_mixer;
    std::shared_ptr<Track const> m_first;
    std::shared_ptr<Track const> m_second;
};

} // namespace VtMediaLib
