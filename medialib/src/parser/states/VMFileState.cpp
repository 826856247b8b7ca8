#include "medialib/parser/states/VMFileState.h"

#include "medialib/project/Project.h"
#include "medialib/timeline/VMFile.h"

#include <utility>

namespace VtMediaLib {

VMFileState::VMFileState(std::shared_ptr<Project> project, std::shared_ptr<VMFile> clip, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_clip(std::move(clip)) {}

std::unique_ptr<ParserState> VMFileState::startElement(char const* name, char const** /*attributes*/) {
    throwUnexpectedName(name, stateName());
}

void VMFileState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
