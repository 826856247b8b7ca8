// The common part of adding one edge modification to a clip or effect: every execute hands the edge
// function a fresh copy with the current timeline and visual clip, and undo removes the modification
// by its parameter. The left and right commands choose the edge. Held by shared pointer in a history;
// runs on the executing thread, changing the model only through the edge-modification handler.
#pragma once

#include "medialib/commands/Command.h"
#include "medialib/edgemods/EdgeModification.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class EdgeModCommandHandler;
class EdgeModifiable;

class AddEdgeModCmd : public Command {
public:
    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;
    bool reexecute(CommandHandler* handler) override;

    virtual void addEdgeMod(EdgeModCommandHandler* handler, std::shared_ptr<EdgeModifiable const> target,
                            std::string const& group, EdgeModification modification) = 0;
    virtual void removeEdgeMod(EdgeModCommandHandler* handler, std::shared_ptr<EdgeModifiable const> target,
                               std::string const& group, EdgeModification modification) = 0;

protected:
    AddEdgeModCmd(std::shared_ptr<EdgeModifiable const> target, std::string const& group,
                  EdgeModification const& modification);
    AddEdgeModCmd(AddEdgeModCmd const& other);

    std::shared_ptr<EdgeModifiable const> m_target;
    std::string m_group;
    EdgeModification m_modification;
};

} // namespace VtMediaLib
