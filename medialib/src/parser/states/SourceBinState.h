// The state of the "SourceBin" element: each "Source" child is read by a SourceState, which loads the
// source into the project at the child's end; the bin's own "MetaData" goes onto the project's source
// bin at once. Belongs to the parser's stack.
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

    // Checks the "Source" element's attributes and returns its state.
    std::unique_ptr<ParserState> startSource(char const* name, char const** attributes);

private:
    std::shared_ptr<Project> m_project;
};

} // namespace VtMediaLib
