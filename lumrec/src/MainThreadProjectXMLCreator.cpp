/*
 * Turns a recording bundle into a project document: it loads the media files that exist, lays each
 * of their clips on a track of its own and writes the XML into the bundle. The public call stores
 * its arguments in members, createProjectXML() takes the work to the main thread and waits, and
 * convert() does it. A missing screen or camera movie, or a failed load, only sets m_error and the
 * work goes on; other errors are thrown. The bundle is made the current directory meanwhile,
 * because media and document are opened by bare file name.
 */
#include "lumrec/MainThreadProjectXMLCreator.h"

#include "krystreamdata/RecordingFiles.h"
#include "lumrec/LumrecInfo.h"
#include "lumrec/MainThreadExecutor.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/CloneAddMediasCmd.h"
#include "medialib/commands/LoadScreenSourceCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewAudioMixerCmd.h"
#include "medialib/commands/NewAudioTrackCmd.h"
#include "medialib/commands/NewVisualMixerCmd.h"
#include "medialib/commands/NewVisualTrackCmd.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/exceptions/IOException.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/timeline/VisualTrack.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <list>
#include <utility>

namespace LumRec {

using namespace VtMediaLib;
namespace fs = std::filesystem;
namespace Files = KryStreamData::RecordingFiles;

namespace {

// The English text is the key of its translations; no translation is installed on this platform.
std::string const& warningText() {
    static std::string const text =
        "The Veltrano recording is missing a portion of the recording data. Some of the editing options "
        "and effects may not be available for application to the recording file.";
    return text;
}

// Hands over names only; whether the files exist is not tested here.
void setSideDataFileNames(ScreenMetaData& metaData) {
    metaData.setTopmostWindowCoordinates(Files::FrontmostWindow);
    metaData.setCursorLocation(Files::CursorLocation);
    metaData.setCursorAction(Files::CursorAction);
    metaData.setCursorImagePath(Files::CursorImagePathListed);
    metaData.setDirtyRects(Files::DirtyRects);
    metaData.setRecordingRegion(Files::RecordingRegion);
    metaData.setSlideTitles(Files::SlideTitles);
    metaData.setSlideTexts(Files::SlideTexts);
    metaData.setSlideComments(Files::SlideNotes);
}

bool exists(std::string const& path) {
    // The overload with an error code does not throw, so a path that cannot be examined counts as
    // absent.
    std::error_code error;
    return fs::exists(path, error);
}

// Lays one clip of a source at tick 0 of a new track; a sound clip gets an empty track after it
// when asked.
void addAudio(Project& project, std::shared_ptr<AudioMedia const> const& media, bool emptyTrackAfter) {
    auto const track = NewAudioTrackCmd::create(-1);
    project.execute(track);
    if (emptyTrackAfter)
        project.execute(NewAudioTrackCmd::create(-1));
    auto const add = CloneAddMediasCmd::create(0);
    // The mapping names the clip's own track, so the clip lands there although the empty track was
    // added in between.
    add->addMapping(track->audioTrack(), media);
    project.execute(add);
}

void addVisual(Project& project, std::shared_ptr<VisualMedia const> const& media) {
    auto const track = NewVisualTrackCmd::create(-1);
    project.execute(track);
    auto const add = CloneAddMediasCmd::create(0);
    add->addMapping(track->visualTrack(), media);
    project.execute(add);
}

} // namespace

MainThreadProjectXMLCreator::MainThreadProjectXMLCreator() = default;
MainThreadProjectXMLCreator::~MainThreadProjectXMLCreator() = default;

void MainThreadProjectXMLCreator::createProjectXMLWithLumrecName(std::string lumrecName, std::string path,
                                                                 std::string screenName,
                                                                 std::string cameraName, bool hasScreenFile,
                                                                 bool hasCameraMovFile,
                                                                 bool shouldBundleCameraAndMic) {
    // A creator used a second time must not report the warning of its first run.
    m_error.clear();
    m_lumrecName = std::move(lumrecName);
    m_path = std::move(path);
    m_screenName = std::move(screenName);
    m_cameraName = std::move(cameraName);
    m_hasScreenFile = hasScreenFile;
    m_hasCameraMovFile = hasCameraMovFile;
    m_shouldBundleCameraAndMic = shouldBundleCameraAndMic;
    createProjectXML();
}

void MainThreadProjectXMLCreator::createProjectXML() {
    MainThreadExecutor* const executor = MainThreadExecutor::installed();
    // On the main thread the work has to run right here: a posted task would wait for the very
    // thread that is blocked waiting for it. With no executor installed it runs on the caller's
    // thread.
    if (!executor || executor->isMainThread()) {
        convert();
        return;
    }
    // The task owns the promise: an executor that drops the task unrun breaks it, and the wait ends.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    // The task works on this object's members from another thread. That holds because the caller
    // stays in finished.get() until the task has ended or been dropped.
    executor->post([this, done] {
        try {
            convert();
            done->set_value();
        } catch (...) {
            // Carried to the waiting caller and thrown there.
            done->set_exception(std::current_exception());
        }
    });
    // Gives up the caller's share of the promise. If it were kept, a dropped task would not break
    // the promise and the wait below would never end.
    done.reset();
    // Throws again what convert() threw, or a std::future_error when the task was dropped unrun.
    finished.get();
}

// "/rec", "demo" and "screen.mov" give "/rec/demo/screen.mov". An absolute file name would replace
// the parts before it, as the / operator of fs::path does.
std::string MainThreadProjectXMLCreator::makeNSStringLumrecPath(std::string const& path,
                                                                std::string const& lumrecName,
                                                                std::string const& fileName) {
    return (fs::path(path) / lumrecName / fileName).string();
}

// Grows the rectangle until it also holds every track of the source. From 640 x 480 at 0,0, a
// track of 200 x 600 at 600,0 gives right edge 800 and bottom edge 600, so 800 x 600 at 0,0. The
// corners are compared rather than the sizes because a track may start left of or above the
// others.
void MainThreadProjectXMLCreator::calcMixerDimensions(Source const& source, Rect<int>& rect) {
    MediaFileStats const* stats = source.mediaFileStats();
    for (unsigned i = 0; i < stats->numTracks(); ++i) {
        Rect<int> const track = stats->trackRect(i);
        int const left = std::min(rect.x(), track.x());
        int const top = std::min(rect.y(), track.y());
        int const right = std::max(rect.x() + rect.width(), track.x() + track.width());
        int const bottom = std::max(rect.y() + rect.height(), track.y() + track.height());
        rect = Rect<int>(left, top, right - left, bottom - top);
    }
}

void MainThreadProjectXMLCreator::convert() {
    std::string const& warning = warningText();
    // Existence tests and the way back must not depend on the directory changed below.
    m_path = fs::absolute(m_path).string();
    // Each step throws when its folder cannot be entered. If the second one does, the process is
    // already in m_path, where the guard below would have taken it.
    fs::current_path(m_path);
    fs::current_path(m_lumrecName);
    // Whatever happens from here, the process ends in the folder that holds the bundle.
    struct BackToPath {
        // Refers to m_path itself, so the member must keep its value until convert() ends.
        std::string const& path;
        ~BackToPath() {
            // An exception leaving a destructor would end the process, so a failed change of
            // directory is dropped.
            std::error_code ignored;
            fs::current_path(path, ignored);
        }
    } const backToPath{m_path};

    // Starts empty at the origin, so the united rectangle reaches at least to 0,0 even when all
    // tracks lie further right or down.
    Rect<int> rect(0, 0, 0, 0);
    std::shared_ptr<Project> const project = Project::create(30, 1);

    if (m_hasScreenFile) {
        std::shared_ptr<ScreenMetaData> const metaData(ScreenMetaData::create(
            project, std::weak_ptr<ProjectEditRate const>(project), std::weak_ptr<Parametric const>()));
        setSideDataFileNames(*metaData);
        // The test uses the full path, while the load command gets the bare name, which is
        // relative to the bundle entered above.
        if (exists(makeNSStringLumrecPath(m_path, m_lumrecName, m_screenName))) {
            try {
                auto const load = LoadScreenSourceCmd::create(m_screenName, metaData);
                project->execute(load);
                calcMixerDimensions(*load->source(), rect);
            } catch (std::exception const&) {
                // The conversion carries on with the other files, and the caller learns of the
                // loss from this text.
                m_error = warning;
            }
        } else {
            m_error = warning;
        }
    }

    bool systemAudioLoaded = false;
    bool emptyTrackAfterAudio = false;
    try {
        // The loop does not stop at the first hit: when both files exist, both are loaded.
        for (std::string const& name : LumrecInfo::s_validSystemAudioFilenames) {
            if (!exists(makeNSStringLumrecPath(m_path, m_lumrecName, name)))
                continue;
            project->execute(LoadSourceCmd::create(name));
            systemAudioLoaded = true;
        }
        // A bundle without system audio is no error and sets no warning; it only decides, with the
        // caller's flag, whether sound clips get an empty track after them.
        if (!systemAudioLoaded)
            emptyTrackAfterAudio = m_shouldBundleCameraAndMic;
    } catch (std::exception const&) {
        // The try surrounds the whole loop, so after a failed load the names that follow are not
        // tried.
        emptyTrackAfterAudio = m_shouldBundleCameraAndMic;
        m_error = warning;
    }

    if (m_hasCameraMovFile) {
        if (exists(makeNSStringLumrecPath(m_path, m_lumrecName, m_cameraName))) {
            try {
                auto const load = LoadSourceCmd::create(m_cameraName);
                project->execute(load);
                // Extends the same rectangle as the screen movie: a 1920 x 1080 screen and a 1280
                // x 720 camera, both at 0,0, leave it at 1920 x 1080.
                calcMixerDimensions(*load->source(), rect);
            } catch (std::exception const&) {
                m_error = warning;
            }
        } else {
            m_error = warning;
        }
    }

    // Has to follow the loads, which determine the size. When no movie was loaded the rectangle is
    // still empty and the mixer gets 0 x 0.
    project->execute(
        NewVisualMixerCmd::create(static_cast<float>(rect.width()), static_cast<float>(rect.height())));
    project->execute(NewAudioMixerCmd::create(44100, 32, 2));

    // The sources are copied out first, so that no iterator of the bin is in use while the
    // commands below change the project.
    std::list<std::shared_ptr<Source const>> sources;
    auto const bin = project->sourceBin();
    for (auto it = bin->begin(); it != bin->end(); ++it)
        sources.push_back(*it);
    for (std::shared_ptr<Source const> const& source : sources) {
        // The source's iterators hold the project's read lock: the clips are listed first, then laid.
        std::list<std::shared_ptr<AudioMedia const>> sounds;
        for (auto it = source->mediaBegin<AudioMedia const>(); it != source->mediaEnd<AudioMedia const>();
             ++it)
            sounds.push_back(*it);
        std::list<std::shared_ptr<VisualMedia const>> pictures;
        for (auto it = source->mediaBegin<VisualMedia const>(); it != source->mediaEnd<VisualMedia const>();
             ++it)
            pictures.push_back(*it);
        // The flag applies to each sound clip: with it set, two sounds make four audio tracks.
        for (auto const& sound : sounds)
            addAudio(*project, sound, emptyTrackAfterAudio);
        for (auto const& picture : pictures)
            addVisual(*project, picture);
    }

    // A document that did not reach the disk is an error, not a finished conversion.
    std::string const document = makeNSStringLumrecPath(m_path, m_lumrecName, Files::Project);
    // The bare name puts the document into the bundle, the current directory at this point; the
    // full path serves the error messages only.
    std::ofstream out(Files::Project, std::ios::out | std::ios::trunc);
    if (!out)
        throw IOException("cannot open " + document + " for writing");
    project->toXML(out);
    // Closing writes out what is still buffered, so the test has to come after it; a full disk may
    // show only here.
    out.close();
    if (out.fail())
        throw IOException("cannot write " + document);
}

} // namespace LumRec
