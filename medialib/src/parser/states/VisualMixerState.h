// The state of the timeline's "VisualMixer" element: the mixer exists already (the timeline state
// created it); this reads its size attributes and its tracks into it. Belongs to the parser's stack.
#pragma once

#include "medialib/parser/states/AttributesState.h"

#include <memory>

namespace VtMediaLib {

class Project;
class VisualMixer;

class VisualMixerState : public ParserState {
public:
    // "width" and "height": the timeline's own size, which the visual mixer shares.
    class Attributes : public AttributesState {
    public:
        explicit Attributes(VisualMixerState* owner);
        std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
        void endElement(char const* name) override;
        std::unique_ptr<ParserState> startAttribute(char const* name, char const** attributes) override;

    private:
        void setWidth(AttributeMap& map);
        void setHeight(AttributeMap& map);

        VisualMixerState* m_owner;
    };

    VisualMixerState(std::shared_ptr<Project> project, std::shared_ptr<VisualMixer const> mixer,
                     Parser* parser);

    static char const* stateName() { return "VisualMixer"; }
    static char const* requiredAttributes() { return "id"; }
    static char const* optionalAttributes() { return ""; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<VisualMixer const> m_mixer;
};

} // namespace VtMediaLib
