// The movie writer's sound track: adds uncompressed samples of a known format, packets an encoder
// already compressed, or AAC that it compresses itself from the settings of the audio dialog; records
// what it adds in the recovery index when it has one. Written by one thread at a time. Stands on our
// movie layer (libavformat) and libavcodec's AAC encoder.
#pragma once

#include "moviewriter/AudioTypes.h"
#include "moviewriter/CompressionSettings.h"
#include "moviewriter/KryQTTrack.h"
#include "moviewriter/MovieTrack.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace VtRenderLib {

class QTRecoveryWriterFile;

namespace platform {
class AudioCompressor;
class Movie;
} // namespace platform

class QTAudioTrack : public virtual VtBase::Object, public MovieTrack, public KryQTTrack {
public:
    // Samples of that format; records go to the given index (none with null).
    QTAudioTrack(unsigned trackId, platform::Movie* movie, uint32_t channels, uint32_t sampleRate,
                 uint32_t bitsPerSample, unsigned long unused, QTRecoveryWriterFile* recoveryFile);
    // Compressed with the settings of the audio dialog; keeps no index.
    QTAudioTrack(unsigned trackId, platform::Movie* movie, QTAtomContainer const& settings);
    ~QTAudioTrack() override;

    static QTAtomContainerRef newSCAudioSettingsFromUserDialog();

    void startTrack() override;
    void pauseTrackWithDuration(TimeRecord duration) override;
    void unpauseTrack() override;
    void flushTrackDataToDisk() override {}
    TimeRecord getCurrentMediaSegmentTimeRecord() override;
    void insertMediaIntoTrackWithDuration(TimeRecord duration) override;
    void insertMediaIntoTrackWithMediaDuration() override;

    // 16-bit samples of the track's format: byteCount / (channels x bytes per sample) samples.
    virtual void writeBuffer(int16_t const* data, long byteCount, SampleDescriptionHandle const& description);
    // packetDescriptions holds 16-byte AudioStreamPacketDescription entries, one per packet in data.
    virtual void writeCompressedBuffer(uint8_t const* data, unsigned unused1, long* unused2,
                                       std::vector<uint8_t> const& packetDescriptions, long unused3,
                                       SampleDescriptionHandle const& description);
    void writeSample(uint8_t const* data, long size, long decodeDurationPerSample,
                     SampleDescriptionHandle const& description, int sampleCount, int64_t* decodeTimeOut);

    OSStatus setInputASBD(AudioStreamBasicDescription const& description);
    // Gives the compressor the layout of the tag, with every channel described: mono as one mono
    // channel, named layouts and bitmaps spelled out by the layout services. A tag they do not know
    // answers their error and leaves the compressor's layout as it was.
    OSStatus setInputLayoutWithTag(uint32_t layoutTag);
    OSStatus compressAndWriteWithSCAudioFillBuffer(AudioConverterComplexInputDataProc input, void* userData,
                                                   uint32_t* ioPacketCount, AudioBufferList* output,
                                                   AudioStreamPacketDescription* descriptions);
    // The sound description of the packets compressAndWriteWithSCAudioFillBuffer makes.
    SampleDescriptionHandle compressedSoundDescription() const;
    AudioStreamBasicDescription outputDescription() const { return m_outputDescription; }
    // The layout the compressor was last given (its bytes), empty when it was given none.
    size_t inputLayoutSize() const;
    std::vector<uint8_t> inputLayout() const;

    TimeRecord getMediaTimeRecordWithTime(long value) const;
    TimeRecord getTrackTimeRecordWithTime(long value) const;
    TimeRecord getTimeRecordForCurrentMediaSegment() { return getCurrentMediaSegmentTimeRecord(); }

    char const* sampleLabel() const override { return "QTAS"; }
    void writeRecoveryHeader(FILE* stream) override;
    void writeSampleDescription(SampleDescriptionHandle const& description, FILE* stream) override;

    unsigned trackId() const { return m_trackId; }

    // The current segment's encoded sound is heard from media time `start` for at most `duration`:
    // the AAC encoder's priming before it and its padding to whole packets after it are not. The
    // segment's length and the media its insertion places are then only that stretch. A new segment
    // (startTrack, unpauseTrack) is heard whole again until told otherwise.
    void setHeardMedia(TimeValue start, TimeValue duration);

private:
    TimeValue heardStart() const;
    int64_t heardLength() const;

    void initializeQTTrack(platform::Movie* movie, TimeScale timeScale);
    void writeRecoveryData(int64_t decodeTime, long sampleCount, bool flush);

    std::optional<AudioStreamBasicDescription> m_compressedStreamDescription;
    AudioStreamBasicDescription m_outputDescription;
    std::unique_ptr<platform::AudioCompressor> m_compressor;
    uint32_t m_channels = 0;
    uint32_t m_sampleRate = 0;
    uint32_t m_bitsPerSample = 0;
    unsigned m_trackId = 0;
    std::optional<std::pair<TimeValue, TimeValue>> m_heardMedia;
};

} // namespace VtRenderLib
