/*
 * Accepts every element name and ignores the attributes, so unknown content inside a skipped
 * element raises no error.
 */
#include "medialib/parser/states/NullState.h"

namespace VtMediaLib {

std::unique_ptr<ParserState> NullState::startElement(char const* /*name*/, char const** /*attributes*/) {
    return std::make_unique<NullState>(parser());
}

void NullState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
