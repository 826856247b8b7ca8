// The state of the "Timeline" element: reads its mixers, attributes, parameters and metadata into the
// project's timeline. Its children are not read yet: each one is refused with the unexpected-name error.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class Project;

class TimelineState : public ParserState {
public:
    TimelineState(std::shared_ptr<Project> project, Parser* parser);

    static char const* stateName() { return "Timeline"; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
};

} // namespace VtMediaLib
