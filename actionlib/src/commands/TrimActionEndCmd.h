// Moves an action's end edge by an offset of the clip's time (a positive one shortens it); undo
// moves it back.
#pragma once

#include "actionlib/commands/ZuCommandImpl.h"
#include "medialib/datatypes/SafeRational.h"

#include <memory>

namespace ZuMediaLib {

class Action;

class TrimActionEndCmd : public ZuCommandImpl {
public:
    TrimActionEndCmd(std::shared_ptr<Action const> action, VtMediaLib::SafeRational offset)
        : m_action(std::move(action)), m_offset(offset) {}
    static std::shared_ptr<TrimActionEndCmd> create(std::shared_ptr<Action const> action,
                                                    VtMediaLib::SafeRational offset) {
        return std::make_shared<TrimActionEndCmd>(std::move(action), offset);
    }

    void execute(VtMediaLib::CommandHandler* handler) override;
    void unexecute(VtMediaLib::CommandHandler* handler) override;
    void reexecute(VtMediaLib::CommandHandler* handler) override { execute(handler); }
    void xmlName(VtMediaLib::XMLOptions& options) const override;

private:
    std::shared_ptr<Action const> m_action;
    VtMediaLib::SafeRational m_offset;
};

} // namespace ZuMediaLib
