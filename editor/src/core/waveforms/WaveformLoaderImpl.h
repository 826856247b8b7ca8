// The waveform loader of one file-backed audio clip over the process's single background loader of the
// peak library. It turns the library's progress reports, which arrive on the loading thread, into calls
// on the main thread naming the strip of the widget that has new peaks, through the executor and a
// guard of its own, so that no report reaches an observer that has gone. Seconds of the peak library
// are made from ticks by the edit rate of the clip's project. Destroying it waits until the library
// has let go of its job: never destroy one on the main thread while loading may need that thread.
#pragma once

#include "editor/core/waveforms/WaveformLoader.h"

#include <atomic>
#include <memory>

namespace VtWaveformLib {
class FileReader;
}

namespace VtEditor {

class ExecutionGuard;

class WaveformLoaderImpl : public WaveformLoader {
public:
    // A clip that is not file-backed, or whose file track cannot be found, gets no reader and shows
    // no waveform. Exceptions of the peak library while the reader is made pass on.
    WaveformLoaderImpl(std::shared_ptr<VtMediaLib::AudioMedia const> media, WaveformUpdateObserver* observer);
    ~WaveformLoaderImpl() override;
    WaveformLoaderImpl(WaveformLoaderImpl const&) = delete;
    WaveformLoaderImpl& operator=(WaveformLoaderImpl const&) = delete;

    // The loading thread's progress report, 0 to 1 of the job.
    void waveformUpdate(double progress) override;

    void startLoadTrackRange(int peakCount) override;
    void startLoadAllMedia(double samplesPerPeak) override;
    void startRange(VtMediaLib::Range<VtMediaLib::RationalTime> const& range, double pixelsPerTick) override;
    std::uint32_t sampleRate() const override;
    int numChannels() const override;
    std::shared_ptr<VtWaveformLib::PeakBuffer> grabWaveform() override;
    void attach(VtWaveformLib::Observer* observer) override;
    void detach(VtWaveformLib::Observer* observer) override;
    VtWaveformLib::Loader* loader() override;
    void setWaveformUpdateObserver(WaveformUpdateObserver* observer) override;

    // The shared loader, made on first use and kept for the life of the process.
    static VtWaveformLib::Loader* sharedLoader();
    // Ticks per second of the clip's project (30 when the clip belongs to none).
    double ticksPerSecond() const override { return m_ticksPerSecond; }

private:
    void startLoading(double startSeconds, double stopSeconds, double samplesPerPeak);

    // Set and cleared on the main thread, read on the loading thread.
    std::atomic<WaveformUpdateObserver*> m_observer;
    std::unique_ptr<VtWaveformLib::FileReader> m_reader;
    std::shared_ptr<VtMediaLib::AudioMedia const> m_media;
    std::atomic<VtWaveformLib::Observer*> m_attached{nullptr};
    std::shared_ptr<ExecutionGuard> m_guard;
    // Written by the loading thread, reset to 0 by the main thread when a load starts.
    std::atomic<double> m_lastProgress{0.0};
    double m_ticksPerSecond = 30.0;
};

} // namespace VtEditor
