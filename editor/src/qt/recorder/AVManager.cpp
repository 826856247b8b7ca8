/*
 * Drives the recorder window's camera preview and microphone level, and turns recording errors
 * into alert texts. Choosing a device closes the previous one, opens the new one and starts it if
 * the session runs; startSession reopens the stored ids first and starts them afterwards. Camera
 * frames are copied where they are delivered and queued to the main thread for the view, while
 * sound blocks become an atomic level and a stream description guarded by m_factsMutex.
 * stopSession closes both devices and forgets their ids, so ids must be set again before a later
 * startSession can open anything.
 */
#include "editor/qt/recorder/AVManager.h"

#include "editor/qt/recorder/RecorderAlert.h"
#include "editor/qt/recorder/RecorderErrorFile.h"
#include "editor/qt/recorder/RecorderProcess.h"
#include "editor/qt/recorder/platform/PulseAudioDevices.h"
#include "recorder/platform/CameraDevice.h"
#include "vtbase/platform/PortAudioSession.h"
#include "vtlog/Log.h"

#include <QMetaObject>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <portaudio.h>

namespace VtEditor {

namespace {

// The size asked of the camera for preview frames; the picture's real proportions come from the
// camera's native size instead, see startCamera.
constexpr int kPreviewWidth = 640;
constexpr int kPreviewHeight = 480;

// Packs four characters with the first in the highest byte: "lpcm" gives 0x6C70636D. The array
// reference accepts just four letters and their terminator, and the uint8_t casts keep a negative
// char from spreading its sign bits over the other bytes.
uint32_t fourCharCode(char const (&text)[5]) {
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
           (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3]));
}

// Float, packed: the flags of the stream the level meter reads.
constexpr uint32_t kFloatPackedFlags = 1u | 8u;

int portAudioDevice(QString const& name) {
    // Pa_GetDeviceCount reports an error as a negative number, which is treated here as no
    // devices.
    int const count = std::max(Pa_GetDeviceCount(), 0);
    for (int i = 0; i < count; ++i) {
        PaDeviceInfo const* info = Pa_GetDeviceInfo(i);
        // Devices that can only play are skipped, as an output may bear the same name. Among
        // inputs of equal name the first wins.
        if (info && info->maxInputChannels > 0 && name == QString::fromUtf8(info->name))
            return i;
    }
    return -1;
}

} // namespace

CaptureView::CaptureView(QWidget* parent) : QWidget(parent) {
    // Qt then does not clear the widget before painting, so paintEvent has to cover every pixel
    // itself, which its black fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CaptureView::setFrame(QImage frame) {
    m_frame = std::move(frame);
    update();
}

void CaptureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_frame.isNull())
        return;
    // The largest size of the frame's shape that fits, centred between black bars: a 640 by 480
    // frame in an 800 by 480 view keeps its size and starts at x = 80.
    QSize const fitted = m_frame.size().scaled(size(), Qt::KeepAspectRatio);
    QRect const target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_frame);
}

// The microphone's level stream: PortAudio calls back on its own thread with float samples, whose
// RMS in decibels and stream format are kept for the main thread.
struct AVManager::AudioLevel {
    AVManager* owner = nullptr;
    PaStream* stream = nullptr;
    // The floor of -1000000 dB stands for silence and for a stream that has not delivered yet;
    // audioPeak turns it into 0.
    std::atomic<float> levelDb{-1000000.0f};
    uint32_t channels = 0;
    double sampleRate = 0.0;

    static int callback(void const* input, void*, unsigned long frames, PaStreamCallbackTimeInfo const*,
                        PaStreamCallbackFlags, void* user) {
        auto* level = static_cast<AudioLevel*>(user);
        if (!input || frames == 0)
            return paContinue;
        auto const* samples = static_cast<float const*>(input);
        // Samples are interleaved, so a block of 1024 stereo frames holds 2048 floats, and the
        // level is taken over both channels together.
        std::size_t const count = std::size_t(frames) * level->channels;
        double sum = 0.0;
        for (std::size_t i = 0; i < count; ++i)
            sum += double(samples[i]) * double(samples[i]);
        double const rms = std::sqrt(sum / double(count));
        // The logarithm of zero is minus infinity, so silence gets the floor instead. A steady
        // amplitude of 0.5 gives about -6.02 dB.
        level->levelDb = rms > 0.0 ? float(20.0 * std::log10(rms)) : -1000000.0f;
        AudioStreamBasicDescription description;
        description.sampleRate = level->sampleRate;
        description.formatID = fourCharCode("lpcm");
        description.formatFlags = kFloatPackedFlags;
        // Interleaved linear sound has one frame to a packet, so packet and frame sizes agree: 4
        // bytes for each channel, 8 for stereo.
        description.bytesPerPacket = 4 * level->channels;
        description.framesPerPacket = 1;
        description.bytesPerFrame = 4 * level->channels;
        description.channelsPerFrame = level->channels;
        description.bitsPerChannel = 32;
        if (description.sampleRate > 0 && description.channelsPerFrame != 0 && description.bytesPerFrame != 0)
            level->owner->setAudioASBD(description);
        return paContinue;
    }

