// The clip lists of the three track kinds. A clip is created on no track, registered under its "id"
// and put on the track by an add command: audio clips, captions and groups at once; a visual clip only
// when the next child starts or the list ends, once its whole element has been read (the pending add
// command). Belong to the parser's stack; a pending command still held when the state is destroyed by
// a failing parse is dropped.
#pragma once

#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

class AudioTrack;
class Command;
class Project;
class Track;
class VisualTrack;

// "Medias" of an audio track: "AMFile" and "AudioTransition".
class AudioMediasState : public ParserState {
public:
    AudioMediasState(std::shared_ptr<Project> project, std::shared_ptr<AudioTrack const> track,
                     Parser* parser);

    static char const* stateName() { return "Audio Medias"; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

    // The state of the created audio clip, or null when the name is no audio clip's.
    static std::unique_ptr<ParserState> createMedia(char const* name, char const** attributes,
                                                    std::shared_ptr<Project> const& project,
                                                    std::shared_ptr<Track const> const& track,
                                                    Parser* parser);

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<AudioTrack const> m_track;
};

// "Medias" of a visual track.
class VisualMediasState : public ParserState {
public:
    VisualMediasState(std::shared_ptr<Project> project, std::shared_ptr<VisualTrack const> track,
                      Parser* parser);
    ~VisualMediasState() override;

    static char const* stateName() { return "Visual Medias"; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

    // The state of the created visual clip, its add command left in `pending`; null when the name is
    // no visual clip's.
    static std::unique_ptr<ParserState> createMedia(char const* name, char const** attributes,
                                                    std::shared_ptr<Project> const& project,
                                                    std::shared_ptr<Track const> const& track, Parser* parser,
                                                    std::shared_ptr<Command>& pending);

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<VisualTrack const> m_track;
    std::shared_ptr<Command> m_pending;
};

// "Medias" of a generic track: every clip kind, groups and captions included.
class MediasState : public ParserState {
public:
    MediasState(std::shared_ptr<Project> project, std::shared_ptr<Track const> track, Parser* parser);
    ~MediasState() override;

    static char const* stateName() { return "Medias"; }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    std::unique_ptr<ParserState> startGroup(char const* name, char const** attributes);
    std::unique_ptr<ParserState> startUnifiedMedia(char const* name, char const** attributes);
    std::unique_ptr<ParserState> startCaption(char const* name, char const** attributes);

    std::shared_ptr<Project> m_project;
    std::shared_ptr<Track const> m_track;
    std::shared_ptr<Command> m_pending;
};

} // namespace VtMediaLib
