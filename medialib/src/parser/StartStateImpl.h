// The start state every Parser makes for itself: a root element "Project" creates the Project with the
// root's edit rate and hands the root's content to a ProjectState.
#pragma once

#include "medialib/parser/StartState.h"

namespace VtMediaLib {

class StartStateImpl : public StartState {
public:
    explicit StartStateImpl(Parser* parser) : StartState(parser) {}

    static char const* stateName() { return "StartStateImpl"; }

    // "Project" starts the project; any other root is refused.
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;
    std::shared_ptr<Project> project() override { return m_project; }

    // Checks the root's attributes, creates the project from "editRate" (digits "/" digits, reduced;
    // boost::bad_rational for a zero denominator, boost::bad_lexical_cast for any other malformed or
    // oversized text) and returns its ProjectState.
    std::unique_ptr<ParserState> startProject(char const* name, char const** attributes);

private:
    std::shared_ptr<Project> m_project;
};

} // namespace VtMediaLib
