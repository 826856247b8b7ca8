// Gives one effect a new parameter range (start and duration in the effect's parameter time); undo
// restores the range it had just before. Held by shared pointer in a history; runs on the executing
// thread, changing the model only through the handler.
#pragma once

#include "medialib/commands/Command.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"

#include <memory>

namespace VtMediaLib {

class Effect;

class ChangeEffectParameterRangeCmd : public Command {
public:
    ChangeEffectParameterRangeCmd(std::shared_ptr<Effect const> effect, Range<RationalTime> range);
    // A copy holds no effect and empty ranges.
    ChangeEffectParameterRangeCmd(ChangeEffectParameterRangeCmd const& other);

    static std::shared_ptr<ChangeEffectParameterRangeCmd> create(std::shared_ptr<Effect const> effect,
                                                                 Range<RationalTime> range);

    std::string description() const override;
    ChangeEffectParameterRangeCmd* clone() const override;

    // Redo is execute again, which reads the range present at that moment as the one to restore.
    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<Effect const> m_effectToChange;
    Range<RationalTime> m_parameterRange;
    Range<RationalTime> m_oldParameterRange;
};

} // namespace VtMediaLib
