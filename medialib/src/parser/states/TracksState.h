// The state of a mixer's "Tracks" element: each track element creates a new track at the end of the
// mixer through a command, in document order, and pushes the state of that track. Visual and audio
// tracks are registered under their "id"; generic tracks carry no id. Instances: M = VisualMixer,
// AudioMixer and Mixer. Belongs to the parser's stack.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class Project;

template <class M> class TracksState : public ParserState {
public:
    TracksState(std::shared_ptr<Project> project, std::shared_ptr<M const> mixer, Parser* parser);

    static char const* stateName() { return "Tracks"; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::unique_ptr<ParserState> startTrack(char const* name, char const** attributes);

    std::shared_ptr<Project> m_project;
    std::shared_ptr<M const> m_mixer;
};

class AudioMixer;
class Mixer;
class VisualMixer;
extern template class TracksState<VisualMixer>;
extern template class TracksState<AudioMixer>;
extern template class TracksState<Mixer>;

} // namespace VtMediaLib
