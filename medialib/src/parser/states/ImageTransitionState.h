// The state of the inside of an "ImageTransition" element: the transition goes onto its track once its whole
// element was read. Its name, effects, edge modifications, links and extra data are read; its parameters and
// transformer are skipped. Belongs to the parser's stack.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class ImageTransition;
class Project;
class Track;

class ImageTransitionState : public ParserState {
public:
    ImageTransitionState(std::shared_ptr<Project> project, std::shared_ptr<Track const> track,
                         std::shared_ptr<ImageTransition> transition, Parser* parser);

    static char const* stateName() { return "Image Transition"; }
    static char const* requiredAttributes() { return "id start duration"; }
    static char const* optionalAttributes() { return ""; }

    // "Parameters" and "Transformer" (skipped), "Attributes", "Effects", "LeftEdgeMods",
    // "RightEdgeMods" and "ExtraData".
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<Track const> m_track;
    std::shared_ptr<ImageTransition> m_transition;
};

} // namespace VtMediaLib
