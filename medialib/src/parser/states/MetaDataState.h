// The state of a "MetaData" element: adds each "entry" child to its owner's metadata as it is read,
// directly and not undoably (metadata is no part of the edit history). Belongs to the parser's stack.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class Project;
class SubProject;

class MetaDataState : public ParserState {
public:
    MetaDataState(std::shared_ptr<SubProject const> target, std::shared_ptr<Project> project, Parser* parser);

    static char const* stateName() { return "MetaData"; }
    static char const* requiredAttributes() { return ""; }
    static char const* optionalAttributes() { return ""; }

    // "entry" only: its "val" is added under "key" as text, boolean or int by its "type".
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<SubProject const> m_target;
    std::shared_ptr<Project> m_project;
};

} // namespace VtMediaLib
