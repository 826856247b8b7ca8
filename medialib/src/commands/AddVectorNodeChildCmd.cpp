/*
 * Attaches a child node to a parent vector node, and detaches it on undo, through the command
 * handler. Both nodes sit in a private struct that the constructor fills, and execute and
 * unexecute pass the same pair, so the two calls mirror each other.
 */
#include "medialib/commands/AddVectorNodeChildCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/vector/VectorNode.h"

#include <utility>

namespace VtMediaLib {

struct AddVectorNodeChildCmd::AddVectorNodeChildCmdImpl {
    refcount_ptr<VectorNode const> parent;
    // This reference keeps the child alive after an undo has taken it off the parent.
    refcount_ptr<VectorNode> child;
};

AddVectorNodeChildCmd::AddVectorNodeChildCmd(refcount_ptr<VectorNode const> parent,
                                             refcount_ptr<VectorNode> child)
    : m_impl(std::make_unique<AddVectorNodeChildCmdImpl>(
          AddVectorNodeChildCmdImpl{std::move(parent), std::move(child)})) {}

// The struct is duplicated so that each command owns its own, but the counted pointers inside
// still refer to the same two nodes.
AddVectorNodeChildCmd::AddVectorNodeChildCmd(AddVectorNodeChildCmd const& other)
    : Command(other), m_impl(std::make_unique<AddVectorNodeChildCmdImpl>(*other.m_impl)) {}

// Defined here, where the struct is complete, because destroying the owning pointer needs its full
// type.
AddVectorNodeChildCmd::~AddVectorNodeChildCmd() = default;

std::shared_ptr<AddVectorNodeChildCmd> AddVectorNodeChildCmd::create(refcount_ptr<VectorNode const> parent,
                                                                     refcount_ptr<VectorNode> child) {
    return std::make_shared<AddVectorNodeChildCmd>(std::move(parent), std::move(child));
}

std::string AddVectorNodeChildCmd::description() const {
    return std::string();
}

AddVectorNodeChildCmd* AddVectorNodeChildCmd::clone() const {
    return new AddVectorNodeChildCmd(*this);
}

bool AddVectorNodeChildCmd::execute(CommandHandler* handler) {
    // The pointers are passed without being moved, since undo needs them again.
    handler->addVectorNodeChild(m_impl->parent, m_impl->child);
    return true;
}

bool AddVectorNodeChildCmd::unexecute(CommandHandler* handler) {
    handler->removeVectorNodeChild(m_impl->parent, m_impl->child);
    return true;
}

void AddVectorNodeChildCmd::xmlName(XMLOptions& options) const {
    options << "AddVectorNodeChildCmd";
}

void AddVectorNodeChildCmd::xmlAttributes(XMLOptions&) const {}

void AddVectorNodeChildCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
