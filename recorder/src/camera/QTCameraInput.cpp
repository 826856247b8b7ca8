/*
 * Runs a camera session and feeds its frames to a pacing actor, whose ticks come from a timer.
 * Frames and control codes reach the actor as messages, while the timer relays its ticks and its
 * quit through listeners joined in prepareCapture. One state number ties callbacks to the life
 * cycle: 3 at rest, 0 once frames arrive, 1 recording, 2 paused, 4 failed. stopCapture,
 * errorOccured and the destructor share one shutdown path, stopCalls.
 */
#include "recorder/camera/QTCameraInput.h"

#include "recorder/Settings.h"
#include "recorder/camera/CameraActorCodes.h"
#include "recorder/camera/QTCameraBuffer.h"
#include "recorder/camera/RecorderErrorWriter.h"
#include "vtbase/KryException.h"
#include "vtbase/platform/PrivateTempFolder.h"
#include "vtlog/Log.h"

#include <cmath>
#include <cstdlib>

namespace KryCapture {

namespace {

void sendCode(Cueline::MessageReceiver& to, int32_t code) {
    Cueline::Message message;
    message.code = code;
    to.receive(&message);
}

// The camera's diagnostic log goes to the recorder's own temporary folder, one nobody else may enter:
// in a folder every login writes, its fixed name could be a link another login laid there.
std::string logPath() {
    return VtBase::platform::PrivateTempFolder::temporaryFolder() + "/QTCameraInputLogging.txt";
}

} // namespace

QTCameraInput::QTCameraInput(VtBase::tagKryRect const& rect, float frameRate, uint32_t pixelFormat,
                             uint32_t bytesPerPixel, std::string uniqueID, CaptureSession* session,
                             CaptureClock& clock)
    : VideoInput(rect, frameRate, pixelFormat, bytesPerPixel), m_uniqueID(std::move(uniqueID)),
      m_session(VtBase::ObjectRef<CaptureSession>::retain(session)), m_clock(clock) {
    if (Settings::instance().value("loggingEnabled", 0) != 0) {
        // Finding the folder may throw; the log then stays closed, log() writes nothing and the
        // capture goes on without it.
        try {
            m_log.open(logPath(), std::ios::trunc);
        } catch (VtBase::KryException const& error) {
            VtLog::warn("the camera's log cannot be kept: ", error.what());
        }
    }
    m_actor = std::make_unique<QTCameraActor>(frameRate, clock);
    // The tick period in microseconds, its fraction cut off: 30 frames a second give 33333. The
    // rate must be above zero.
    m_timer = Cueline::Timer::createWithMicroseconds(int(1000000.0f / frameRate));
}

QTCameraInput::~QTCameraInput() {
    // The session's callbacks hold a pointer to this object, so the calls stop and the camera
    // leaves the session before the members go.
    stopCalls();
    if (m_device && m_session)
        m_session->removeCamera(m_device.get());
}

VtBase::ObjectRef<CaptureSession> QTCameraInput::createCaptureSession() {
    return VtBase::ObjectRef<CaptureSession>::retain(new CaptureSession());
}

void QTCameraInput::log(std::string const& line) {
    if (m_log.is_open())
        m_log << line << std::endl;
}

void QTCameraInput::prepareCapture() {
    log("prepareCapture " + m_uniqueID);
    std::string why;
    m_device = platform::CameraDevice::open(m_uniqueID, &why);
    if (!m_device) {
        VtLog::error("QTCameraInput: ", why);
        log(why);
        errorOccured();
        return;
    }
    VtBase::tagKryRect const rect = getRect();
    m_session->addCamera(
        m_device.get(), rect.width, rect.height,
        [this](VtBase::PixelBufferRef const& frame, double time, double duration) {
            frameArrived(frame, time, duration);
        },
        [this](std::string const& reason) { deviceDisconnected(reason); });

    // The listeners are joined before either thread starts and the session is started last, so the
    // first frame finds its actor running and no early tick goes unheard.
    m_actor->addListener(CameraCode::CameraPauseTaken, &m_pauseReceiver, CameraCode::PauseAcknowledged);
    m_timer->addListener(CameraCode::Timer, m_actor.get(), CameraCode::Tick);
    m_timer->addListener(CameraCode::Quit, m_actor.get(), CameraCode::Quit);
    m_timer->start();
    m_actor->start();
    m_threadsRunning = true;
    m_session->startRunning();
}

void QTCameraInput::frameArrived(VtBase::PixelBufferRef const& frame, double time, double duration) {
    int32_t expected = 3;
    // Moves 3 to 0 when frames begin to arrive; in states 1, 2 and 4 the exchange fails and the
    // state stays as it is.
    m_state.compare_exchange_strong(expected, 0);
    // Seconds become whole microseconds, rounded: 0.5 is stored as 500000 on this scale.
    constexpr int32_t scale = 1000000;
    auto buffer = Cueline::unique_ptr<QTCameraBuffer>(
        new QTCameraBuffer(frame, {int64_t(std::llround(m_clock.now() * scale)), scale},
                           {int64_t(std::llround(time * scale)), scale},
                           {int64_t(std::llround(duration * scale)), scale}, this, captureHandler()));
    Cueline::Message message(CameraCode::Frame, buffer);
    m_actor->receive(&message);
}

void QTCameraInput::startCapture() {
    log("startCapture");
    sendCode(*m_timer, CameraCode::Start);
    sendCode(*m_actor, CameraCode::CameraStart);
    m_state = 1;
}

void QTCameraInput::pauseCapture() {
    sendCode(*m_actor, CameraCode::Pause);
    // Takes the PauseAcknowledged into which the listener turns the actor's CameraPauseTaken, and
    // frees whatever it carries, before the state becomes 2.
    Cueline::Message reply;
    m_pauseReceiver.poll(&reply);
    reply.freePayload();
    m_state = 2;
}

void QTCameraInput::unpauseCapture() {
    sendCode(*m_actor, CameraCode::Resume);
    m_state = 1;
}

void QTCameraInput::stopCapture() {
    log("stopCapture");
    stopCalls();
    m_state = 3;
}

void QTCameraInput::stopCalls() {
    // A stop by the owner and one by a failing camera can meet here. The lock lets one of them
    // join the threads; the other then finds m_threadsRunning false and returns.
    std::lock_guard lock(m_stopMutex);
    if (m_session && m_session->isRunning())
        m_session->stopRunning();
    if (!m_threadsRunning)
        return;
    // The timer passes its 'quit' on to the actor, which writes the held frame once more.
    sendCode(*m_timer, CameraCode::Quit);
    m_timer->join();
    m_actor->join();
    m_threadsRunning = false;
}

void QTCameraInput::errorOccured() {
    VtLog::error("QTCameraInput::errorOccured()");
    // A failed open in prepareCapture finds the initial 3 and ends here: no threads run yet and no
    // observer is told. At 4 the failure has been handled already.
    int32_t const state = m_state;
    if (state == 3 || state == 4)
        return;
    stopCalls();
    // Set ahead of notify(), so an observer that asks for state() reads 4.
    m_state = 4;
    notify();
}

void QTCameraInput::deviceDisconnected(std::string const& why) {
    log(why);
    std::string const name = m_device ? m_device->localizedName() : m_uniqueID;
    writeRecorderError(
        1203, "Recording stopped because the device \"" + name + "\" was turned off or disconnected.",
        "Try turning on or reconnecting the device \"" + name + "\" and try recording again.");
    errorOccured();
}

} // namespace KryCapture