    // The stream is stopped and closed before PortAudio is terminated. Termination also runs for a
    // level whose stream was never opened, which covers the failure returns of
    // setAudioDeviceAndSourceId.
    ~AudioLevel() {
        if (stream) {
            Pa_StopStream(stream);
            Pa_CloseStream(stream);
        }
        Pa_Terminate();
    }
};

AVManager::AVManager() = default;

AVManager::~AVManager() {
    *m_alive = false;
    stopSession();
}

void AVManager::startSession() {
    // m_running is still false on a first start, so these two calls only open the devices;
    // starting them follows below. In a session that already runs they reopen and start them, and
    // the checks for a running camera and an active stream then prevent a second start.
    setVideoDeviceId(m_videoDeviceId);
    setAudioDeviceAndSourceId(m_audioDeviceId, 0);
    m_running = true;
    startCamera();
    if (m_audio && m_audio->stream && !Pa_IsStreamActive(m_audio->stream))
        Pa_StartStream(m_audio->stream);
}

void AVManager::startCamera() {
    if (m_camera && !m_camera->isRunning()) {
        // The callback holds its own share of the flag, so the flag can still be read when the
        // manager no longer exists.
        std::shared_ptr<std::atomic<bool>> const alive = m_alive;
        // Read once here and captured by value, so the frame callback need not reach back into
        // m_camera.
        int const nativeWidth = m_camera->nativeWidth();
        int const nativeHeight = m_camera->nativeHeight();
        m_camera->startRunning(
            kPreviewWidth, kPreviewHeight,
            [this, alive, nativeWidth, nativeHeight](VtBase::PixelBufferRef const& pixels, double, double) {
                QImage frame(int(pixels->width), int(pixels->height), QImage::Format_ARGB32);
                // Copied row by row because the source's bytesPerRow may be larger than width
                // times 4, and the image has a row length of its own. The copy also frees the
                // queued frame from the camera's buffer.
                for (uint32_t row = 0; row < pixels->height; ++row)
                    std::memcpy(frame.scanLine(int(row)), pixels->baseAddress + row * pixels->bytesPerRow,
                                std::size_t(pixels->width) * 4);
                setAspectRatio(nativeWidth, nativeHeight);
                // Widgets may be touched on the main thread only, so the frame is moved into a
                // queued call rather than given to the view here.
                QMetaObject::invokeMethod(
                    this,
                    [this, alive, frame = std::move(frame), nativeWidth, nativeHeight]() mutable {
                        if (*alive)
                            frameArrived(std::move(frame), nativeWidth, nativeHeight);
                    },
                    Qt::QueuedConnection);
            });
    }
}

void AVManager::frameArrived(QImage frame, int, int) {
    if (m_view)
        m_view->setFrame(std::move(frame));
}

bool AVManager::setVideoDeviceId(QString const& id) {
    // The old camera is let go before the new one is looked for, so a failure leaves no camera at
    // all and hasVideo turns false.
    if (m_camera) {
        m_camera->stopRunning();
        m_camera.reset();
    }
    if (id.isEmpty()) {
        m_videoDeviceId.clear();
        return true;
    }
    // Tells two failures apart: an id not in the device list gets the general text of code 101,
    // while a listed camera that does not open shows the reason that open gave.
    bool known = false;
    for (KryCapture::platform::CameraDescription const& camera :
         KryCapture::platform::CameraDevice::devices())
        known = known || camera.uniqueID == id.toStdString();
    std::string why;
    m_camera = known ? KryCapture::platform::CameraDevice::open(id.toStdString(), &why) : nullptr;
    if (!m_camera) {
        handleAVManagerError(known ? std::optional<Error>(Error{0, QString::fromStdString(why), {}})
                                   : generateErrorWithCode(101, std::nullopt));
        return false;
    }
    // Stored as the opened camera names itself. After a failure the earlier id stays stored,
    // though videoDeviceId reports an empty one.
    m_videoDeviceId = QString::fromStdString(m_camera->uniqueID());
    // A camera chosen while the session runs delivers at once.
    if (m_running)
        startCamera();
    return true;
}

