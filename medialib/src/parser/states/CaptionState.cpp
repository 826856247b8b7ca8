#include "medialib/parser/states/CaptionState.h"

#include "medialib/project/Project.h"
#include "medialib/timeline/Caption.h"

#include <utility>

namespace VtMediaLib {

CaptionState::CaptionState(std::shared_ptr<Project> project, std::shared_ptr<Caption const> caption,
                           Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_caption(std::move(caption)) {}

std::unique_ptr<ParserState> CaptionState::startElement(char const* name, char const** /*attributes*/) {
    throwUnexpectedName(name, stateName());
}

void CaptionState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
