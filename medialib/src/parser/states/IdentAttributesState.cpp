/*
 * Checks the name of an attribute item and, if it is accepted, writes its value to the clip's name
 * through the project. The item then gets a NullState, so anything nested in it is skipped.
 */
#include "medialib/parser/states/IdentAttributesState.h"

#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/states/NullState.h"

#include <utility>

namespace VtMediaLib {

IdentAttributesState::IdentAttributesState(
    Parser* parser, std::shared_ptr<VtMediaLib::Attribute<std::string> const> identAttribute,
    std::shared_ptr<Project> project)
    : AttributesState(parser), m_identAttribute(std::move(identAttribute)), m_project(std::move(project)) {}

std::unique_ptr<ParserState> IdentAttributesState::startAttribute(char const* /*name*/,
                                                                  char const** attributes) {
    AttributeMap map = genMap<AttributesState::Attribute>(attributes);
    std::string const attributeName = map["name"];
    // The check comes before the change, so a refused item leaves the clip's name as it was.
    if (attributeName != "ident")
        throw ParserException(
            "Unexpected attribute \"" + attributeName + "\" in " + AttributesState::stateName(), 0, 0);
    setIdent(map);
    return std::make_unique<NullState>(parser());
}

// Does not look at the item's name; startAttribute has checked it before calling.
void IdentAttributesState::setIdent(AttributeMap& map) {
    setAttribute(m_identAttribute, map["value"], m_project);
}

} // namespace VtMediaLib
