// The states of a "LeftEdgeMods" or "RightEdgeMods" element: one named group of edge modifications
// on one side of a clip or effect. The group's length is added when the element starts, before any
// of its "EdgeMod" children is read; each "EdgeMod" is read by an EdgeModFuncsState. Belong to the
// parser's stack.
#pragma once

#include "medialib/commands/EdgeModSide.h"
#include "medialib/parser/ParserState.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class EdgeModifiable;
class Project;

template <Edge E> class EdgeModsState : public ParserState {
public:
    EdgeModsState(std::shared_ptr<Project> project, std::shared_ptr<EdgeModifiable const> target,
                  std::string group, Parser* parser);

    static char const* stateName() { return E == Edge::Left ? "left edge mods" : "right edge mods"; }
    static char const* requiredAttributes() { return "length"; }
    static char const* optionalAttributes() { return "groupName"; }

    // Checks the group element's attributes and adds its "length", cut to whole ticks toward zero, to
    // the group's current length on this side through one command; then the state for its children.
    static std::unique_ptr<ParserState> create(char const** attributes, std::shared_ptr<Project> project,
                                               std::shared_ptr<EdgeModifiable const> target, Parser* parser);

    // "EdgeMod" only.
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<EdgeModifiable const> m_target;
    std::string m_group;
};

using LeftEdgeModsState = EdgeModsState<Edge::Left>;
using RightEdgeModsState = EdgeModsState<Edge::Right>;

extern template class EdgeModsState<Edge::Left>;
extern template class EdgeModsState<Edge::Right>;

} // namespace VtMediaLib
