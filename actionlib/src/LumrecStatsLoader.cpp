/*
 * Parses a bundle's project document and walks the resulting timeline, visual mixer first and
 * audio mixer second, appending one statistics entry per clip. Each clip is sent through a
 * dispatcher that fills the entry according to the clip's kind, and still images end the walk with
 * an exception. During parsing, questions about missing members go through an adapter that turns
 * relative names into paths inside the bundle. The static filename tests are separate from the
 * walk except for the screen movie test, which decides whether a video entry also lists side
 * files.
 */
#include "actionlib/LumrecStatsLoader.h"

#include "actionlib/LumrecProjectStats.h"
#include "krystreamdata/RecordingFiles.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/exceptions/IOException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parser/ChangedFileHandler.h"
#include "medialib/parser/MissingFileHandler.h"
#include "medialib/parser/Parser.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMixer.h"

#include <array>
#include <filesystem>
#include <utility>

namespace VtMediaLib {

namespace {

namespace RecordingFiles = KryStreamData::RecordingFiles;

// The recorder rewrites its side files after the document is written, so the files as they are now
// are always the ones to use.
class LumrecChangedFileHandler : public ChangedFileHandler {
public:
    bool handleChangedFile(std::string const&, MediaFileStats const*, MediaFileStats const*) override {
        return true;
    }
};

std::string lastComponent(std::string const& name) {
    return std::filesystem::path(name).filename().string();
}

// The recorder's side files of a screen movie: the six it always writes, then the slide files of a
// presentation recording when they were written.
std::list<std::string> sideFiles(std::string const& movie) {
    // The names in this list are added without looking at the disk, so a returned path may not
    // exist; only the slide files below are checked.
    static std::array<char const*, 6> const always{
        RecordingFiles::DirtyRects,      RecordingFiles::CursorAction,   RecordingFiles::CursorImageData,
        RecordingFiles::FrontmostWindow, RecordingFiles::CursorLocation, RecordingFiles::RecordingRegion};
    static std::array<char const*, 3> const slides{RecordingFiles::SlideTitles, RecordingFiles::SlideTexts,
                                                   RecordingFiles::SlideNotes};
    std::filesystem::path const folder = std::filesystem::path(movie).parent_path();
    std::list<std::string> files;
    for (char const* name : always)
        files.push_back((folder / name).string());
    for (char const* name : slides) {
        std::filesystem::path const file = folder / name;
        // The error_code overload keeps exists() from throwing on a file system error; such a
        // slide file is left out like an absent one.
        std::error_code ignored;
        if (std::filesystem::exists(file, ignored))
            files.push_back(file.string());
    }
    return files;
}

// Fills one entry for one clip. The target is borrowed and must outlive the dispatch. Clip kinds
// with an empty override leave the entry at its defaults.
class TrackStatsSetter : public ConstMediaDispatcher {
public:
    TrackStatsSetter(MediaFileStats::TrackStats* target, MediaFileStats::Rate editRate)
        : m_target(target), m_editRate(editRate) {}

