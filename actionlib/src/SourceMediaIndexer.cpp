/*
 * Finds the clip of a source that belongs to a visual or audio track index. An ordinary source is
 * counted through in its own order. For a recording bundle the index stands for a role, such as
 * screen or camera, and the clip is found by testing its file name; which role an index means
 * depends on what else was recorded. Each lookup searches the source again, and no state is kept
 * between calls.
 */
#include "actionlib/SourceMediaIndexer.h"

#include "actionlib/LumrecStatsLoader.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/VisualMedia.h"

#include <functional>
#include <string>

namespace ZuMediaLib {

using namespace VtMediaLib;

namespace {

// Keeps nothing: the finders below keep the kinds they look for.
class IgnoringDispatcher : public ConstMediaDispatcher {
public:
    void dispatchMedia(std::shared_ptr<AMFile const>) override {}
    void dispatchMedia(std::shared_ptr<AudioTransition const>) override {}
    void dispatchMedia(std::shared_ptr<Callout const>) override {}
    void dispatchMedia(std::shared_ptr<Caption const>) override {}
    void dispatchMedia(std::shared_ptr<Group const>) override {}
    void dispatchMedia(std::shared_ptr<IMFile const>) override {}
    void dispatchMedia(std::shared_ptr<ImageTransition const>) override {}
    void dispatchMedia(std::shared_ptr<ScreenIMFile const>) override {}
    void dispatchMedia(std::shared_ptr<ScreenVMFile const>) override {}
    void dispatchMedia(std::shared_ptr<StandardVMFile const>) override {}
    void dispatchMedia(std::shared_ptr<TextBox const>) override {}
    void dispatchMedia(std::shared_ptr<UnifiedMedia const>) override {}
};

// Collects both video file kinds through their common base, so the caller can ask for the file
// name without knowing which kind it got. found stays null for other media.
class VMFileFinder : public IgnoringDispatcher {
public:
    using IgnoringDispatcher::dispatchMedia;
    void dispatchMedia(std::shared_ptr<ScreenVMFile const> media) override { found = std::move(media); }
    void dispatchMedia(std::shared_ptr<StandardVMFile const> media) override { found = std::move(media); }
    std::shared_ptr<VMFile const> found;
};

class AMFileFinder : public IgnoringDispatcher {
public:
    using IgnoringDispatcher::dispatchMedia;
    void dispatchMedia(std::shared_ptr<AMFile const> media) override { found = std::move(media); }
    std::shared_ptr<AMFile const> found;
};

using NameTest = std::function<bool(std::string const&)>;

// A source without stats is not taken for a bundle and is indexed by plain order. The extension
// may stand anywhere in the file name, not just at its end.
bool isLumrec(Source const& source) {
    MediaFileStats const* stats = source.mediaFileStats();
    return stats && stats->filename().find(LumrecStatsLoader::lumrecExtension()) != std::string::npos;
}

// Returns the first clip, in the source's order, whose video file name passes the test. Visual
// media that isn't a video file is passed over.
std::shared_ptr<VisualMedia const> visualMediaFinder(Source const& source, NameTest const& test) {
    for (auto it = source.mediaBegin<VisualMedia const>(); it != source.mediaEnd<VisualMedia const>(); ++it) {
        std::shared_ptr<VisualMedia const> const clip = *it;
        // A new finder for each clip, so that a file found for an earlier clip can't be mistaken
        // for this one's.
        VMFileFinder finder;
        clip->receiveDispatcher(&finder);
        if (finder.found && test(finder.found->fileName()))
            return clip;
    }
    return nullptr;
}

std::shared_ptr<AudioMedia const> audioMediaFinder(Source const& source, NameTest const& test) {
    for (auto it = source.mediaBegin<AudioMedia const>(); it != source.mediaEnd<AudioMedia const>(); ++it) {
        std::shared_ptr<AudioMedia const> const clip = *it;
        AMFileFinder finder;
        clip->receiveDispatcher(&finder);
        if (finder.found && test(finder.found->fileName()))
            return clip;
    }
    return nullptr;
}

// Stops at the end of the list, so with two clips index 1 gives the second and index 2 gives null.
template <class T> std::shared_ptr<T> nthMedia(Source const& source, int index) {
    auto it = source.mediaBegin<T>();
    for (int i = 0; i < index && it != source.mediaEnd<T>(); ++i)
        ++it;
    return it == source.mediaEnd<T>() ? nullptr : *it;
}

// Index 0 is kept for the screen when there is a screen video or system audio, and the camera then
// has index 1. With system audio and a camera but no screen, index 0 gives null and index 1 the
// camera. With neither screen nor system audio, the camera moves down to index 0.
std::shared_ptr<VisualMedia const> bundleVisual(Source const& source, int index) {
    auto const screen = visualMediaFinder(source, &LumrecStatsLoader::validScreenVideoFilename);
    auto const systemAudio = audioMediaFinder(source, &LumrecStatsLoader::validSystemAudioFilename);
    if (screen || systemAudio) {
        if (index == 0)
            return screen;
        if (index == 1)
            return visualMediaFinder(source, &LumrecStatsLoader::validCameraVideoFilename);
        return nullptr;
    }
    return index == 0 ? visualMediaFinder(source, &LumrecStatsLoader::validCameraVideoFilename) : nullptr;
}

// The audio counterpart: a camera video or system audio keeps index 0 for system audio and puts
// the microphone at 1. With a camera and a microphone only, index 0 gives null and index 1 the
// microphone. A screen and a microphone alone put the microphone at 0.
std::shared_ptr<AudioMedia const> bundleAudio(Source const& source, int index) {
    auto const camera = visualMediaFinder(source, &LumrecStatsLoader::validCameraVideoFilename);
    auto const systemAudio = audioMediaFinder(source, &LumrecStatsLoader::validSystemAudioFilename);
    if (camera || systemAudio) {
        if (index == 0)
            return systemAudio;
        if (index == 1)
            return audioMediaFinder(source, &LumrecStatsLoader::validMicrophoneAudioFilename);
        return nullptr;
    }
    // Neither camera nor system audio was found, so the microphone is the only sound looked for.
    return index == 0 ? audioMediaFinder(source, &LumrecStatsLoader::validMicrophoneAudioFilename) : nullptr;
}

} // namespace

// Null is a normal answer, meaning that no visual clip belongs to the index. The source pointer
// itself is dereferenced at once and must not be null.
template <>
std::shared_ptr<VisualMedia const>
SourceMediaIndexer::mediaOnTrackIndex<VisualMedia const>(std::shared_ptr<Source const> const& source,
                                                         int index) {
    return isLumrec(*source) ? bundleVisual(*source, index) : nthMedia<VisualMedia const>(*source, index);
}

// Indexes count audio clips separately from visual ones, so index 0 here and index 0 above are
// different clips of the same source.
template <>
std::shared_ptr<AudioMedia const>
SourceMediaIndexer::mediaOnTrackIndex<AudioMedia const>(std::shared_ptr<Source const> const& source,
                                                        int index) {
    return isLumrec(*source) ? bundleAudio(*source, index) : nthMedia<AudioMedia const>(*source, index);
}

} // namespace ZuMediaLib
