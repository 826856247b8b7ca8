// The clip kinds a user really has, each in a real project: sound, movie and picture clips of files
// the fixture writes with FFmpeg and loads as sources, a screen recording (a movie whose screen track
// lists side data files, served from memory), a callout with a drawing, a caption, a text box, a
// group, a joined clip of a movie's sound and picture, and the two transitions. Every clip reaches
// its track as a user's would, through commands of the project. One test thread.
#pragma once

#include "medialib/project/InternalProject.h"
#include "support/MemoryScreenMetaDataLoader.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VtMediaLib {
class Command;
class CommandHandler;
class Media;
class Mixer;
class Source;
class Timeline;
class Track;
} // namespace VtMediaLib

namespace VtTest {

enum class ClipKind {
    Audio,           // a WAV file's sound
    Video,           // a movie's pictures
    Image,           // a PNG picture
    ScreenRecording, // a recording's screen track
    Callout,
    Caption,
    TextBox,
    Group,   // a movie clip and a callout grouped
    Unified, // a movie's sound and pictures joined in one clip
    ImageTransition,
    AudioTransition,
};

// The tracks of a project: the visual mixer's, the audio mixer's and those of a generic mixer.
enum class TrackFamily { Visual, Audio, Generic };

// The name a table's case carries for the kind: "Audio", "ScreenRecording", ...
std::string kindName(ClipKind kind);
// Every kind, in the order of the enumeration.
std::vector<ClipKind> const& allClipKinds();
// The tracks a user lays the kind on: a visual track takes pictures, an audio track sound, and the
// joined kinds (a caption, a group, a joined clip) lie on generic tracks.
TrackFamily trackFamily(ClipKind kind);
// Whether the kind shows its source file's media: its start cannot move before the file's first tick.
bool isBoundedByItsFile(ClipKind kind);

// The clips of each track of the mixer as "[start..end start..end ][...]".
std::string layoutOf(VtMediaLib::Mixer const& mixer);
// The timeline's mixer of the family (the generic one is named "clips"); null when it has none.
std::shared_ptr<VtMediaLib::Mixer const> mixerOf(VtMediaLib::Timeline const& timeline, TrackFamily family);

class RealKindsProject {
public:
    // Tracks of each family.
    static constexpr int kNumTracks = 3;
    // Every file lasts this many ticks of the project's 30 ticks a second.
    static constexpr long long kFileTicks = 120;

    RealKindsProject();
    // The same at another edit rate; the files are still written at 30 frames a second.
    explicit RealKindsProject(VtMediaLib::ProjectEditRate::EditRate editRate);
    ~RealKindsProject();
    RealKindsProject(RealKindsProject const&) = delete;
    RealKindsProject& operator=(RealKindsProject const&) = delete;

    // A new clip of the kind on track `index` of its family, covering [start, start + duration) and,
    // for a kind cut from a file, its file's ticks from `mediaStart` on.
    std::shared_ptr<VtMediaLib::Media> place(ClipKind kind, int index, long long start, long long duration,
                                             long long mediaStart = 30);
    // The same on track `index` of another family that takes the kind: a generic track takes every
    // kind. A group is always made on a generic track.
    std::shared_ptr<VtMediaLib::Media> placeOn(TrackFamily family, ClipKind kind, int index, long long start,
                                               long long duration, long long mediaStart = 30);
    // A new clip of the kind lasting `duration` ticks, on no track; not for a group, which is made on
    // its track.
    std::shared_ptr<VtMediaLib::Media> detached(ClipKind kind, long long duration, long long mediaStart = 30);
    // A movie clip on visual track `index` linked with its sound on audio track `index`, both over
    // [start, start + duration), laid down as a user adds a movie with sound.
    std::pair<std::shared_ptr<VtMediaLib::Media>, std::shared_ptr<VtMediaLib::Media>>
    placeMovieWithSound(int index, long long start, long long duration, long long mediaStart = 30);

    std::shared_ptr<VtMediaLib::Track const> track(TrackFamily family, int index) const;
    std::shared_ptr<VtMediaLib::Track const> track(ClipKind kind, int index) const {
        return track(trackFamily(kind), index);
    }
    std::shared_ptr<VtMediaLib::Mixer const> mixer(TrackFamily family) const;

    // The clips of each track of the family as "[start..end start..end ][...]".
    std::string layout(TrackFamily family) const;
    std::string layout(ClipKind kind) const { return layout(trackFamily(kind)); }

    // Runs an edit through the project's handler as a command of the project.
    void edit(std::function<void(VtMediaLib::CommandHandler&)> run);

    bool execute(std::shared_ptr<VtMediaLib::Command> const& command);
    void undo();
    void redo();
    // The whole project document as written, object numbers left out.
    std::string document() const;
    std::string state() const { return document(); }

    std::shared_ptr<VtMediaLib::InternalProject> const project;

private:
    enum class SourceFile { Movie, MovieWithSound, Sound, Picture, Recording };
    static std::string const& file(SourceFile which);
    std::shared_ptr<VtMediaLib::Source const> const& source(SourceFile which);
    std::shared_ptr<VtMediaLib::Source const> load(std::string const& path);
    std::shared_ptr<VtMediaLib::Source const> loadRecording();
    std::shared_ptr<VtMediaLib::Media> addFromSource(std::shared_ptr<VtMediaLib::Source const> const& source,
                                                     bool video, bool audio, int index, long long start,
                                                     long long duration, long long mediaStart);
    std::shared_ptr<VtMediaLib::Media> cutFrom(SourceFile file, unsigned fileTrack, long long duration,
                                               long long mediaStart);
    std::shared_ptr<VtMediaLib::Media> placeGroup(int index, long long start, long long duration);

    MemoryScreenMetaDataLoader m_loader;
    ScopedLazyLoader m_installed{&m_loader};
    std::shared_ptr<VtMediaLib::Mixer const> m_generic;
    std::vector<std::shared_ptr<VtMediaLib::Track const>> m_visual, m_audio, m_genericTracks;
    std::array<std::shared_ptr<VtMediaLib::Source const>, 5> m_sources;
};

} // namespace VtTest
