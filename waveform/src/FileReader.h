// The source of one track's audio for waveforms: decoded samples from a read position and, in readPeaks,
// the peaks of the next slice at the reader's resolution, taken from and stored into the track's peak
// cache. Created on the caller's thread; the reading operations then run only on the loader's thread,
// while sampleRate and numChannels may also be asked from the main thread.
#pragma once

#include "waveform/DownsampleLeftovers.h"
#include "waveform/FloatAudioBuffer.h"
#include "waveform/MultiChannelCache.h"
#include "waveform/PeakBuffer.h"
#include "waveform/PeakFinder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VtWaveformLib {

class FileReader {
public:
    FileReader(std::string filename, std::int32_t track);
    virtual ~FileReader();
    FileReader(FileReader const&) = delete;
    FileReader& operator=(FileReader const&) = delete;

    virtual std::uint32_t sampleRate() const = 0;
    virtual std::int64_t numSamplesInFile() const = 0;
    virtual std::int32_t numChannels() const = 0;
    virtual void setReadLocation(std::int64_t sample) = 0;
    // Negative when nothing more can be read.
    virtual std::int64_t readLocation() const = 0;
    // At most `count` samples of every channel from the read location, which moves past them.
    virtual std::unique_ptr<FloatAudioBuffer> readSamples(std::uint32_t count) = 0;
    // Lets go of what reading holds open (a decoder, the file) until the next read, the read location
    // kept: a load job that has read all it was asked for calls it, so that the many clips on the
    // screen that keep their readers do not keep a decoder each.
    virtual void rest() {}

    std::string const& filename() const { return m_filename; }
    std::int32_t track() const { return m_track; }
    void setCache(std::shared_ptr<MultiChannelCache> cache) { m_cache = std::move(cache); }
    std::shared_ptr<MultiChannelCache> const& cache() const { return m_cache; }
    void setResolution(double samplesPerPeak) { m_resolution = samplesPerPeak; }
    double resolution() const { return m_resolution; }

    double readTime() const;
    void setReadTime(double seconds);
    double secondsDuration() const;

    // The peaks of the next `sliceSeconds` of audio at the reader's resolution; resolutions of 512 and
    // more go through the cache, finer ones are computed from the samples directly. Both leftovers
    // arrays hold one record per channel. Throws Exception when no cache is set.
    std::unique_ptr<PeakBuffer> readPeaks(double sliceSeconds, DownsampleLeftovers* downsampleLeftovers,
                                          PeakFinderLeftovers* peakFinderLeftovers);

private:
    std::string m_filename;
    std::shared_ptr<MultiChannelCache> m_cache;
    std::int32_t m_track;
    double m_resolution = 1.0;
};

} // namespace VtWaveformLib
