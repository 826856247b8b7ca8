// The state of the "SourceBin" element: reads its sources and metadata into the project's source bin. Its
// children are not read yet: each one is refused with the unexpected-name error.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class Project;

class SourceBinState : public ParserState {
public:
    SourceBinState(std::shared_ptr<Project> project, Parser* parser);

    static char const* stateName() { return "SourceBin"; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
};

} // namespace VtMediaLib
