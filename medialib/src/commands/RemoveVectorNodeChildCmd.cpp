/*
 * Hands one stored pair of nodes to the handler, to detach the child on execute and to attach it
 * on undo. Both references sit in a private struct that lives as long as the command. Execute
 * records nothing, so a redo after an undo works from the same pair.
 */
#include "medialib/commands/RemoveVectorNodeChildCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/vector/VectorNode.h"

#include <utility>

namespace VtMediaLib {

struct RemoveVectorNodeChildCmd::RemoveVectorNodeChildCmdImpl {
    refcount_ptr<VectorNode const> parent;
    refcount_ptr<VectorNode> child;
};

RemoveVectorNodeChildCmd::RemoveVectorNodeChildCmd(refcount_ptr<VectorNode const> parent,
                                                   refcount_ptr<VectorNode> child)
    : m_impl(std::make_unique<RemoveVectorNodeChildCmdImpl>(
          RemoveVectorNodeChildCmdImpl{std::move(parent), std::move(child)})) {}

// A unique_ptr can't be copied, so the copy gets a struct of its own; only the references in it
// are copied, not the nodes.
RemoveVectorNodeChildCmd::RemoveVectorNodeChildCmd(RemoveVectorNodeChildCmd const& other)
    : Command(other), m_impl(std::make_unique<RemoveVectorNodeChildCmdImpl>(*other.m_impl)) {}

// Defined here because the unique_ptr can delete the struct only where its type is complete.
RemoveVectorNodeChildCmd::~RemoveVectorNodeChildCmd() = default;

std::shared_ptr<RemoveVectorNodeChildCmd>
RemoveVectorNodeChildCmd::create(refcount_ptr<VectorNode const> parent, refcount_ptr<VectorNode> child) {
    return std::make_shared<RemoveVectorNodeChildCmd>(std::move(parent), std::move(child));
}

std::string RemoveVectorNodeChildCmd::description() const {
    return std::string();
}

RemoveVectorNodeChildCmd* RemoveVectorNodeChildCmd::clone() const {
    return new RemoveVectorNodeChildCmd(*this);
}

bool RemoveVectorNodeChildCmd::execute(CommandHandler* handler) {
    handler->removeVectorNodeChild(m_impl->parent, m_impl->child);
    return true;
}

bool RemoveVectorNodeChildCmd::unexecute(CommandHandler* handler) {
    // No position is passed: with children A, B, C, removing B and undoing gives A, C, B.
    handler->addVectorNodeChild(m_impl->parent, m_impl->child);
    return true;
}

void RemoveVectorNodeChildCmd::xmlName(XMLOptions& options) const {
    options << "RemoveVectorNodeChildCmd";
}

void RemoveVectorNodeChildCmd::xmlAttributes(XMLOptions&) const {}

void RemoveVectorNodeChildCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
