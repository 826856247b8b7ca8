// The changed-rectangle side stream: every batch of screen areas the display server reports redrawn
// becomes one record of its handler (the "dirtyrect.dat" writer), stamped with the time less the
// time spent paused. The notices are asked for from the preparation on; only those while capturing
// are recorded. Life-cycle calls come from the Recorder's thread; the records are written on the
// notice thread, which pause and stop wait for.
#pragma once

#include "recorder/Buffer.h"
#include "recorder/CaptureClock.h"
#include "recorder/CaptureGeometry.h"
#include "recorder/CaptureHandler.h"
#include "recorder/DirtyRectArray.h"
#include "recorder/MediaInput.h"
#include "vtbase/ObjectRef.h"

#include <atomic>
#include <memory>

namespace KryCapture {

namespace platform {
class DamageSource;
}

class DirtyRectInput : public MediaInput {
public:
    using HandlerType = Handler<DirtyRectInput, DirtyRectArray>;

    explicit DirtyRectInput(CaptureClock& clock = CaptureClock::system());
    ~DirtyRectInput() override;

    // Releases the previous handler, retains the new one.
    void setCaptureHandler(HandlerType* handler);

    void prepareCapture() override;
    void startCapture() override;
    void pauseCapture() override;
    void unpauseCapture() override;
    void stopCapture() override;
    void getCaptureHandlers(std::set<CaptureHandler*>* handlers) override;
    int32_t state() const override { return m_record->state; }
    char const* name() const override { return "DirtyRectInput"; }

    // One batch of redrawn rectangles (global display coordinates): one record.
    void screenRefreshed(uint32_t count, CGRect const* rects);

private:
    void listen();
    void stopListening();

    struct Record {
        DirtyRectInput* input = nullptr;
        Buffer<DirtyRectArray> buffer;
        VtBase::ObjectRef<HandlerType> handler;
        std::atomic<int32_t> state{3};
        double pausedTotal = 0;
        double pauseStart = 0;
    };
    std::unique_ptr<Record> m_record;
    CaptureClock& m_clock;
    std::unique_ptr<platform::DamageSource> m_source;
};

} // namespace KryCapture
