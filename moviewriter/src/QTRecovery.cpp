#include "moviewriter/QTRecovery.h"

#include "moviewriter/MovieTypes.h"
#include "moviewriter/QTAudioTrack.h"
#include "moviewriter/QTICMVideoTrack.h"
#include "moviewriter/QTTextTrack.h"
#include "moviewriter/QTWriter.h"
#include "moviewriter/platform/Movie.h"
#include "vtbase/KryException.h"
#include "vtbase/KryRect.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace VtRenderLib {

namespace {

constexpr std::uint32_t kCFStringEncodingUTF8 = 0x08000100;

std::int64_t fileSize(std::FILE* file) {
    if (fseeko(file, 0, SEEK_END) != 0)
        return 0;
    std::int64_t const size = ftello(file);
    fseeko(file, 0, SEEK_SET);
    return size < 0 ? 0 : size;
}

bool isUtf8(std::string const& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto const lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        if (lead < 0x80)
            extra = 0;
        else if ((lead & 0xE0) == 0xC0)
            extra = 1;
        else if ((lead & 0xF0) == 0xE0)
            extra = 2;
        else if ((lead & 0xF8) == 0xF0)
            extra = 3;
        else
            return false;
        if (extra > text.size() - i - 1)
            return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

// The description a track's first sample record carries, or null when it is too short for its fixed
// fields: a damaged record, whose track then has no description and its samples are left out.
SampleDescriptionHandle descriptionOf(SampleDescription::Kind kind, std::vector<std::uint8_t>&& bytes,
                                      std::uint32_t trackId) {
    try {
        return std::make_shared<SampleDescription const>(kind, std::move(bytes));
    } catch (std::invalid_argument const&) {
        VtLog::warn("recovery index: the sample description of track ", trackId,
                    " is too short to read; the track's samples are left out");
        return nullptr;
    }
}

// What a sound track can be: a damaged index can give any number, and one beyond these would make a
// track no player opens or overflow the sizes worked out from it.
constexpr std::uint32_t kMaxChannels = 64;
constexpr std::uint32_t kMaxBitsPerSample = 64;
constexpr std::uint32_t kMaxSampleRate = 768000;

bool isSoundLayout(std::uint32_t channels, std::uint32_t bitsPerSample) {
    return channels >= 1 && channels <= kMaxChannels && bitsPerSample <= kMaxBitsPerSample;
}

template <class Track> void releaseTracks(std::map<std::uint32_t, Track*>& tracks) {
    for (auto& [id, track] : tracks)
        track->release();
    tracks.clear();
}

template <class Track> void file(std::map<std::uint32_t, Track*>& tracks, std::uint32_t id, Track* track) {
    track->retain();
    auto [at, added] = tracks.emplace(id, track);
    if (!added) {
        // A second header for an id: later samples of that id go to the newer track.
        at->second->release();
        at->second = track;
    }
}

} // namespace

QTRecovery::ProgressObserver::~ProgressObserver() = default;

QTRecovery::QTRecovery(std::string indexPath, std::string dataPath, std::string outputPath,
                       ProgressObserver* observer)
    : m_indexPath(std::move(indexPath)), m_dataPath(std::move(dataPath)), m_outputPath(std::move(outputPath)),
      m_observer(observer) {
    m_indexFile.reset(std::fopen(m_indexPath.c_str(), "rb"));
    if (!m_indexFile)
        throw VtBase::KryException("Could not open recovery index file!");
    m_dataFile.reset(std::fopen(m_dataPath.c_str(), "rb"));
    if (!m_dataFile) {
        m_indexFile.reset();
        throw VtBase::KryException("Could not open data file!");
    }
    m_indexSize = fileSize(m_indexFile.get());
    m_dataSize = fileSize(m_dataFile.get());
    m_index.emplace(m_indexFile.get(), m_indexSize);
}

QTRecovery::~QTRecovery() {
    releaseAll();
}

bool QTRecovery::recoverQTMovie() {
    if (!readHeader())
        return false;
    while (readNextData())
        if (m_observer != nullptr && m_indexSize > 0)
            m_observer->updateProgress(double(m_index->position()) / double(m_indexSize));
    return finalize();
}

bool QTRecovery::readHeader() {
    std::uint32_t width = 0, height = 0;
    if (!m_index || !m_index->readHeader(width, height))
        return false;
    m_writer = new QTWriter(m_outputPath, width, height, false, nullptr);
    m_writer->retain();
    return true;
}

bool QTRecovery::readNextData() {
    std::optional<QTRecoveryRecordVariant> record = m_index->readNext();
    if (!record)
        return false;
    return std::visit(
        [this](auto& r) -> bool {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, QTRecoveryRecord::VideoTrackHeader>) {
                readVideoHeader(r);
                return true;
            } else if constexpr (std::is_same_v<R, QTRecoveryRecord::AudioTrackHeader>) {
                readAudioHeader(r);
                return true;
            } else if constexpr (std::is_same_v<R, QTRecoveryRecord::TextTrackHeader>) {
                readTextHeader(r);
                return true;
            } else if constexpr (std::is_same_v<R, QTRecoveryRecord::VideoSample>) {
                return readVideoSample(r);
            } else if constexpr (std::is_same_v<R, QTRecoveryRecord::AudioSample>) {
                return readAudioSample(r);
            } else {
                return readTextSample(r);
            }
        },
        *record);
}

