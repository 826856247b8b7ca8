// Holds compressed frames back while the Recorder settles a pause, and writes the ones that begin
// before the agreed time once it is known. Frames pass straight through to its owner otherwise. add
// runs on the handler actor's thread, the rest on the Recorder's thread; the lock makes every frame
// either written or held, never both.
#pragma once

#include "vtbase/PthreadMutex.h"

#include <list>
#include <memory>

namespace KryCapture {

class CompressedCaptureBuffer;

// The side of a video handler through which its pauser writes.
class CompressedVideoPauserHandler {
public:
    virtual ~CompressedVideoPauserHandler() = default;
    // Writes the frame now and adds its length in seconds to writtenSeconds.
    virtual void writeFrame(CompressedCaptureBuffer* frame, double& writtenSeconds) = 0;
};

class CompressedVideoPauser {
public:
    explicit CompressedVideoPauser(CompressedVideoPauserHandler* owner);
    ~CompressedVideoPauser();
    CompressedVideoPauser(CompressedVideoPauser const&) = delete;
    CompressedVideoPauser& operator=(CompressedVideoPauser const&) = delete;

    // Writes the frame, or keeps a deep copy of it while holding (the frame goes back to the capture
    // pool as soon as the event returns).
    void add(CompressedCaptureBuffer* frame);
    // From now on frames are held; answers the seconds written so far.
    double beginHolding();
    // Writes the held frames that begin before `until` seconds, drops the rest and lets frames pass.
    void endHolding(double until);
    double heldSeconds() const;
    double writtenSeconds() const;
    void resetWrittenSeconds();

private:
    CompressedVideoPauserHandler* m_owner;
    VtBase::PthreadMutex m_lock;
    bool m_holding = false;
    std::list<std::unique_ptr<CompressedCaptureBuffer>> m_held;
    double m_writtenSeconds = 0.0;
};

} // namespace KryCapture
