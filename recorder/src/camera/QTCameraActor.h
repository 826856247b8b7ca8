// The camera input's actor: turns the camera's irregular frames into a stream of constant frame rate
// that follows the clock, the latest frame held for as many frame periods as have passed at each tick
// (one event may stand for several), frames that come too fast replaced, paused time left out. It
// holds at most one frame. Everything runs on the actor's own thread; the handler is called there.
#pragma once

#include "cueline/SimpleActor.h"
#include "recorder/CaptureClock.h"
#include "recorder/camera/QTCameraBuffer.h"

#include <cstdint>
#include <memory>

namespace KryCapture {

class QTCameraActor : public Cueline::SimpleActor {
public:
    explicit QTCameraActor(float frameRate, CaptureClock& clock = CaptureClock::system());

    // What the actor wrote, for its owner's checks after the thread ended.
    int64_t framesWritten() const { return m_framesWritten; }

protected:
    void init() override {}
    void quit() override;
    void handleMessage(Cueline::Message* message) override;

private:
    void write();

    CaptureClock& m_clock;
    bool m_paused = true;
    std::unique_ptr<QTCameraBuffer> m_currentFrame;
    int64_t m_framesReceived = 0;
    int64_t m_framesReceivedAtLastTick = 0;
    double m_firstWriteTime = 0.0;
    double m_frameRate;
    int64_t m_framesWritten = 0;
    double m_pauseStart = 0.0;
    double m_totalPaused = 0.0;
};

} // namespace KryCapture
