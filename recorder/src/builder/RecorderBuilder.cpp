/*
 * Turns a set of capture options into a recorder with its inputs and handlers connected. build
 * goes through the screen, the system sound and then the camera with the microphone, and adds only
 * the parts the options ask for. Options it cannot serve end in a KryException. The output format
 * picks the screen handler and the matching screen input together, so the two switches over it
 * must agree. Objects are held by a local reference while they are wired up, and live on through
 * the holds their users take. The side files and the screen handler share the data folder chosen
 * in build.
 */
#include "recorder/builder/RecorderBuilder.h"

#include "krystreamdata/RecordingFiles.h"
#include "krystreamdata/RecordingRegionFile.h"
#include "moviewriter/MovieTypes.h"
#include "recorder/BinaryWriter.h"
#include "recorder/CapturePosition.h"
#include "recorder/CursorCapture.h"
#include "recorder/DirtyRectCapture.h"
#include "recorder/DirtyRectInput.h"
#include "recorder/MouseLocationCapture.h"
#include "recorder/NullVideoInput.h"
#include "recorder/PollingInput.h"
#include "recorder/PresentationDataPoller.h"
#include "recorder/Recorder.h"
#include "recorder/ScreenCapture.h"
#include "recorder/Settings.h"
#include "recorder/SideDataPollers.h"
#include "recorder/WavCaptureHandler.h"
#include "recorder/actors/ActorScreenInputToMOVHandler.h"
#include "recorder/actors/ActorScreenInputToTarnipHandler.h"
#include "recorder/camera/QTCameraInput.h"
#include "recorder/krdr/ActorScreenInputToDeltaRLEZlib.h"
#include "recorder/krdr/DeltaRLEZlibStrategy.h"
#include "recorder/krdr/RealTimeKRDRCapture.h"
#include "recorder/outputs/TarnipHandler.h"
#include "recorder/platform/CameraDevice.h"
#include "recorder/platform/DisplayGrabber.h"
#include "recorder/platform/PortAudioInput.h"
#include "recorder/platform/SystemAudioInput.h"
#include "recorder/quicktime/RealTimeQTCapture.h"
#include "recorder/swf/RealTimeSWFCapture.h"
#include "vtbase/KryException.h"
#include "vtbase/ObjectRef.h"
#include "vtbase/platform/PrivateTempFolder.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace KryCapture;
using VtBase::KryException;
namespace Files = KryStreamData::RecordingFiles;
using VtRenderLib::fourCharCode;

