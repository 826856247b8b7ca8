// The common part of action commands: keeps the action handler and writes the command as an empty
// element of its class name. Commands do not merge unless a subclass says how.
#pragma once

#include "actionlib/commands/ZuCommand.h"

namespace ZuMediaLib {

class ZuCommandImpl : public ZuCommand {
public:
    ~ZuCommandImpl() override = default;

    void setZuCommandHandler(ZuCommandHandler* handler) override { m_zuHandler = handler; }
    ZuCommandHandler* zuCommandHandler() const override { return m_zuHandler; }
    std::shared_ptr<ZuCommand> tryCombine(std::shared_ptr<ZuCommand> const& other) override;

    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

protected:
    ZuCommandImpl() = default;
    ZuCommandImpl(ZuCommandImpl const&) = default;

private:
    ZuCommandHandler* m_zuHandler = nullptr;
};

} // namespace ZuMediaLib
