// Exchanges the effects at two indices of the effect list of a clip, track or mixer; undo exchanges
// them back. Held by shared pointer in a history; runs on the executing thread, changing the model only
// through the handler.
#pragma once

#include "medialib/commands/Command.h"

#include <memory>

namespace VtMediaLib {

class Effectable;

class SwapEffectOrderCmd : public Command {
public:
    SwapEffectOrderCmd(std::shared_ptr<Effectable const> effectable, int index1, int index2);
    // A copy holds no target and indices 0.
    SwapEffectOrderCmd(SwapEffectOrderCmd const& other);

    static std::shared_ptr<SwapEffectOrderCmd> create(std::shared_ptr<Effectable const> effectable,
                                                      int index1, int index2);

    std::string description() const override;
    SwapEffectOrderCmd* clone() const override;

    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<Effectable const> m_effectable;
    int m_index1 = 0;
    int m_index2 = 0;
};

} // namespace VtMediaLib
