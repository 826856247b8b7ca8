// The state of the inside of a "TextBox" element. The text box is registered but not yet on its
// track while its children are read: its text and the parameters of every visual clip, effects,
// edge modifications, transformer and links. A child no text box has is skipped without a word,
// its "Attributes" too. Belongs to the parser's stack.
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
