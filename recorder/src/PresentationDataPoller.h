// The slide side streams: a poller that samples the front-most presentation program once per tick
// of its own polling input, and the writer that puts each new slide's title, body text and notes
// into "slideTitles.dat", "slideTexts.dat" and "slideNotes.dat". The poll step (and every question
// to the programs) runs on the polling thread, the write step on the input's write thread; the two
// meet only at the ring's two slots.
#pragma once

#include "recorder/BinaryWriter.h"
#include "recorder/Buffer.h"
#include "recorder/CaptureHandler.h"
#include "recorder/Poller.h"
#include "recorder/PresentationWatcher.h"
#include "recorder/RingRWArray.h"
#include "recorder/SlideInfo.h"
#include "vtbase/ObjectRef.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace KryCapture {

class PresentationDataPoller : public Poller {
public:
    using HandlerType = Handler<PresentationDataPoller, SlideInfo>;

    PresentationDataPoller();
    ~PresentationDataPoller() override;

    // Releases the old handler, retains the new one.
    void setHandler(HandlerType* handler);

    void setTimeOffsetProvider(PollerTimeOffsetProvider* provider) override { m_provider = provider; }
    void poll(double rate) override;
    void afterTick(int, double) override {}
    void write() override;
    void flush() override;
    CaptureHandler* getHandler() override { return m_handler.get(); }

private:
    RingRWArray<Buffer<SlideInfo>> m_ring;
    std::unique_ptr<ApplescriptInterface> m_chooser;
    VtBase::ObjectRef<HandlerType> m_handler;
    std::vector<VtBase::ObjectRef<PresentationWatcher>> m_watchers;
    PollerTimeOffsetProvider* m_provider = nullptr;
    // Said once per recording (a poller serves one).
    bool m_toldUnavailable = false;
    std::atomic<bool> m_flushed{false};
};

class PresentationDataWriter : public Handler<PresentationDataPoller, SlideInfo> {
public:
    // Each path is the folder followed by the name.
    PresentationDataWriter(std::string folder, std::string titlesName, std::string textsName,
                           std::string notesName);
    ~PresentationDataWriter() override;

    void startCapture() override;
    void stoppingCapture() override;
    void stopCapture() override;
    double pausingCapture(double elapsed) override;
    void pauseCapture(double until) override;
    void unpauseCapture() override;
    int32_t getNumScreenFramesWritten() override { return 0; }
    double maxSecondsRecorded() const override { return 0.0; }
    double minSecondsRecorded() const override { return 0.0; }
    double pauseBufferLength() override { return 0.0; }

    void addInput(PresentationDataPoller*) override {}
    // One record in each file whose text the slide has; throws KryException naming a file that
    // cannot be written.
    void event(PresentationDataPoller* poller, Buffer<SlideInfo>* element) override;

private:
    using TextWriter = BinaryWriter<PresentationDataPoller, std::string>;
    std::string m_folder, m_titlesName, m_textsName, m_notesName;
    VtBase::ObjectRef<TextWriter> m_writers[3];
};

} // namespace KryCapture
