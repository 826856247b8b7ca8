// A video input without a device: once started it hands one black frame to its handler at its
// frame rate, each covering every frame period since the previous one, stamped on a 30000 scale
// with the paused time left out. Life-cycle calls come from the Recorder's thread; frames go out on
// the input's own timer thread. A frame that cannot be made stops the recording through the error
// observers.
#pragma once

#include "recorder/CaptureClock.h"
#include "recorder/Timer.h"
#include "recorder/VideoInput.h"
#include "vtbase/KryImage.h"
#include "vtbase/ObjectRef.h"

#include <atomic>

namespace KryCapture {

class NullVideoInput;

class NullVideoThread : public Timer {
public:
    NullVideoThread(float rate, NullVideoInput* input, CaptureClock& clock);
    double tick() override;
    void skippedTicks() override {}

private:
    NullVideoInput* m_input;
};

class NullVideoInput : public VideoInput {
public:
    NullVideoInput(VtBase::tagKryRect const& rect, float frameRate, uint32_t pixelFormat,
                   uint32_t bytesPerPixel, CaptureClock& clock = CaptureClock::system());
    ~NullVideoInput() override;

    void prepareCapture() override;
    void startCapture() override;
    void pauseCapture() override;
    void unpauseCapture() override;
    void stopCapture() override;
    int32_t state() const override { return m_state; }
    char const* name() const override { return "NullVideoInput"; }
    bool hasTextData() const { return false; }

    // One delivery on the thread's tick; throws KryException "Error creating black frame" when the
    // frame cannot be made.
    void deliverFrames();
    // The tick's failure: the input ends in state 4 and tells its error observers.
    void deliveryFailed(char const* message);
    int64_t framesDelivered() const { return m_framesDelivered; }

private:
    void createBlackFrame();

    CaptureClock& m_clock;
    VtBase::ObjectRef<NullVideoThread> m_thread;
    std::atomic<int32_t> m_state{3};
    double m_startTime = 0;
    double m_pauseStart = 0;
    double m_pausedTotal = 0;
    int64_t m_framesDelivered = 0;
    VtBase::ObjectRef<VtBase::KryImage> m_blackFrame;
    bool m_threadRunning = false;
};

} // namespace KryCapture
