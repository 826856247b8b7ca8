#include "medialib/commands/ChangeEffectParameterRangeCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Effect.h"
#include "medialib/project/CommandHandler.h"

#include <utility>

namespace VtMediaLib {

ChangeEffectParameterRangeCmd::ChangeEffectParameterRangeCmd(std::shared_ptr<Effect const> effect,
                                                             Range<RationalTime> range)
    : m_effectToChange(std::move(effect)), m_parameterRange(range) {}

ChangeEffectParameterRangeCmd::ChangeEffectParameterRangeCmd(ChangeEffectParameterRangeCmd const& other)
    : Command(other) {}

std::shared_ptr<ChangeEffectParameterRangeCmd>
ChangeEffectParameterRangeCmd::create(std::shared_ptr<Effect const> effect, Range<RationalTime> range) {
    return std::make_shared<ChangeEffectParameterRangeCmd>(std::move(effect), range);
}

std::string ChangeEffectParameterRangeCmd::description() const {
    return std::string();
}

ChangeEffectParameterRangeCmd* ChangeEffectParameterRangeCmd::clone() const {
    return new ChangeEffectParameterRangeCmd(*this);
}

bool ChangeEffectParameterRangeCmd::execute(CommandHandler* handler) {
    m_oldParameterRange = m_effectToChange->parameterRange();
    handler->changeEffectParameterRange(m_effectToChange, m_parameterRange);
    return true;
}

bool ChangeEffectParameterRangeCmd::unexecute(CommandHandler* handler) {
    handler->changeEffectParameterRange(m_effectToChange, m_oldParameterRange);
    return true;
}

void ChangeEffectParameterRangeCmd::xmlName(XMLOptions& options) const {
    options << "ChangeEffectParameterRangeCmd";
}

void ChangeEffectParameterRangeCmd::xmlAttributes(XMLOptions& options) const {
    options << "effectToChange=\"" << static_cast<void const*>(m_effectToChange.get())
            << "\" parameterRange=\"" << m_parameterRange << '"';
}

void ChangeEffectParameterRangeCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
