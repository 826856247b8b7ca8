// One frame slot of the capture pipeline: the grabbed screen image, the cursor of that moment, how
// many frame periods the grab stands for and when it was taken, with a full/empty handshake between
// the one thread that fills it and the one that empties it. Built without frame and cursor it is the
// handshake alone (the slots of the polling rings). Fields other than the flag belong to whoever
// holds the buffer.
#pragma once

#include "vtbase/KryImage.h"
#include "vtbase/Object.h"
#include "vtbase/ObjectRef.h"

#include <cstdint>
#include <pthread.h>

namespace KryCapture {

class FrameBuffer;
class CursorBuffer;

class CaptureBuffer : public VtBase::Object {
public:
    enum Flags { WithFrame = 1, WithCursor = 2 };

    CaptureBuffer(VtBase::tagKryImageFormat const* format = nullptr, int flags = 0);
    // A clone of a buffer that holds a frame: the pixels are copied, the changed-rectangle list shared.
    CaptureBuffer(CaptureBuffer const& other);
    CaptureBuffer& operator=(CaptureBuffer const&) = delete;
    ~CaptureBuffer() override;

    // Producer: waitUntilEmpty(), fill, markFull(). Consumer: waitUntilFull(), read, markEmpty().
    void waitUntilEmpty();
    void markFull();
    void waitUntilFull();
    void markEmpty();

    VtBase::ObjectRef<FrameBuffer> frame;
    VtBase::ObjectRef<CursorBuffer> cursor;
    int32_t duration = 0;
    float timeScale = 0;
    int32_t full = 0;
    double captureTime = 0;

private:
    void initSync();

    pthread_mutex_t m_mutex;
    pthread_cond_t m_filled;
    pthread_cond_t m_emptied;
};

} // namespace KryCapture
