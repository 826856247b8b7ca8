// Appends an effect to the effect list of a clip, track or mixer; undo takes that effect out and
// remembers its place, redo puts the same effect back at that place. Held by shared pointer in a
// history; runs on the executing thread, changing the model only through the handler.
#pragma once

#include "medialib/commands/Command.h"

#include <memory>
#include <utility>

namespace VtMediaLib {

class Effect;
class Effectable;

class AddEffectCmd : public Command {
public:
    AddEffectCmd(std::shared_ptr<Effectable const> effectable, std::shared_ptr<Effect const> effect);
    // A copy holds no target, no effect and an empty removal record.
    AddEffectCmd(AddEffectCmd const& other);

    static std::shared_ptr<AddEffectCmd> create(std::shared_ptr<Effectable const> effectable,
                                                std::shared_ptr<Effect const> effect);

    std::string description() const override;
    AddEffectCmd* clone() const override;

    // Redo is execute again: once undone, the effect goes back where it stood, not to the end.
    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<Effectable const> m_effectable;
    std::shared_ptr<Effect const> m_effectToAdd;
    // Empty until the first undo.
    std::pair<std::shared_ptr<Effect>, int> m_removed{nullptr, 0};
};

} // namespace VtMediaLib
