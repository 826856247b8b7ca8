// The state of an "Effects" element: each "GenericEffect" in it is made from the effect catalogue by
// its name, given its range, appended to the owner through one command and registered under its id,
// all when its start tag is read, so that the owner's effects come out in document order. Belongs to
// the parser's stack.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class Effectable;
class Project;

class EffectsState : public ParserState {
public:
    EffectsState(std::shared_ptr<Project> project, std::shared_ptr<Effectable const> owner, Parser* parser);

    static char const* stateName() { return "Effects"; }

    // "GenericEffect" only.
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<Effectable const> m_owner;
};

} // namespace VtMediaLib
