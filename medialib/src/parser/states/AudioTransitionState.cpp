/*
 * Keeps the project, the track and the transition alive while an audio transition's element is
 * being read. Each child element is refused with the state's name, and the end of the element
 * brings no further change.
 */
#include "medialib/parser/states/AudioTransitionState.h"

#include "medialib/project/Project.h"
#include "medialib/timeline/AudioTransition.h"
#include "medialib/timeline/Track.h"

#include <utility>

namespace VtMediaLib {

AudioTransitionState::AudioTransitionState(std::shared_ptr<Project> project,
                                           std::shared_ptr<Track const> track,
                                           std::shared_ptr<AudioTransition> transition, int id,
                                           std::int64_t start, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_track(std::move(track)),
      m_transition(std::move(transition)), m_id(id), m_start(start) {}

std::unique_ptr<ParserState> AudioTransitionState::startElement(char const* name,
                                                                char const** /*attributes*/) {
    // throwUnexpectedName must leave by an exception, since no state is returned after it.
    throwUnexpectedName(name, stateName());
}

void AudioTransitionState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
