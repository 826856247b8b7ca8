/*
 * Feeds generated sine tones through AACEncoder and judges the outcome by decoding it again.
 * Interleaved 16-bit PCM goes into the encoder, the packets come back through an output object
 * that writes an ADTS file, and FFmpeg decodes that file to float samples per channel. The same
 * tone formula makes the input and the expected signal, so the two are compared by RMS error after
 * shifting by the encoder's delay. A round trip needs a fixed order: set the output, encode,
 * flush, close the file, then decode. Other tests check the sound description, the settings and
 * the input formats that the constructor refuses.
 */
#include "moviewriter/AACEncoder.h"

#include "FFmpegReadback.h"
#include "fixtures/MediaFixtures.h"
#include "moviewriter/ADTSHeader.h"
#include "moviewriter/platform/CodecConfig.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace VtRenderLib;

namespace {

// Interleaved PCM has one frame per packet, so both byte sizes are channels * 2: 4 for stereo.
// Zero channels gives zero sizes, which the refusal test uses on purpose.
AudioStreamBasicDescription pcm16(double sampleRate, std::uint32_t channels) {
    AudioStreamBasicDescription format;
    format.mSampleRate = sampleRate;
    format.mFormatID = kAudioFormatLinearPCM;
    format.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
    format.mBytesPerPacket = format.mBytesPerFrame = channels * 2;
    format.mFramesPerPacket = 1;
    format.mChannelsPerFrame = channels;
    format.mBitsPerChannel = 16;
    return format;
}

// Each channel has its own pitch (440, 880, 1320 Hz), so swapped or missing channels show up as a
// large error. The peak of 0.5 gives an RMS of about 0.35.
double toneAt(std::uint32_t channel, long long frame, double sampleRate) {
    return 0.5 * std::sin(2 * std::numbers::pi * 440.0 * (channel + 1) * double(frame) / sampleRate);
}

// Sample c of frame i starts at byte (i * channels + c) * 2; in stereo, frame 3 of channel 1 is at
// byte 14. The peak is about 16384, well inside the 16-bit range.
std::vector<std::uint8_t> tonePcm16(long long frames, std::uint32_t channels, double sampleRate) {
    std::vector<std::uint8_t> bytes(std::size_t(frames) * channels * 2);
    for (long long i = 0; i < frames; ++i)
        for (std::uint32_t c = 0; c < channels; ++c) {
            auto const value = std::int16_t(std::lround(toneAt(c, i, sampleRate) * 32767));
            // Copied in the host's byte order, which has to match the format from pcm16, where the
            // big-endian flag is not set.
            std::memcpy(&bytes[(std::size_t(i) * channels + c) * 2], &value, 2);
        }
    return bytes;
}

// Writes an ADTS stream the way the MP4 pipeline's encoder does: header, then packet.
class AdtsFileOutput : public AACEncoderOutput {
public:
    // Binary mode keeps newline bytes inside packets from being translated on platforms that do
    // so.
    explicit AdtsFileOutput(std::string const& path) : m_file(path, std::ios::binary) {}
    void aacOutput(std::uint8_t const* packet, std::uint32_t size, AudioStreamBasicDescription const& format,
                   AudioStreamPacketDescription const& description, SampleDescriptionHandle const&) override {
        EXPECT_EQ(description.mDataByteSize, size);
        // Built anew for each packet, because an ADTS header carries the length of its own frame.
        std::uint8_t header[ADTSHeader::size];
        ADTSHeader::create(header, false, 2, int(format.mSampleRate), int(format.mChannelsPerFrame),
                           int(size));
        m_file.write(reinterpret_cast<char const*>(header), sizeof header);
        m_file.write(reinterpret_cast<char const*>(packet), size);
        ++packets;
    }
    // Call before reading the file back, so that bytes still buffered in the stream reach it.
    void close() { m_file.close(); }
    int packets = 0;

private:
    std::ofstream m_file;
};

// Stays at zero rate, zero channels and no samples when nothing decodes, so tests assert the
// channel count before indexing samples.
struct Decoded {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::vector<float>> samples; // per channel
};

// Plays the stream back with FFmpeg's own demuxer and decoder.
Decoded decodeAdts(std::string const& path) {
    VtMovieReadback::MovieFile movie(path, "aac");
    Decoded decoded;
    VtMovieReadback::Decoding how;
    how.failOnRefusedPacket = false;
    movie.decode(
        {0},
        [&](int, AVFrame& frame) {
            decoded.sampleRate = frame.sample_rate;
            decoded.channels = frame.ch_layout.nb_channels;
            // Runs for each frame; with an unchanged channel count it keeps the samples gathered
            // so far.
            decoded.samples.resize(std::size_t(decoded.channels));
            for (int c = 0; c < decoded.channels; ++c) {
                // FFmpeg's AAC decoder gives planar float, one plane per channel, hence the cast
                // and no de-interleaving.
                auto const* data = reinterpret_cast<float const*>(frame.extended_data[c]);
                decoded.samples[std::size_t(c)].insert(decoded.samples[std::size_t(c)].end(), data,
                                                       data + frame.nb_samples);
            }
        },
        how);
    return decoded;
}

// The decoded stream starts with the encoder's one packet of delay.
constexpr long long kEncoderDelay = 1024;

// Both bounds count input frames, `to` excluded: input frame 1024 is compared with decoded sample
// 2048. The range must not be empty, and decoded must hold at least to + kEncoderDelay samples,
// since the indexing is unchecked.
double rmsError(std::vector<float> const& decoded, long long from, long long to,
                std::function<double(long long)> const& expected) {
    double sum = 0;
    for (long long i = from; i < to; ++i) {
        double const e = decoded[std::size_t(i + kEncoderDelay)] - expected(i);
        sum += e * e;
    }
    return std::sqrt(sum / double(to - from));
}

class AacEncoderTest : public testing::Test {
protected:
    VtMediaLibTest::ScratchFolder folder;
};

// One second and a bit, fed in video-frame-sized pieces: after flush every sample is in the stream,
// the last, short packet too.
TEST_F(AacEncoderTest, EncodesEverySampleUpToTheLast) {
    // 44400 frames are 43 full packets of 1024 and 368 frames over, so the last packet has to be
    // padded.
    long long const frames = 44100 + 300;
    std::vector<std::uint8_t> const pcm = tonePcm16(frames, 2, 44100);
    std::string const path = folder.file("tone.aac");
    // Declared before the encoder, so it is destroyed after the encoder that was given its
    // address.
    AdtsFileOutput output(path);
    AACEncoder encoder(pcm16(44100, 2));
    encoder.setEncoderOutput(&output);
    EXPECT_EQ(encoder.outputASBD().mFramesPerPacket, 1024u);
    EXPECT_EQ(encoder.outputASBD().mChannelsPerFrame, 2u);
    // 5880 bytes are 1470 stereo frames, not a multiple of 1024, so packets straddle calls. The
    // last piece is only 1200 bytes.
    for (std::size_t at = 0; at < pcm.size(); at += 5880)
        encoder.encode(pcm.data() + at, std::uint32_t(std::min<std::size_t>(5880, pcm.size() - at)));
    int const beforeFlush = output.packets;
    encoder.flush();
    EXPECT_GT(output.packets, beforeFlush);
    output.close();

    Decoded const decoded = decodeAdts(path);
    ASSERT_EQ(decoded.sampleRate, 44100);
    ASSERT_EQ(decoded.channels, 2);
    // Also guards rmsError, which reads up to sample 45424 below.
    ASSERT_GE(static_cast<long long>(decoded.samples[0].size()), frames + kEncoderDelay);
    for (std::uint32_t c = 0; c < 2; ++c) {
        auto const expected = [c](long long i) { return toneAt(c, i, 44100); };
        EXPECT_LT(rmsError(decoded.samples[c], 1024, frames - 400, expected), 0.02) << "channel " << c;
        // The tail that only flush() brings out; the padded last packet is coded a little more coarsely,
        // but missing sound would show the tone's whole 0.35.
        EXPECT_LT(rmsError(decoded.samples[c], frames - 400, frames, expected), 0.08) << "channel " << c;
    }
}

// The expected signal is the mean of the three tones, not their sum, so a mix that dropped a
// channel or skipped the division would miss the limit.
TEST_F(AacEncoderTest, MixesMoreThanTwoChannelsIntoOne) {
    long long const frames = 8 * 1024;
    std::vector<std::uint8_t> const pcm = tonePcm16(frames, 3, 48000);
    std::string const path = folder.file("three.aac");
    AdtsFileOutput output(path);
    AACEncoder encoder(pcm16(48000, 3));
    EXPECT_EQ(encoder.outputASBD().mChannelsPerFrame, 1u);
    encoder.setEncoderOutput(&output);
    encoder.encode(pcm.data(), std::uint32_t(pcm.size()));
    encoder.flush();
    output.close();

    Decoded const decoded = decodeAdts(path);
    ASSERT_EQ(decoded.channels, 1);
    auto const mixed = [](long long i) {
        return (toneAt(0, i, 48000) + toneAt(1, i, 48000) + toneAt(2, i, 48000)) / 3;
    };
    EXPECT_LT(rmsError(decoded.samples[0], 1024, frames, mixed), 0.03);
}

TEST_F(AacEncoderTest, SoundDescriptionCarriesTheDecoderConfiguration) {
    AACEncoder encoder(pcm16(44100, 2));
    SampleDescriptionHandle const description = encoder.createOutputSoundDesc();
    EXPECT_EQ(description->format(), fourCharCode("mp4a"));
    EXPECT_EQ(description->sampleRate(), 44100u);
    EXPECT_EQ(description->channels(), 2u);
    std::optional<std::vector<std::uint8_t>> const esds = description->extension(fourCharCode("esds"));
    ASSERT_TRUE(esds.has_value());
    std::optional<std::vector<std::uint8_t>> const config = platform::audioSpecificConfigFromEsds(*esds);
    ASSERT_TRUE(config.has_value());
    // AudioSpecificConfig: AAC LC, 44100 Hz, two channels.
    ASSERT_GE(config->size(), 2u);
    // The bits 00010 0100 0010 000 split into object type 2 (AAC LC), rate index 4 (44100 Hz) and
    // channel configuration 2; together they make 0x12 0x10.
    EXPECT_EQ((*config)[0], 0x12);
    EXPECT_EQ((*config)[1], 0x10);
}

TEST_F(AacEncoderTest, SettingsChainBeforeEncodingAndAreRefusedAfter) {
    AACEncoder encoder(pcm16(44100, 1));
    // Comparing addresses shows that the chained setters return the encoder itself, not a copy.
    EXPECT_EQ(&encoder.setQuality(kAudioConverterQuality_Low).setBitRate(64000), &encoder);
    std::vector<std::uint8_t> const pcm = tonePcm16(4096, 1, 44100);
    encoder.encode(pcm.data(), std::uint32_t(pcm.size()));
    try {
        encoder.setBitRate(96000);
        // FAIL leaves the test at once, so the setQuality check below runs only after the bit rate
        // was refused.
        FAIL() << "a bit rate was accepted mid-stream";
    } catch (std::runtime_error const& error) {
        EXPECT_STREQ(error.what(), "unable to set bit rate:-50");
    }
    EXPECT_THROW(encoder.setQuality(kAudioConverterQuality_Max), std::runtime_error);
}

TEST(AacEncoderSetUp, RefusesInputItCannotEncode) {
    struct Case {
        char const* name;
        AudioStreamBasicDescription format;
        char const* message;
    };
    AudioStreamBasicDescription bigEndian = pcm16(44100, 2);
    bigEndian.mFormatFlags |= kAudioFormatFlagIsBigEndian;
    AudioStreamBasicDescription noChannels = pcm16(44100, 0);
    AudioStreamBasicDescription bits24 = pcm16(44100, 2);
    bits24.mBitsPerChannel = 24;
    bits24.mBytesPerFrame = 6;
    // 44000 Hz is not among the standard AAC sampling rates.
    AudioStreamBasicDescription oddRate = pcm16(44000, 2);
    AudioStreamBasicDescription compressed = pcm16(44100, 2);
    compressed.mFormatID = kAudioFormatMPEG4AAC;
    for (Case const& c : {Case{"big-endian", bigEndian, "AudioConverterNew failed:1718449215"},
                          Case{"no channels", noChannels, "unable to create output asbd:1718449215"},
                          Case{"24-bit", bits24, "AudioConverterNew failed:1718449215"},
                          Case{"compressed input", compressed, "AudioConverterNew failed:1718449215"},
                          Case{"44000 Hz", oddRate, "AudioConverterNew failed:"}}) {
        try {
            AACEncoder encoder(c.format);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (std::runtime_error const& error) {
            // rfind from position 0 matches only at the start of the text, so a case may give just
            // a prefix, as the 44000 Hz one does by leaving out the error code.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << c.name << ": " << error.what();
        }
    }
}

} // namespace
