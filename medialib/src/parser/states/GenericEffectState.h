// The state of a "GenericEffect" element, whose effect is already on its owner and registered: its
// children set the effect's parameters, metadata and edge modifications. Belongs to the parser's
// stack.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class GenericEffect;
class Project;

class GenericEffectState : public ParserState {
public:
    GenericEffectState(std::shared_ptr<Project> project, std::shared_ptr<GenericEffect> effect,
                       Parser* parser);

    static char const* stateName() { return "Generic Effect"; }
    static char const* requiredAttributes() { return "id name"; }
    static char const* optionalAttributes() { return "range"; }

    // "Parameters", "MetaData", "LeftEdgeMods" and "RightEdgeMods".
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<GenericEffect> m_effect;
};

} // namespace VtMediaLib
