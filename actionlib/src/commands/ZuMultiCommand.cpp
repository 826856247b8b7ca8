/*
 * Builds an action command out of steps kept by an inner model compound command. Running it leads
 * through the relay back to the owner's executeCommands, which issues steps with execute(step) or
 * zuExecute; both hand them to that same inner command, which also does the undo and redo.
 */
#include "actionlib/commands/ZuMultiCommand.h"

#include "actionlib/commands/ZuCommandExecutor.h"
#include "medialib/commands/MultiCommand.h"
#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

// The model compound command that keeps a ZuMultiCommand's steps; its owner decides them.
class MultiCommandRelay : public VtMediaLib::MultiCommand {
public:
    explicit MultiCommandRelay(ZuMultiCommand* owner) : m_owner(owner) {}
    MultiCommandRelay(MultiCommandRelay const& other, ZuMultiCommand* owner)
        : VtMediaLib::MultiCommand(other), m_owner(owner) {}

    std::string description() const override { return std::string(); }
    VtMediaLib::Command* clone() const override { return nullptr; }

    void xmlName(VtMediaLib::XMLOptions& options) const override { options << "MultiCommandRelay"; }
    void xmlAttributes(VtMediaLib::XMLOptions&) const override {}
    void xmlBody(VtMediaLib::XMLOptions&, int) const override {}

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override {
        m_owner->executeCommands(handler);
    }

private:
    // Not owned: the owner holds the relay by shared pointer, so an owning pointer back would keep
    // both alive forever.
    ZuMultiCommand* m_owner;
};

ZuMultiCommand::ZuMultiCommand() : m_inner(std::make_shared<MultiCommandRelay>(this)) {}

// The copy gets a relay of its own that points to the new object; sharing the other's would call
// back into the wrong owner. The cast holds because both constructors make m_inner a
// MultiCommandRelay.
ZuMultiCommand::ZuMultiCommand(ZuMultiCommand const& other)
    : ZuCommandImpl(other), m_inner(std::make_shared<MultiCommandRelay>(
                                static_cast<MultiCommandRelay const&>(*other.m_inner), this)) {}

ZuMultiCommand::~ZuMultiCommand() = default;

void ZuMultiCommand::execute(VtMediaLib::CommandHandler* handler) {
    m_inner->execute(handler);
}

void ZuMultiCommand::unexecute(VtMediaLib::CommandHandler* handler) {
    m_inner->unexecute(handler);
}

void ZuMultiCommand::reexecute(VtMediaLib::CommandHandler* handler) {
    m_inner->reexecute(handler);
}

void ZuMultiCommand::execute(std::shared_ptr<VtMediaLib::Command> const& step) {
    m_inner->execute(step);
}

void ZuMultiCommand::zuExecute(std::shared_ptr<ZuCommand> const& step) {
    // The step gets this command's handler before it runs, so this command's own handler must be
    // set before it executes.
    step->setZuCommandHandler(zuCommandHandler());
    m_inner->execute(ZuCommandExecutor::create(step));
}

std::size_t ZuMultiCommand::numUndoCommands() const {
    return m_inner->numUndoCommands();
}

} // namespace ZuMediaLib
