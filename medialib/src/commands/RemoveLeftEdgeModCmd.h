// Removes the edge modification of one parameter from a group at the start edge of a clip or effect and
// keeps it; undo adds it back. Held by shared pointer in a history; runs on the executing thread,
// changing the model only through the edge-modification handler.
#pragma once

#include "commands/Command.h"
#include "datatypes/EdgeModification.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class EdgeModifiable;
template <class T> class Parameter;

class RemoveLeftEdgeModCmd : public Command {
public:
    RemoveLeftEdgeModCmd(std::shared_ptr<EdgeModifiable const> target, std::string const& group,
                         std::shared_ptr<Parameter<double> const> parameter);
    // The copy has the same target, group and parameter and the removed modification of the original.
    RemoveLeftEdgeModCmd(RemoveLeftEdgeModCmd const& other);

    static std::shared_ptr<RemoveLeftEdgeModCmd> create(std::shared_ptr<EdgeModifiable const> target,
                                                        std::string const& group,
                                                        std::shared_ptr<Parameter<double> const> parameter);

    std::string description() const override;
    RemoveLeftEdgeModCmd* clone() const override;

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

} // namespace VtMediaLib
