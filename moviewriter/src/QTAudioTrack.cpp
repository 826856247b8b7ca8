/*
 * Feeds sound into one track of a movie and works out which stretch of it each recording segment
 * shows. A track is built either for a known sample format, fed by writeBuffer or writeSample, or
 * around a compressor, whose packets can be stored with writeCompressedBuffer. Samples go into the
 * media first; the insert calls then place a stretch of that media, counted from the segment or
 * heard start, in the track. A segment must be inserted before unpauseTrack moves the start to the
 * media's end. Track and media belong to the movie, which has to outlive this object.
 */
#include "moviewriter/QTAudioTrack.h"

#include "audiosiphon/AudioChannelLayouts.h"
#include "moviewriter/QTRecoveryWriterFile.h"
#include "moviewriter/platform/AudioCompressor.h"
#include "moviewriter/platform/Movie.h"
#include "vtbase/KryException.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

namespace VtRenderLib {

// The sample rate becomes the media's time scale, so one unit of media time is one sample frame.
// writeBuffer relies on this when it gives each sample a duration of 1.
QTAudioTrack::QTAudioTrack(unsigned trackId, platform::Movie* movie, uint32_t channels, uint32_t sampleRate,
                           uint32_t bitsPerSample, unsigned long, QTRecoveryWriterFile* recoveryFile)
    : m_channels(channels), m_sampleRate(sampleRate), m_bitsPerSample(bitsPerSample), m_trackId(trackId) {
    initializeQTTrack(movie, TimeScale(sampleRate));
    m_recoverableWriter = std::make_unique<QTRecoverableWriter>(recoveryFile, this);
}

// Settings are checked and the compressor is made before the track, so a refusal leaves no empty
// track in the movie. The channel, rate and bit members stay zero here, which is why writeBuffer
// refuses such a track, and no recovery writer is made.
QTAudioTrack::QTAudioTrack(unsigned trackId, platform::Movie* movie, QTAtomContainer const& settings)
    : m_trackId(trackId) {
    auto read = readAudioCompressionSettings(settings);
    if (!read)
        throw VtBase::SetupException("Invalid AtomContainer passed in", 0);
    if (read->format != kAudioFormatMPEG4AAC)
        throw VtBase::SetupException("Unable to create StdAudio component (only AAC is offered)", 0);
    try {
        m_compressor =
            std::make_unique<platform::AudioCompressor>(read->sampleRate, read->channels, read->bitRate);
    } catch (platform::MovieError const& e) {
        throw VtBase::SetupException(std::string("Unable to create StdAudio component (") + e.what() + ")",
                                     0);
    }
    m_outputDescription = m_compressor->outputDescription();
    // Takes the compressor's output rate, not the requested one, so that packet durations counted
    // in output frames are already in media units.
    initializeQTTrack(movie, TimeScale(m_outputDescription.mSampleRate));
    m_media->setDescription(m_compressor->soundDescription());
}

QTAudioTrack::~QTAudioTrack() {
    // The recovery writer holds a pointer to this track and sits in a base class. Dropping it
    // here, while the object is still a QTAudioTrack, keeps its overrides reachable for as long as
    // the writer exists.
    m_compressor.reset();
    m_recoverableWriter.reset();
}

QTAtomContainerRef QTAudioTrack::newSCAudioSettingsFromUserDialog() {
    return runAudioCompressionDialog();
}

// Both checks come before newTrack, so a failure adds nothing to the movie. A sample rate of zero
// is refused here too, since it arrives as the time scale. The stored pointers are borrowed from
// the movie.
void QTAudioTrack::initializeQTTrack(platform::Movie* movie, TimeScale timeScale) {
    m_segmentStart = 0;
    if (!movie)
        throw VtBase::SetupException("Unable to create audio track.", 0);
    if (timeScale <= 0)
        throw VtBase::SetupException("Unable to create audio media.", 0);
    m_track = &movie->newTrack(0, 0, 256);
    m_media = &m_track->newMedia(platform::MediaType::sound, timeScale);
}

// ---- segments ---------------------------------------------------------------------------------

void QTAudioTrack::startTrack() {
    m_segmentStart = 0;
    m_heardMedia.reset();
}

void QTAudioTrack::pauseTrackWithDuration(TimeRecord duration) {
    insertMediaIntoTrackWithDuration(duration);
}

void QTAudioTrack::unpauseTrack() {
    // The next segment begins where the media ends now, so sound added later is not counted into
    // the one already inserted. The heard stretch belonged to the old segment and is dropped with
    // it.
    m_segmentStart = TimeValue(m_media->duration());
    m_heardMedia.reset();
}

TimeValue QTAudioTrack::heardStart() const {
    return m_heardMedia ? m_heardMedia->first : m_segmentStart;
}

// Counts from the heard start to the media's end, capped by the heard duration if one was set.
// With a heard stretch of 96000 from 50000 and a media duration of 150000, 100000 is recorded and
// 96000 returned. If the media ends before the heard start, the result is 0 rather than negative.
int64_t QTAudioTrack::heardLength() const {
    int64_t const recorded = std::max<int64_t>(0, m_media->duration() - heardStart());
    return m_heardMedia ? std::min<int64_t>(recorded, m_heardMedia->second) : recorded;
}

TimeRecord QTAudioTrack::getCurrentMediaSegmentTimeRecord() {
    return {heardLength(), m_media->timeScale(), nullptr};
}

// The length is the caller's, converted to media units and truncated: 1 at scale 600 becomes 73 at
// 44100 (73.5 before truncation). Anything that truncates to 0 inserts nothing and is no error.
void QTAudioTrack::insertMediaIntoTrackWithDuration(TimeRecord duration) {
    auto d = int32_t(ConvertTimeScale(duration, m_media->timeScale()).value);
    if (d == 0)
        return;
    if (m_track->insertMedia(heardStart(), d) != noErr)
        throw VtBase::KryException("Problem inserting media into audio track.");
}

void QTAudioTrack::insertMediaIntoTrackWithMediaDuration() {
    int64_t const heard = heardLength();
    if (heard > 0 && m_track->insertMedia(heardStart(), heard) != noErr)
        throw VtBase::KryException("Problem inserting media into audio track.");
}

// Has to follow startTrack or unpauseTrack, since both clear it, and precede the insertion it is
// meant to limit.
void QTAudioTrack::setHeardMedia(TimeValue start, TimeValue duration) {
    m_heardMedia = std::pair(start, duration);
}

// ---- samples ----------------------------------------------------------------------------------

void QTAudioTrack::writeSample(uint8_t const* data, long size, long decodeDurationPerSample,
                               SampleDescriptionHandle const& description, int sampleCount,
                               int64_t* decodeTimeOut) {
    // On failure this throws before decodeTimeOut is touched, so the caller's variable keeps its
    // old value.
    int64_t decodeTime = 0;
    SampleDescriptionHandle sound = description;
    // Without a description, samples of a known format are described as little-endian PCM built
    // from the constructor's values. A track made from compression settings has no such values and
    // passes the null on.
    if (!sound && m_channels > 0 && m_sampleRate > 0)
        sound = std::make_shared<SampleDescription const>(SampleDescription::sound(
            fourCharCode("sowt"), uint16_t(m_channels), uint16_t(m_bitsPerSample), m_sampleRate));
    try {
        decodeTime =
            m_media->addSample(data, size_t(size), decodeDurationPerSample, 0, sound, uint32_t(sampleCount),
                               0, [this, sampleCount](platform::SampleReference const& stored) {
                                   if (!m_recoverableWriter)
                                       return;
                                   // The data handler is flushed before the record is written with
                                   // the same flag, so that the index does not get ahead of the
                                   // media it refers to.
                                   bool flush = shouldFlush(2);
                                   if (flush)
                                       flushDataHandler();
                                   writeRecoveryData(stored.decodeTime, sampleCount, flush);
                               });
    } catch (platform::MovieError const& e) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "Error %d in QTAudioTrack::writeSample - AddMediaSample2, buffer = %p, size = %ld, "
                      "duration = %ld",
                      e.status(), static_cast<void const*>(data), size, decodeDurationPerSample);
        throw VtBase::KryException(std::string(text) + " (" + e.what() + ")\n");
    }
    if (decodeTimeOut)
        *decodeTimeOut = decodeTime;
}

