// The state of the inside of an "AudioTransition" element. The transition is created and on its
// track before this state exists; its children are not read yet, so each one is refused.
#pragma once

#include "medialib/parser/ParserState.h"

#include <cstdint>
#include <memory>

namespace VtMediaLib {

class AudioTransition;
class Project;
class Track;

class AudioTransitionState : public ParserState {
public:
    AudioTransitionState(std::shared_ptr<Project> project, std::shared_ptr<Track const> track,
                         std::shared_ptr<AudioTransition> transition, int id, std::int64_t start,
                         Parser* parser);

    static char const* stateName() { return "Audio Transition"; }
    static char const* requiredAttributes() { return "id start duration"; }
    static char const* optionalAttributes() { return ""; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<Track const> m_track;
    std::shared_ptr<AudioTransition> m_transition;
    int m_id;
    std::int64_t m_start;
};

} // namespace VtMediaLib
