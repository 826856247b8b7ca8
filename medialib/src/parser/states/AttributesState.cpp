#include "medialib/parser/states/AttributesState.h"

#include <cstring>

namespace VtMediaLib {

std::unique_ptr<ParserState> AttributesState::startElement(char const* name, char const** attributes) {
    if (std::strcmp(name, "Attribute") != 0)
        throwUnexpectedName(name, stateName());
    return startAttribute(name, attributes);
}

void AttributesState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
