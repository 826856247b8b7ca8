#include "medialib/parser/states/TextBoxState.h"

#include "medialib/project/Project.h"
#include "medialib/timeline/TextBox.h"

#include <utility>

namespace VtMediaLib {

TextBoxState::TextBoxState(std::shared_ptr<Project> project, std::shared_ptr<TextBox const> clip,
                           Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_clip(std::move(clip)) {}

std::unique_ptr<ParserState> TextBoxState::startElement(char const* name, char const** /*attributes*/) {
    throwUnexpectedName(name, stateName());
}

void TextBoxState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
