// Inserts an effect into the effect list of a clip, track or mixer at an index (the list's length
// appends); undo takes it out and remembers its place, redo puts the same effect back there. Held by
// shared pointer in a history; runs on the executing thread, changing the model only through the handler.
#pragma once

#include "medialib/commands/Command.h"

#include <memory>
#include <utility>

namespace VtMediaLib {

class Effect;
class Effectable;

class InsertEffectCmd : public Command {
public:
    InsertEffectCmd(std::shared_ptr<Effectable const> effectable, std::shared_ptr<Effect const> effect,
                    int index);
    // A copy holds no target, no effect, index 0 and an empty removal record.
    InsertEffectCmd(InsertEffectCmd const& other);

    static std::shared_ptr<InsertEffectCmd> create(std::shared_ptr<Effectable const> effectable,
                                                   std::shared_ptr<Effect const> effect, int index);

    std::string description() const override;
    InsertEffectCmd* clone() const override;

    // Redo is execute again, at the index remembered by the last undo.
    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<Effectable const> m_effectable;
    std::shared_ptr<Effect const> m_effectToInsert;
    int m_atIndex = 0;
    // Empty until the first undo.
    std::pair<std::shared_ptr<Effect>, int> m_removed{nullptr, 0};
};

} // namespace VtMediaLib
