#include "waveform/QTReader.h"

#include "audiosiphon/CoreAudioTypes.h"
#include "audiosiphon/QTException.h"
#include "waveform/Exception.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace VtWaveformLib {

QTReader::QTReader(std::string const& path, std::int32_t track) : FileReader(path, track) {
    m_movie.reset(AudioSiphon::MovieAudioExtractor::movieForPath(path));
    m_facts = platform::readMovieFacts(m_movie.get());
    if (m_facts.tracks.empty())
        throw AudioSiphon::QTException("movie has no tracks", 0);
    // The reader's track number counts only the sound and picture tracks.
    std::int32_t seen = -1;
    for (std::size_t i = 0; i < m_facts.tracks.size() && m_trackIndex < 0; ++i)
        if (m_facts.tracks[i].soundOrVideo && ++seen == track)
            m_trackIndex = static_cast<std::int32_t>(i);
    m_extractor.reset(AudioSiphon::MovieAudioExtractor::create(m_movie.get()));

    std::int32_t const channels = numChannels();
    if (channels == 1)
        m_extractor->setAudioChannelLayout(AudioSiphon::kAudioChannelLayoutTag_Mono);
    else if (channels == 2)
        m_extractor->setAudioChannelLayout(AudioSiphon::kAudioChannelLayoutTag_Stereo);
    else
        throw Exception("audio channel layout not supported");

    AudioSiphon::AudioStreamBasicDescription format = m_extractor->getAudioStreamBasicDescription();
    format.mFormatFlags = AudioSiphon::kAudioFormatFlagIsFloat | AudioSiphon::kAudioFormatFlagIsPacked;
    format.mBitsPerChannel = 32;
    format.mChannelsPerFrame = static_cast<std::uint32_t>(channels);
    format.mBytesPerFrame = format.mBytesPerPacket = 4 * static_cast<std::uint32_t>(channels);
    m_extractor->setAudioStreamBasicDescription(format);

    m_sampleRate = static_cast<std::uint32_t>(trackFacts().sampleRate);
    if (m_sampleRate == 0)
        throw Exception("QTReader had a problem determining medias samplerate: " + path);
}

// The extractor, declared after the movie, is destroyed before it.
QTReader::~QTReader() = default;

platform::TrackFacts const& QTReader::trackFacts() const {
    if (m_trackIndex < 0)
        throw std::out_of_range("QTReader: no sound or picture track " + std::to_string(track()) + " in " +
                                filename());
    return m_facts.tracks[m_trackIndex];
}

std::int64_t QTReader::numSamplesInFile() const {
    return static_cast<std::int64_t>(static_cast<double>(m_facts.duration) /
                                     static_cast<double>(m_facts.timeScale) * trackFacts().sampleRate);
}

std::int32_t QTReader::numChannels() const {
    return static_cast<std::int32_t>(std::min<std::uint32_t>(trackFacts().channels, 2));
}

void QTReader::setReadLocation(std::int64_t sample) {
    m_extractor->setExtractionLocation(sample);
}

std::int64_t QTReader::readLocation() const {
    std::int64_t const location = m_extractor->extractionLocation();
    return location < numSamplesInFile() ? location : -1;
}

std::unique_ptr<FloatAudioBuffer> QTReader::readSamples(std::uint32_t count) {
    std::int32_t const channels = numChannels();
    auto samples = std::make_unique<FloatAudioBuffer>(channels, count);
    AudioSiphon::AudioBufferList list{};
    list.mNumberBuffers = 1;
    list.mBuffers[0].mNumberChannels = static_cast<std::uint32_t>(channels);
    std::uint32_t delivered = 0;
    if (channels == 1) {
        list.mBuffers[0].mDataByteSize = count * 4;
        list.mBuffers[0].mData = samples->channel(0);
        delivered = m_extractor->fillBuffer(count, &list);
    } else {
        std::vector<float> interleaved(static_cast<std::size_t>(count) * 2);
        list.mBuffers[0].mDataByteSize = count * 8;
        list.mBuffers[0].mData = interleaved.data();
        delivered = m_extractor->fillBuffer(count, &list);
        float* left = samples->channel(0);
        float* right = samples->channel(1);
        for (std::uint32_t i = 0; i < delivered; ++i) {
            left[i] = interleaved[2 * i];
            right[i] = interleaved[2 * i + 1];
        }
    }
    samples->truncateNumSamples(delivered);
    return samples;
}

} // namespace VtWaveformLib
