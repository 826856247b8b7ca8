// Removes the edge modification of one parameter from a group at one edge of a clip or effect and
// keeps it; undo adds it back. RemoveLeftEdgeModCmd and RemoveRightEdgeModCmd are its two instances.
// Held by shared pointer in a history; runs on the executing thread, changing the model only through
// the edge-modification handler.
#pragma once

#include "medialib/commands/Command.h"
#include "medialib/commands/EdgeModSide.h"
#include "medialib/edgemods/EdgeModification.h"

#include <memory>
#include <string>

namespace VtMediaLib {

template <class Side> class RemoveEdgeModCmd : public Command {
public:
    RemoveEdgeModCmd(std::shared_ptr<EdgeModifiable const> target, std::string const& group,
                     std::shared_ptr<Parameter<double> const> parameter);
    // The copy has the same target, group and parameter and the removed modification of the original.
    RemoveEdgeModCmd(RemoveEdgeModCmd const& other);

    static std::shared_ptr<RemoveEdgeModCmd> create(std::shared_ptr<EdgeModifiable const> target,
                                                    std::string const& group,
                                                    std::shared_ptr<Parameter<double> const> parameter);

    std::string description() const override;
    RemoveEdgeModCmd* clone() const override;
    // Redo is execute again, which keeps the modification removed anew.
    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;

    EdgeModification const& removedModification() const { return m_removed; }

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<EdgeModifiable const> m_target;
    std::string m_group;
    std::shared_ptr<Parameter<double> const> m_parameter;
    EdgeModification m_removed;
};

extern template class RemoveEdgeModCmd<LeftEdgeSide>;
extern template class RemoveEdgeModCmd<RightEdgeSide>;

} // namespace VtMediaLib
