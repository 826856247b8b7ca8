#include "medialib/parser/states/SourceBinState.h"

#include <utility>

namespace VtMediaLib {

SourceBinState::SourceBinState(std::shared_ptr<Project> project, Parser* parser)
    : ParserState(parser), m_project(std::move(project)) {}

std::unique_ptr<ParserState> SourceBinState::startElement(char const* name, char const** /*attributes*/) {
    throwUnexpectedName(name, stateName());
}

void SourceBinState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
