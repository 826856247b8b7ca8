#include "waveform/FileReader.h"

#include "waveform/Exception.h"

#include <algorithm>
#include <utility>

namespace VtWaveformLib {

namespace {
// The cache's own resolution: peaks computed from samples for it are stored, coarser ones merged from it.
constexpr std::int32_t kCacheResolution = 256;
} // namespace

FileReader::FileReader(std::string filename, std::int32_t track)
    : m_filename(std::move(filename)), m_track(track) {}

FileReader::~FileReader() = default;

double FileReader::readTime() const {
    return static_cast<double>(readLocation()) / sampleRate();
}

void FileReader::setReadTime(double seconds) {
    setReadLocation(static_cast<std::int64_t>(sampleRate() * seconds));
}

double FileReader::secondsDuration() const {
    return static_cast<double>(numSamplesInFile()) / sampleRate();
}

std::unique_ptr<PeakBuffer> FileReader::readPeaks(double sliceSeconds,
                                                  DownsampleLeftovers* downsampleLeftovers,
                                                  PeakFinderLeftovers* peakFinderLeftovers) {
    if (!m_cache)
        throw Exception("FileReader::readPeaks without a cache");
    std::int32_t const resolution = static_cast<std::int32_t>(m_resolution);
    std::int64_t const location = readLocation();
    // The last slice of a file reaches past its end: only the samples the file still holds are asked
    // of the cache, which has no room beyond them in a short file.
    std::int64_t const count =
        std::min(static_cast<std::int64_t>(sampleRate() * sliceSeconds), numSamplesInFile() - location);
    if (count <= 0 || location < 0)
        return std::make_unique<PeakBuffer>(numChannels());
    std::uint32_t const count32 = static_cast<std::uint32_t>(count);
    if (m_cache->hasCached(resolution, location, count32)) {
        setReadLocation(location + count);
        return m_cache->getCache(resolution, location, count32, downsampleLeftovers);
    }
    std::unique_ptr<FloatAudioBuffer> samples = readSamples(count32);
    if (m_resolution >= 2 * kCacheResolution) {
        auto fine = PeakFinder::calcPeaks(*samples, kCacheResolution, peakFinderLeftovers);
        m_cache->setCache(kCacheResolution, location, *fine);
        return m_cache->getCache(resolution, location, count32, downsampleLeftovers);
    }
    return PeakFinder::calcPeaks(*samples, m_resolution, peakFinderLeftovers);
}

} // namespace VtWaveformLib
