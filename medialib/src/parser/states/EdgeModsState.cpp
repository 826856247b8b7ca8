#include "medialib/parser/states/EdgeModsState.h"

#include "medialib/commands/MoveEdgeModCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parser/states/EdgeModState.h"
#include "medialib/project/Project.h"

#include <cstring>
#include <utility>

namespace VtMediaLib {

template <Edge E>
EdgeModsState<E>::EdgeModsState(std::shared_ptr<Project> project,
                                std::shared_ptr<EdgeModifiable const> target, std::string group,
                                Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_target(std::move(target)),
      m_group(std::move(group)) {}

template <Edge E>
std::unique_ptr<ParserState>
EdgeModsState<E>::create(char const** attributes, std::shared_ptr<Project> project,
                         std::shared_ptr<EdgeModifiable const> target, Parser* parser) {
    AttributeMap map = genMap<EdgeModsState>(attributes);
    SafeRational const length = RationalUtil::fromString(map["length"]);
    auto const group = map.find("groupName");
    std::string groupName = group == map.end() ? std::string() : group->second;
    // The command adds to the length the group has, which for an object read fresh is none.
    project->execute(MoveEdgeModCmd<EdgeModSide<E>>::create(target, groupName,
                                                            SafeRational(RationalUtil::toVtTime(length), 1)));
    return std::make_unique<EdgeModsState>(std::move(project), std::move(target), std::move(groupName),
                                           parser);
}

template <Edge E>
std::unique_ptr<ParserState> EdgeModsState<E>::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "EdgeMod") != 0)
        throwUnexpectedName(name, stateName());
    if constexpr (E == Edge::Left)
        return EdgeModState::createLeft(attributes, m_project, m_target, m_group, parser());
    else
        return EdgeModState::createRight(attributes, m_project, m_target, m_group, parser());
}

template <Edge E> void EdgeModsState<E>::endElement(char const* /*name*/) {}

template class EdgeModsState<Edge::Left>;
template class EdgeModsState<Edge::Right>;

} // namespace VtMediaLib