void QTAudioTrack::writeBuffer(int16_t const* data, long byteCount,
                               SampleDescriptionHandle const& description) {
    // Stereo at 16 bits gives 2 x 2 = 4 bytes per frame, so 4096 bytes are added as 1024 samples
    // of duration 1. Byte counts should be whole multiples of this, because the division drops a
    // remainder.
    uint32_t bytesPerFrame = m_channels * (m_bitsPerSample / 8);
    // A track made from compression settings has no sample format of its own to count by.
    if (bytesPerFrame == 0)
        throw VtBase::KryException("Error in QTAudioTrack::writeBuffer - the track has no sample format");
    writeSample(reinterpret_cast<uint8_t const*>(data), byteCount, 1, description,
                int(byteCount / bytesPerFrame), nullptr);
}

void QTAudioTrack::writeCompressedBuffer(uint8_t const* data, unsigned, long*,
                                         std::vector<uint8_t> const& packetDescriptions, long,
                                         SampleDescriptionHandle const& description) {
    // Built from the first call's description and kept for the track's life: later calls may pass
    // another description to the media, but the frames per packet stay as first set.
    if (!m_compressedStreamDescription) {
        if (!description || description->kind() != SampleDescription::Kind::sound)
            throw VtBase::SetupException("Unable to get audio stream basic description", 0);
        AudioStreamBasicDescription asbd;
        asbd.mSampleRate = description->sampleRate();
        asbd.mChannelsPerFrame = description->channels();
        bool aac = description->format() == fourCharCode("mp4a");
        asbd.mFormatID = aac ? kAudioFormatMPEG4AAC : description->format();
        // An AAC packet lasts 1024 units of media time, so three packets advance the media by
        // 3072. Packets of other formats count as one frame each.
        asbd.mFramesPerPacket = aac ? 1024 : 1;
        m_compressedStreamDescription = asbd;
    }
    // Whole entries are counted and trailing bytes ignored: 40 bytes hold two packets. An empty
    // vector adds nothing.
    size_t count = packetDescriptions.size() / sizeof(AudioStreamPacketDescription);
    for (size_t i = 0; i < count; ++i) {
        AudioStreamPacketDescription packet;
        // Copied out because a byte vector promises no particular alignment for the structure. The
        // start offset counts from the beginning of data. If a packet fails, those before it stay
        // in the media.
        std::memcpy(&packet, packetDescriptions.data() + i * sizeof packet, sizeof packet);
        try {
            m_media->addSample(data + packet.mStartOffset, packet.mDataByteSize,
                               m_compressedStreamDescription->mFramesPerPacket, 0, description, 1, 0,
                               [this](platform::SampleReference const& stored) {
                                   // Unlike writeSample, this asks shouldFlush and flushes the
                                   // media even when there is no recovery writer; just the index
                                   // record depends on one.
                                   bool flush = shouldFlush(2);
                                   if (flush)
                                       flushDataHandler();
                                   if (m_recoverableWriter)
                                       writeRecoveryData(stored.decodeTime, 1, flush);
                               });
        } catch (platform::MovieError const& e) {
            throw VtBase::KryException(std::string("Error in writeCompressedBuffer (") + e.what() + ")");
        }
    }
}

