/*
 * Opens a media file with libavformat, turns what its header and the stream analysis tell into one
 * StreamFacts per stream, and answers deeper questions by reading packets. The constructor does
 * the first part in a fixed order: open, analyse, collect the facts, then add the clean apertures
 * to the facts already collected. The three reading methods share the one read position of the
 * open file and none of them rewinds it, so each starts where the one before stopped and the order
 * of calls changes their results.
 */
#include "medialib/platform/MovieProbe.h"

#include "medialib/exceptions/IOException.h"
#include "medialib/platform/CleanAperture.h"
#include "medialib/platform/DisplayRotation.h"
#include "medialib/platform/StreamAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <new>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}

namespace VtMediaLib::platform {

namespace {

// FFmpeg's free functions take the address of a pointer and null it. Here and in the deleters
// below that is the parameter's own copy, which unique_ptr does not mind.
struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct CodecFreer {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

// Hands every decoded frame's sample count to the total; false on a decoding error.
bool drainFrames(AVCodecContext* codec, AVFrame* frame, std::int64_t& total) {
    // A packet can yield several frames or none, so frames are taken until the decoder wants more
    // input (EAGAIN) or, after the flush, reports its end.
    for (;;) {
        int const got = avcodec_receive_frame(codec, frame);
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return true;
        if (got < 0)
            return false;
        // nb_samples counts per channel: a stereo frame of 1024 samples adds 1024, not 2048.
        total += frame->nb_samples;
        av_frame_unref(frame);
    }
}

std::string errorText(int code) {
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof buffer);
    return buffer;
}

StreamFacts factsOf(AVFormatContext const& format, AVStream const& stream) {
    StreamFacts facts;
    AVCodecParameters const& codec = *stream.codecpar;
    facts.timeBaseNum = stream.time_base.num;
    facts.timeBaseDen = stream.time_base.den;
    if (stream.start_time != AV_NOPTS_VALUE)
        facts.start = stream.start_time;
    // The file's length is in microseconds and stands in when the stream states none: 2000000
    // becomes 180000 in a time base of 1/90000. With neither known, the duration keeps its -1.
    if (stream.duration != AV_NOPTS_VALUE && stream.duration >= 0)
        facts.duration = stream.duration;
    else if (format.duration != AV_NOPTS_VALUE && format.duration >= 0 && stream.time_base.num > 0)
        facts.duration = av_rescale_q(format.duration, AV_TIME_BASE_Q, stream.time_base);
    // FFmpeg gives 0 for an unknown count, which leaves the field at -1.
    if (stream.nb_frames > 0)
        facts.frameCount = stream.nb_frames;
    facts.attachedPicture = (stream.disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
    // FFmpeg keeps the code's first letter in the lowest byte.
    std::uint32_t const tag = codec.codec_tag;
    // Reverses the four bytes: 'avc1' arrives as 0x31637661 and leaves as 0x61766331.
    facts.fourCharCode = (tag & 0xffu) << 24 | (tag & 0xff00u) << 8 | (tag & 0xff0000u) >> 8 | (tag >> 24);
    facts.hasDecoder = codec.codec_id != AV_CODEC_ID_NONE && avcodec_find_decoder(codec.codec_id) != nullptr;

    switch (codec.codec_type) {
    case AVMEDIA_TYPE_VIDEO:
        facts.kind = StreamFacts::Kind::Video;
        // Width and height stay as coded even for a quarter turn; whoever shows the picture swaps
        // them by the rotation.
        facts.width = codec.width;
        facts.height = codec.height;
        facts.rotation = clockwiseRotation(stream);
        break;
    case AVMEDIA_TYPE_AUDIO:
        facts.kind = StreamFacts::Kind::Audio;
        facts.sampleRate = codec.sample_rate;
        facts.channels = codec.ch_layout.nb_channels;
        // Plain sample formats say their size exactly; lossless coders state what they keep;
        // lossy ones declare none.
        facts.bitsPerSample = av_get_exact_bits_per_sample(codec.codec_id);
        if (facts.bitsPerSample == 0)
            facts.bitsPerSample = codec.bits_per_raw_sample;
        break;
    default:
        facts.kind = StreamFacts::Kind::Other;
        break;
    }
    return facts;
}

// A side of a clean aperture in 16.16 fixed point; 0 when it does not fit.
std::int32_t fixedOf(double value) {
    // 1920.0 becomes 125829120; sides of 32768 and more do not fit.
    double const fixed = std::round(value * 65536.0);
    // The negated comparison also refuses NaN, which a fraction of 0/0 gives. The upper bound is
    // tested before the cast because converting a double that is out of range is undefined.
    if (!(fixed > 0.0) || fixed > double(std::numeric_limits<std::int32_t>::max()))
        return 0;
    return std::int32_t(fixed);
}

// libavformat reads no 'clap' box: QuickTime and MP4 files have theirs read from the file itself,
// matched to their streams by track ID.
void addCleanApertures(AVFormatContext const& format, std::string const& path,
                       std::vector<StreamFacts>& streams) {
    // The name is a comma-separated list of the formats that this one demuxer reads, hence the
    // comparison of its beginning only.
    if (format.iformat == nullptr || std::strncmp(format.iformat->name, "mov,", 4) != 0)
        return;
    std::map<std::uint32_t, CleanAperture> const apertures = readCleanApertures(path);
    for (unsigned i = 0; i < format.nb_streams && i < streams.size(); ++i) {
        AVStream const& stream = *format.streams[i];
        auto const found = apertures.find(static_cast<std::uint32_t>(stream.id));
        if (streams[i].kind != StreamFacts::Kind::Video || found == apertures.end())
            continue;
        CleanAperture const& aperture = found->second;
        // The container's aspect ratio goes before the codec's. A numerator of 0 means unknown,
        // and when both are unknown the pixels count as square.
        AVRational const aspect = stream.sample_aspect_ratio.num > 0 && stream.sample_aspect_ratio.den > 0
                                      ? stream.sample_aspect_ratio
                                      : stream.codecpar->sample_aspect_ratio;
        double const pixelAspect = aspect.num > 0 && aspect.den > 0 ? av_q2d(aspect) : 1.0;
        // Only the width takes the pixel aspect: 704 stored pixels at 10:11 are shown as 640, kept
        // as 41943040.
        std::int32_t const width = fixedOf(double(aperture.widthN) / aperture.widthD * pixelAspect);
        std::int32_t const height = fixedOf(double(aperture.heightN) / aperture.heightD);
        // Both sides are set or neither, so that 0 by 0 remains the one sign of no clean aperture.
        if (width == 0 || height == 0)
            continue;
        streams[i].cleanApertureWidth = width;
        streams[i].cleanApertureHeight = height;
    }
}

} // namespace

constexpr std::int64_t kWaveProbeBytes = 32 * 1024;

struct MovieProbe::Context {
    std::unique_ptr<AVFormatContext, FormatCloser> format;
};

MovieProbe::MovieProbe(std::string const& path) : m_context(std::make_unique<Context>()) {
    AVFormatContext* raw = nullptr;
    int const opened = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
    if (opened < 0)
        throw IOException("cannot open " + path + ": " + errorText(opened));
    // Owned from here on: if a later step of the constructor throws, the finished member m_context
    // still closes the file, although ~MovieProbe does not run.
    m_context->format.reset(raw);

    // A WAVE file's header gives its sound whole; FFmpeg would still look through megabytes of its
    // samples for another codec hidden in them, which the first 32 KB show as well.
    if (raw->iformat != nullptr && std::strcmp(raw->iformat->name, "wav") == 0)
        raw->probesize = std::min<std::int64_t>(raw->probesize, kWaveProbeBytes);
    int const found = findStreamInfoOfDecodableTracks(raw);
    if (found < 0)
        throw IOException("cannot read the streams of " + path + ": " + errorText(found));

    for (unsigned i = 0; i < raw->nb_streams; ++i)
        m_streams.push_back(factsOf(*raw, *raw->streams[i]));
    // Comes last because it changes entries of m_streams in place, by stream index.
    addCleanApertures(*raw, path, m_streams);
}

// Defined here because destroying the unique_ptr needs the complete Context, which the header only
// declares.
MovieProbe::~MovieProbe() = default;

std::vector<std::int64_t> MovieProbe::countPackets(std::vector<std::size_t> const& streams,
                                                   std::int64_t limit) {
    std::vector<std::int64_t> counts(streams.size(), 0);
    auto const allReached = [&] {
        for (std::int64_t const count : counts)
            if (count < limit)
                return false;
        return true;
    };
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    if (!packet)
        throw std::bad_alloc();
    // The limit is tested before each read, so an empty list or a limit of 0 takes no packet from
    // the file.
    while (!allReached() && av_read_frame(m_context->format.get(), packet.get()) >= 0) {
        // A stream listed twice is counted in both places. Counts are not capped: with a limit of
        // 10, one stream may stand at 200 by the time a sparser one reaches 10.
        for (std::size_t i = 0; i < streams.size(); ++i)
            if (static_cast<std::size_t>(packet->stream_index) == streams[i])
                ++counts[i];
        av_packet_unref(packet.get());
    }
    return counts;
}

std::vector<bool> MovieProbe::encryptedStreams(std::int64_t packetLimit) {
    AVFormatContext* const format = m_context->format.get();
    std::vector<bool> encrypted(format->nb_streams, false);
    for (unsigned i = 0; i < format->nb_streams; ++i)
        encrypted[i] =
            av_stream_get_side_data(format->streams[i], AV_PKT_DATA_ENCRYPTION_INIT_INFO, nullptr) != nullptr;
    std::vector<std::int64_t> seen(format->nb_streams, 0);
    auto const allSeen = [&] {
        return std::all_of(seen.begin(), seen.end(),
                           [&](std::int64_t count) { return count >= packetLimit; });
    };
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    if (!packet)
        throw std::bad_alloc();
    // Every stream has to reach the limit, so one with fewer packets, such as a single cover
    // picture, makes this read on to the end of the file.
    while (!allSeen() && av_read_frame(format, packet.get()) >= 0) {
        auto const index = static_cast<std::size_t>(packet->stream_index);
        // Some formats reveal streams only while being read; the vectors were sized before, so
        // packets of such late streams are passed over.
        if (index < encrypted.size() && seen[index] < packetLimit) {
            ++seen[index];
            if (av_packet_get_side_data(packet.get(), AV_PKT_DATA_ENCRYPTION_INFO, nullptr) != nullptr)
                encrypted[index] = true;
        }
        av_packet_unref(packet.get());
    }
    return encrypted;
}

std::int64_t MovieProbe::countDecodedSamples(std::size_t stream) {
    AVFormatContext* const format = m_context->format.get();
    if (stream >= format->nb_streams)
        return -1;
    AVCodecParameters const* const parameters = format->streams[stream]->codecpar;
    AVCodec const* const decoder = avcodec_find_decoder(parameters->codec_id);
    if (!decoder)
        return -1;
    std::unique_ptr<AVCodecContext, CodecFreer> codec(avcodec_alloc_context3(decoder));
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    if (!codec || !packet || !frame)
        throw std::bad_alloc();
    // Tells the decoder the unit of the packets' timestamps, which the codec parameters do not
    // carry.
    codec->pkt_timebase = format->streams[stream]->time_base;
    if (avcodec_parameters_to_context(codec.get(), parameters) < 0 ||
        avcodec_open2(codec.get(), decoder, nullptr) < 0)
        return -1;

    std::int64_t total = 0;
    while (av_read_frame(format, packet.get()) >= 0) {
        bool ok = true;
        // Draining after each packet leaves the decoder ready for input, so the next send is not
        // turned away with EAGAIN.
        if (static_cast<std::size_t>(packet->stream_index) == stream)
            ok = avcodec_send_packet(codec.get(), packet.get()) >= 0 &&
                 drainFrames(codec.get(), frame.get(), total);
        av_packet_unref(packet.get());
        if (!ok)
            return -1;
    }
    // A null packet starts the flush: decoders may hold frames back, and without this the last
    // ones would be missing from the total.
    if (avcodec_send_packet(codec.get(), nullptr) < 0 || !drainFrames(codec.get(), frame.get(), total))
        return -1;
    return total;
}

} // namespace VtMediaLib::platform
