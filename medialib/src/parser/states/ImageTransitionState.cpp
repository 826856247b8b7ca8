#include "medialib/parser/states/ImageTransitionState.h"

#include "medialib/project/Project.h"
#include "medialib/timeline/ImageTransition.h"
#include "medialib/timeline/Track.h"

#include <utility>

namespace VtMediaLib {

ImageTransitionState::ImageTransitionState(std::shared_ptr<Project> project,
                                           std::shared_ptr<Track const> track,
                                           std::shared_ptr<ImageTransition> transition, std::int32_t id,
                                           std::int64_t start, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_track(std::move(track)),
      m_transition(std::move(transition)), m_id(id), m_start(start) {}

std::unique_ptr<ParserState> ImageTransitionState::startElement(char const* name,
                                                                char const** /*attributes*/) {
    throwUnexpectedName(name, stateName());
}

void ImageTransitionState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
