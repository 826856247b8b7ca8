// The state of the inside of an "AudioTransition" element: the transition is on its track before this state
// exists. Its name, effects, edge modifications and links are read; its parameters are skipped. Belongs to
// the parser's stack.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class AudioTransition;
class Project;
class Track;

class AudioTransitionState : public ParserState {
public:
    AudioTransitionState(std::shared_ptr<Project> project, std::shared_ptr<Track const> track,
                         std::shared_ptr<AudioTransition> transition, Parser* parser);

    static char const* stateName() { return "Audio Transition"; }
    static char const* requiredAttributes() { return "id start duration"; }
    static char const* optionalAttributes() { return ""; }

    // "Parameters" (skipped), "Attributes", "Effects", "LeftEdgeMods" and "RightEdgeMods".
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<Track const> m_track;
    std::shared_ptr<AudioTransition> m_transition;
};

} // namespace VtMediaLib