void QTRecovery::readVideoHeader(QTRecoveryRecord::VideoTrackHeader const& header) {
    MatrixRecord matrix;
    matrix.matrix = header.matrix;
    QTICMVideoTrack* track = m_writer->createRecoveryVideoTrack(
        VtBase::KryRectCreate(header.x, header.y, header.width, header.height), matrix);
    file(m_videoTracks, header.trackId, track);
    track->setTrackLayer(header.layer);
    // A text track starts, and so writes its header, before the video track's first frame: its chapter
    // link waits for the video track.
    auto const waiting = m_pendingChapters.equal_range(header.trackId);
    for (auto link = waiting.first; link != waiting.second; ++link)
        track->addTrackReference(link->second->track(), kTrackReferenceChapterList);
    m_pendingChapters.erase(waiting.first, waiting.second);
    track->startTrack();
}

void QTRecovery::readAudioHeader(QTRecoveryRecord::AudioTrackHeader const& header) {
    if (!isSoundLayout(header.channels, header.bitsPerSample) || header.sampleRate < 1 ||
        header.sampleRate > kMaxSampleRate) {
        VtLog::warn("recovery index: audio track ", header.trackId, " has ", header.channels, " channels, ",
                    header.sampleRate, " Hz and ", header.bitsPerSample,
                    " bits per sample, which no sound has; its sound is left out");
        return;
    }
    QTAudioTrack* track =
        m_writer->createRecoveryAudioTrack(header.channels, header.sampleRate, header.bitsPerSample, 0);
    file(m_audioTracks, header.trackId, track);
    track->startTrack();
}

void QTRecovery::readTextHeader(QTRecoveryRecord::TextTrackHeader const& header) {
    QTTextTrack* track = m_writer->createRecoveryTextTrack();
    file(m_textTracks, header.trackId, track);
    auto const chapters = m_videoTracks.find(header.chapterVideoTrackId);
    if (chapters != m_videoTracks.end())
        chapters->second->addTrackReference(track->track(), kTrackReferenceChapterList);
    else
        m_pendingChapters.emplace(header.chapterVideoTrackId, track);
    track->startTrack();
}

bool QTRecovery::readSampleData(std::int64_t offset, std::uint32_t size) {
    // Only bytes that reached the disk make a sample: one that starts at or beyond the end of the
    // data, or runs past it, was cut off by the crash.
    if (offset < 0 || offset >= m_dataSize || std::int64_t(size) > m_dataSize - offset)
        return false;
    if (m_sampleBuffer.size() < size)
        m_sampleBuffer.resize(size);
    if (fseeko(m_dataFile.get(), offset, SEEK_SET) != 0 ||
        std::fread(m_sampleBuffer.data(), 1, size, m_dataFile.get()) != size)
        throw VtBase::KryException("Could not read the data file!");
    return true;
}

bool QTRecovery::readVideoSample(QTRecoveryRecord::VideoSample& sample) {
    if (sample.description && m_videoDescriptions.count(sample.trackId) == 0)
        if (auto description =
                descriptionOf(SampleDescription::Kind::image, std::move(*sample.description), sample.trackId))
            m_videoDescriptions.emplace(sample.trackId, std::move(description));
    auto const track = m_videoTracks.find(sample.trackId);
    auto const description = m_videoDescriptions.find(sample.trackId);
    if (track == m_videoTracks.end() || description == m_videoDescriptions.end()) {
        VtLog::warn("recovery index: a frame of video track ", sample.trackId,
                    " comes without the track's header or description; it is left out");
        return true;
    }
    // A frame of no time would stop the movie's writing, and one that lasts or is shown later than a
    // track can hold would overflow its times: damage, left out.
    if (sample.decodeDuration == 0 ||
        !track->second->media()->holds(sample.decodeDuration, sample.displayOffset, 1)) {
        VtLog::warn("recovery index: a frame of video track ", sample.trackId, " lasts ",
                    sample.decodeDuration, " and is shown ", sample.displayOffset,
                    " after it is decoded, which no frame of the track can; it is left out");
        return true;
    }
    if (!readSampleData(sample.dataOffset, sample.dataSize))
        return true;
    track->second->writeSample(m_sampleBuffer.data(), long(sample.dataSize), sample.decodeDuration,
                               description->second, sample.sampleFlags, sample.displayOffset);
    return true;
}

