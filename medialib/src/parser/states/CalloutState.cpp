#include "medialib/parser/states/CalloutState.h"

#include "medialib/project/Project.h"
#include "medialib/timeline/Callout.h"

#include <utility>

namespace VtMediaLib {

CalloutState::CalloutState(std::shared_ptr<Project> project, std::shared_ptr<Callout> clip, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_clip(std::move(clip)) {}

std::unique_ptr<ParserState> CalloutState::startElement(char const* name, char const** /*attributes*/) {
    throwUnexpectedName(name, stateName());
}

void CalloutState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
