// Takes one action, with its keyframes, out of whichever bin holds it; undo files it in that bin
// again and puts back exactly the ranges and keyframes of the clip's actions there, which filing
// alone would extend into the neighbours once more.
#pragma once

#include "actionlib/commands/ActionLayerSnapshot.h"
#include "actionlib/commands/ZuCommandImpl.h"

#include <memory>

namespace ZuMediaLib {

class Action;
class ActionBin;

class RemoveActionCmd : public ZuCommandImpl {
public:
    explicit RemoveActionCmd(std::shared_ptr<Action const> action) : m_action(std::move(action)) {}
    static std::shared_ptr<RemoveActionCmd> create(std::shared_ptr<Action const> action) {
        return std::make_shared<RemoveActionCmd>(std::move(action));
    }

    // The bin the last execute took the action from; empty before.
    std::shared_ptr<ActionBin const> editedActionBin() const { return m_editedBin; }

    void execute(VtMediaLib::CommandHandler* handler) override;
    void unexecute(VtMediaLib::CommandHandler* handler) override;
    void reexecute(VtMediaLib::CommandHandler* handler) override { execute(handler); }
    void xmlName(VtMediaLib::XMLOptions& options) const override;

private:
    std::shared_ptr<Action const> m_action;
    std::shared_ptr<ActionBin const> m_editedBin;
    ActionLayerSnapshot m_before;
};

} // namespace ZuMediaLib
