// Changes the length of a group of edge modifications at one edge of a clip or effect by a delta in
// ticks; undo sets the length the target reported before. MoveLeftEdgeModCmd and MoveRightEdgeModCmd
// are its two instances. Held by shared pointer in a history; runs on the executing thread, changing
// the model only through the edge-modification handler.
#pragma once

#include "medialib/commands/Command.h"
#include "medialib/commands/EdgeModSide.h"
#include "medialib/datatypes/SafeRational.h"

#include <memory>
#include <string>

namespace VtMediaLib {

template <class Side> class MoveEdgeModCmd : public Command {
public:
    MoveEdgeModCmd(std::shared_ptr<EdgeModifiable const> target, std::string const& group,
                   SafeRational delta);
    // The copy has the same target, group and delta, and an old length of 0.
    MoveEdgeModCmd(MoveEdgeModCmd const& other);

    static std::shared_ptr<MoveEdgeModCmd> create(std::shared_ptr<EdgeModifiable const> target,
                                                  std::string const& group, SafeRational delta);

    std::string description() const override;
    MoveEdgeModCmd* clone() const override;
    // Reads the length as the target reports it (limited against its duration and other edge).
    bool execute(CommandHandler* handler) override;
    bool unexecute(CommandHandler* handler) override;
    // Sets the length of the first execute plus the delta, without reading it again.
    bool reexecute(CommandHandler* handler) override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    std::shared_ptr<EdgeModifiable const> m_target;
    std::string m_group;
    SafeRational m_delta;
    SafeRational m_oldLength;
};

extern template class MoveEdgeModCmd<LeftEdgeSide>;
extern template class MoveEdgeModCmd<RightEdgeSide>;

} // namespace VtMediaLib
