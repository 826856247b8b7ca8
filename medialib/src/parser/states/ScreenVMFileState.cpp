#include "medialib/parser/states/ScreenVMFileState.h"

#include "medialib/project/Project.h"
#include "medialib/timeline/ScreenVMFile.h"

#include <utility>

namespace VtMediaLib {

ScreenVMFileState::ScreenVMFileState(std::shared_ptr<Project> project, std::shared_ptr<ScreenVMFile> clip,
                                     Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_clip(std::move(clip)) {}

std::unique_ptr<ParserState> ScreenVMFileState::startElement(char const* name, char const** /*attributes*/) {
    throwUnexpectedName(name, stateName());
}

void ScreenVMFileState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
