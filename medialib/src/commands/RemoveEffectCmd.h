// Takes an effect out of the effect list of a clip, track or mixer and remembers its place; undo puts
// the same effect back there. Held by shared pointer in a history; runs on the executing thread,
// changing the model only through the handler.
#pragma once

#include "medialib/commands/Command.h"

#include <memory>
#include <utility>

namespace VtMediaLib {

class Effect;
class Effectable;

class RemoveEffectCmd : public Command {
public:
    RemoveEffectCmd(std::shared_ptr<Effectable const> effectable, std::shared_ptr<Effect const> effect);
    // A copy holds no target, no effect and an empty removal record.
    RemoveEffectCmd(RemoveEffectCmd const& other);

    static std::shared_ptr<RemoveEffectCmd> create(std::shared_ptr<Effectable const> effectable,
                                                   std::shared_ptr<Effect const> effect);

    std::string description() const override;
    RemoveEffectCmd* clone() const override;

    // Redo is execute again, which removes anew and remembers the place again.
    bool execute(CommandHandler* handler) override;
    // When the list has meanwhile become shorter than the remembered place, the effect goes to the end
    // of the list rather than being lost.
    bool unexecute(CommandHandler* handler) override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<Effectable const> m_effectable;
    std::shared_ptr<Effect const> m_effectToRemove;
    std::pair<std::shared_ptr<Effect>, int> m_removed{nullptr, 0};
};

} // namespace VtMediaLib
