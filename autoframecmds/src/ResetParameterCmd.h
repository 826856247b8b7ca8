// Clears an animated parameter down to one keyframe at its time 0 holding the reset value, as
// recorded steps: one removal per keyframe, then one addition. Times go through the owner, as the
// keyframe commands take them. Run only as a step of the zoom-and-pan command, on the editing thread
// inside the project's transaction; held by shared pointer in that command's step record.
#pragma once

#include "medialib/commands/MultiCommand.h"
#include "medialib/parameters/InterpolatingParam.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class Parametric;
}

namespace AutoframeNS {

template <class P> class ResetParameterCmd : public VtMediaLib::MultiCommand {
public:
    using Value = typename P::type;

    ResetParameterCmd(std::shared_ptr<VtMediaLib::Parametric const> owner, std::shared_ptr<P const> parameter,
                      Value resetValue);
    ~ResetParameterCmd() override;

    std::string description() const override;
    // Names the same owner, parameter and value and shares the recorded steps.
    ResetParameterCmd* clone() const override;

    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    ResetParameterCmd(ResetParameterCmd const& other);

    std::shared_ptr<VtMediaLib::Parametric const> m_owner;
    std::shared_ptr<P const> m_parameter;
    Value m_resetValue;
};

extern template class ResetParameterCmd<VtMediaLib::InterpolatingParam<double>>;

} // namespace AutoframeNS
