// The state of the "Timeline" element: creates the timeline's mixers through commands and reads its
// attributes, metadata and caption settings into the project's timeline. Belongs to the parser's
// stack; commands run at each child's start, nothing is left to the end of the element.
#pragma once

#include "medialib/parser/states/AttributesState.h"

#include <memory>

namespace VtMediaLib {

class Project;

class TimelineState : public ParserState {
public:
    // Sets the timeline's width, height and background colour by the "Attribute" names.
    class Attributes : public AttributesState {
    public:
        explicit Attributes(TimelineState* owner);
        std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
        void endElement(char const* name) override;
        std::unique_ptr<ParserState> startAttribute(char const* name, char const** attributes) override;

    private:
        void setWidth(AttributeMap& map);
        void setHeight(AttributeMap& map);
        void setBackgroundColor(AttributeMap& map);

        TimelineState* m_owner;
    };

    TimelineState(std::shared_ptr<Project> project, Parser* parser);

    static char const* stateName() { return "Timeline"; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::unique_ptr<ParserState> startVisualMixer(char const* name, char const** attributes);
    std::unique_ptr<ParserState> startAudioMixer(char const* name, char const** attributes);
    std::unique_ptr<ParserState> startGenericMixer(char const* name, char const** attributes);
    // The camera's parameters and the table of contents.
    std::unique_ptr<ParserState> startParameters();

    std::shared_ptr<Project> m_project;
};

} // namespace VtMediaLib
