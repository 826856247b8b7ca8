// RemoveVectorNodeChildCmd detaches a child node from a parent node of a callout's drawing; undo attaches it
// again as the last child. Holds both nodes by intrusive reference so that an undo can bring back a node the
// drawing dropped. Held by shared pointer in a history; runs on the executing thread, changing the model only
// through the handler.
#pragma once

#include "medialib/commands/Command.h"
#include "medialib/datatypes/refcount_ptr.h"

#include <memory>

namespace VtMediaLib {

class VectorNode;

class RemoveVectorNodeChildCmd : public Command {
public:
    RemoveVectorNodeChildCmd(refcount_ptr<VectorNode const> parent, refcount_ptr<VectorNode> child);
    // The copy refers to the same two nodes.
    RemoveVectorNodeChildCmd(RemoveVectorNodeChildCmd const& other);
    ~RemoveVectorNodeChildCmd() override;

    static std::shared_ptr<RemoveVectorNodeChildCmd> create(refcount_ptr<VectorNode const> parent,
                                                            refcount_ptr<VectorNode> child);

    std::string description() const override;
    RemoveVectorNodeChildCmd* clone() const override;

    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    struct RemoveVectorNodeChildCmdImpl;
    std::unique_ptr<RemoveVectorNodeChildCmdImpl> m_impl;
};

} // namespace VtMediaLib
