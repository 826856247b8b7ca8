// The state of the inside of a "Callout" element.
// The clip's children are not read yet, so each one is refused.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class Callout;
class Project;

class CalloutState : public ParserState {
public:
    CalloutState(std::shared_ptr<Project> project, std::shared_ptr<Callout> clip, Parser* parser);

    static char const* stateName() { return "Callout"; }
    static char const* requiredAttributes() { return "id start duration scalar mediaStart mediaDuration"; }
    static char const* optionalAttributes() { return ""; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<Callout> m_clip;
};

} // namespace VtMediaLib
