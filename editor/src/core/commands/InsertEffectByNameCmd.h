// Inserts an effect into a clip's (or other owner's) effect list right after the owner's last effect
// of the same kind, or at the end when it has none of that kind. Held by shared pointer in the
// project's history; runs on the main thread inside the project's command execution.
#pragma once

#include "medialib/commands/MultiCommand.h"

#include <memory>

namespace VtMediaLib {
class Effect;
class Effectable;
} // namespace VtMediaLib

namespace VtEditor {

class InsertEffectByNameCmd : public VtMediaLib::MultiCommand {
public:
    InsertEffectByNameCmd(std::shared_ptr<VtMediaLib::Effectable const> effectable,
                          std::shared_ptr<VtMediaLib::Effect const> effect);

    static std::shared_ptr<InsertEffectByNameCmd>
    create(std::shared_ptr<VtMediaLib::Effectable const> effectable,
           std::shared_ptr<VtMediaLib::Effect const> effect);

    std::string description() const override;
    InsertEffectByNameCmd* clone() const override;
    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Effectable const> m_effectable;
    std::shared_ptr<VtMediaLib::Effect const> m_effect;
};

} // namespace VtEditor
