#include "medialib/parser/states/TimelineState.h"

#include <utility>

namespace VtMediaLib {

TimelineState::TimelineState(std::shared_ptr<Project> project, Parser* parser)
    : ParserState(parser), m_project(std::move(project)) {}

std::unique_ptr<ParserState> TimelineState::startElement(char const* name, char const** /*attributes*/) {
    throwUnexpectedName(name, stateName());
}

void TimelineState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