// Callers check m_recoverableWriter first, as it is used here without a test.
void QTAudioTrack::writeRecoveryData(int64_t decodeTime, long sampleCount, bool flush) {
    m_recoverableWriter->writeRecoveryData(decodeTime, sampleCount, m_trackId, nullptr, 0, flush);
}

// ---- compression ------------------------------------------------------------------------------

OSStatus QTAudioTrack::setInputASBD(AudioStreamBasicDescription const& description) {
    return m_compressor ? m_compressor->setInputDescription(description) : paramErr;
}

namespace {

// Sizes of Core Audio's channel layout: a header of three 32-bit words (tag at 0, bitmap at 4,
// description count at 8), then one 20-byte description per channel.
constexpr size_t kLayoutHeaderBytes = 12;
constexpr size_t kDescriptionBytes = 20;

// A zeroed layout block, or none when memory runs out.
std::optional<std::vector<uint8_t>> zeroedLayout(size_t bytes) {
    try {
        return std::vector<uint8_t>(bytes, 0);
    } catch (std::bad_alloc const&) {
        return std::nullopt;
    }
}

void putWord(std::vector<uint8_t>& layout, size_t offset, uint32_t value) {
    std::memcpy(layout.data() + offset, &value, 4);
}

} // namespace

// The low 16 bits of a tag hold its channel count, so a stereo tag starts with 12 + 2 x 20 = 52
// bytes. The compressor is reached in the last step alone, after the layout is complete.
OSStatus QTAudioTrack::setInputLayoutWithTag(uint32_t layoutTag) {
    if (!m_compressor)
        return paramErr;
    // Room for as many descriptions as the tag names channels.
    auto layout = zeroedLayout(kLayoutHeaderBytes + kDescriptionBytes * (layoutTag & 0xFFFFu));
    if (!layout)
        return memFullErr;
    putWord(*layout, 0, layoutTag);
    if (layoutTag == kAudioChannelLayoutTag_Mono) {
        // Replaces the block holding the tag with a fresh one of 32 bytes. Its zero tag means that
        // the channel descriptions apply, and the one description is labelled mono.
        layout = zeroedLayout(kLayoutHeaderBytes + kDescriptionBytes);
        if (!layout)
            return memFullErr;
        putWord(*layout, 8, 1);
        putWord(*layout, kLayoutHeaderBytes, kAudioChannelLabel_Mono);
    } else if (layoutTag != kAudioChannelLayoutTag_UseChannelDescriptions) {
        // A bitmap or a named layout: the layout services spell out its channels one by one, in the
        // layout's own order.
        bool const bitmap = layoutTag == kAudioChannelLayoutTag_UseChannelBitmap;
        auto const property = bitmap ? AudioSiphon::kAudioFormatProperty_ChannelLayoutForBitmap
                                     : AudioSiphon::kAudioFormatProperty_ChannelLayoutForTag;
        uint32_t specifier = 0;
        // The services take the bitmap itself for a bitmap and the tag for a named layout, hence
        // the two offsets.
        std::memcpy(&specifier, layout->data() + (bitmap ? 4 : 0), 4);
        uint32_t needed = 0;
        OSStatus status = AudioSiphon::AudioFormatGetPropertyInfo(property, 4, &specifier, &needed);
        if (status != noErr)
            return status;
        // The block grows when the answer needs more room and otherwise keeps its size, which is
        // then passed as the capacity.
        if (needed > layout->size()) {
            layout = zeroedLayout(needed);
            if (!layout)
                return memFullErr;
        }
        auto size = uint32_t(layout->size());
        status = AudioSiphon::AudioFormatGetProperty(property, 4, &specifier, &size, layout->data());
        if (status != noErr)
            return status;
        // Marks a named layout as described channel by channel, so that the descriptions just
        // fetched are what counts and not the name.
        if (!bitmap)
            putWord(*layout, 0, kAudioChannelLayoutTag_UseChannelDescriptions);
    }
    return m_compressor->setInputLayout(*layout);
}

