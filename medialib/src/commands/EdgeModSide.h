// The two edges of a clip or effect as the edge-modification commands see them: which handler call
// adds, removes or sizes a modification at that edge, and the command names written for it. Stateless;
// used on the executing thread inside the commands.
#pragma once

#include "medialib/datatypes/SafeRational.h"
#include "medialib/edgemods/EdgeModification.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class EdgeModCommandHandler;
class EdgeModifiable;
template <class T> class Parameter;

enum class Edge { Left, Right };

template <Edge E> struct EdgeModSide {
    static constexpr bool left = E == Edge::Left;
    static constexpr char const* addCommandName = left ? "AddLeftEdgeModCmd" : "AddRightEdgeModCmd";
    static constexpr char const* removeCommandName = left ? "RemoveLeftEdgeModCmd" : "RemoveRightEdgeModCmd";
    static constexpr char const* moveCommandName = left ? "MoveLeftEdgeModCmd" : "MoveRightEdgeModCmd";

    static SafeRational length(EdgeModifiable const& target, std::string const& group);
    static void setLength(EdgeModCommandHandler& handler, std::string const& group,
                          std::shared_ptr<EdgeModifiable const> const& target, SafeRational length);
    static void add(EdgeModCommandHandler& handler, std::string const& group,
                    std::shared_ptr<EdgeModifiable const> const& target,
                    EdgeModification const& modification);
    static EdgeModification remove(EdgeModCommandHandler& handler, std::string const& group,
                                   std::shared_ptr<EdgeModifiable const> const& target,
                                   std::shared_ptr<Parameter<double> const> const& parameter);
};

using LeftEdgeSide = EdgeModSide<Edge::Left>;
using RightEdgeSide = EdgeModSide<Edge::Right>;

extern template struct EdgeModSide<Edge::Left>;
extern template struct EdgeModSide<Edge::Right>;

} // namespace VtMediaLib
