// The "Attributes" of the file-backed picture clips (video, still image and their screen-recording
// kinds): the only item they know is "ident", the clip's name, set through one undoable command.
// Belongs to the parser's stack.
#pragma once

#include "medialib/parser/states/AttributesState.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class Project;

class IdentAttributesState : public AttributesState {
public:
    IdentAttributesState(Parser* parser,
                         std::shared_ptr<VtMediaLib::Attribute<std::string> const> identAttribute,
                         std::shared_ptr<Project> project);

    // "ident"; any other name is refused.
    std::unique_ptr<ParserState> startAttribute(char const* name, char const** attributes) override;
    // An item without "value" names the clip with the empty text.
    void setIdent(AttributeMap& map);

private:
    std::shared_ptr<VtMediaLib::Attribute<std::string> const> m_identAttribute;
    std::shared_ptr<Project> m_project;
};

} // namespace VtMediaLib
