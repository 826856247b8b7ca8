// Carries an action command without undo into the model's update queue, where it runs once, forward,
// when the outermost update scope closes.
#pragma once

#include "medialib/commands/UpdateCommand.h"

#include <memory>

namespace ZuMediaLib {

class ZuUpdateCommand;

class ZuUpdateCommandExecutor : public VtMediaLib::UpdateCommand {
public:
    explicit ZuUpdateCommandExecutor(std::shared_ptr<ZuUpdateCommand> command);
    ~ZuUpdateCommandExecutor() override;

    static std::shared_ptr<ZuUpdateCommandExecutor> create(std::shared_ptr<ZuUpdateCommand> command);

    std::string description() const override { return std::string(); }
    // Never copied.
    VtMediaLib::Command* clone() const override { return nullptr; }
    bool update(VtMediaLib::CommandHandler* handler) override;

    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions&) const override {}
    void xmlBody(VtMediaLib::XMLOptions&, int) const override {}

private:
    std::shared_ptr<ZuUpdateCommand> m_command;
};

} // namespace ZuMediaLib
