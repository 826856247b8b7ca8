// The state of the inside of an "ImageTransition" element. The transition is created on no track
// and goes onto its track once its element was read; its children are not read yet, so each one is refused.
#pragma once

#include "medialib/parser/ParserState.h"

#include <cstdint>
#include <memory>

namespace VtMediaLib {

class ImageTransition;
class Project;
class Track;

class ImageTransitionState : public ParserState {
public:
    ImageTransitionState(std::shared_ptr<Project> project, std::shared_ptr<Track const> track,
                         std::shared_ptr<ImageTransition> transition, std::int32_t id, std::int64_t start,
                         Parser* parser);

    static char const* stateName() { return "Image Transition"; }
    static char const* requiredAttributes() { return "id start duration"; }
    static char const* optionalAttributes() { return ""; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<Track const> m_track;
    std::shared_ptr<ImageTransition> m_transition;
    std::int32_t m_id;
    std::int64_t m_start;
};

} // namespace VtMediaLib
