// The state of the inside of a "Caption" element. The caption is created and on its track before
// this state exists; its children set its caption texts and table of contents, effects, edge
// modifications and links. A child no caption has is skipped without a word. Belongs to the
// parser's stack.
#pragma once

#include "medialib/parser/ParserState.h"
#include "medialib/parser/states/AttributesState.h"

#include <memory>

namespace VtMediaLib {

class Caption;
class Project;

class CaptionState : public ParserState {
public:
    // An "Attributes" element is checked item by item, and changes nothing.
    class Attributes : public AttributesState {
    public:
        explicit Attributes(CaptionState* owner);

        std::unique_ptr<ParserState> startAttribute(char const* name, char const** attributes) override;

    private:
        CaptionState* m_owner;
    };

    CaptionState(std::shared_ptr<Project> project, std::shared_ptr<Caption const> caption, Parser* parser);

    static char const* stateName() { return "Caption State"; }
    static char const* requiredAttributes() {
        return "id start duration scalar mediaStart mediaDuration maxMediaDuration";
    }
    static char const* optionalAttributes() { return "allowTrimOut"; }

    // "Parameters" ("captionData" and "toc"), "Attributes", "Effects", "LeftEdgeMods",
    // "RightEdgeMods" and "LinkedMedia".
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

    std::unique_ptr<ParserState> startAttributes(char const* name, char const** attributes);

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<Caption const> m_caption;
};

} // namespace VtMediaLib
