// The microphone input's actor: passes the microphone's blocks to the capture handler in arrival
// order and fills gaps in their presentation times with silence (never resampling or reordering);
// while paused it drops what arrives. Its sound description is made from the first block. Everything
// runs on the actor's own thread; the handler is called there.
#pragma once

#include "cueline/SimpleActor.h"
#include "moviewriter/SampleDescription.h"
#include "recorder/camera/QTAudioBuffer.h"

#include <list>
#include <memory>

namespace KryCapture {

class QTAudioActor : public Cueline::SimpleActor {
public:
    QTAudioActor();

protected:
    void init() override {}
    void quit() override;
    void handleMessage(Cueline::Message* message) override;

private:
    void flush();

    bool m_paused = true;
    CaptureTime m_nextExpected;
    VtRenderLib::SampleDescriptionHandle m_soundDescription;
    std::list<std::unique_ptr<QTAudioBuffer>> m_pending;
};

} // namespace KryCapture
