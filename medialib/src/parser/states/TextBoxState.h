// The state of the inside of a "TextBox" element.
// The clip's children are not read yet, so each one is refused.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class TextBox;
class Project;

class TextBoxState : public ParserState {
public:
    TextBoxState(std::shared_ptr<Project> project, std::shared_ptr<TextBox const> clip, Parser* parser);

    static char const* stateName() { return "TextBox State"; }
    static char const* requiredAttributes() { return "id start duration width height trimStartSum"; }
    static char const* optionalAttributes() { return ""; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<TextBox const> m_clip;
};

} // namespace VtMediaLib
