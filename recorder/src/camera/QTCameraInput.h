// A camera as a capture input of the engine: prepared, started, paused, resumed and stopped by the
// Recorder, it hands every frame (BGRA of exactly the capture rectangle's size) to its actor, which
// paces them into the camera movie's handler at the frame rate. A camera that cannot be opened leaves
// the input at state 3 (the engine's preparation then waits, and the editor asks the user); one that
// stops delivering while recording leaves the recorder error file (code 1203) and ends the capture
// through the error observers. Life-cycle calls come from the Recorder's thread; frames arrive on the
// camera's thread; the actor and the pacing timer have threads of their own.
#pragma once

#include "cueline/Receiver.h"
#include "cueline/Timer.h"
#include "recorder/CaptureClock.h"
#include "recorder/VideoInput.h"
#include "recorder/camera/CaptureSession.h"
#include "recorder/camera/QTCameraActor.h"
#include "vtbase/ObjectRef.h"

#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

namespace KryCapture {

class QTCameraInput : public VideoInput {
public:
    QTCameraInput(VtBase::tagKryRect const& rect, float frameRate, uint32_t pixelFormat,
                  uint32_t bytesPerPixel, std::string uniqueID, CaptureSession* session,
                  CaptureClock& clock = CaptureClock::system());
    ~QTCameraInput() override;

    static VtBase::ObjectRef<CaptureSession> createCaptureSession();
    CaptureSession* captureSession() const { return m_session.get(); }

    void prepareCapture() override;
    void startCapture() override;
    void pauseCapture() override;
    void unpauseCapture() override;
    void stopCapture() override;
    int32_t state() const override { return m_state; }
    char const* name() const override { return "QTCameraInput"; }
    bool hasTextData() const { return false; }
    bool isRecording() const { return m_state == 1; }
    std::string const& uniqueID() const { return m_uniqueID; }

    // The device failed or went away: ends the capture (unless it had not begun or has ended).
    void errorOccured();
    // The device stopped delivering by itself: the error file names it, then errorOccured().
    void deviceDisconnected(std::string const& why);
    // How many frames went to the handler, counted in frame periods (after the actor's end).
    int64_t framesWritten() const { return m_actor ? m_actor->framesWritten() : 0; }

private:
    void stopCalls();
    void frameArrived(VtBase::PixelBufferRef const& frame, double time, double duration);
    void log(std::string const& line);

    std::string m_uniqueID;
    VtBase::ObjectRef<CaptureSession> m_session;
    CaptureClock& m_clock;
    std::unique_ptr<platform::CameraDevice> m_device;
    std::unique_ptr<QTCameraActor> m_actor;
    std::unique_ptr<Cueline::Timer> m_timer;
    Cueline::Receiver m_pauseReceiver;
    std::atomic<int32_t> m_state{3};
    bool m_threadsRunning = false;
    std::mutex m_stopMutex;
    std::ofstream m_log;
};

} // namespace KryCapture
