// The states of the three track elements: "AudioTrack", "VisualTrack" and "GenericTrack". The track
// exists already (the track list created it); these read its identifier, metadata and clips into it.
// Belong to the parser's stack; a nested state lies directly above its owner there.
#pragma once

#include "medialib/parser/states/AttributesState.h"

#include <memory>

namespace VtMediaLib {

// Declarations are enough here because the classes below hold these types through shared_ptr. Code
// that looks inside a track or project must include the full header, as the source file does.
class AudioTrack;
class Project;
class Track;
class VisualTrack;

// "ident", the one attribute of every track kind.
template <class Owner> class TrackAttributesState : public AttributesState {
public:
    // The owner is dereferenced at once to get the parser, so it must not be null. It also has to
    // offer track() and project(), which startAttribute calls later.
    explicit TrackAttributesState(Owner* owner) : AttributesState(owner->parser()), m_owner(owner) {}
    std::unique_ptr<ParserState> startAttribute(char const* name, char const** attributes) override;

private:
    // Not owned. It is read again whenever an attribute element starts, so the owner must outlive
    // this state.
    Owner* m_owner;
};

// Created by TracksState after the track's command has run and its id is registered, so children
// can rely on a finished track.
class AudioTrackState : public ParserState {
public:
    using Attributes = TrackAttributesState<AudioTrackState>;

    AudioTrackState(std::shared_ptr<Project> project, std::shared_ptr<AudioTrack const> track,
                    Parser* parser);

    static char const* stateName() { return "AudioTrack"; }
    // TracksState passes this class to genMap when it reads the element, then takes "id" from the
    // result; it converts that id before it creates the track.
    static char const* requiredAttributes() { return "id"; }
    static char const* optionalAttributes() { return ""; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

    std::shared_ptr<Project> const& project() const { return m_project; }
    // Returns a reference to the member, valid as long as this state lives. Copy the pointer to
    // keep the track for longer.
    std::shared_ptr<AudioTrack const> const& track() const { return m_track; }

private:
    std::shared_ptr<Project> m_project;
    // Const access: the states change the track through its attributes, its parameters and the
    // project's commands, not through this pointer.
    std::shared_ptr<AudioTrack const> m_track;
};

// Hands its track on in two roles, as owner and as transformer, so VisualTrack must convert to
// both types.
class VisualTrackState : public ParserState {
public:
    using Attributes = TrackAttributesState<VisualTrackState>;

    VisualTrackState(std::shared_ptr<Project> project, std::shared_ptr<VisualTrack const> track,
                     Parser* parser);

    static char const* stateName() { return "VisualTrack"; }
    static char const* requiredAttributes() { return "id"; }
    static char const* optionalAttributes() { return ""; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

    std::shared_ptr<Project> const& project() const { return m_project; }
    std::shared_ptr<VisualTrack const> const& track() const { return m_track; }

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<VisualTrack const> m_track;
};

// Declares no attribute lists, unlike its two siblings, because TracksState creates a generic
// track without calling genMap for it.
class GenericTrackState : public ParserState {
public:
    using Attributes = TrackAttributesState<GenericTrackState>;

    GenericTrackState(std::shared_ptr<Project> project, std::shared_ptr<Track const> track, Parser* parser);

    static char const* stateName() { return "GenericTrack"; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

    std::shared_ptr<Project> const& project() const { return m_project; }
    std::shared_ptr<Track const> const& track() const { return m_track; }

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<Track const> m_track;
};

} // namespace VtMediaLib
