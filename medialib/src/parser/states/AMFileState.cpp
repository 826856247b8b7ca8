#include "medialib/parser/states/AMFileState.h"

#include "medialib/project/Project.h"
#include "medialib/timeline/AMFile.h"

#include <utility>

namespace VtMediaLib {

AMFileState::AMFileState(std::shared_ptr<Project> project, std::shared_ptr<AMFile> clip, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_clip(std::move(clip)) {}

std::unique_ptr<ParserState> AMFileState::startElement(char const* name, char const** /*attributes*/) {
    throwUnexpectedName(name, stateName());
}

void AMFileState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