namespace {

// The largest width or height a movie's picture size holds.
constexpr int32_t kLargestMovieSide = 65535;

// One reference held while building, so that an object whose holder never took it goes when the
// build fails; the holders keep their own.
template <typename T> class Made : public VtBase::ObjectRef<T> {
public:
    explicit Made(T* object) : VtBase::ObjectRef<T>(VtBase::ObjectRef<T>::retain(object)) {}
};

// Works with or without a slash at the end of the folder. An empty name just makes sure of the
// slash: "/tmp/rec" and "" give "/tmp/rec/".
std::string inFolder(std::string const& folder, char const* name) {
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// Without a recovery folder the side files of one recording go to a new folder that only this user
// can reach, so that no other user's file under a fixed name is clobbered or read in its place.
std::string privateDataFolder() {
    return VtBase::platform::PrivateTempFolder::makeFolder(std::filesystem::temp_directory_path().string(),
                                                           "vtrecorder-XXXXXX") +
           "/";
}

constexpr uint32_t Bgra = fourCharCode("BGRA");
constexpr uint32_t Aacl = fourCharCode("aacl");
constexpr uint32_t Lpcm = fourCharCode("lpcm");

// The result is a new object that nobody holds yet; the caller wraps it in Made. An unknown method
// gives null. The position is held here only until the function returns, by which time the grabber
// must have its own hold.
ScreenCapture* createGrabber(RecorderBuilder::CaptureOptions const& options) {
    VtBase::tagKryImageFormat format;
    format.width = uint32_t(options.width);
    format.height = uint32_t(options.height);
    format.pixelFormat = options.pixelFormat;
    format.bytesPerPixel = 4;
    Made<CapturePosition> position(new CapturePosition(options.x, options.y));
    switch (options.screenCaptureMethod) {
    case 3:
        return new DirtyRectCaptureDirect(&format, position.get());
    case 1:
        return new FullFrameCapture(&format, position.get());
    default:
        return nullptr;
    }
}

// Any value other than 1 or 2 gives null, and the recording then has no cursor capture. As with
// the grabber, the caller takes the hold.
CursorCapture* createCursorCapture(RecorderBuilder::CaptureOptions const& options) {
    Made<CGSLiveCursorProperties> properties(new CGSLiveCursorProperties());
    if (options.cursorCapture == 1)
        return new NSCursorCapture(properties.get());
    if (options.cursorCapture == 2)
        return new QDCursorCapture(properties.get());
    return nullptr;
}

// The three steps of the Recorder's typed addInput; the screen handler's own addInput is that of
// its video side.
template <typename Input, typename HandlerPart>
void addScreenInputWithHandler(Recorder* recorder, Input* input, MonolithicHandler* handler) {
    // The recorder gets the input as a MediaInput, the handler's video side learns of it, and the
    // input gets the handler it calls for each frame. HandlerPart names the side of the handler
    // that fits the input: raw frames or compressed ones. The casts matter because each base of
    // the handler can sit at another address.
    recorder->addInput(static_cast<MediaInput*>(input));
    static_cast<VideoCaptureHandler*>(handler)->addInput(input);
    input->setCaptureHandler(static_cast<HandlerPart*>(handler));
}

void addScreenInput(Recorder* recorder, RecorderBuilder::CaptureOptions const& options,
                    MonolithicHandler* handler) {
    // The optional keeps a Made from being built around null when the options give no grabber.
    std::optional<Made<ScreenCapture>> grabber;
    if (ScreenCapture* made = createGrabber(options))
        grabber.emplace(made);
    std::optional<Made<CursorCapture>> cursor;
    if (CursorCapture* made = createCursorCapture(options)) {
        cursor.emplace(made);
        made->setMouseLocation(new CarbonMouseLocation());
    }
    // The inputs below take plain pointers, null when there is none. The Made objects above keep
    // their holds until the end of this function, after the input has been built and added.
    ScreenCapture* const screen = grabber ? grabber->get() : nullptr;
    CursorCapture* const cursorCapture = cursor ? cursor->get() : nullptr;
    VtBase::tagKryRect const rect =
        VtBase::KryRectCreate(int32_t(options.x), int32_t(options.y), options.width, options.height);
    unsigned const fps = unsigned(options.fps);
    // Must match the switch in createScreenHandler: formats 0 and 1 deliver raw capture buffers,
    // so their handler is addressed as a VideoCaptureHandler, while 2 and 3 deliver compressed
    // ones. A format paired with the wrong side would send its frames to an operation made for
    // another kind of buffer.
    switch (options.outputFormat) {
    // The SWF movie takes the QuickTime road's capture-buffer frames, so that road's screen input
    // feeds it.
    case 0:
    case 1: {
        Made<ActorScreenInputToMOVHandler> input(new ActorScreenInputToMOVHandler(
            screen, cursorCapture, rect, fps, Bgra, 4, options.burnInCursor));
        addScreenInputWithHandler<ActorScreenInputToMOVHandler, VideoCaptureHandler>(recorder, input.get(),
                                                                                     handler);
        break;
    }
    case 2: {
        // Of the screen inputs here, only this one is given the key frame interval and the data
        // ratio from the options.
        Made<ActorScreenInputToDeltaRLEZlib> input(
            new ActorScreenInputToDeltaRLEZlib(screen, cursorCapture, rect, fps, options.keyFrameInterval,
                                               options.dataRatio, Bgra, 4, options.burnInCursor));
        addScreenInputWithHandler<ActorScreenInputToDeltaRLEZlib, CompressedVideoCaptureHandler>(
            recorder, input.get(), handler);
        break;
    }
    case 3: {
        // Takes nativePixelFormat() where the other screen inputs are given Bgra.
        Made<ActorScreenInputToTarnipHandler> input(new ActorScreenInputToTarnipHandler(
            screen, cursorCapture, rect, fps, nativePixelFormat(), 4, options.burnInCursor));
        addScreenInputWithHandler<ActorScreenInputToTarnipHandler, CompressedVideoCaptureHandler>(
            recorder, input.get(), handler);
        break;
    }
    // Not reached from build, which refuses formats outside 0 to 3 before it comes here.
    default:
        break;
    }
}

// The recording goes on without the file: the editor then takes the whole picture as the region.
void writeRecordingRegion(std::string const& path, RecorderBuilder::CaptureOptions const& options) {
    // Kept in the coordinates of the options, with the corner first and then the size. Floats hold
    // whole numbers exactly up to 16777216, far beyond the largest side a screen handler accepts.
    CGRect const area{float(options.x), float(options.y), float(options.width), float(options.height)};
    if (!KryStreamData::writeRecordingRegionFile(path, area))
        VtLog::warn("RecorderBuilder: cannot write the recording region file ", path);
}

// Adds three inputs that record what happens around the picture. One polls the mouse position, the
// front window and the mouse actions at the frame rate, each into a file of its own; one writes
// the changed rectangles; one polls the presentation's slides. The recording region is no input:
// it does not change, so it is written once, right here.
void addSideDataInputs(Recorder* recorder, RecorderBuilder::CaptureOptions const& options,
                       std::string const& folder) {
    Made<PollingInput> polling(new PollingInput(options.fps));
    Made<CarbonMouseLocation> mouse(new CarbonMouseLocation());
    polling->addPoller(new CursorLocationPoller(mouse.get(), new BinaryWriter<CursorLocationPoller, CGPoint>(
                                                                 inFolder(folder, Files::CursorLocation))));
    polling->addPoller(new FrontMostWindowPoller(
        new BinaryWriter<FrontMostWindowPoller, CGRect>(inFolder(folder, Files::FrontmostWindow))));
    Made<BinaryWriter<CursorActionPoller, int>> actions(
        new BinaryWriter<CursorActionPoller, int>(inFolder(folder, Files::CursorAction)));
    // Set for the action file only; the other writers of this function keep their default.
    actions->flushEachRecord = true;
    polling->addPoller(new CursorActionPoller(actions.get()));

    writeRecordingRegion(inFolder(folder, Files::RecordingRegion), options);

    // Added once its three pollers are in place, so the recorder receives it complete.
    recorder->addInput(polling.get());

    Made<DirtyRectInput> dirtyRects(new DirtyRectInput());
    Made<BinaryWriter<DirtyRectInput, DirtyRectArray>> dirtyRectWriter(
        new BinaryWriter<DirtyRectInput, DirtyRectArray>(inFolder(folder, Files::DirtyRects)));
    // This input comes with its writer as handler, unlike the polling inputs, whose pollers bring
    // their own writers.
    recorder->addInput(dirtyRects.get(), dirtyRectWriter.get());

    // The slides have a polling input to themselves, at the same rate as the first one, and so do
    // not share its list of pollers.
    Made<PollingInput> slides(new PollingInput(options.fps));
    Made<PresentationDataPoller> slidePoller(new PresentationDataPoller());
    // The writer gets the folder and the three file names separately, so the folder is given its
    // closing slash here.
    std::string const slideFolder = inFolder(folder, "");
    slidePoller->setHandler(
        new PresentationDataWriter(slideFolder, Files::SlideTitles, Files::SlideTexts, Files::SlideNotes));
    slides->addPoller(slidePoller.get());
    recorder->addInput(slides.get());
}

// The sound goes to a WAV file or, when audioToMovie is set, to a movie without a picture, which
// is why width and height are 0. The path comes from systemAudioFile, which tests the same option,
// so the file name always fits the kind of file.
AudioCaptureHandler* createSystemAudioHandler(RecorderBuilder::CaptureOptions const& options) {
    std::string const file = RecorderBuilder::systemAudioFile(options);
    if (options.audioToMovie == 0)
        return new WavCaptureHandler(file);
    auto* movie =
        new RealTimeQTCapture(file, 0, 0, options.cameraCodecType, uint32_t(options.cameraCodecQuality), 24,
                              32, false, std::string(), Aacl);
    // Switches off the encoding of the sound for this movie; the camera movie, built from the same
    // class, keeps the default.
    movie->setEncodeAudio(false);
    return movie;
}

void addSystemAudio(Recorder* recorder, RecorderBuilder::CaptureOptions const& options) {
    // Made before the input, so the hold also cleans up the handler when no sound source is found
    // and the exception leaves this function.
    Made<AudioCaptureHandler> handler(createSystemAudioHandler(options));
    // Declared outside the try block so that only the construction is covered: a SetupException
    // from adding the input further down keeps its own words.
    SystemAudioInput* made = nullptr;
    try {
        made = new SystemAudioInput();
    } catch (VtBase::SetupException const&) {
        // The device's own words name its index; the user needs to know what is missing.
        throw KryException("the sound the computer plays cannot be recorded: no sound server (PulseAudio or "
                           "PipeWire) offers it");
    }
    Made<SystemAudioInput> input(made);
    recorder->addInput<AudioInput, AudioCaptureHandler>(input.get(), handler.get());
}

// The camera movie takes the camera and the microphone, either or both.
void addCameraAndMicrophone(Recorder* recorder, RecorderBuilder::CaptureOptions const& options) {
    // A device name alone is enough to ask for the microphone: method 0 with a name records it,
    // while method 2 without a name does not. build uses the same test before it calls this
    // function, so both must change together.
    bool const microphone = options.soundCaptureMethod == 1 || options.soundCaptureMethod == 3 ||
                            !options.audioDeviceName.empty();
    // The capture-session microphone of other desktops has no counterpart here: every microphone is a
    // PortAudio input, and one PortAudio cannot open is named in the error.
    // A camera this system does not have is refused by name; one it has but that cannot be opened is
    // only found out at preparation, which then waits for it.
    if (!options.videoDeviceName.empty()) {
        // The name is compared with the camera's uniqueID, so the option has to carry that
        // identifier and not a display name. The system's cameras are listed only when one was
        // asked for.
        std::vector<platform::CameraDescription> const cameras = platform::CameraDevice::devices();
        if (std::none_of(cameras.begin(), cameras.end(), [&](platform::CameraDescription const& camera) {
                return camera.uniqueID == options.videoDeviceName;
            }))
            throw KryException("no camera of this system is called \"" + options.videoDeviceName + "\"");
    }
    if (microphone) {
        // The setting overrides the check of the device: 0 accepts the microphone without asking
        // PortAudio, 1 refuses it, and any other value, such as the default -1, leaves the answer
        // to isUsableDevice.
        int const choice = Settings::instance().value("RecorderBuilder::useQTAudioInput", -1);
        bool const portAudio =
            choice == 0 || (choice != 1 && PortAudioInput::isUsableDevice(options.audioDeviceName));
        if (!portAudio)
            throw KryException("the microphone \"" + options.audioDeviceName +
                               "\" is no sound input of this system");
    }
    // An empty path stands for no recovery; the constructor below gets both the path and a flag
    // worked out from it, so the two cannot disagree.
    std::string const recovery = options.recoveryDirectoryPath.empty()
                                     ? std::string()
                                     : inFolder(options.recoveryDirectoryPath, Files::CameraRecoveryIndex);
    // One movie serves both inputs below, so that picture and sound end up in the same file. It is
    // built after the checks above, so a refused camera or microphone creates no movie object.
    Made<RealTimeQTCapture> camera(new RealTimeQTCapture(
        options.cameraFile, uint32_t(options.cameraWidth), uint32_t(options.cameraHeight),
        options.cameraCodecType, uint32_t(options.cameraCodecQuality), 24, 32, !recovery.empty(), recovery,
        Aacl));

    if (!options.videoDeviceName.empty()) {
        // Held here while the input is built with it; the reference goes at the end of this block.
        VtBase::ObjectRef<CaptureSession> const session = QTCameraInput::createCaptureSession();
        Made<QTCameraInput> input(new QTCameraInput(
            VtBase::tagKryRect{0, 0, options.cameraWidth, options.cameraHeight}, float(options.cameraFps),
            VtBase::k32BGRAPixelFormat, 4, options.videoDeviceName, session.get()));
        recorder->addInput<VideoInput, VideoCaptureHandler>(input.get(), camera.get());
    }
    // Connected to the same movie through its audio side, where the camera uses the video side.
    if (microphone) {
        Made<PortAudioInput> input(
            new PortAudioInput(options.audioDeviceName, uint32_t(options.audioNumberOfChannels),
                               uint32_t(options.audioSampleRate), uint32_t(options.audioBitDepth), Lpcm));
        recorder->addInput<AudioInput, AudioCaptureHandler>(input.get(), camera.get());
    }
}

} // namespace

// The camera's codec and frame rate come from the settings, with mp4v and 30 as fallback. They are
// read when the options object is made, so a setting changed later does not reach options that
// already exist.
RecorderBuilder::CaptureOptions::CaptureOptions()
    : codecType(fourCharCode("rle ")), pixelFormat(fourCharCode("BGRA")),
      cameraCodecType(uint32_t(Settings::instance().value("cameraCodecType", int(fourCharCode("mp4v"))))),
      cameraFps(Settings::instance().value("cameraFPS", 30)) {}

// Puts the sound file next to the output file under a fixed name. The cut keeps the slash:
// "/tmp/rec/a.mov" gives "/tmp/rec/" plus the name. An output file without a slash gives the bare
// name, which is relative to the working directory.
std::string RecorderBuilder::systemAudioFile(CaptureOptions const& options) {
    std::string const& file = options.outputFile;
    std::size_t const slash = file.rfind('/');
    std::string const folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    return folder + (options.audioToMovie != 0 ? Files::SystemAudioMovie : Files::SystemAudioWav);
}

// Empty without a recovery folder. Of the screen handlers, only those of formats 2 and 3 are given
// this file.
std::string RecorderBuilder::screenRecoveryFile(CaptureOptions const& options) {
    return options.recoveryDirectoryPath.empty()
               ? std::string()
               : inFolder(options.recoveryDirectoryPath, Files::ScreenRecoveryIndex);
}

// Returns a new handler that nobody holds yet, so the caller has to take a hold at once. The data
// folder is used by format 3 alone, for its file of cursor images.
MonolithicHandler* RecorderBuilder::createScreenHandler(CaptureOptions const& options,
                                                        std::string const& dataFolder) {
    // A movie stores its picture size in 16 bits: a larger area would be written as another size.
    if (options.width > kLargestMovieSide || options.height > kLargestMovieSide)
        throw KryException("the recording area of " + std::to_string(options.width) + " x " +
                           std::to_string(options.height) + " is larger than a movie holds (" +
                           std::to_string(kLargestMovieSide) + " x " + std::to_string(kLargestMovieSide) +
                           ")");
    // Converted once the upper limit is checked. The size is expected to be positive by now: a
    // negative one would pass the limit and turn into a huge unsigned number.
    uint32_t const width = uint32_t(options.width);
    uint32_t const height = uint32_t(options.height);
    switch (options.outputFormat) {
    case 0:
        return new RealTimeQTCapture(options.outputFile, width, height, options.codecType,
                                     uint32_t(options.codecQuality), options.keyFrameInterval,
                                     options.pixelFormat, false, std::string(), Aacl);
    case 2: {
        // The handler takes the strategy for its interface only; the coding is the actors' business.
        std::unique_ptr<DeltaRLEZlibStrategy> const strategy = DeltaRLEZlibStrategy::create();
        return new RealTimeKRDRCapture(options.outputFile, width, height, options.keyFrameInterval,
                                       options.maxBytesBetweenKeyFrames, options.pixelFormat, strategy.get(),
                                       screenRecoveryFile(options));
    }
    case 1:
        return new RealTimeSWFCapture(options.outputFile, options.width, options.height,
                                      options.keyFrameInterval, options.pixelFormat, 0, std::string(), false);
    case 3:
        return new TarnipHandler(options.outputFile, inFolder(dataFolder, Files::CursorImageData), width,
                                 height, options.keyFrameInterval, options.pixelFormat,
                                 screenRecoveryFile(options), Aacl);
    // Guards direct calls with a format outside 0 to 3; build has already refused those.
    default:
        throw KryException("RecorderBuilder: unknown output format");
    }
}

// Fills in a missing width or height so that the area reaches from its corner to the far edge of
// the display it lies on. build does not call this, so a caller that leaves a side at 0 has to do
// so first.
void RecorderBuilder::completeScreenArea(CaptureOptions& options) {
    if (options.width > 0 && options.height > 0)
        return;
    CGRect const corner{float(options.x), float(options.y), 1, 1};
    // A rectangle of one by one stands for the corner, and one display is enough as the answer.
    std::vector<uint32_t> const displays = platform::displaysWithRect(corner, 1);
    CGRect const bounds =
        platform::displayBounds(displays.empty() ? platform::mainDisplay() : displays.front());
    // The corner moves only when both sides are missing. With one side given, the area was placed
    // on purpose and keeps its corner, even off every display.
    if (displays.empty() && options.width <= 0 && options.height <= 0) {
        // A corner off every display says nothing of where the area lies: the main display is recorded.
        options.x = bounds.x;
        options.y = bounds.y;
    }
    // Without a screen the area stays empty, and the screen input says that it has no display.
    if (options.width <= 0)
        options.width = std::max(0, int32_t(bounds.x + bounds.width - float(options.x)));
    // On a display 1080 high that starts at y 0, a corner at y 80 leaves 1000 rows. A corner
    // beyond the far edge would give a negative height, which becomes 0.
    if (options.height <= 0)
        options.height = std::max(0, int32_t(bounds.y + bounds.height - float(options.y)));
}

// Fills the given recorder and returns the screen handler with the folder of its side files; both
// stay unset when no screen is recorded. An exception can leave the recorder with some inputs
// already added, so it should not be used after one.
RecorderBuilder::Built RecorderBuilder::build(Recorder* recorder, CaptureOptions const& options) {
    Built built;
    if (options.screenCaptureMethod != 0) {
        // Format and method are checked before the folder is chosen, so that refused options do
        // not leave a new empty folder behind.
        if (options.outputFormat < 0 || options.outputFormat > 3)
            throw KryException("RecorderBuilder: unknown output format");
        // Every screen input reads its grabber from the start: there is no screen input without one.
        if (options.screenCaptureMethod != 1 && options.screenCaptureMethod != 3)
            throw KryException("RecorderBuilder: unknown screen capture method");
        // The two sources may differ in the closing slash; inFolder copes with either form.
        built.dataFolder =
            options.recoveryDirectoryPath.empty() ? privateDataFolder() : options.recoveryDirectoryPath;
        MonolithicHandler* const handler = createScreenHandler(options, built.dataFolder);
        // The shared pointer owns one hold on the handler and answers the handler itself.
        auto held = VtBase::ObjectRef<MonolithicHandler>::retain(handler);
        // The hold lives in a shared object, and the pointer below shares its count while pointing
        // at the handler. When the last copy goes, the reference inside is dropped, and the
        // handler is not deleted directly, since others may still hold it.
        auto hold = std::make_shared<VtBase::ObjectRef<MonolithicHandler>>(std::move(held));
        built.screenHandler = std::shared_ptr<MonolithicHandler>(hold, handler);
        // Comes after the hold is in place, so that an exception while the inputs are built still
        // releases the handler.
        addScreenInput(recorder, options, handler);
        addSideDataInputs(recorder, options, built.dataFolder);
    }
    // The sound method works as two switches: 1 is the microphone, 2 the computer's own sound, 3
    // both. Value 3 therefore passes this test and the next one.
    if (options.soundCaptureMethod == 2 || options.soundCaptureMethod == 3)
        addSystemAudio(recorder, options);
    // The camera movie is made when either of its sources is wanted; the function called sorts out
    // which of them to add.
    if (!options.videoDeviceName.empty() || options.soundCaptureMethod == 1 ||
        options.soundCaptureMethod == 3 || !options.audioDeviceName.empty())
        addCameraAndMicrophone(recorder, options);
    return built;
}

// The special members are defined here, where Recorder.h is included, because destroying a
// unique_ptr needs the complete type it points to.
RecorderBuilder::BuiltRecorder::BuiltRecorder() = default;
RecorderBuilder::BuiltRecorder::BuiltRecorder(BuiltRecorder&&) noexcept = default;
RecorderBuilder::BuiltRecorder::~BuiltRecorder() = default;

// The recorder belongs to the local result from the start, so when build throws, the recorder goes
// with it and the caller never sees one that is half built.
RecorderBuilder::BuiltRecorder RecorderBuilder::buildRecorder(CaptureOptions const& options) {
    BuiltRecorder made;
    made.recorder = std::make_unique<Recorder>();
    made.built = build(made.recorder.get(), options);
    return made;
}

// Adds an input with the size and rate of the camera options to a handler the caller already has.
// The local hold ends with this function, so the recorder must have taken its own by then.
void RecorderBuilder::addNullVideoInput(Recorder* recorder, CaptureOptions const& options,
                                        VideoCaptureHandler* handler) {
    Made<NullVideoInput> input(
        new NullVideoInput(VtBase::tagKryRect{0, 0, options.cameraWidth, options.cameraHeight},
                           float(options.cameraFps), 32, 4));
    recorder->addInput<NullVideoInput, VideoCaptureHandler>(input.get(), handler);
}

// Writes one option to a line for the log. The list is a selection: the output file and the
// recovery folder, for example, are not in it.
std::ostream& operator<<(std::ostream& out, RecorderBuilder::CaptureOptions const& options) {
    out << "Sound Capture Method:" << options.soundCaptureMethod << '\n'
        << "Screen Capture Method:" << options.screenCaptureMethod << '\n'
        << "Camera File:" << options.cameraFile << '\n'
        << "Camera Input:" << options.videoDeviceName << '\n'
        << "Audio Input:" << options.audioDeviceName << '\n'
        << "Output Format:" << options.outputFormat << '\n'
        << "codec quality:" << options.codecQuality << '\n'
        << "codec type:" << options.codecType << '\n'
        << "pixelFormat:" << options.pixelFormat << '\n'
        << "width:" << options.width << '\n'
        << "height:" << options.height << '\n'
        << "x:" << options.x << '\n'
        << "y:" << options.y << '\n'
        << "fps:" << options.fps << '\n'
        << "cursor capture:" << options.cursorCapture << '\n';
    return out;
}