bool AVManager::setAudioDeviceAndSourceId(QString const& id, int) {
    // Destroying the old level stops its stream and terminates its use of PortAudio before the new
    // device is initialised.
    m_audio.reset();
    if (id.isEmpty()) {
        m_audioDeviceId.clear();
        return true;
    }
    auto level = std::make_unique<AudioLevel>();
    level->owner = this;
    VtBase::platform::initialisePortAudio();
    int const device = portAudioDevice(id);
    PaDeviceInfo const* info = device >= 0 ? Pa_GetDeviceInfo(device) : nullptr;
    if (!info) {
        handleAVManagerError(generateErrorWithCode(201, std::nullopt));
        return false;
    }
    // At most two channels are opened: a microphone with six inputs is read as stereo, one with a
    // single input as mono.
    level->channels = uint32_t(std::min(info->maxInputChannels, 2));
    level->sampleRate = info->defaultSampleRate;
    PaStreamParameters input{};
    input.device = device;
    input.channelCount = int(level->channels);
    input.sampleFormat = paFloat32;
    input.suggestedLatency = info->defaultLowInputLatency;
    // Blocks of 1024 frames set the meter's pace: at 48000 Hz the level is renewed about every 21
    // ms. The stream is opened here but not yet started.
    PaError const error = Pa_OpenStream(&level->stream, &input, nullptr, level->sampleRate, 1024, paNoFlag,
                                        &AudioLevel::callback, level.get());
    if (error != paNoError) {
        // Keeps the destructor from stopping and closing a stream that was not opened.
        level->stream = nullptr;
        handleAVManagerError(Error{0, QString::fromUtf8(Pa_GetErrorText(error)), {}});
        return false;
    }
    // Moving the unique_ptr leaves the AudioLevel at its address, which PortAudio holds as the
    // callback's user pointer.
    m_audio = std::move(level);
    m_audioDeviceId = id;
    if (m_running)
        Pa_StartStream(m_audio->stream);
    return true;
}

QString AVManager::audioDeviceId() const {
    // The stored id counts only while its stream is open; after a failed opening the answer is
    // empty even if an earlier id is still kept.
    return m_audio ? m_audioDeviceId : QString();
}

QString AVManager::videoDeviceId() const {
    return m_camera ? QString::fromStdString(m_camera->uniqueID()) : QString();
}

bool AVManager::hasAudio() const {
    return m_audio != nullptr;
}

void AVManager::stopSession() {
    if (m_recording) {
        m_recording = false;
        m_paused = false;
    }
    // An empty id closes the device and clears the stored id without an alert.
    setVideoDeviceId({});
    setAudioDeviceAndSourceId({}, 0);
    m_running = false;
}

void AVManager::addCaptureView(CaptureView* view) {
    // The view is not owned: removeCaptureView must be called before it is destroyed, or the next
    // frame would reach a dead widget.
    m_view = view;
}

void AVManager::removeCaptureView() {
    m_view = nullptr;
}

float AVManager::audioPeak() const {
    double largest = -1000000.0;
    if (m_audio) {
        float const level = m_audio->levelDb;
        if (!std::isnan(level))
            largest = std::max(largest, double(level));
    }
    // Undoes the decibels and scales to 20: -6.02 dB gives about 10, and the silence floor
    // underflows to 0.
    return float(20.0 * std::pow(10.0, 0.05 * largest));
}

float AVManager::audioMasterVolume() const {
    if (!m_audio)
        return 0.0f;
    std::optional<float> const volume = platform::PulseAudioDevices::defaultSourceVolume();
    if (!volume) {
        VtLog::warn("audio-volume error get device");
        return 0.0f;
    }
    return *volume;
}

void AVManager::setMasterVolume(float percent) {
    // Takes a percentage, unlike audioMasterVolume, which returns a fraction: 50 is sent on as
    // 0.5.
    if (!platform::PulseAudioDevices::setDefaultSourceVolume(percent / 100.0f))
        VtLog::warn("audio-volume error get device");
}

AVManager::AudioStreamBasicDescription AVManager::audioASBD() const {
    // The description is written on PortAudio's thread and has several fields; the lock keeps a
    // reader from getting half of an old and half of a new one.
    std::lock_guard lock(m_factsMutex);
    return m_audioDescription;
}

void AVManager::setAudioASBD(AudioStreamBasicDescription const& description) {
    std::lock_guard lock(m_factsMutex);
    m_audioDescription = description;
}

void AVManager::aspectRatio(int* width, int* height) const {
    std::lock_guard lock(m_factsMutex);
    *width = m_cameraWidth;
    *height = m_cameraHeight;
}

void AVManager::setAspectRatio(int width, int height) {
    std::lock_guard lock(m_factsMutex);
    m_cameraWidth = width;
    m_cameraHeight = height;
}

