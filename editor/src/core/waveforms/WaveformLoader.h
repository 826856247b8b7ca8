// The handle through which the drawing of one audio clip asks for the peaks of a time range at a given
// zoom, learns how far loading got and fetches what has been loaded. Made by create for one clip and
// owned by its caller. Started and given observers on the main thread; the peak library reports
// progress on its own loading thread (waveformUpdate).
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "waveform/Observer.h"

#include <cstdint>
#include <memory>

namespace VtMediaLib {
class AudioMedia;
}

namespace VtWaveformLib {
class Loader;
class PeakBuffer;
} // namespace VtWaveformLib

namespace VtEditor {

class WaveformUpdateObserver;

class WaveformLoader : public VtWaveformLib::Observer {
public:
    ~WaveformLoader() override = default;

    // The whole media range of the clip as that many peaks.
    virtual void startLoadTrackRange(int peakCount) = 0;
    // From the start of the media to the furthest the clip's end can be trimmed out.
    virtual void startLoadAllMedia(double samplesPerPeak) = 0;
    // The range is in the clip's parameter time (ticks of its media), one peak per pixel; a range that
    // reaches outside the clip starts nothing.
    virtual void startRange(VtMediaLib::Range<VtMediaLib::RationalTime> const& range,
                            double pixelsPerTick) = 0;
    virtual std::uint32_t sampleRate() const = 0;
    // The project's ticks in one second of the file: its edit rate (30 without a project).
    virtual double ticksPerSecond() const = 0;
    virtual int numChannels() const = 0;
    // The peaks loaded so far; empty when none.
    virtual std::shared_ptr<VtWaveformLib::PeakBuffer> grabWaveform() = 0;
    // One more observer of the library's progress reports, called on the loading thread; not owned.
    virtual void attach(VtWaveformLib::Observer* observer) = 0;
    virtual void detach(VtWaveformLib::Observer* observer) = 0;
    // The process's one background loader, which every clip's loader shares.
    virtual VtWaveformLib::Loader* loader() = 0;
    // Null stops every report already on its way to the main thread; call it so before handing the
    // loader to another thread for deletion.
    virtual void setWaveformUpdateObserver(WaveformUpdateObserver* observer) = 0;

    // A loader over the clip's file track. Exceptions of the peak library (a file without tracks, a
    // channel layout it cannot read) pass to the caller.
    static std::unique_ptr<WaveformLoader> create(std::shared_ptr<VtMediaLib::AudioMedia const> media,
                                                  WaveformUpdateObserver* observer);
};

} // namespace VtEditor
