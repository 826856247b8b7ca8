// The state of a project document's root element: "SourceBin" and "Timeline" children go to their
// states, each time they occur; "Author", "Comment" and "System" are skipped; anything else is
// refused. Also made by the action layer's states.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class InternalProject;

class ProjectState : public ParserState {
public:
    ProjectState(std::shared_ptr<InternalProject> project, Parser* parser);

    // The lists of the root element's attributes.
    static char const* stateName() { return "Project"; }
    static char const* requiredAttributes() { return "editRate version id"; }
    static char const* optionalAttributes() { return ""; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    // The document is read: a project read without its commands keeps every edit from now on.
    void endElement(char const* name) override;

    // The states of the two read children; the children's attributes are not looked at.
    std::unique_ptr<ParserState> startTimeline(char const* name, char const** attributes);
    std::unique_ptr<ParserState> startSourceBin(char const* name, char const** attributes);

private:
    std::shared_ptr<InternalProject> m_project;
};

} // namespace VtMediaLib