void AVManager::prepareRecording() {
    // A session that already runs keeps its open devices and is not restarted.
    if (!m_running)
        startSession();
}

void AVManager::startRecording() {
    m_recording = true;
    m_paused = false;
    m_done = false;
}

void AVManager::stopRecording() {
    m_recording = false;
    m_paused = false;
}

void AVManager::abortRecording() {
    stopRecording();
}

void AVManager::pauseRecording() {
    // Pausing and resuming take effect only with both a microphone and a camera open; otherwise
    // the flags stay as they are.
    if (!hasAudio() || !hasVideo())
        return;
    // A paused recording does not count as recording: isRecording is false until unpauseRecording
    // swaps the two flags back.
    m_recording = false;
    m_paused = true;
}

void AVManager::unpauseRecording() {
    if (!hasAudio() || !hasVideo())
        return;
    m_recording = true;
    m_paused = false;
}

void AVManager::qtkitFinished(std::optional<Error> const& error) {
    VtLog::info("AVManager::qtkitFinished with error = ",
                error ? error->description.toStdString() : "(null)");
    if (m_paused)
        return;
    // The devices are closed before the callback parent hears of the end, so its handler finds the
    // session stopped.
    stopSession();
    QString text;
    if (error) {
        // As the recorder leaves it, for whoever reads the recorder's error afterwards.
        RecorderErrorFile::write(RecorderProcess::recorderTemporaryFolder(), error->code, error->description,
                                 error->recoverySuggestion);
        text = error->description;
    }
    if (m_callbackParent)
        m_callbackParent->avManagerFinished(text);
}

std::optional<AVManager::Error> AVManager::generateErrorWithCode(int code,
                                                                 std::optional<Error> const& given) {
    QString const failedDescription = recorderText("An error occurred while recording.");
    QString const failedRecovery =
        recorderText("Make sure your recording device is connected and check the disk space remaining.");
    // An error given without a description counts as none, so the codes below fall back to the
    // general failure text.
    bool const described = given && !given->description.isEmpty();
    switch (code) {
    case 101:
        return Error{101, recorderText("Could not open video device", "AVManager"),
                     recorderText("Make sure the device is not in use", "AVManager")};
    case 102:
        return Error{102, recorderText("Could not add video device to session", "AVManager"), {}};
    case 201:
        return Error{201, recorderText("Could not open audio device", "AVManager"),
                     recorderText("Make sure the device is not in use", "AVManager")};
    case 202:
        return Error{202, recorderText("Could not add audio device to session", "AVManager"), {}};
    case 1203: {
        if (!described)
            return Error{1203, failedDescription, failedRecovery};
        // The device's name is taken from between the first pair of quotes: splitting 'The device
        // "USB Mic" stopped' gives "USB Mic" as the second part. Without a quote there is just one
        // part, and the general words are used.
        QStringList const parts = given->description.split(QLatin1Char('"'));
        QString const device = parts.size() > 1 ? parts[1] : recorderText("recording device");
        return Error{
            1203, recorderText("Recording stopped"),
            recorderText("The %@ could not be recognized. Try turning on or reconnecting the device.")
                .replace(QStringLiteral("%@"), device)};
    }
    case 1205:
        if (!described)
            return Error{1205, failedDescription, failedRecovery};
        return Error{1205, recorderText("Maximum recording duration"),
                     recorderText("Start a new recording.")};
    case 1206:
        if (!described)
            return Error{1206, failedDescription, failedRecovery};
        return Error{1206, recorderText("Maximum recording file size"),
                     recorderText("Start a new recording.")};
    case 1207:
        // No error for this code: handleAVManagerError shows no alert for an empty value.
        return std::nullopt;
    case 1208:
        return Error{1208, failedDescription, failedRecovery};
    default:
        // Description and suggestion are chosen separately, so a given error that lacks a
        // suggestion keeps its own description and gets the general advice.
        return Error{code, described ? given->description : failedDescription,
                     given && !given->recoverySuggestion.isEmpty() ? given->recoverySuggestion
                                                                   : failedRecovery};
    }
}

void AVManager::handleAVManagerError(std::optional<Error> const& error) {
    if (!error)
        return;
    // With a suggestion the description serves as the alert's heading; without one it moves into
    // the body beneath a general heading.
    if (!error->recoverySuggestion.isEmpty())
        RecorderAlert::run({error->description, error->recoverySuggestion, recorderText("Close")});
    else
        RecorderAlert::run(
            {recorderText("Error Occurred", "Recorder"), error->description, recorderText("Close")});
}

} // namespace VtEditor
