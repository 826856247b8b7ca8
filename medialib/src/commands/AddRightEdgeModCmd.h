// Adds one edge modification at the end edge of a clip or effect, in a named group; undo removes it
// again by its parameter. Held by shared pointer in a history; runs on the executing thread, changing
// the model only through the edge-modification handler.
#pragma once

#include "commands/AddEdgeModCmd.h"

namespace VtMediaLib {

class AddRightEdgeModCmd : public AddEdgeModCmd {
public:
    AddRightEdgeModCmd(std::shared_ptr<EdgeModifiable const> target, std::string const& group,
                      EdgeModification const& modification);
    // The copy has the same target, group and modification.
    AddRightEdgeModCmd(AddRightEdgeModCmd const& other);

    static std::shared_ptr<AddRightEdgeModCmd> create(std::shared_ptr<EdgeModifiable const> target,
                                                     std::string const& group, EdgeModification const& modification);

    std::string description() const override;
    AddRightEdgeModCmd* clone() const override;

    void addEdgeMod(EdgeModCommandHandler* handler, std::shared_ptr<EdgeModifiable const> target,
                    std::string const& group, EdgeModification modification) override;
    void removeEdgeMod(EdgeModCommandHandler* handler, std::shared_ptr<EdgeModifiable const> target,
                       std::string const& group, EdgeModification modification) override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;
};

} // namespace VtMediaLib
