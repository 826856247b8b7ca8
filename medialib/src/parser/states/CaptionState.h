// The state of the inside of a "Caption" element. The caption is created and on its track before
// this state exists; its children are not read yet, so each one is refused.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class Caption;
class Project;

class CaptionState : public ParserState {
public:
    CaptionState(std::shared_ptr<Project> project, std::shared_ptr<Caption const> caption, Parser* parser);

    static char const* stateName() { return "Caption State"; }
    static char const* requiredAttributes() {
        return "id start duration scalar mediaStart mediaDuration maxMediaDuration";
    }
    static char const* optionalAttributes() { return "allowTrimOut"; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<Caption const> m_caption;
};

} // namespace VtMediaLib
