/*
 * Creates one track for each accepted child element and returns the state that will read that
 * track's contents. A small trait per mixer kind supplies the element name and, for visual and
 * audio, the command and the state type, so a single template covers the three. Tracks are created
 * by commands run on the project, and the id is registered before the nested state is returned.
 * The order is fixed: convert the id, run the command, fetch the track, register it.
 */
#include "medialib/parser/states/TracksState.h"

#include "medialib/commands/NewAudioTrackCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/NewVisualTrackCmd.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/states/TrackStates.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/timeline/VisualTrack.h"

#include <cstring>
#include <type_traits>
#include <utility>

namespace VtMediaLib {

namespace {

// What differs between the three mixer kinds: the track element, its command and its state.
template <class M> struct TrackKind;

// The mixer argument is unused, as the command receives just an index. It is there so that
// startTrack can call create in the same way for visual and audio.
template <> struct TrackKind<VisualMixer> {
    using State = VisualTrackState;
    static char const* element() { return "VisualTrack"; }
    static std::shared_ptr<VisualTrack const> create(Project& project,
                                                     std::shared_ptr<VisualMixer const> const&) {
        auto command = NewVisualTrackCmd::create(-1);
        project.execute(command);
        // The track is fetched after execute, because running the command is what creates it.
        return command->visualTrack();
    }
};

template <> struct TrackKind<AudioMixer> {
    using State = AudioTrackState;
    static char const* element() { return "AudioTrack"; }
    static std::shared_ptr<AudioTrack const> create(Project& project,
                                                    std::shared_ptr<AudioMixer const> const&) {
        auto command = NewAudioTrackCmd::create(-1);
        project.execute(command);
        return command->audioTrack();
    }
};

// Has neither State nor create: the generic branch of startTrack uses neither, and the other
// branch is not compiled for Mixer.
template <> struct TrackKind<Mixer> {
    static char const* element() { return "GenericTrack"; }
};

} // namespace

template <class M>
TracksState<M>::TracksState(std::shared_ptr<Project> project, std::shared_ptr<M const> mixer, Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_mixer(std::move(mixer)) {}

// The accepted name depends on the mixer: an "AudioTrack" inside a visual mixer's tracks throws,
// and no command is run.
template <class M>
std::unique_ptr<ParserState> TracksState<M>::startElement(char const* name, char const** attributes) {
    char const* element = TrackKind<M>::element();
    if (std::strcmp(name, element) != 0)
        throwUnexpectedName(name, stateName());
    return startTrack(name, attributes);
}

template <class M> void TracksState<M>::endElement(char const* /*name*/) {}

template <class M>
std::unique_ptr<ParserState> TracksState<M>::startTrack(char const* /*name*/, char const** attributes) {
    // This must stay a compile-time choice. With a plain if, the else branch would be compiled for
    // Mixer too and fail on the members its trait lacks.
    if constexpr (std::is_same_v<M, Mixer>) {
        // A generic track carries no id of its own: its attributes are not read.
        (void)attributes;
        // Unlike the other two kinds, this command is told which mixer to add to.
        auto command = NewTrackCmd<Mixer, Track>::create(m_mixer, -1);
        m_project->execute(command);
        return std::make_unique<GenericTrackState>(m_project, command->createdTrack(), parser());
    } else {
        using State = typename TrackKind<M>::State;
        AttributeMap map = genMap<State>(attributes);
        // Converted before the command, so that a bad id creates no track.
        int const id = readValue<int>(map["id"]);
        auto track = TrackKind<M>::create(*m_project, m_mixer);
        // Registered before the nested state exists, so elements inside the track can already
        // refer to it. With id="12" the new track is found under 12.
        parser()->symbolTable()->addSymbol(static_cast<SymbolTable::Ident>(id), track);
        return std::make_unique<State>(m_project, track, parser());
    }
}

// These match the extern template declarations in the header. A further mixer kind needs a trait
// above, a declaration there and a line here.
template class TracksState<VisualMixer>;
template class TracksState<AudioMixer>;
template class TracksState<Mixer>;

} // namespace VtMediaLib
