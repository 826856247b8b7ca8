// Removes every action one bin holds for one clip, each as a step.
#pragma once

#include "actionlib/commands/ZuMultiCommand.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class Media;
}

namespace ZuMediaLib {

class ActionBin;

// The constructor only stores its arguments; the bin is searched during execution, and an empty
// result simply leaves the command without steps.
class RemoveAllActionsForMediaCmd : public ZuMultiCommand {
public:
    RemoveAllActionsForMediaCmd(std::shared_ptr<VtMediaLib::Media const> clip,
                                std::shared_ptr<ActionBin const> bin)
        : m_clip(std::move(clip)), m_bin(std::move(bin)) {}
    static std::shared_ptr<RemoveAllActionsForMediaCmd> create(std::shared_ptr<VtMediaLib::Media const> clip,
                                                               std::shared_ptr<ActionBin const> bin) {
        return std::make_shared<RemoveAllActionsForMediaCmd>(std::move(clip), std::move(bin));
    }

    void xmlName(VtMediaLib::XMLOptions& options) const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Media const> m_clip;
    // Must not be null, since execution asks it for the actions without a check. The removal steps
    // are not given this bin, only the action to remove.
    std::shared_ptr<ActionBin const> m_bin;
};

} // namespace ZuMediaLib
