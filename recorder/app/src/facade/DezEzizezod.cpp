#include "facade/DezEzizezod.h"

#include "facade/RecordingBundle.h"
#include "krystreamdata/CapturedFramesFile.h"
#include "krystreamdata/RecordingFiles.h"
#include "krystreamdata/UnseenInputFile.h"
#include "lumrec/LumRec.h"
#include "moviewriter/MovieTypes.h"
#include "process/RecorderErrorFile.h"
#include "recorder/Recorder.h"
#include "recorder/outputs/TarnipHandler.h"
#include "recorder/platform/ScreenCast.h"
#include "vtbase/platform/GraphicalDisplay.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <optional>
#include <set>
#include <syslog.h>
#include <thread>

namespace RecorderLib {

namespace {

constexpr uint32_t Krdr = VtRenderLib::fourCharCode("krdr");
constexpr uint32_t Kry2 = VtRenderLib::fourCharCode("kry2");
char const* const SystemAudioName = "systemAudio";

// A screen movie of one picture is read back as a still image, not as a recording.
constexpr int32_t LeastMoviePictures = 2;
// Pictures that have not come by then will not come: the grab is stuck.
constexpr std::chrono::seconds FirstPicturesWait{5};
constexpr std::chrono::milliseconds FirstPicturesPoll{10};

char const* const FolderErrorText = "Veltrano could not add the recording into the folder specified in the "
                                    "Veltrano Preferences. Please check your permissions for the folder";

bool isSystemAudio(AudioSettings const& entry) {
    return entry.name() == string(SystemAudioName);
}

} // namespace

DezEzizezod::DezEzizezod() : m_engine(std::make_unique<KryCapture::Recorder>()) {
    m_engine->addObserver(this);
}

DezEzizezod::~DezEzizezod() {
    m_engine->removeObserver(this);
    m_engine.reset();
    removePrivateDataFolder();
}

void DezEzizezod::setFacadeState(FacadeState state) {
    m_facadeState = state;
    setSynchState(state == Paused ? SynchPaused : state == Recording ? SynchRecording : SynchStopped);
}

string DezEzizezod::screenFilePath() const {
    if (settings() == nullptr)
        return string();
    return RecordingBundle(settings()).filePath(m_screenFileName);
}

string DezEzizezod::cameraFilePath() const {
    if (settings() == nullptr)
        return string();
    return RecordingBundle(settings()).filePath(m_cameraFileName);
}

namespace {

std::set<std::filesystem::path> entriesOf(std::filesystem::path const& folder) {
    std::set<std::filesystem::path> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        entries.insert(entry->path());
    return entries;
}

// Whether the folder holds what a recording writes: its movies, their recovery indexes, its project
// or the pointer's data.
bool holdsATake(std::filesystem::path const& folder) {
    namespace Files = KryStreamData::RecordingFiles;
    std::error_code error;
    for (char const* name : {Files::ScreenMovie, Files::CameraMovie, Files::Project, Files::SystemAudioMovie,
                             Files::SystemAudioWav, Files::ScreenRecoveryIndex, Files::CameraRecoveryIndex,
                             Files::CursorLocation, Files::CursorAction, Files::CursorImageData})
        if (std::filesystem::exists(folder / name, error))
            return true;
    return false;
}

} // namespace

bool DezEzizezod::prepare() {
    RecordingBundle const bundle(settings());
    std::error_code error;
    bool const bundleWasThere = std::filesystem::exists(bundle.folder().str(), error);
    // What a bundle folder held before: a failed prepare, or a take that keeps nothing, takes away only
    // what it began there.
    m_bundleWasThere = bundleWasThere;
    m_entriesBefore = bundleWasThere ? entriesOf(bundle.folder().str()) : std::set<std::filesystem::path>();
    m_bundleRefusal.clear();
    // A second take must not write into the first one's bundle: its side files would stay beside the new
    // movies and be read as theirs. A folder without a take's files (empty, or holding only files of
    // the user's) holds no take.
    if (bundleWasThere && !m_madeBundle && std::filesystem::is_directory(bundle.folder().str(), error) &&
        holdsATake(bundle.folder().str()))
        m_bundleRefusal = std::filesystem::path(bundle.folder().str()).parent_path().string() +
                          " already holds a recording. Give -f a new name, or remove it";
    else if (!bundle.create(&m_bundleRefusal))
        m_bundleRefusal += ". Give -f a place you can write to";
    if (!m_bundleRefusal.empty()) {
        m_errorText = FolderErrorText;
        // By hand the reason is the one the recorder printed, as a sentence.
        std::string byHand = m_bundleRefusal + ".";
        byHand[0] = char(std::toupper(static_cast<unsigned char>(byHand[0])));
        VtRecorder::RecorderErrorFile::writeFolderNotCreated(m_startedByHand ? byHand : m_errorText.str());
        setFacadeState(Aborted);
        setStopping();
        return false;
    }
    m_madeBundle = true;
    fillCaptureOptions();
    m_options.outputFile = screenFilePath().str();
    m_privateDataFolder.clear();
    try {
        RecorderBuilder::Built built = RecorderBuilder::build(m_engine.get(), m_options);
        m_screenHandler = std::move(built.screenHandler);
        if (m_options.recoveryDirectoryPath.empty())
            m_privateDataFolder = built.dataFolder;
        m_engine->prepare();
    } catch (std::exception const&) {
        // Nothing was recorded.
        removeWhatThisTakeMade();
        removePrivateDataFolder();
        // The desktop that did not share its screen says how, in the words the user sees.
        if (std::optional<std::string> const refused = KryCapture::platform::ScreenCast::refusal())
            VtRecorder::RecorderErrorFile::writeScreenNotShared(*refused);
        throw;
    }
    // A Wayland desktop shows the recorder no clicks, keys or front window: the recording says so from
    // its start, so that a recovered one says it too.
    if (settings() != nullptr && settings()->screenSettings() != nullptr &&
        VtBase::platform::waylandSession()) {
        string const unseen = bundle.filePath(KryStreamData::RecordingFiles::UnseenInput);
        if (!KryStreamData::writeUnseenInputFile(unseen.str(), KryStreamData::unseenOnWayland()))
            VtLog::warn("what the desktop did not let the recorder see could not be written to ",
                        unseen.str());
    }
    setFacadeState(Prepared);
    return true;
}

void DezEzizezod::fillCaptureOptions() {
    RecorderSettings const* const recording = settings();
    m_screenFileName = RecordingBundle::ScreenFileName;
    m_cameraFileName = RecordingBundle::CameraFileName;
    m_options.cameraFile = cameraFilePath().str();
    if (recording == nullptr)
        return;
    m_options.recoveryDirectoryPath = recording->recoveryDirectoryPath().str();

    if (ScreenSettings const* screen = recording->screenSettings()) {
        m_options.x = screen->x();
        m_options.y = screen->y();
        m_options.width = screen->width();
        m_options.height = screen->height();
        m_options.keyFrameInterval = screen->keyFrameRate();
        m_options.fps = screen->fps();
        m_options.maxBytesBetweenKeyFrames = screen->maxBytesBetweenKeyFrames();
        if (screen->window()) {
            if (VtBase::platform::waylandSession()) {
                // The desktop's chooser names the window; its stream is the area, at 0, 0.
                KryCapture::platform::ScreenCast::setSource(KryCapture::platform::ScreenCast::Source::Window);
                m_options.x = m_options.y = m_options.width = m_options.height = 0;
            } else {
                VtLog::warn("Only a Wayland desktop offers its own chooser of a window: the area given is "
                            "recorded.");
            }
        }
        // A recording of the screen given no area (a call by hand) takes the whole screen.
        RecorderBuilder::completeScreenArea(m_options);
        if (screen->codecType() == Krdr) {
            m_options.screenCaptureMethod = 3;
            m_options.outputFormat = 2;
        } else if (screen->codecType() == Kry2) {
            m_options.screenCaptureMethod = 3;
            m_options.outputFormat = 3;
        }
    }

    m_options.soundCaptureMethod = 0;
    for (auto const& entry : recording->audioSettingsList()) {
        if (isSystemAudio(*entry)) {
            m_options.soundCaptureMethod |= 2;
        } else {
            m_options.soundCaptureMethod |= 1;
            m_options.audioDeviceName = entry->name().str();
            m_options.audioSampleRate = entry->sampleRate();
            m_options.audioNumberOfChannels = entry->channelCount();
            m_options.audioBitDepth = entry->bitDepth();
        }
    }

    if (!recording->cameraSettingsList().empty()) {
        CameraSettings const& camera = *recording->cameraSettingsList().front();
        m_options.videoDeviceName = camera.name().str();
        if (camera.width() >= 0)
            m_options.cameraWidth = camera.width();
    }
    m_options.cursorCapture = 1;
}

bool DezEzizezod::start(Progress*) {
    // An input that failed while the recording was only prepared has ended the run: started now, the
    // recording would go on without it.
    if (!m_nothingRecorded.empty() || m_engine->state() == KryCapture::Recorder::StoppedByInputError)
        return false;
    m_errorText = string();
    m_engine->start();
    setFacadeState(Recording);
    return true;
}

bool DezEzizezod::awaitFirstPictures() {
    auto const* const movie = dynamic_cast<KryCapture::TarnipHandler const*>(m_screenHandler.get());
    if (movie == nullptr)
        return true;
    auto const deadline = std::chrono::steady_clock::now() + FirstPicturesWait;
    while (m_engine->isRunning() && movie->picturesReceived() < LeastMoviePictures) {
        if (std::chrono::steady_clock::now() >= deadline) {
            VtLog::warn("the screen movie has ", movie->picturesReceived(), " of its first ",
                        LeastMoviePictures, " pictures ", FirstPicturesWait.count(),
                        " s after the request to pause or stop");
            return false;
        }
        std::this_thread::sleep_for(FirstPicturesPoll);
        m_engine->processInputErrors();
    }
    return true;
}

void DezEzizezod::endWithoutPictures() {
    try {
        m_engine->stop();
    } catch (std::exception const& error) {
        // A movie without pictures may not be finished; it goes with the rest.
        VtLog::warn("the recording without pictures could not be finished: ", error.what());
    }
    endWithNothingRecorded(
        "the screen gave no pictures to record for " + std::to_string(FirstPicturesWait.count()) +
        " seconds; the computer may be too busy to record now. Try again when it is less busy");
}

void DezEzizezod::endWithNothingRecorded(std::string const& why) {
    m_nothingRecorded = why;
    VtLog::error("nothing was recorded: ", why);
    setFacadeState(Idle);
    removeWhatThisTakeMade();
    removePrivateDataFolder();
    // The run ends also where the editor sends no further command (after a pause, or before a start).
    m_errorText = why;
    setStopping();
}

bool DezEzizezod::stop(Progress*) {
    if (!awaitFirstPictures()) {
        endWithoutPictures();
        return false;
    }
    if (m_facadeState != Idle)
        m_engine->stop();
    setFacadeState(Idle);
    finishRecording(string());
    removePrivateDataFolder();
    return true;
}

bool DezEzizezod::pause() {
    if (!awaitFirstPictures()) {
        endWithoutPictures();
        return false;
    }
    // A capture error while waiting has ended the recording: there is nothing to pause.
    if (m_engine->state() == KryCapture::Recorder::StoppedByInputError)
        return false;
    m_engine->pause();
    setFacadeState(Paused);
    return true;
}

bool DezEzizezod::resume() {
    m_engine->unpause();
    setFacadeState(Recording);
    return true;
}

bool DezEzizezod::abort() {
    if (m_facadeState != Idle)
        m_engine->stop();
    setFacadeState(Aborted);
    deleteOutputs();
    removePrivateDataFolder();
    setStopping();
    return true;
}

void DezEzizezod::deleteOutputs() {
    RecordingBundle(settings()).removeOutputs(screenFilePath(), cameraFilePath());
}

void DezEzizezod::removeWhatThisTakeMade() {
    RecordingBundle const bundle(settings());
    if (!m_bundleWasThere) {
        bundle.removeOutputs(screenFilePath(), cameraFilePath());
        return;
    }
    std::error_code error;
    for (std::filesystem::path const& made : entriesOf(bundle.folder().str()))
        if (m_entriesBefore.count(made) == 0)
            std::filesystem::remove_all(made, error);
}

void DezEzizezod::removePrivateDataFolder() {
    if (m_privateDataFolder.empty())
        return;
    std::error_code error;
    std::filesystem::remove_all(m_privateDataFolder, error);
    m_privateDataFolder.clear();
}

void DezEzizezod::finishRecording(string const&) {
    RecorderSettings const* const recording = settings();
    if (m_facadeState == Aborted || recording == nullptr || !recording->bundleToLumrec())
        return;
    auto const& audio = recording->audioSettingsList();
    bool const hasScreenFile = recording->screenSettings() != nullptr;
    bool const hasCameraMovie =
        !recording->cameraSettingsList().empty() ||
        std::any_of(audio.begin(), audio.end(), [](auto const& entry) { return !isSystemAudio(*entry); });
    bool const bundleCameraAndMic = !audio.empty() && !recording->cameraSettingsList().empty();
    std::error_code noFolder;
    if (hasScreenFile && std::filesystem::is_directory(RecordingBundle(recording).folder().str(), noFolder)) {
        // Beside the movies, so that whoever opens the recording can tell the frames it lacks.
        string const path =
            RecordingBundle(recording).filePath(KryStreamData::RecordingFiles::CapturedFrames);
        if (!KryStreamData::writeCapturedFramesFile(path.str(), m_engine->capturedFrames()))
            VtLog::warn("the count of captured frames could not be written to ", path.str());
    }
    string warning;
    try {
        warning = LumRec::createProjectXML(recording->lumrecFileName().str(), recording->outputFolder().str(),
                                           m_screenFileName.str(), m_cameraFileName.str(), hasScreenFile,
                                           hasCameraMovie, bundleCameraAndMic);
    } catch (std::exception const& error) {
        // A project that could not be written must not end the run as a success.
        warning = string("Veltrano could not write the recording's project: ") + error.what();
    }
    if (m_errorText.empty())
        m_errorText = warning;
    setStopping();
}

void DezEzizezod::observerUpdate() {
    if (m_engine->state() == KryCapture::Recorder::StoppedByInputError)
        captureErrorOccurred();
}

void DezEzizezod::captureErrorOccurred() {
    syslog(LOG_ERR, "%s", "\n\n DezEzizezod::error occurred - recording stopped\n\n");
    if (m_facadeState == Prepared) {
        // Before the start nothing is recorded: the run ends saying which input failed, without a
        // bundle of empty movies.
        std::string const input = m_engine->failedInput();
        endWithNothingRecorded("a part of the recording (" +
                               (input.empty() ? std::string("an input") : input) +
                               ") failed before the recording started; the log says how. Try again");
        return;
    }
    setFacadeState(Idle);
    finishRecording("ERROR");
    removePrivateDataFolder();
    m_errorText = "ERROR";
}

int64_t DezEzizezod::elapsedMilliseconds() const {
    return int64_t(m_engine->getRecordingElapsedTime() * 1000.0);
}

int64_t DezEzizezod::elapsedSeconds() const {
    return int64_t(m_engine->getRecordingElapsedTime());
}

int64_t DezEzizezod::framesWritten() const {
    return m_engine->statusWord();
}

double DezEzizezod::averageFrameRate() const {
    int64_t const milliseconds = elapsedMilliseconds();
    if (milliseconds < 1000)
        return 0.0;
    return double(framesWritten()) / double(milliseconds / 1000);
}

void DezEzizezod::setCaptureOrigin(double x, double y) {
    m_options.x = x;
    m_options.y = y;
}

void DezEzizezod::setCaptureRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    m_options.x = x;
    m_options.y = y;
    m_options.width = width;
    m_options.height = height;
}

void DezEzizezod::captureRect(int32_t& x, int32_t& y, int32_t& width, int32_t& height) const {
    x = int32_t(m_options.x);
    y = int32_t(m_options.y);
    width = m_options.width;
    height = m_options.height;
}

bool DezEzizezod::recoverScreenRecording(bool, Progress*) {
    std::error_code error;
    string const path = screenFilePath();
    return !path.empty() && std::filesystem::exists(path.str(), error);
}

} // namespace RecorderLib
