// Keeps a parameter's animation continuous at the seams of the actions of one action bin: when a
// range of an action changes, the keyframe just outside it on its far side takes the value the
// range ends (or, for a backward action, starts) with; when an action leaves the bin, the keyframe
// where it ended takes the value of the keyframe before it. Keyframes that two actions share are
// never touched. The writes go straight into the keyframes: they are part of the edit that caused
// them, not edits of their own. One enforcer per bin, on the editing thread.
#pragma once

#include "actionlib/ActionBinObserver.h"
#include "medialib/datatypes/RationalTime.h"

#include <list>
#include <map>
#include <memory>

namespace VtMediaLib {
class Parametric;
}

namespace ZuMediaLib {

class ActionBin;
class CommandZuExecutor;
class ParameterRange;

class ValueEnforcer : public ActionBinObserver {
public:
    class ParameterRangeListener;
    class ActionListener;
    using ActionPtr = std::shared_ptr<Action const>;
    using RangeListenerMap = std::map<ActionPtr, std::list<std::shared_ptr<ParameterRangeListener>>>;

    // Watches the bin until destroyed.
    static std::unique_ptr<ValueEnforcer> create(std::shared_ptr<CommandZuExecutor> executor,
                                                 std::shared_ptr<ActionBin> bin);
    ~ValueEnforcer() override;
    ValueEnforcer(ValueEnforcer const&) = delete;
    ValueEnforcer& operator=(ValueEnforcer const&) = delete;

    // The actions it watches the ranges of.
    int numActions() const { return static_cast<int>(m_rangeListeners.size()); }

    void onAddAction(ActionPtr const& action) override;
    void onRemoveAction(ActionPtr const& action) override;

    // Whether two or more actions of the bin for the parametric meet at the time.
    static bool isTimeShared(ActionBin const& bin, VtMediaLib::Parametric const* parametric,
                             VtMediaLib::RationalTime time);

private:
    ValueEnforcer(std::shared_ptr<CommandZuExecutor> executor, std::shared_ptr<ActionBin> bin);

    std::shared_ptr<CommandZuExecutor> m_executor;
    std::shared_ptr<ActionBin> m_bin;
    RangeListenerMap m_rangeListeners;
    std::map<ActionPtr, std::shared_ptr<ActionListener>> m_actionListeners;
};

} // namespace ZuMediaLib
