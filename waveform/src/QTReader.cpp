/*
 * Reads a movie's sound in two stages: the constructor settles the track facts, from a
 * process-wide table where it can, and extractor() opens the movie and sets up decoding when it is
 * needed. The read position lives in the extractor while there is one and in m_pendingLocation
 * otherwise. Setting, asking for and resting all follow that split, so the position survives
 * closing and reopening.
 */
#include "waveform/QTReader.h"

#include "audiosiphon/CoreAudioTypes.h"
#include "audiosiphon/QTException.h"
#include "waveform/Exception.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace VtWaveformLib {

namespace {

// The track facts of the files read in this process, by path, with the size and modification time
// they were read at.
struct KnownMovieFacts {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    platform::MovieFacts facts;
};

// Held for the lookup and for the insertion but not while a movie is opened, so slow opens do not
// block other readers. Two threads may therefore read the same new file, and the later result
// replaces the earlier.
std::mutex knownMovieFactsMutex;
std::map<std::string, KnownMovieFacts>& knownMovieFacts() {
    static std::map<std::string, KnownMovieFacts> known;
    return known;
}

// The file's size and modification time; false when the file cannot be looked at.
bool fileStamp(std::string const& path, std::uintmax_t& size, std::filesystem::file_time_type& modified) {
    // The error_code overloads report a failure here instead of throwing filesystem_error, so a
    // path that cannot be examined merely bypasses the table.
    std::error_code error;
    size = std::filesystem::file_size(path, error);
    if (error)
        return false;
    modified = std::filesystem::last_write_time(path, error);
    return !error;
}

} // namespace

QTReader::QTReader(std::string const& path, std::int32_t track) : FileReader(path, track) {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    // Taken before the movie is opened: if the file changes in between, its facts are stored under
    // the older stamp, which the next reader finds no longer matching.
    bool const stamped = fileStamp(path, size, modified);
    bool known = false;
    if (stamped) {
        std::lock_guard const lock(knownMovieFactsMutex);
        auto const found = knownMovieFacts().find(path);
        if (found != knownMovieFacts().end() && found->second.size == size &&
            found->second.modified == modified) {
            m_facts = found->second.facts;
            known = true;
        }
    }
    if (!known) {
        m_movie.reset(AudioSiphon::MovieAudioExtractor::movieForPath(path));
        m_facts = platform::readMovieFacts(m_movie.get());
        // An empty track list is not stored, so a later reader of the same path looks at the file
        // again.
        if (stamped && !m_facts.tracks.empty()) {
            std::lock_guard const lock(knownMovieFactsMutex);
            knownMovieFacts()[path] = KnownMovieFacts{size, modified, m_facts};
        }
    }
    if (m_facts.tracks.empty())
        throw AudioSiphon::QTException("movie has no tracks", 0);
    // The reader's track number counts only the sound and picture tracks.
    std::int32_t seen = -1;
    // With tracks other, sound, picture in that order, number 1 selects index 2. Without a match
    // m_trackIndex stays -1, and numChannels() below throws through trackFacts().
    for (std::size_t i = 0; i < m_facts.tracks.size() && m_trackIndex < 0; ++i)
        if (m_facts.tracks[i].soundOrVideo && ++seen == track)
            m_trackIndex = static_cast<std::int32_t>(i);

    std::int32_t const channels = numChannels();
    // numChannels() already limits the count to 2, so what fails here is a track with no channels.
    if (channels != 1 && channels != 2)
        throw Exception("audio channel layout not supported");
    // The fraction of the rate is dropped here, while numSamplesInFile() calculates with the
    // unrounded rate.
    m_sampleRate = static_cast<std::uint32_t>(trackFacts().sampleRate);
    if (m_sampleRate == 0)
        throw Exception("QTReader had a problem determining medias samplerate: " + path);
    // A file read for the first time is open already: its extractor is made now, as it always was.
    if (m_movie)
        extractor();
}

