// The state of the timeline's "AudioMixer" element: reads the sample format attributes and the
// tracks into the mixer that the timeline state created. Belongs to the parser's stack.
#pragma once

#include "medialib/parser/states/AttributesState.h"

#include <memory>

namespace VtMediaLib {

class AudioMixer;
class Project;

class AudioMixerState : public ParserState {
public:
    // "sampleRate", "bitDepth" and "numChannels".
    class Attributes : public AttributesState {
    public:
        explicit Attributes(AudioMixerState* owner);
        std::unique_ptr<ParserState> startAttribute(char const* name, char const** attributes) override;

    private:
        void setSampleRate(AttributeMap& map);
        void setBitDepth(AttributeMap& map);
        void setNumChannels(AttributeMap& map);

        AudioMixerState* m_owner;
    };

    AudioMixerState(std::shared_ptr<Project> project, std::shared_ptr<AudioMixer const> mixer,
                    Parser* parser);

    static char const* stateName() { return "AudioMixer"; }
    static char const* requiredAttributes() { return "id"; }
    static char const* optionalAttributes() { return ""; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<AudioMixer const> m_mixer;
};

} // namespace VtMediaLib
