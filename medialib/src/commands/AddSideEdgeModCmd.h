// Adds one edge modification at one edge of a clip or effect, in a named group; undo removes it again by
// its parameter. AddLeftEdgeModCmd and AddRightEdgeModCmd are its two instances. Held by shared pointer
// in a history; runs on the executing thread, changing the model only through the edge-modification
// handler.
#pragma once

#include "medialib/commands/AddEdgeModCmd.h"
#include "medialib/commands/EdgeModSide.h"

namespace VtMediaLib {

template <class Side> class AddSideEdgeModCmd : public AddEdgeModCmd {
public:
    AddSideEdgeModCmd(std::shared_ptr<EdgeModifiable const> target, std::string const& group,
                      EdgeModification const& modification);
    // The copy has the same target, group and modification.
    AddSideEdgeModCmd(AddSideEdgeModCmd const& other);

    static std::shared_ptr<AddSideEdgeModCmd> create(std::shared_ptr<EdgeModifiable const> target,
                                                     std::string const& group,
                                                     EdgeModification const& modification);

    std::string description() const override;
    AddSideEdgeModCmd* clone() const override;

    void addEdgeMod(EdgeModCommandHandler* handler, std::shared_ptr<EdgeModifiable const> target,
                    std::string const& group, EdgeModification modification) override;
    void removeEdgeMod(EdgeModCommandHandler* handler, std::shared_ptr<EdgeModifiable const> target,
                       std::string const& group, EdgeModification modification) override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;
};

extern template class AddSideEdgeModCmd<LeftEdgeSide>;
extern template class AddSideEdgeModCmd<RightEdgeSide>;

} // namespace VtMediaLib