    void dispatchMedia(std::shared_ptr<AMFile const> media) override {
        m_target->type = MediaFileStats::Audio;
        m_target->filename = media->fileName();
        m_target->range = media->trackRange();
        m_target->rangeEditRate = m_editRate;
        // The rate is stored as a fraction over 1, so 48000 becomes 48000/1.
        m_target->sampleRate = MediaFileStats::Rate(media->attributeSampleRate()->value(), 1);
        m_target->bitDepth = static_cast<int>(media->attributeBitDepth()->value());
        m_target->numChannels = media->numChannels();
    }
    void dispatchMedia(std::shared_ptr<AudioTransition const>) override {}
    void dispatchMedia(std::shared_ptr<Callout const>) override {}
    void dispatchMedia(std::shared_ptr<Caption const>) override {}
    void dispatchMedia(std::shared_ptr<Group const>) override {}
    void dispatchMedia(std::shared_ptr<IMFile const>) override {
        // The exception leaves through addTracksOf and loadStats, so entries added for earlier
        // clips are already in the stats object by then.
        throw VtMediaLibException("Unexpected IMFile in Lumrec");
    }
    void dispatchMedia(std::shared_ptr<ImageTransition const>) override {}
    void dispatchMedia(std::shared_ptr<ScreenIMFile const>) override {
        throw VtMediaLibException("Unexpected ScreenIMFile in Lumrec");
    }
    void dispatchMedia(std::shared_ptr<ScreenVMFile const> media) override { handleVMFile(*media); }
    void dispatchMedia(std::shared_ptr<StandardVMFile const> media) override { handleVMFile(*media); }
    void dispatchMedia(std::shared_ptr<TextBox const>) override {}
    void dispatchMedia(std::shared_ptr<UnifiedMedia const>) override {}

private:
    // Shared by both movie kinds, so a screen movie and a standard one are told apart here by file
    // name and not by type.
    void handleVMFile(VMFile const& media) {
        m_target->type = MediaFileStats::Video;
        m_target->filename = media.fileName();
        m_target->range = media.trackRange();
        m_target->rangeEditRate = m_editRate;
        // The crop is sampled at time 0 only, so a later change of an animated crop does not show.
        // The casts cut fractions towards zero: a width of 1279.9 is reported as 1279.
        Rect<double> const crop = media.geometryCropRectAtTime(SafeRational(0));
        m_target->rect = Rect<int>(static_cast<int>(crop.x()), static_cast<int>(crop.y()),
                                   static_cast<int>(crop.width()), static_cast<int>(crop.height()));
        if (LumrecStatsLoader::validScreenVideoFilename(m_target->filename))
            m_target->metaData = sideFiles(m_target->filename);
    }

    MediaFileStats::TrackStats* m_target;
    MediaFileStats::Rate m_editRate;
};

// Works on the Mixer base so that visual and audio mixers share one walk.
void addTracksOf(Mixer const& mixer, MediaFileStats::Rate editRate, MediaFileStats* stats) {
    for (int index = 0; index < mixer.numTracks(); ++index) {
        auto const track = mixer.trackAtIndex(static_cast<unsigned>(index));
        for (auto const& [start, media] : track->medias()) {
            // A fresh entry per clip keeps values of the previous clip from leaking into kinds
            // that set nothing. It is added after the dispatch whatever the kind was, so a
            // callout, for example, still yields an entry, with default values.
            MediaFileStats::TrackStats entry;
            TrackStatsSetter setter(&entry, editRate);
            media->receiveDispatcher(&setter);
            stats->addTrackStats(entry);
        }
    }
}

// Names a bundle's member by its place in the bundle to the handler the loader was given. A missing
// member comes as the document names it; an unreadable one as it was opened, already in the bundle.
class BundleMemberHandler : public MissingFileHandler {
public:
    BundleMemberHandler(MissingFileHandler* outer, std::string bundle)
        : m_outer(outer), m_bundle(std::move(bundle)) {}

    // The outer handler's answer goes back unchanged; only the question is rewritten. This class
    // is used only when an outer handler exists, since m_outer is called without a null check.
    std::string handleMissingFile(std::string const& path) override {
        return m_outer->handleMissingFile(inBundle(path));
    }
    void handleUnreadableFile(std::string const& path, std::string const& reason) override {
        m_outer->handleUnreadableFile(path, reason);
    }

private:
    // With the bundle "/rec/a.vlrec", "clip.wav" becomes "/rec/a.vlrec/clip.wav", while an
    // absolute path passes through untouched.
    std::string inBundle(std::string const& path) const {
        return std::filesystem::path(path).is_absolute() ? path
                                                         : (std::filesystem::path(m_bundle) / path).string();
    }