bool QTRecovery::readAudioSample(QTRecoveryRecord::AudioSample& sample) {
    if (sample.description && m_audioDescriptions.count(sample.trackId) == 0)
        if (auto description = descriptionOf(SampleDescription::Kind::sound, std::move(*sample.description),
                                             sample.trackId)) {
            // The header's rate is the track's; a version 0 description cannot hold every rate.
            if (isSoundLayout(description->channels(), description->bitsPerSample()))
                m_audioDescriptions.emplace(sample.trackId, std::move(description));
            else
                VtLog::warn("recovery index: the sound description of track ", sample.trackId, " gives ",
                            description->channels(), " channels of ", description->bitsPerSample(),
                            " bits; the track's sound is left out");
        }
    auto const track = m_audioTracks.find(sample.trackId);
    auto const description = m_audioDescriptions.find(sample.trackId);
    if (track == m_audioTracks.end() || description == m_audioDescriptions.end()) {
        VtLog::warn("recovery index: sound of audio track ", sample.trackId,
                    " comes without the track's header or description; it is left out");
        return true;
    }
    // The record gives the size of one sample; a batch of uncompressed sound holds sampleCount of them.
    // Samples without bytes or without time, or more of them than a track can hold, are damage: their
    // time would be sound that is not there, or overflow the track's duration. A batch is a fraction of
    // a second of sound, never 4 GiB.
    std::uint64_t batchSize = 0;
    if (sample.dataSize == 0 || sample.sampleCount == 0 || sample.duration == 0 ||
        __builtin_mul_overflow(std::uint64_t(sample.dataSize), std::uint64_t(sample.sampleCount),
                               &batchSize) ||
        batchSize > UINT32_MAX || !track->second->media()->holds(sample.duration, 0, sample.sampleCount)) {
        VtLog::warn("recovery index: sound of audio track ", sample.trackId, " gives ", sample.sampleCount,
                    " samples of ", sample.dataSize, " bytes lasting ", sample.duration,
                    " each, which the track cannot hold; it is left out");
        return true;
    }
    if (batchSize > std::uint64_t(m_dataSize) || !readSampleData(sample.dataOffset, std::uint32_t(batchSize)))
        return true;
    track->second->writeSample(m_sampleBuffer.data(), long(batchSize), long(sample.duration),
                               description->second, int(sample.sampleCount), nullptr);
    return true;
}

bool QTRecovery::readTextSample(QTRecoveryRecord::TextSample const& sample) {
    auto const track = m_textTracks.find(sample.trackId);
    if (track == m_textTracks.end()) {
        VtLog::warn("recovery index: a text sample of track ", sample.trackId,
                    " comes without the track's header; it is left out");
        return true;
    }
    // Text is written as UTF-8 only; other bytes would make no string to show.
    if (sample.encoding != kCFStringEncodingUTF8 || !isUtf8(sample.text)) {
        VtLog::warn("recovery index: a text sample of track ", sample.trackId,
                    " is not UTF-8 text; it is left out");
        return true;
    }
    // The text track counts a sample's time in 32 bits; one of no time would stop the movie's writing.
    if (sample.duration <= 0 || sample.duration > INT32_MAX ||
        !track->second->media()->holds(sample.duration, 0, 1)) {
        VtLog::warn("recovery index: a text sample of track ", sample.trackId, " lasts ", sample.duration,
                    ", which no text sample can; it is left out");
        return true;
    }
    track->second->writeTextSample(sample.text, sample.duration);
    return true;
}

bool QTRecovery::finalize() {
    for (auto const& [videoId, text] : m_pendingChapters)
        VtLog::warn("recovery index: chapters for video track ", videoId,
                    ", which has no header; the text track stays without its video track");
    bool finished = false;
    if (m_writer != nullptr) {
        try {
            m_writer->finalizeTracksWithTrackMediaDuration();
            m_writer->finalizeMovie();
            finished = true;
        } catch (VtBase::KryException const& error) {
            VtLog::error("recovery of ", m_dataPath, " could not finish ", m_outputPath, ": ", error.what());
        }
    }
    releaseAll();
    return finished;
}

void QTRecovery::releaseAll() {
    m_pendingChapters.clear();
    releaseTracks(m_videoTracks);
    releaseTracks(m_audioTracks);
    releaseTracks(m_textTracks);
    m_videoDescriptions.clear();
    m_audioDescriptions.clear();
    m_index.reset();
    m_indexFile.reset();
    m_dataFile.reset();
    if (m_writer != nullptr) {
        m_writer->release();
        m_writer = nullptr;
    }
}

} // namespace VtRenderLib
