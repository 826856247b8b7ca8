// Builds the parameter ranges a description gives into an action that exists: ranges on parameters
// the action does not animate over its time are added, and each range that meets one the action has
// goes to a collision strategy, by default one that replaces the old range by the new.
#pragma once

#include "actionlib/ActionDescription.h"
#include "actionlib/commands/ZuMultiCommand.h"

#include <memory>

namespace VtMediaLib {
class Media;
}

namespace ZuMediaLib {

class Action;
class ParameterRange;

class MergeActionCmdCollisionStrategy {
public:
    // A new MergingStrategy; the caller owns it.
    static MergeActionCmdCollisionStrategy* create();

    virtual ~MergeActionCmdCollisionStrategy() = default;
    virtual MergeActionCmdCollisionStrategy* clone() const = 0;
    // Resolves the new range that meets a range of the existing action, adding steps to the command.
    virtual void execute(ZuMultiCommand* command, std::shared_ptr<ParameterRange> const& range,
                         std::shared_ptr<Action const> const& existing) = 0;
};

class MergingStrategy : public MergeActionCmdCollisionStrategy {
public:
    MergingStrategy* clone() const override { return new MergingStrategy; }
    void execute(ZuMultiCommand* command, std::shared_ptr<ParameterRange> const& range,
                 std::shared_ptr<Action const> const& existing) override;
};

class MergeActionCmd : public ZuMultiCommand {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

    MergeActionCmd(MediaPtr clip, ActionDescription const& description,
                   std::shared_ptr<Action const> existing, MergeActionCmdCollisionStrategy const& strategy);
    ~MergeActionCmd() override;

    // The command keeps a copy of the strategy.
    static std::shared_ptr<MergeActionCmd> create(MediaPtr clip, ActionDescription const& description,
                                                  std::shared_ptr<Action const> existing,
                                                  MergeActionCmdCollisionStrategy const& strategy);
    static std::shared_ptr<MergeActionCmd> create(MediaPtr clip, ActionDescription const& description,
                                                  std::shared_ptr<Action const> existing);

    void xmlName(VtMediaLib::XMLOptions& options) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    MediaPtr m_clip;
    ActionDescription m_description;
    std::shared_ptr<Action const> m_existing;
    std::unique_ptr<MergeActionCmdCollisionStrategy> m_strategy;
};

} // namespace ZuMediaLib
