// The model command that carries an action command into a model history (the project's, or a step
// of a compound command). Whoever wraps a command for the project gives it its action handler first.
#pragma once

#include "actionlib/commands/ZuCommand.h"
#include "medialib/commands/ChangedMediasTeller.h"
#include "medialib/commands/Command.h"

#include <memory>

namespace ZuMediaLib {

class ZuCommandExecutor : public VtMediaLib::Command, public VtMediaLib::ChangedMediasTeller {
public:
    explicit ZuCommandExecutor(std::shared_ptr<ZuCommand> command);
    ~ZuCommandExecutor() override;

    static std::shared_ptr<ZuCommandExecutor> create(std::shared_ptr<ZuCommand> command);

    std::shared_ptr<ZuCommand> const& command() const { return m_command; }

    std::string description() const override;
    // Executors are never copied.
    VtMediaLib::Command* clone() const override;

    bool execute(VtMediaLib::CommandHandler* handler) override;
    bool unexecute(VtMediaLib::CommandHandler* handler) override;
    bool reexecute(VtMediaLib::CommandHandler* handler) override;
    // An action command that names its clips names them (an empty command list changes nothing); of
    // any other it cannot tell.
    bool addChangedMedias(MediaList& clips) const override;
    // Two executors whose action commands merge become one executor; anything else becomes a pair.
    std::shared_ptr<VtMediaLib::Command> combine(std::shared_ptr<VtMediaLib::Command> const& other) override;

    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<ZuCommand> m_command;
};

} // namespace ZuMediaLib
