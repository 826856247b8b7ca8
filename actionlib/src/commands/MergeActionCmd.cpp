/*
 * Makes a temporary action from the description over the existing action's time and carries its
 * parameter ranges across. Each fresh range is first sorted as colliding or free. Then the free
 * ones are added as steps, and the colliding ones go to the strategy, which adds its own steps to
 * the same command.
 */
#include "actionlib/commands/MergeActionCmd.h"

#include "actionlib/Action.h"
#include "actionlib/ParameterRange.h"
#include "actionlib/ZuCommandHandler.h"
#include "actionlib/commands/AddParameterRangeCmd.h"
#include "actionlib/commands/RemoveParameterRangeCmd.h"
#include "medialib/datatypes/XMLOptions.h"

#include <list>

namespace ZuMediaLib {

MergeActionCmdCollisionStrategy* MergeActionCmdCollisionStrategy::create() {
    return new MergingStrategy;
}

void MergingStrategy::execute(ZuMultiCommand* command, std::shared_ptr<ParameterRange> const& range,
                              std::shared_ptr<Action const> const& existing) {
    std::string const name = range->parameter()->ident();
    std::shared_ptr<Action::RangeList> const ranges = existing->parameterRanges();
    // The old range is looked up by parameter name, and the first match is the one replaced. With
    // no match no step is added and the new range is dropped.
    for (std::shared_ptr<ParameterRange> const& old : *ranges) {
        if (old->parameter()->ident() == name) {
            // The old range goes first, since the new one is for the same parameter. The return
            // then ends the walk over the list once these steps have changed the action.
            command->zuExecute(RemoveParameterRangeCmd::create(existing, old));
            command->zuExecute(AddParameterRangeCmd::create(existing, range));
            return;
        }
    }
}

MergeActionCmd::MergeActionCmd(MediaPtr clip, ActionDescription const& description,
                               std::shared_ptr<Action const> existing,
                               MergeActionCmdCollisionStrategy const& strategy)
    : m_clip(std::move(clip)), m_description(description), m_existing(std::move(existing)),
      m_strategy(strategy.clone()) {}

MergeActionCmd::~MergeActionCmd() = default;

std::shared_ptr<MergeActionCmd> MergeActionCmd::create(MediaPtr clip, ActionDescription const& description,
                                                       std::shared_ptr<Action const> existing,
                                                       MergeActionCmdCollisionStrategy const& strategy) {
    return std::make_shared<MergeActionCmd>(std::move(clip), description, std::move(existing), strategy);
}

std::shared_ptr<MergeActionCmd> MergeActionCmd::create(MediaPtr clip, ActionDescription const& description,
                                                       std::shared_ptr<Action const> existing) {
    // The default strategy is freed when this function returns; the command works with the clone
    // its constructor made.
    std::unique_ptr<MergeActionCmdCollisionStrategy> const strategy(
        MergeActionCmdCollisionStrategy::create());
    return create(std::move(clip), description, std::move(existing), *strategy);
}

void MergeActionCmd::executeCommands(VtMediaLib::CommandHandler const* /*handler*/) {
    std::shared_ptr<Action> const fresh =
        zuCommandHandler()->createAction(m_clip, m_description, m_existing->parametricTimeRange());
    // Sorting ends before the first step runs, so a range added here is not taken for one the
    // action had before.
    std::list<std::shared_ptr<ParameterRange>> colliding;
    std::list<std::shared_ptr<ParameterRange>> free;
    std::shared_ptr<Action::RangeList> const freshRanges = fresh->parameterRanges();
    std::shared_ptr<Action::RangeList> const existingRanges = m_existing->parameterRanges();
    for (std::shared_ptr<ParameterRange> const& range : *freshRanges) {
        bool collides = false;
        for (std::shared_ptr<ParameterRange> const& old : *existingRanges) {
            // Both the parameter object and the time range must be equal. If the action animates a
            // parameter over 0 to 10, a fresh range on it over 0 to 10 collides, while one over 0
            // to 5 is free.
            if (old->parameter() == range->parameter() && old->timeRange() == range->timeRange()) {
                collides = true;
                break;
            }
        }
        (collides ? colliding : free).push_back(range);
    }
    for (std::shared_ptr<ParameterRange> const& range : free)
        zuExecute(AddParameterRangeCmd::create(m_existing, range));
    for (std::shared_ptr<ParameterRange> const& range : colliding)
        m_strategy->execute(this, range, m_existing);
}

void MergeActionCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "MergeActionCmd";
}

} // namespace ZuMediaLib
