// The state of the inside of a "Group" element: the group exists, is registered and on its track;
// this reads its mixer (tracks and clips, groups nesting to any depth), parameters, transformer,
// metadata and extra data into it. Belongs to the parser's stack.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class GenericParametersState;
class Group;
class Project;

class GroupState : public ParserState {
public:
    GroupState(std::shared_ptr<Group> group, std::shared_ptr<Project> project, Parser* parser);

    static char const* stateName() { return "Group"; }
    static char const* requiredAttributes() {
        return "id start duration scalar mediaStart mediaDuration baseWidthAttr baseHeightAttr";
    }
    static char const* optionalAttributes() { return ""; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

    // The group's six parameters, refusals naming `ownerName`.
    static std::unique_ptr<GenericParametersState>
    genParametersState(std::string const& ownerName, std::shared_ptr<Project> const& project,
                       std::shared_ptr<Group const> const& group, Parser* parser, char const** attributes);

private:
    std::shared_ptr<Group> m_group;
    std::shared_ptr<Project> m_project;
};

} // namespace VtMediaLib