AudioSiphon::MovieAudioExtractor& QTReader::extractor() {
    if (m_extractor)
        return *m_extractor;
    // The file's tracks are known: it is opened for its sound alone.
    if (!m_movie)
        m_movie.reset(AudioSiphon::MovieAudioExtractor::movieForSoundOf(filename()));
    // Kept in a local until it is fully set up: if a step throws, m_extractor stays empty and the
    // next call starts over with the movie that is already open.
    std::unique_ptr<AudioSiphon::MovieAudioExtractor> made(
        AudioSiphon::MovieAudioExtractor::create(m_movie.get()));
    std::int32_t const channels = numChannels();
    made->setAudioChannelLayout(channels == 1 ? AudioSiphon::kAudioChannelLayoutTag_Mono
                                              : AudioSiphon::kAudioChannelLayoutTag_Stereo);
    // Starts from the extractor's own description, so the fields not set below keep their values.
    AudioSiphon::AudioStreamBasicDescription format = made->getAudioStreamBasicDescription();
    format.mFormatFlags = AudioSiphon::kAudioFormatFlagIsFloat | AudioSiphon::kAudioFormatFlagIsPacked;
    format.mBitsPerChannel = 32;
    format.mChannelsPerFrame = static_cast<std::uint32_t>(channels);
    // One frame per packet, 4 bytes for mono and 8 for stereo; readSamples sizes its buffers by
    // the same numbers.
    format.mBytesPerFrame = format.mBytesPerPacket = 4 * static_cast<std::uint32_t>(channels);
    made->setAudioStreamBasicDescription(format);
    // Continues at the place that setReadLocation() or rest() recorded while there was no
    // extractor.
    if (m_pendingLocation != 0)
        made->setExtractionLocation(m_pendingLocation);
    m_extractor = std::move(made);
    return *m_extractor;
}

// The extractor, declared after the movie, is destroyed before it.
QTReader::~QTReader() = default;

void QTReader::rest() {
    if (!m_extractor)
        return;
    // The position is saved first, since it is lost with the extractor; the extractor then goes
    // before the movie it was created from.
    m_pendingLocation = m_extractor->extractionLocation();
    m_extractor.reset();
    m_movie.reset();
}

platform::TrackFacts const& QTReader::trackFacts() const {
    if (m_trackIndex < 0)
        throw std::out_of_range("QTReader: no sound or picture track " + std::to_string(track()) + " in " +
                                filename());
    return m_facts.tracks[m_trackIndex];
}

std::int64_t QTReader::numSamplesInFile() const {
    // Duration over time scale is the movie's length in seconds, not the single track's: 1200
    // units at 600 per second and 44100 Hz make 88200 samples.
    return static_cast<std::int64_t>(static_cast<double>(m_facts.duration) /
                                     static_cast<double>(m_facts.timeScale) * trackFacts().sampleRate);
}

std::int32_t QTReader::numChannels() const {
    return static_cast<std::int32_t>(std::min<std::uint32_t>(trackFacts().channels, 2));
}

void QTReader::setReadLocation(std::int64_t sample) {
    if (m_extractor)
        m_extractor->setExtractionLocation(sample);
    else
        m_pendingLocation = sample;
}

std::int64_t QTReader::readLocation() const {
    std::int64_t const location = m_extractor ? m_extractor->extractionLocation() : m_pendingLocation;
    // A position at or past the end reads as -1, so the sample count itself is no valid location.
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
        // Mono needs no rearranging, so it is decoded straight into the result.
        list.mBuffers[0].mDataByteSize = count * 4;
        list.mBuffers[0].mData = samples->channel(0);
        delivered = extractor().fillBuffer(count, &list);
    } else {
        // Stereo arrives as left and right pairs but the result keeps each channel apart, so it
        // goes through a temporary buffer of two floats per frame.
        std::vector<float> interleaved(static_cast<std::size_t>(count) * 2);
        list.mBuffers[0].mDataByteSize = count * 8;
        list.mBuffers[0].mData = interleaved.data();
        delivered = extractor().fillBuffer(count, &list);
        float* left = samples->channel(0);
        float* right = samples->channel(1);
        for (std::uint32_t i = 0; i < delivered; ++i) {
            left[i] = interleaved[2 * i];
            right[i] = interleaved[2 * i + 1];
        }
    }
    // Fewer frames than asked for may have been delivered; cutting the buffer keeps the unfilled
    // rest from passing as audio.
    samples->truncateNumSamples(delivered);
    return samples;
}

} // namespace VtWaveformLib
