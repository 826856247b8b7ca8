/*
 * Rewrites a parameter's keyframes through nested commands instead of touching the parameter
 * directly, so undoing the whole means undoing those steps. The constructors only store the owner,
 * the parameter and the value; executeCommands does the work with them. The template's bodies live
 * here, out of sight of code that includes the header.
 */
#include "autoframecmds/ResetParameterCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/parser/KeyFrameCmdInstances.h"

#include <utility>

namespace AutoframeNS {

using namespace VtMediaLib;

template <class P>
ResetParameterCmd<P>::ResetParameterCmd(std::shared_ptr<Parametric const> owner,
                                        std::shared_ptr<P const> parameter, Value resetValue)
    : m_owner(std::move(owner)), m_parameter(std::move(parameter)), m_resetValue(std::move(resetValue)) {}

template <class P>
ResetParameterCmd<P>::ResetParameterCmd(ResetParameterCmd const& other)
    : MultiCommand(other), m_owner(other.m_owner), m_parameter(other.m_parameter),
      m_resetValue(other.m_resetValue) {}

template <class P> ResetParameterCmd<P>::~ResetParameterCmd() = default;

template <class P> std::string ResetParameterCmd<P>::description() const {
    return std::string();
}

template <class P> ResetParameterCmd<P>* ResetParameterCmd<P>::clone() const {
    return new ResetParameterCmd(*this);
}

template <class P> void ResetParameterCmd<P>::xmlName(XMLOptions& options) const {
    options << "ResetParameterCmd";
}

template <class P> void ResetParameterCmd<P>::xmlAttributes(XMLOptions&) const {}

template <class P> void ResetParameterCmd<P>::xmlBody(XMLOptions&, int) const {}

// Each keyframe is named by its exact owner time: a whole tick would miss a keyframe that a clip
// with a changed speed keeps between two ticks.
template <class P> void ResetParameterCmd<P>::executeCommands(CommandHandler const*) {
    Parametric::ParameterPtr const parameter = m_parameter;
    // Keyframes at 0, 30 and 60 lead to three removals and one addition, four recorded steps in
    // all.
    std::shared_ptr<std::vector<RationalTime>> const times = m_parameter->keyframeTimes();
    for (RationalTime const& time : *times)
        execute(RemoveParameterKeyFrameCmd<P>::create(m_owner, m_parameter,
                                                      m_owner->fromParameterTime(parameter, time)));
    // Added after the removals, so that a keyframe already at time 0 is gone and cannot collide
    // with the new one.
    execute(AddParameterKeyFrameCmd<P>::create(
        m_owner, m_parameter, m_owner->fromParameterTime(parameter, RationalTime(0)), m_resetValue, 0));
}

// Matches the extern template in the header. Another parameter type needs its own instantiation
// here, or its users will not link.
template class ResetParameterCmd<InterpolatingParam<double>>;

} // namespace AutoframeNS
