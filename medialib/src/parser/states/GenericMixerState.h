// The state of a "GenericMixer" element: a named mixer of the timeline or the mixer inside a group.
// Reads its tracks and metadata into the existing mixer. Belongs to the parser's stack.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class Mixer;
class Project;

class GenericMixerState : public ParserState {
public:
    GenericMixerState(std::shared_ptr<Project> project, std::shared_ptr<Mixer const> mixer, Parser* parser);

    static char const* stateName() { return "GenericMixer"; }
    static char const* requiredAttributes() { return "id name"; }
    static char const* optionalAttributes() { return ""; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<Mixer const> m_mixer;
};

} // namespace VtMediaLib
