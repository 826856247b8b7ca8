// The two edges of a clip or effect as the edge-modification commands see them: which handler call
// adds, removes or sizes a modification at that edge, and the command names written for it. Stateless;
// used on the executing thread inside the commands.
#pragma once

#include "datatypes/EdgeModification.h"
#include "datatypes/SafeRational.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class EdgeModCommandHandler;
class EdgeModifiable;
template <class T> class Parameter;

struct LeftEdgeSide {
    static constexpr char const* addCommandName = "AddLeftEdgeModCmd";
    static constexpr char const* removeCommandName = "RemoveLeftEdgeModCmd";
    static constexpr char const* moveCommandName = "MoveLeftEdgeModCmd";

    static SafeRational length(EdgeModifiable const& target, std::string const& group);
    static void setLength(EdgeModCommandHandler& handler, std::string const& group,
                          std::shared_ptr<EdgeModifiable const> const& target, SafeRational length);
    static void add(EdgeModCommandHandler& handler, std::string const& group,
                    std::shared_ptr<EdgeModifiable const> const& target, EdgeModification const& modification);
    static EdgeModification remove(EdgeModCommandHandler& handler, std::string const& group,
                                   std::shared_ptr<EdgeModifiable const> const& target,
                                   std::shared_ptr<Parameter<double> const> const& parameter);
};

struct RightEdgeSide {
    static constexpr char const* addCommandName = "AddRightEdgeModCmd";
    static constexpr char const* removeCommandName = "RemoveRightEdgeModCmd";
    static constexpr char const* moveCommandName = "MoveRightEdgeModCmd";

    static SafeRational length(EdgeModifiable const& target, std::string const& group);
    static void setLength(EdgeModCommandHandler& handler, std::string const& group,
                          std::shared_ptr<EdgeModifiable const> const& target, SafeRational length);
    static void add(EdgeModCommandHandler& handler, std::string const& group,
                    std::shared_ptr<EdgeModifiable const> const& target, EdgeModification const& modification);
    static EdgeModification remove(EdgeModCommandHandler& handler, std::string const& group,
                                   std::shared_ptr<EdgeModifiable const> const& target,
                                   std::shared_ptr<Parameter<double> const> const& parameter);
};

} // namespace VtMediaLib
