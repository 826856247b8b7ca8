#include "audiosiphon/platform/MovieAudioExtraction.h"

#include "audiosiphon/QTException.h"
#include "audiosiphon/platform/SampleFormat.h"
#include "audiosiphon/platform/SoundStreamAnalysis.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace AudioSiphon {

struct MovieRecord {
    std::string path;
    AVFormatContext* format = nullptr;
    // The extraction that moved the demuxer last (its serial; 0 for none). Extractions that share the
    // movie find their own place again before they read on after another one.
    std::uint64_t reader = 0;
};

void disposeMovie(Movie movie) {
    if (!movie)
        return;
    avformat_close_input(&movie->format);
    delete movie;
}

namespace platform {

namespace {

struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwrFreer {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
struct FifoFreer {
    void operator()(AVAudioFifo* f) const { av_audio_fifo_free(f); }
};
struct SamplesFreer {
    void operator()(std::uint8_t** data) const {
        av_freep(&data[0]);
        av_freep(&data);
    }
};

using CodecPtr = std::unique_ptr<AVCodecContext, CodecFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;
using SwrPtr = std::unique_ptr<SwrContext, SwrFreer>;
using FifoPtr = std::unique_ptr<AVAudioFifo, FifoFreer>;

std::string reason(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Decoding restarts this long before a seek's frame, so that decoders which overlap or carry state
// from earlier packets (AAC, MP3) deliver settled samples from the frame on.
constexpr double kPrerollSeconds = 0.1;

// An extraction that finds its place again after another one read the shared demuxer seeks this far
// before its last packet, then twice as far, this many times.
constexpr int kRefindAttempts = 4;

std::atomic<std::uint64_t> lastSerial{0};

std::uint32_t const kChannelBitmapMask = 0x3FFFF;
constexpr std::size_t kMaxChannels = 64;

struct OutputFormat {
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_NONE;
    int rate = 0;
    int channels = 0;
    bool planar = false;
    int bytesPerSample = 0;
};

AudioStreamBasicDescription floatNonInterleaved(int rate, int channels) {
    AudioStreamBasicDescription f{};
    f.mSampleRate = rate;
    f.mFormatID = kAudioFormatLinearPCM;
    f.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked | kAudioFormatFlagIsNonInterleaved;
    f.mBytesPerPacket = 4;
    f.mFramesPerPacket = 1;
    f.mBytesPerFrame = 4;
    f.mChannelsPerFrame = static_cast<std::uint32_t>(channels);
    f.mBitsPerChannel = 32;
    return f;
}

} // namespace

namespace {

Movie openMovieAnalysed(std::string const& path, std::string const& failureText,
                        int (*analyse)(AVFormatContext*)) {
    auto movie = std::make_unique<MovieRecord>();
    movie->path = path;
    int code = avformat_open_input(&movie->format, path.c_str(), nullptr, nullptr);
    if (code >= 0) {
        code = analyse(movie->format);
        if (code < 0)
            avformat_close_input(&movie->format);
    }
    if (code < 0)
        throw std::runtime_error(failureText + " " + path + ": " + reason(code));
    return movie.release();
}

} // namespace

Movie openMovie(std::string const& path, std::string const& failureText) {
    return openMovieAnalysed(path, failureText, findStreamInfoOfDecodableTracks);
}

Movie openMovieForSound(std::string const& path, std::string const& failureText) {
    return openMovieAnalysed(path, failureText, findStreamInfoOfSoundTracks);
}

AVFormatContext const* demuxerOf(Movie movie) {
    return movie ? movie->format : nullptr;
}

struct MovieAudioExtraction::Impl {
    MovieRecord* movie = nullptr;
    std::uint64_t const serial = ++lastSerial;
    AVStream* stream = nullptr;
    // Made when decoding needs it: an extraction that only answers for the format holds none.
    CodecPtr codec;
    // The channels the stream's decoder gives, as the first decoder opened gave them.
    AVChannelLayout decodedLayout{};
    bool mp3 = false;

    AudioStreamBasicDescription format{};
    OutputFormat output;
    AudioChannelLayoutWrapper layout{nullptr};
    AVChannelLayout outputLayout{};

    SwrPtr resampler;
    FifoPtr fifo;
    FramePtr frame;
    PacketPtr packet;
    std::uint8_t** scratchData = nullptr;
    int scratchCapacity = 0;

    // Output frame of the next frame a fill hands out, and the seek's frame: what the decoder delivers
    // before it is dropped.
    std::int64_t position = 0;
    std::int64_t target = 0;
    // Output frame of the next frame the resampler hands back; set from the first decoded frame after
    // a seek (then `resync` is cleared).
    std::int64_t produced = 0;
    bool resync = true;
    bool demuxEnded = false;
    bool finished = false;
    // Where the last seek put the demuxer, and the last packet of the stream read since: what this
    // extraction reads next follows it, whoever else moved the demuxer meanwhile.
    std::int64_t seekTimestamp = 0;
    bool readSinceSeek = false;
    std::int64_t lastDts = AV_NOPTS_VALUE;
    std::int64_t lastPts = AV_NOPTS_VALUE;
    std::int64_t lastPos = -1;

    ~Impl() {
        freeScratch();
        av_channel_layout_uninit(&outputLayout);
        av_channel_layout_uninit(&decodedLayout);
    }

    QTException failure(char const* what, int code) const {
        return QTException(std::string(what) + " " + movie->path + ": " + reason(code), code);
    }

    // A decoder of the stream in its first state; failures are reported as the call `what`.
    void openDecoder(char const* what) {
        AVCodec const* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
        if (!decoder)
            throw failure(what, AVERROR_DECODER_NOT_FOUND);
        CodecPtr made(avcodec_alloc_context3(decoder));
        if (!made)
            throw failure(what, AVERROR(ENOMEM));
        int code = avcodec_parameters_to_context(made.get(), stream->codecpar);
        if (code >= 0) {
            made->pkt_timebase = stream->time_base;
            code = avcodec_open2(made.get(), decoder, nullptr);
        }
        if (code < 0)
            throw failure(what, code);
        codec = std::move(made);
    }

    // The track's end in output frames, by the length the file's statistics give the track; -1 when
    // the file gives none. Decoders hand out whole codec frames, so the last one can run past it (an
    // AAC encoder's padding): fills stop here. Positions count from the file's time 0, and a track
    // that starts later (transport streams, camera files) ends its length after its own start.
    std::int64_t endFrame() const {
        AVFormatContext const* format = movie->format;
        AVRational const outputRate{1, output.rate};
        if (stream->duration != AV_NOPTS_VALUE && stream->duration >= 0) {
            std::int64_t const start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
            return av_rescale_q(start + stream->duration, stream->time_base, outputRate);
        }
        if (format->duration != AV_NOPTS_VALUE && format->duration >= 0) {
            std::int64_t const start = format->start_time != AV_NOPTS_VALUE ? format->start_time : 0;
            return av_rescale_q(start + format->duration, AV_TIME_BASE_Q, outputRate);
        }
        return -1;
    }

    void freeScratch() {
        if (scratchData)
            SamplesFreer()(scratchData);
        scratchData = nullptr;
        scratchCapacity = 0;
    }

    std::uint8_t** scratchFor(int samples) {
        if (samples > scratchCapacity) {
            freeScratch();
            int const code = av_samples_alloc_array_and_samples(&scratchData, nullptr, output.channels,
                                                                samples, output.sampleFormat, 0);
            if (code < 0)
                throw failure("MovieAudioExtractionFillBuffer", code);
            scratchCapacity = samples;
        }
        return scratchData;
    }

    void chooseOutputLayout() {
        av_channel_layout_uninit(&outputLayout);
        AudioChannelLayout const* l = layout.ptr();
        if (l) {
            std::uint32_t const tag = l->mChannelLayoutTag;
            AVChannelLayout wanted{};
            if (tag == kAudioChannelLayoutTag_UseChannelBitmap)
                av_channel_layout_from_mask(&wanted, l->mChannelBitmap & kChannelBitmapMask);
            else if (tag == kAudioChannelLayoutTag_Mono)
                wanted = AV_CHANNEL_LAYOUT_MONO;
            else if (tag == kAudioChannelLayoutTag_Stereo)
                wanted = AV_CHANNEL_LAYOUT_STEREO;
            if (wanted.nb_channels == output.channels) {
                outputLayout = wanted;
                return;
            }
            av_channel_layout_uninit(&wanted);
        }
        if (decodedLayout.nb_channels == output.channels && decodedLayout.order == AV_CHANNEL_ORDER_NATIVE)
            av_channel_layout_copy(&outputLayout, &decodedLayout);
        else
            av_channel_layout_default(&outputLayout, output.channels);
    }

    void applyFormat(AudioStreamBasicDescription const& f) {
        AVSampleFormat const sampleFormat = sampleFormatFor(f);
        int const rate = static_cast<int>(f.mSampleRate + 0.5);
        int const channels = static_cast<int>(f.mChannelsPerFrame);
        bool const planar = sampleFormat != AV_SAMPLE_FMT_NONE && av_sample_fmt_is_planar(sampleFormat);
        std::uint32_t const bytesPerFrame = f.mBitsPerChannel / 8 * (planar ? 1u : f.mChannelsPerFrame);
        if (sampleFormat == AV_SAMPLE_FMT_NONE || rate <= 0 || channels <= 0 ||
            channels > static_cast<int>(kMaxChannels) || f.mBytesPerFrame != bytesPerFrame)
            throw failure("MovieAudioExtractionSetProperty", AVERROR(EINVAL));
        format = f;
        output.sampleFormat = sampleFormat;
        output.rate = rate;
        output.channels = channels;
        output.planar = planar;
        output.bytesPerSample = av_get_bytes_per_sample(sampleFormat);
        chooseOutputLayout();
        fifo.reset(av_audio_fifo_alloc(sampleFormat, channels, 4096));
        if (!fifo)
            throw failure("MovieAudioExtractionSetProperty", AVERROR(ENOMEM));
        freeScratch();
    }

    void seek(std::int64_t frame) {
        std::int64_t const from = frame - static_cast<std::int64_t>(kPrerollSeconds * output.rate);
        std::int64_t ts = av_rescale_q(from, AVRational{1, output.rate}, stream->time_base);
        // Never before the first packet, which may lie before time 0 (an encoder's delay that the
        // decoder drops) and must not be skipped when reading from the start.
        std::int64_t first = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        if (AVIndexEntry const* entry = avformat_index_get_entry(stream, 0))
            first = std::min(first, entry->timestamp);
        ts = std::max(ts, first);
        int const code = seekDemuxer(ts);
        if (code < 0)
            throw failure("MovieAudioExtractionSetProperty", code);
        seekTimestamp = ts;
        readSinceSeek = false;
        // A fresh decoder rather than a flushed one: AAC's noise substitution draws from a generator that
        // a flush keeps, so a flushed decoder's samples would depend on what it decoded before. It is
        // made by the first decode after the seek.
        codec.reset();
        resampler.reset();
        av_audio_fifo_reset(fifo.get());
        position = target = frame;
        resync = true;
        demuxEnded = false;
        finished = false;
    }

    // The demuxer at the stream's last packet at or before `ts`; this extraction has it now.
    int seekDemuxer(std::int64_t ts) {
        int code = avformat_seek_file(movie->format, stream->index, INT64_MIN, ts, ts, 0);
        if (code < 0)
            code = av_seek_frame(movie->format, stream->index, ts, AVSEEK_FLAG_BACKWARD);
        if (code >= 0)
            movie->reader = serial;
        return code;
    }

    bool isLastPacketRead(AVPacket const& p) const {
        return p.dts == lastDts && p.pts == lastPts && (lastPos < 0 || p.pos == lastPos);
    }

    // Another extraction of the movie moved the demuxer: puts it back right after the last packet this
    // one read, so that reading on delivers what it would have without the other. The demuxer seeks to
    // a point before that packet and reads up to it; when it cannot be found again (a file without
    // timestamps to find it by), decoding starts afresh at the next frame a fill hands out.
    void refind() {
        if (!readSinceSeek) {
            if (seekDemuxer(seekTimestamp) < 0)
                throw failure("MovieAudioExtractionFillBuffer", AVERROR(EIO));
            return;
        }
        std::int64_t const last = lastDts != AV_NOPTS_VALUE ? lastDts : lastPts;
        if (last != AV_NOPTS_VALUE) {
            std::int64_t const second = av_rescale_q(1, AVRational{1, 1}, stream->time_base);
            std::int64_t back = 0;
            for (int attempt = 0; attempt < kRefindAttempts; ++attempt, back = back ? back * 2 : second) {
                if (seekDemuxer(last - back) < 0)
                    break;
                switch (readUpToLastPacket(last)) {
                case Refound::Yes:
                    return;
                case Refound::TooLate:
                    continue;
                case Refound::Never:
                    attempt = kRefindAttempts;
                    break;
                }
            }
        }
        seek(position);
    }

    enum class Refound { Yes, TooLate, Never };

    Refound readUpToLastPacket(std::int64_t last) {
        for (;;) {
            int const code = av_read_frame(movie->format, packet.get());
            if (code < 0)
                return Refound::Never;
            bool const ours = packet->stream_index == stream->index;
            bool const found = ours && isLastPacketRead(*packet);
            std::int64_t const at = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
            av_packet_unref(packet.get());
            if (found)
                return Refound::Yes;
            if (ours && at != AV_NOPTS_VALUE && at > last)
                return Refound::TooLate;
        }
    }

    // Writes `count` resampled frames that begin at output frame `produced`, minus those before the
    // seek's frame.
    void deliver(std::uint8_t** data, int count) {
        int const drop = static_cast<int>(std::clamp<std::int64_t>(target - produced, 0, count));
        produced += count;
        if (drop == count)
            return;
        std::uint8_t* planes[kMaxChannels];
        int const planeCount = output.planar ? output.channels : 1;
        int const stride = output.bytesPerSample * (output.planar ? 1 : output.channels);
        for (int p = 0; p < planeCount; ++p)
            planes[p] = data[p] + static_cast<std::ptrdiff_t>(drop) * stride;
        if (av_audio_fifo_write(fifo.get(), reinterpret_cast<void**>(planes), count - drop) < count - drop)
            throw failure("MovieAudioExtractionFillBuffer", AVERROR(ENOMEM));
    }

    void startResampler(AVFrame* f) {
        SwrContext* made = nullptr;
        int code = swr_alloc_set_opts2(&made, &outputLayout, output.sampleFormat, output.rate, &f->ch_layout,
                                       static_cast<AVSampleFormat>(f->format), f->sample_rate, 0, nullptr);
        resampler.reset(made);
        if (code >= 0)
            code = swr_init(resampler.get());
        if (code < 0)
            throw failure("MovieAudioExtractionFillBuffer", code);
    }

    void consume(AVFrame* f) {
        int skip = 0;
        if (resync) {
            // Start the resampler on an input frame that falls on an output frame, so that a seek's
            // output lands on the same sample grid as a read from the start.
            std::int64_t const pts =
                f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
            std::int64_t const inRate = f->sample_rate;
            std::int64_t const g = std::gcd(inRate, static_cast<std::int64_t>(output.rate));
            std::int64_t const step = inRate / g;
            std::int64_t inPos = pts != AV_NOPTS_VALUE
                                     ? av_rescale_q(pts, stream->time_base, AVRational{1, f->sample_rate})
                                     : av_rescale(target, inRate, output.rate);
            std::int64_t aligned = inPos >= 0 ? (inPos + step - 1) / step * step : -((-inPos) / step * step);
            skip = static_cast<int>(aligned - inPos);
            if (skip >= f->nb_samples)
                return;
            produced = aligned / step * (output.rate / g);
            startResampler(f);
            resync = false;
            if (produced > target) {
                // The audio begins after the seek's frame: the gap is silence.
                std::int64_t const gap = produced - target;
                std::int64_t const start = produced;
                produced = target;
                for (std::int64_t done = 0; done < gap;) {
                    int const n = static_cast<int>(std::min<std::int64_t>(gap - done, 4096));
                    std::uint8_t** silence = scratchFor(n);
                    av_samples_set_silence(silence, 0, n, output.channels, output.sampleFormat);
                    deliver(silence, n);
                    done += n;
                }
                produced = start;
            }
        }
        int const bytesPerSample = av_get_bytes_per_sample(static_cast<AVSampleFormat>(f->format));
        bool const planarIn = av_sample_fmt_is_planar(static_cast<AVSampleFormat>(f->format));
        int const inChannels = f->ch_layout.nb_channels;
        std::size_t const inPlanes = static_cast<std::size_t>(planarIn ? inChannels : 1);
        std::array<std::uint8_t const*, kMaxChannels> in{};
        if (inPlanes > in.size())
            throw failure("MovieAudioExtractionFillBuffer", AVERROR_PATCHWELCOME);
        for (std::size_t p = 0; p < inPlanes; ++p)
            in[p] = f->extended_data[p] +
                    static_cast<std::ptrdiff_t>(skip) * bytesPerSample * (planarIn ? 1 : inChannels);
        int const inCount = f->nb_samples - skip;
        int const room = swr_get_out_samples(resampler.get(), inCount);
        std::uint8_t** out = scratchFor(std::max(room, 1));
        int const got = swr_convert(resampler.get(), out, room, in.data(), inCount);
        if (got < 0)
            throw failure("MovieAudioExtractionFillBuffer", got);
        deliver(out, got);
    }

    void drainResampler() {
        if (!resampler)
            return;
        for (;;) {
            int const room = std::max(swr_get_out_samples(resampler.get(), 0), 1);
            std::uint8_t** out = scratchFor(room);
            int const got = swr_convert(resampler.get(), out, room, nullptr, 0);
            if (got < 0)
                throw failure("MovieAudioExtractionFillBuffer", got);
            if (got == 0)
                return;
            deliver(out, got);
        }
    }

    // Decodes one more packet's worth.
    void pump() {
        if (!codec)
            openDecoder("MovieAudioExtractionFillBuffer");
        if (!demuxEnded && movie->reader != serial)
            refind();
        // While the decoder is still being primed for a seek, damage it reports is not in the audio
        // that the caller gets.
        bool const priming = resync || produced < target;
        if (!demuxEnded) {
            int code = av_read_frame(movie->format, packet.get());
            if (code == AVERROR_EOF) {
                demuxEnded = true;
                code = avcodec_send_packet(codec.get(), nullptr);
            } else if (code < 0) {
                throw failure("MovieAudioExtractionFillBuffer", code);
            } else if (packet->stream_index != stream->index) {
                av_packet_unref(packet.get());
                return;
            } else {
                readSinceSeek = true;
                lastDts = packet->dts;
                lastPts = packet->pts;
                lastPos = packet->pos;
                code = avcodec_send_packet(codec.get(), packet.get());
                av_packet_unref(packet.get());
            }
            if (code < 0 && code != AVERROR(EAGAIN) && code != AVERROR_EOF && !priming)
                throw failure("MovieAudioExtractionFillBuffer", code);
        }
        for (;;) {
            int const code = avcodec_receive_frame(codec.get(), frame.get());
            if (code == AVERROR(EAGAIN))
                return;
            if (code == AVERROR_EOF) {
                drainResampler();
                finished = true;
                return;
            }
            if (code < 0) {
                if (priming)
                    continue;
                throw failure("MovieAudioExtractionFillBuffer", code);
            }
            consume(frame.get());
            av_frame_unref(frame.get());
        }
    }
};

MovieAudioExtraction::MovieAudioExtraction(Movie movie) : m_impl(std::make_unique<Impl>()) {
    Impl& d = *m_impl;
    d.movie = movie;
    AVFormatContext* format = movie->format;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVCodecParameters const* p = format->streams[i]->codecpar;
        if (p->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        if (p->codec_id == AV_CODEC_ID_MP3)
            d.mp3 = true;
        if (!d.stream)
            d.stream = format->streams[i];
    }
    if (!d.stream)
        throw d.failure("MovieAudioExtractionBegin", AVERROR_STREAM_NOT_FOUND);
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = format->streams[i] == d.stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;

    d.frame.reset(av_frame_alloc());
    d.packet.reset(av_packet_alloc());
    if (!d.frame || !d.packet)
        throw d.failure("MovieAudioExtractionBegin", AVERROR(ENOMEM));
    d.openDecoder("MovieAudioExtractionBegin");
    if (d.codec->sample_rate <= 0 || d.codec->ch_layout.nb_channels <= 0)
        throw d.failure("MovieAudioExtractionBegin", AVERROR_INVALIDDATA);
    av_channel_layout_copy(&d.decodedLayout, &d.codec->ch_layout);
    d.applyFormat(floatNonInterleaved(d.codec->sample_rate, d.codec->ch_layout.nb_channels));
    d.seek(0);
}

MovieAudioExtraction::~MovieAudioExtraction() = default;

AudioStreamBasicDescription MovieAudioExtraction::format() const {
    return m_impl->format;
}

void MovieAudioExtraction::setFormat(AudioStreamBasicDescription const& format) {
    // Positions count output frames, so the place in the movie is kept across a change of rate.
    Impl& d = *m_impl;
    std::int64_t const oldRate = d.output.rate;
    std::int64_t const position = d.position;
    d.applyFormat(format);
    d.seek(av_rescale(position, d.output.rate, oldRate));
}

AudioChannelLayoutWrapper MovieAudioExtraction::layout() const {
    Impl const& d = *m_impl;
    if (d.layout.ptr())
        return d.layout;
    AudioChannelLayoutWrapper own;
    own->mChannelLayoutTag = kAudioChannelLayoutTag_UseChannelBitmap;
    if (d.decodedLayout.order == AV_CHANNEL_ORDER_NATIVE) {
        own->mChannelBitmap = static_cast<std::uint32_t>(d.decodedLayout.u.mask & kChannelBitmapMask);
    } else {
        // Files that name no channels get the usual ones for their count.
        AVChannelLayout usual{};
        av_channel_layout_default(&usual, d.decodedLayout.nb_channels);
        if (usual.order == AV_CHANNEL_ORDER_NATIVE)
            own->mChannelBitmap = static_cast<std::uint32_t>(usual.u.mask & kChannelBitmapMask);
        av_channel_layout_uninit(&usual);
    }
    return own;
}

void MovieAudioExtraction::setLayout(AudioChannelLayout const* layout, std::size_t byteSize) {
    Impl& d = *m_impl;
    if (!layout || byteSize < AudioChannelLayoutWrapper::byteSizeFor(0) ||
        byteSize < AudioChannelLayoutWrapper::byteSizeFor(layout->mNumberChannelDescriptions))
        throw d.failure("MovieAudioExtractionSetProperty", AVERROR(EINVAL));
    d.layout = AudioChannelLayoutWrapper(layout);
    d.chooseOutputLayout();
    d.seek(d.position);
}

void MovieAudioExtraction::registerInsert(QTAudioContextInsertRegistryInfo const&) {
    throw m_impl->failure("SynchronousMovieAudioExtractor: error registering movie insert", AVERROR(ENOSYS));
}

TimeRecord MovieAudioExtraction::currentTime() const {
    return TimeRecord{m_impl->position, m_impl->output.rate, nullptr};
}

void MovieAudioExtraction::setCurrentTime(TimeRecord const& time) {
    Impl& d = *m_impl;
    if (time.scale <= 0)
        throw d.failure("MovieAudioExtractionSetProperty", AVERROR(EINVAL));
    d.seek(av_rescale(time.value, d.output.rate, time.scale));
}

std::uint32_t MovieAudioExtraction::fill(std::uint32_t frames, AudioBufferList* list) {
    Impl& d = *m_impl;
    std::uint32_t const planes = d.output.planar ? static_cast<std::uint32_t>(d.output.channels) : 1;
    std::uint32_t const bytesPerFrame =
        static_cast<std::uint32_t>(d.output.bytesPerSample * (d.output.planar ? 1 : d.output.channels));
    if (!list || list->mNumberBuffers < planes)
        throw d.failure("MovieAudioExtractionFillBuffer", AVERROR(EINVAL));
    // Never write past what the list says each buffer holds.
    frames = std::min<std::uint32_t>(frames, INT_MAX);
    for (std::uint32_t p = 0; p < planes; ++p)
        frames = std::min(frames, list->mBuffers[p].mDataByteSize / bytesPerFrame);
    std::int64_t const end = d.endFrame();
    if (end >= 0)
        frames = static_cast<std::uint32_t>(std::clamp<std::int64_t>(end - d.position, 0, frames));
    while (static_cast<std::uint32_t>(av_audio_fifo_size(d.fifo.get())) < frames && !d.finished)
        d.pump();
    int const n = std::min(static_cast<int>(frames), av_audio_fifo_size(d.fifo.get()));
    void* out[kMaxChannels];
    for (std::uint32_t p = 0; p < planes; ++p)
        out[p] = list->mBuffers[p].mData;
    int const got = n > 0 ? av_audio_fifo_read(d.fifo.get(), out, n) : 0;
    if (got < 0)
        throw d.failure("MovieAudioExtractionFillBuffer", got);
    for (std::uint32_t p = 0; p < planes; ++p)
        list->mBuffers[p].mDataByteSize = static_cast<std::uint32_t>(got) * bytesPerFrame;
    d.position += got;
    return static_cast<std::uint32_t>(got);
}

bool MovieAudioExtraction::holdsMp3Audio() const {
    return m_impl->mp3;
}

} // namespace platform

} // namespace AudioSiphon