    MissingFileHandler* m_outer;
    std::string m_bundle;
};

} // namespace

void addLumrecProjectStats(Project const& project, MediaFileStats* stats) {
    MediaFileStats::Rate const editRate = project.editRate();
    auto const timeline = project.timeline();
    // Either mixer may be null and is then skipped; without a visual mixer the canvas rectangle is
    // not set at all.
    if (auto const visual = timeline->visualMixer()) {
        stats->setRect(Rect<int>(0, 0, static_cast<int>(visual->attributeWidth()->value()),
                                 static_cast<int>(visual->attributeHeight()->value())));
        addTracksOf(*visual, editRate, stats);
    }
    if (auto const audio = timeline->audioMixer())
        addTracksOf(*audio, editRate, stats);
}

LumrecStatsLoader::LumrecStatsLoader() : m_changedFileHandler(std::make_unique<LumrecChangedFileHandler>()) {}

// Defined here, where ChangedFileHandler is a complete type; the header only forward-declares it,
// and unique_ptr needs the full type to delete it.
LumrecStatsLoader::~LumrecStatsLoader() = default;

bool LumrecStatsLoader::canOpenFile(std::string const& path) {
    try {
        // These overloads of is_directory and exists throw on file system errors, which the catch
        // turns into false. The directory test comes first, so the document is looked for only
        // inside a folder.
        return std::filesystem::is_directory(path) &&
               std::filesystem::exists(path + "/" + RecordingFiles::Project);
    } catch (std::exception const&) {
        return false;
    }
}

void LumrecStatsLoader::loadStats(std::string const& path, MediaFileStats* stats) {
    if (!canOpenFile(path))
        throw IOException("specified file not openable with a lumrecstats loader:" + path);
    // Declared before the parser, which gets a pointer to it, so that it is destroyed after the
    // parser.
    BundleMemberHandler members(m_missingFileHandler, path);
    // The adapter is passed on only when a handler was set; otherwise the parser gets null, and
    // the adapter with its null outer pointer is never called.
    Parser parser(m_missingFileHandler ? &members : nullptr, m_changedFileHandler.get());
    // The prefix has to be in place before parseProject runs.
    parser.setPathPrefix(path);
    std::shared_ptr<Project> const project = parser.parseProject(path + "/" + RecordingFiles::Project);
    addLumrecProjectStats(*project, stats);
    // Set last, so a failed parse or a refused clip leaves the filename untouched.
    stats->setFilename(path);
}

// Compares the whole last path component: "/rec/a.vlrec/screen.krdr" matches, but "my-screen.krdr"
// does not. The camera and system audio tests below look for the name anywhere in the string,
// folders included.
bool LumrecStatsLoader::validScreenVideoFilename(std::string const& name) {
    std::string const last = lastComponent(name);
    return last == RecordingFiles::ScreenMovie || last == "screen.krdr" || last == "ScreenCapture.mov";
}

bool LumrecStatsLoader::validCameraVideoFilename(std::string const& name) {
    return name.find(RecordingFiles::CameraMovie) != std::string::npos;
}

bool LumrecStatsLoader::validMicrophoneAudioFilename(std::string const& name) {
    // The recorder keeps the microphone's sound inside the camera movie.
    return name.find(RecordingFiles::CameraMovie) != std::string::npos;
}

bool LumrecStatsLoader::validSystemAudioFilename(std::string const& name) {
    for (std::string const& valid : validSystemAudioFilenames())
        if (name.find(valid) != std::string::npos)
            return true;
    return false;
}

// Built on the first call and kept for the program's life, so the returned reference stays valid.
std::vector<std::string> const& LumrecStatsLoader::validSystemAudioFilenames() {
    static std::vector<std::string> const names{RecordingFiles::SystemAudioWav,
                                                RecordingFiles::SystemAudioMovie};
    return names;
}

std::string LumrecStatsLoader::lumrecExtension() {
    return "vlrec";
}

std::string LumrecStatsLoader::screenMovieFilename() {
    return RecordingFiles::ScreenMovie;
}

} // namespace VtMediaLib
