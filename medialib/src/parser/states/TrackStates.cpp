/*
 * Turns the child elements of a track element into the parser states that fill an existing track.
 * Each startElement compares the element name with a fixed list and returns a new state that has
 * been given the project and the track; a name outside the list ends in an exception. The track
 * states write nothing themselves: the identifier is set by the shared attribute template, and the
 * rest is left to the states they return. The three kinds differ in the elements they accept and
 * in the media state they pick. Project and track are shared by a track state and its children, so
 * both must be set before the first child starts.
 */
#include "medialib/parser/states/TrackStates.h"

#include "medialib/exceptions/ParserException.h"
#include "medialib/parser/states/EffectsState.h"
#include "medialib/parser/states/InterpolatingParamState.h"
#include "medialib/parser/states/MediasState.h"
#include "medialib/parser/states/MetaDataState.h"
#include "medialib/parser/states/NullState.h"
#include "medialib/parser/states/ParameterStateInstances.h"
#include "medialib/parser/states/ParametersState.h"
#include "medialib/parser/states/TransformerState.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualTrack.h"

#include <cstring>
#include <utility>

namespace VtMediaLib {

// Reads the track and project through the owner at the moment the attribute element starts, so one
// body serves the three track kinds. For an element with name="ident" and value="7", the text 7 is
// handed to the track's identifier attribute; any other name throws before the track is touched.
template <class Owner>
std::unique_ptr<ParserState> TrackAttributesState<Owner>::startAttribute(char const* /*name*/,
                                                                         char const** attributes) {
    AttributeMap map = genMap<AttributesState::Attribute>(attributes);
    std::string const attributeName = map["name"];
    if (attributeName != "ident")
        throw ParserException(
            "Unexpected attribute \"" + attributeName + "\" in " + AttributesState::stateName(), 0, 0);
    std::shared_ptr<Track const> track = m_owner->track();
    // The track is held as a pointer to const, so the value is set through its attribute object,
    // together with the project, and not by a setter on the track.
    setAttribute(track->identAttribute(), map["value"], m_owner->project());
    // The value came from the element's own attributes, so nothing is left for a nested state to
    // read.
    return std::make_unique<NullState>(parser());
}

// The member above is defined in this file and not in the header, so each owner type has to be
// instantiated here. A new track state that uses the template without a line here fails to link.
template class TrackAttributesState<AudioTrackState>;
template class TrackAttributesState<VisualTrackState>;
template class TrackAttributesState<GenericTrackState>;

// --- audio track -------------------------------------------------------------

AudioTrackState::AudioTrackState(std::shared_ptr<Project> project, std::shared_ptr<AudioTrack const> track,
                                 Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_track(std::move(track)) {}

// Names are compared whole and with case. The audio track is the kind that accepts a parameter,
// its position; it has no "Transformer" branch, so that element throws.
std::unique_ptr<ParserState> AudioTrackState::startElement(char const* name, char const** /*attributes*/) {
    if (std::strcmp(name, "Attributes") == 0)
        return std::make_unique<Attributes>(this);
    if (std::strcmp(name, "Medias") == 0)
        return std::make_unique<AudioMediasState>(m_project, m_track, parser());
    if (std::strcmp(name, "Parameters") == 0) {
        // The handler goes into the state before the state is returned, so that it is in place
        // when the first parameter element starts. It receives the track twice over: the position
        // parameter to fill, and the track that owns it.
        auto state = std::make_unique<GenericParametersState>(parser(), ParametersState::stateName());
        state->pushFront(
            std::make_unique<parser::InterpolatingParamHandler<InterpolatingParam<AudioPosition>>>(
                "position", m_track->paramPosition(), m_track, m_project, parser()));
        return state;
    }
    // The model writes an audio track's metadata like any other track's, so it is read back the same way.
    if (std::strcmp(name, "Effects") == 0)
        return std::make_unique<EffectsState>(m_project, m_track, parser());
    if (std::strcmp(name, "MetaData") == 0)
        return std::make_unique<MetaDataState>(m_track, m_project, parser());
    // No return follows, so this call has to leave by an exception; the same holds at the end of
    // the other two startElement methods.
    throwUnexpectedName(name, stateName());
}

// Nothing is collected in this state, so there is nothing to finish here.
void AudioTrackState::endElement(char const* /*name*/) {}

// --- visual track ------------------------------------------------------------

VisualTrackState::VisualTrackState(std::shared_ptr<Project> project, std::shared_ptr<VisualTrack const> track,
                                   Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_track(std::move(track)) {}

std::unique_ptr<ParserState> VisualTrackState::startElement(char const* name, char const** /*attributes*/) {
    if (std::strcmp(name, "Attributes") == 0)
        return std::make_unique<Attributes>(this);
    if (std::strcmp(name, "Medias") == 0)
        return std::make_unique<VisualMediasState>(m_project, m_track, parser());
    // A visual track has no parameter of its own: any parameter element is refused.
    if (std::strcmp(name, "Parameters") == 0)
        return std::make_unique<GenericParametersState>(parser(), ParametersState::stateName());
    // The track is passed twice because it plays two roles: first the owner of the parameters,
    // then the transformer whose vectors are filled.
    if (std::strcmp(name, "Transformer") == 0)
        return std::make_unique<TransformerState>(m_project, m_track, m_track, parser());
    if (std::strcmp(name, "Effects") == 0)
        return std::make_unique<EffectsState>(m_project, m_track, parser());
    if (std::strcmp(name, "MetaData") == 0)
        return std::make_unique<MetaDataState>(m_track, m_project, parser());
    throwUnexpectedName(name, stateName());
}

void VisualTrackState::endElement(char const* /*name*/) {}

// --- generic track -----------------------------------------------------------

GenericTrackState::GenericTrackState(std::shared_ptr<Project> project, std::shared_ptr<Track const> track,
                                     Parser* parser)
    : ParserState(parser), m_project(std::move(project)), m_track(std::move(track)) {}

// The generic kind accepts neither "Parameters" nor "Transformer"; both throw like an unknown
// name.
std::unique_ptr<ParserState> GenericTrackState::startElement(char const* name, char const** /*attributes*/) {
    if (std::strcmp(name, "Attributes") == 0)
        return std::make_unique<Attributes>(this);
    // Uses the general media state, where the audio and visual kinds use one of their own.
    if (std::strcmp(name, "Medias") == 0)
        return std::make_unique<MediasState>(m_project, m_track, parser());
    if (std::strcmp(name, "Effects") == 0)
        return std::make_unique<EffectsState>(m_project, m_track, parser());
    if (std::strcmp(name, "MetaData") == 0)
        return std::make_unique<MetaDataState>(m_track, m_project, parser());
    throwUnexpectedName(name, stateName());
}

void GenericTrackState::endElement(char const* /*name*/) {}

} // namespace VtMediaLib