size_t QTAudioTrack::inputLayoutSize() const {
    return m_compressor ? m_compressor->inputLayoutSize() : 0;
}

std::vector<uint8_t> QTAudioTrack::inputLayout() const {
    return m_compressor ? m_compressor->inputLayout() : std::vector<uint8_t>();
}

// Fills the caller's buffers and adds nothing to the media, so the packets still have to be
// stored, for example through writeCompressedBuffer with compressedSoundDescription.
OSStatus QTAudioTrack::compressAndWriteWithSCAudioFillBuffer(AudioConverterComplexInputDataProc input,
                                                             void* userData, uint32_t* ioPacketCount,
                                                             AudioBufferList* output,
                                                             AudioStreamPacketDescription* descriptions) {
    return m_compressor ? m_compressor->fillBuffer(input, userData, ioPacketCount, output, descriptions)
                        : paramErr;
}

SampleDescriptionHandle QTAudioTrack::compressedSoundDescription() const {
    return m_compressor ? m_compressor->soundDescription() : nullptr;
}

// ---- times and records ------------------------------------------------------------------------

TimeRecord QTAudioTrack::getMediaTimeRecordWithTime(long value) const {
    return {value, m_media->timeScale(), nullptr};
}

// Labels the value with the movie's scale and converts nothing; the caller must already have it in
// that scale.
TimeRecord QTAudioTrack::getTrackTimeRecordWithTime(long value) const {
    return {value, platform::Movie::kTimeScale, nullptr};
}

// The order and width of these fields are the record's format, so a change here has to be matched
// by whatever reads the index.
void QTAudioTrack::writeRecoveryHeader(FILE* stream) {
    writeRecoveryLabel(stream, "QTAH");
    writeRecoveryU32(stream, m_trackId);
    writeRecoveryU32(stream, m_channels);
    writeRecoveryU32(stream, m_sampleRate);
    writeRecoveryU32(stream, m_bitsPerSample);
}

// The size goes first so that a reader knows how many bytes follow. The description must not be
// null.
void QTAudioTrack::writeSampleDescription(SampleDescriptionHandle const& description, FILE* stream) {
    writeRecoveryU32(stream, description->size());
    std::fwrite(description->bytes().data(), 1, description->size(), stream);
}

} // namespace VtRenderLib
