#include "rendering/platform/MovieFrameDecoder.h"

#include "cueline/Executor.h"
#include "medialib/platform/DisplayRotation.h"
#include "medialib/platform/StreamAnalysis.h"
#include "moviewriter/platform/FFmpegHandles.h"
#include "moviewriter/platform/PictureConverter.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/platform/MovieCodecComponents.h"
#include "rendering/platform/MovieCodecSession.h"
#include "rendering/platform/SourcePicture.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/cpu.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace VtRenderLib {

namespace {

using FramePtr = std::unique_ptr<AVFrame, FFmpeg::FrameFree>;
using Clock = std::chrono::steady_clock;

// High-definition pictures are converted on up to eight threads of the scaler's own and a jump
// decodes every picture from its key frame on three to five frame threads, as the cores this process
// may use allow: on a few cores more threads only took turns, on eight they shortened a jump by a
// fifth.
int converterThreads() {
    return std::clamp(av_cpu_count(), 4, 8);
}
int jumpDecodeThreads() {
    return std::clamp(av_cpu_count() - 3, 3, 5);
}
// A file played through (an export) decodes on this many threads: beside an encoder that keeps the
// cores busy they keep up with it, and each thread more costs CPU of its own (a 1080p H.264 file decoded
// alone took 1.9 s of CPU on one thread, 2.5 on three, 2.7 on nine).
constexpr int kPlayThroughThreads = 3;
// Playing decodes at most this many pictures ahead of the one shown: a longer step from one request
// to the next is taken for a jump.
constexpr long long kMostPicturesAhead = 8;
// The rate of play is measured over up to this many requests, and guessed from no fewer than the
// second number: two requests a few pictures apart are as likely a jump.
constexpr std::size_t kPlayingRequestsKept = 5;
constexpr std::size_t kPlayingRequestsToGuess = 3;

// FFmpeg keeps the sample description's code with its first letter in the lowest byte.
std::uint32_t fourCharCodeOfTag(std::uint32_t tag) {
    return __builtin_bswap32(tag);
}

// A picture track proper: a cover image attached to a sound file is no movie's picture.
bool holdsPictures(AVStream const& stream) {
    return stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
           (stream.disposition & AV_DISPOSITION_ATTACHED_PIC) == 0;
}

// The track's four-character code as the file gives it ('kry2'), else FFmpeg's name of its codec.
std::string codecName(AVCodecParameters const& parameters) {
    if (parameters.codec_tag != 0) {
        char text[AV_FOURCC_MAX_STRING_SIZE] = {};
        return std::string("'") + av_fourcc_make_string(text, parameters.codec_tag) + "'";
    }
    return avcodec_get_name(parameters.codec_id);
}

// Whether every alpha byte of the R, G, B, A pixels is 255. A format with alpha may still carry a
// picture that covers everything (a screen recording's), which is then drawn as an opaque one.
bool rgbaPixelsAllOpaque(unsigned char const* rgba, std::size_t pixels) {
    constexpr std::size_t kRun = 4096;
    for (std::size_t start = 0; start < pixels; start += kRun) {
        std::size_t const end = std::min(pixels, start + kRun);
        std::uint32_t all = 0xffffffffu;
        for (std::size_t i = start; i < end; ++i) {
            std::uint32_t pixel;
            std::memcpy(&pixel, rgba + 4 * i, sizeof pixel);
            all &= pixel;
        }
        // The fourth byte of each pixel is its alpha, in memory order.
        unsigned char bytes[4];
        std::memcpy(bytes, &all, sizeof bytes);
        if (bytes[3] != 255)
            return false;
    }
    return true;
}

// Copies R, G, B, A pixels of a picture stored width x height, top row first, turned clockwise by
// the degrees (90, 180 or 270) into `shown`, its rows in the order asked for.
void turn(unsigned char const* stored, int width, int height, int clockwiseDegrees, bool bottomRowFirst,
          unsigned char* shown) {
    bool const sideways = clockwiseDegrees != 180;
    int const shownWidth = sideways ? height : width;
    int const shownHeight = sideways ? width : height;
    for (int y = 0; y < shownHeight; ++y) {
        unsigned char* row = shown + static_cast<std::size_t>(bottomRowFirst ? shownHeight - 1 - y : y) *
                                         static_cast<std::size_t>(shownWidth) * 4;
        for (int x = 0; x < shownWidth; ++x) {
            int const fromX = clockwiseDegrees == 90    ? y
                              : clockwiseDegrees == 180 ? width - 1 - x
                                                        : width - 1 - y;
            int const fromY = clockwiseDegrees == 90    ? height - 1 - x
                              : clockwiseDegrees == 180 ? height - 1 - y
                                                        : x;
            std::memcpy(row + static_cast<std::size_t>(x) * 4,
                        stored + (static_cast<std::size_t>(fromY) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(fromX)) *
                                     4,
                        4);
        }
    }
}

// A decoded picture waiting to be shown, with its presentation time in the track's time base and
// a number that tells it from every other picture this decoder has produced.
struct Picture {
    FramePtr frame{av_frame_alloc()};
    bool valid = false;
    long long pts = 0;
    unsigned long long serial = 0;
};

// How pictures come out: their size (0 x 0: their own), the order of their rows and of each pixel's
// bytes.
struct Layout {
    int width = 0;
    int height = 0;
    bool bottomRowFirst = false;
    bool blueFirst = false;
    bool operator==(Layout const&) const = default;
};

// Runs one job at a time on a thread of its own. The decoder waits for the job before it touches
// its state again, so the job owns that state while it runs.
class AheadWorker {
public:
    void start(std::function<void()> job) {
        auto done = std::make_shared<std::promise<void>>();
        m_done = done->get_future();
        m_executor.execute([done, job = std::move(job)] {
            try {
                job();
                done->set_value();
            } catch (...) {
                // Handed to the caller that waits for the job next.
                done->set_exception(std::current_exception());
            }
        });
    }

    // Returns once no job runs; rethrows what the last one threw.
    void wait() {
        if (m_done.valid())
            m_done.get();
    }

private:
    std::future<void> m_done;
    // Last, so that it is destroyed first: its thread ends after the job it runs.
    Cueline::Executor m_executor;
};

} // namespace

struct MovieFrameDecoder::State {
    ~State() {
        worker.reset();
        converter.reset();
    }

    std::string path;
    std::unique_ptr<AVFormatContext, FFmpeg::InputClose> format;
    std::unique_ptr<AVCodecContext, FFmpeg::CodecContextFree> codec;
    std::unique_ptr<MovieCodecSession> component;
    // The storage of the component's pictures, all of one size: fresh memory for each costs the
    // kernel more than the picture's copy.
    std::unique_ptr<AVBufferPool, FFmpeg::BufferPoolFree> componentPictures;
    int componentRowBytes = 0;
    std::unique_ptr<AVPacket, FFmpeg::PacketFree> packet{av_packet_alloc()};
    // The picture track's next sample, read to learn when the picture after the current one is
    // shown and not given to the decoder yet (holdsPeeked); the next read takes it first.
    std::unique_ptr<AVPacket, FFmpeg::PacketFree> peeked{av_packet_alloc()};
    bool holdsPeeked = false;
    // One thread, or more for high-definition pictures (see the constructor).
    FFmpeg::PictureConverter pictureConverter;
    // Pictures at the coded size, before they are turned as the track says they are shown.
    std::vector<unsigned char> unturned;
    int stream = -1;
    // The picture track's time base, read once: the converter reads it while the file is read.
    AVRational timeBase{1, 600};
    // As stored, and as shown: the coded size turned by the track's rotation.
    int codedWidth = 0;
    int codedHeight = 0;
    int width = 0;
    int height = 0;
    // Degrees clockwise the coded pictures are turned to be shown upright: 0, 90, 180 or 270.
    int rotation = 0;
    Layout output;
    bool flushed = false;
    bool drained = false;
    // The decode time of the last sample read, to tell whether a key frame lies ahead of a time;
    // with frame threads, of the last picture out, as the threads read samples ahead of it.
    long long lastPacketDts = LLONG_MIN;
    bool positionFromPictures = false;
    // A single-thread decoder walking forward to a time leaves out the pictures no other picture
    // refers to and that end by that time: none of them can be the one shown there. While it walks,
    // `leaveOutUntil` is the time, else LLONG_MIN; the export's decoders decode everything.
    bool leavesOutUnshown = false;
    long long leaveOutUntil = LLONG_MIN;
    // Whether this walk left a sample out, and the presentation times of all it gave the decoder.
    bool leftOutAny = false;
    std::vector<long long> fedOnWalk;
    // frameAtTime's picture and the one after it, read ahead to find where the first one ends.
    Picture current;
    Picture next;
    // Decoded ahead on the worker: the pictures after next, in turn. The picture the next request
    // is expected to ask for, converted at a size on the converter while the worker decodes on.
    std::deque<Picture> ahead;
    DecodedFrame prepared;
    unsigned long long preparedSerial = 0;
    Layout preparedLayout;
    unsigned long long serials = 0;
    bool decodeAhead = false;
    // The time (in the track's time base) moveTo was last asked for, and the one asked before
    // that by frameAtTime or reached by nextFrame; LLONG_MIN before any.
    long long requested = LLONG_MIN;
    long long lastRequested = LLONG_MIN;
    // One picture's time at the track's frame rate (0 when it gives none), and the longest step
    // between requests taken for playing on: kMostPicturesAhead pictures, or a second.
    long long pictureTime = 0;
    long long longestPlayStep = 0;
    // Playing as frameAtTime's requests tell it: the last few requests that play on, each the time
    // asked for and when it came (the rate of play), and how long the last answer took (the
    // caller's own work between requests is the rest).
    std::deque<std::pair<long long, Clock::time_point>> playing;
    Clock::time_point lastAt;
    Clock::duration lastAnswer{};
    std::unique_ptr<AheadWorker> worker;
    std::unique_ptr<AheadWorker> converter;
    bool decodedAny = false;
    bool firstKnown = false;
    long long firstPts = 0;
    int seeks = 0;

    AVStream* pictureStream() const { return format->streams[stream]; }
    // The picture after the ones held: the one decoded ahead when there is one.
    bool decodePicture(Picture& picture);
    bool decodeFromFile(Picture& picture);
    bool decodeWithCodec(AVFrame* frame);
    bool decodeWithComponent(AVFrame* frame);
    // The next sample of the file, the one peeked at first.
    int readPacket();
    // Whether the picture after the current one is shown after `time`, read from its sample
    // without decoding it. Only a decoder that gives out each picture as its sample goes in, none
    // reordered, tells that; false whenever it cannot be told so (the picture is decoded to know).
    bool nextPictureStartsAfter(long long time);
    void resetDecoding();
    // Whether this walk left pictures out and one of its samples shown after `shown`, at or before
    // `time`, never came out (pictures come out in the order they are shown), so that `shown` need
    // not be the picture shown at the time.
    bool leftOutAPictureBetween(long long shown, long long time) const;
    void walkForwardTo(long long time);
    bool keyFrameAfterReadPosition(long long time) const;
    // Makes current the picture shown at seconds * numerator / denominator; false without one.
    bool moveTo(long long numerator, long long denominator);
    void seekBefore(long long time);
    // Before a first picture is looked for again after the file ended without one.
    void readFromStart();
    bool convert(AVFrame const& picture, Layout const& layout, DecodedFrame& out);
    bool convertCurrent(DecodedFrame& out);
    // Waits for both before rethrowing what either job threw.
    void waitForWorker() {
        std::exception_ptr error;
        for (AheadWorker* busy : {worker.get(), converter.get()}) {
            try {
                if (busy)
                    busy->wait();
            } catch (...) {
                error = std::current_exception();
            }
        }
        if (error)
            std::rethrow_exception(error);
    }
    // Decodes ahead and converts the picture shown at `expected` (LLONG_MIN: the picture after
    // the current one), unless it is converted already.
    void startDecodingAhead(long long expected);
    void prepareAhead(Layout const& layout, long long expected);
    // The picture `index` places after the current one (0 is next), decoded when not yet held;
    // null at the end of the file.
    Picture* pictureAfterCurrent(std::size_t index);
    // The time the request after this one (which came at `at` and was answered in `answer`) is
    // expected to ask for while requests play on, forward by no more than longestPlayStep each:
    // as far on as playing goes in the caller's own work between the last two requests and in
    // this answer. LLONG_MIN after a jump.
    long long expectedRequest(Clock::time_point at, Clock::duration answer);
};

MovieFrameDecoder::MovieFrameDecoder(std::string const& path, Pictures pictures, Threads threads)
    : m_state(std::make_unique<State>()) {
    State& s = *m_state;
    s.path = path;
    if (!s.current.frame || !s.next.frame || !s.packet)
        throw VtRenderLibException("Out of memory decoding " + path);
    AVFormatContext* opened = nullptr;
    if (int const error = avformat_open_input(&opened, path.c_str(), nullptr, nullptr); error < 0)
        throw VtRenderLibException("Cannot open " + path + ": " + FFmpeg::errorText(error));
    s.format.reset(opened);
    if (int const error = VtMediaLib::platform::findStreamInfoOfDecodableTracks(opened); error < 0)
        throw VtRenderLibException("Cannot read " + path + ": " + FFmpeg::errorText(error));
    // The first picture track FFmpeg or a codec component decodes; FFmpeg's choice among several.
    AVCodec const* decoder = nullptr;
    s.stream = av_find_best_stream(opened, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    std::uint32_t componentType = 0;
    if (s.stream < 0 || decoder == nullptr) {
        s.stream = -1;
        for (unsigned i = 0; i < opened->nb_streams; ++i) {
            AVCodecParameters const* parameters = opened->streams[i]->codecpar;
            std::uint32_t const code = fourCharCodeOfTag(parameters->codec_tag);
            if (parameters->codec_type == AVMEDIA_TYPE_VIDEO && code != 0 &&
                MovieCodecComponents::hasDecoder(code)) {
                s.stream = static_cast<int>(i);
                componentType = code;
                break;
            }
        }
    }
    if (s.stream < 0) {
        // Pictures nobody here decodes would come out as nothing at all, silently: say so instead.
        for (unsigned i = 0; i < opened->nb_streams; ++i) {
            if (holdsPictures(*opened->streams[i]))
                throw UndecodablePicturesException("No decoder for the pictures of " + path + " (codec " +
                                                   codecName(*opened->streams[i]->codecpar) + ")");
        }
        if (pictures == Pictures::kOptional)
            return;
        throw VtRenderLibException("No picture in " + path);
    }
    AVCodecParameters const* parameters = opened->streams[s.stream]->codecpar;
    s.rotation = VtMediaLib::platform::clockwiseRotation(*opened->streams[s.stream]);
    bool const turnedSideways = VtMediaLib::platform::swapsSides(s.rotation);
    s.codedWidth = parameters->width;
    s.codedHeight = parameters->height;
    s.width = turnedSideways ? s.codedHeight : s.codedWidth;
    s.height = turnedSideways ? s.codedWidth : s.codedHeight;
    s.timeBase = opened->streams[s.stream]->time_base;
    AVRational const rate = opened->streams[s.stream]->avg_frame_rate;
    s.pictureTime = rate.num > 0 && rate.den > 0 ? av_rescale_q(1, av_inv_q(rate), s.timeBase) : 0;
    s.longestPlayStep = s.pictureTime > 0 ? s.pictureTime * kMostPicturesAhead
                                          : av_rescale_q(1, AVRational{1, 1}, s.timeBase);
    // On one thread the conversion of a 1080p picture took about as long as decoding the pictures a
    // jump decodes from its key frame, and a jump waited for both; the scaler's own threads give the
    // same bytes. Small pictures (images, handles) keep to one.
    if (FFmpeg::isHighDefinition(s.codedWidth, s.codedHeight) && threads != Threads::kAlone)
        s.pictureConverter = FFmpeg::PictureConverter(converterThreads());
    if (componentType != 0) {
        s.component = std::make_unique<MovieCodecSession>(componentType, s.codedWidth, s.codedHeight);
        return;
    }
    s.codec.reset(avcodec_alloc_context3(decoder));
    if (!s.codec || avcodec_parameters_to_context(s.codec.get(), parameters) < 0)
        throw VtRenderLibException("Cannot decode " + path);
    if (threads == Threads::kSeveral) {
        s.codec->thread_count = kPlayThroughThreads;
        s.codec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    } else if (threads == Threads::kAlone) {
        s.codec->thread_count = 1;
    } else if (FFmpeg::isHighDefinition(s.codedWidth, s.codedHeight)) {
        s.codec->thread_count = jumpDecodeThreads();
        s.codec->thread_type = FF_THREAD_FRAME;
    }
    if (int const error = avcodec_open2(s.codec.get(), decoder, nullptr); error < 0)
        throw VtRenderLibException("Cannot decode " + path + ": " + FFmpeg::errorText(error));
    s.positionFromPictures = threads == Threads::kOne && (s.codec->active_thread_type & FF_THREAD_FRAME) != 0;
    s.leavesOutUnshown = threads != Threads::kSeveral;
}

MovieFrameDecoder::~MovieFrameDecoder() = default;

// The picture track and its size are fixed when the file opens: no need to wait for the worker.
bool MovieFrameDecoder::hasPictures() const {
    return m_state->stream >= 0;
}

bool MovieFrameDecoder::picturesHaveNoAlpha() const {
    State const& s = *m_state;
    if (s.stream < 0 || s.component)
        return false;
    AVPixFmtDescriptor const* descriptor =
        av_pix_fmt_desc_get(static_cast<AVPixelFormat>(s.format->streams[s.stream]->codecpar->format));
    return descriptor != nullptr && (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA) == 0;
}

int MovieFrameDecoder::width() const {
    return m_state->width;
}

int MovieFrameDecoder::height() const {
    return m_state->height;
}

std::vector<MovieTrackInfo> MovieFrameDecoder::tracks() const {
    m_state->waitForWorker();
    std::vector<MovieTrackInfo> result;
    AVFormatContext const* format = m_state->format.get();
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVCodecParameters const* parameters = format->streams[i]->codecpar;
        MovieTrackInfo track;
        track.index = static_cast<int>(i);
        track.kind = parameters->codec_type == AVMEDIA_TYPE_VIDEO   ? MovieTrackInfo::kVideo
                     : parameters->codec_type == AVMEDIA_TYPE_AUDIO ? MovieTrackInfo::kAudio
                                                                    : MovieTrackInfo::kOther;
        track.codecType = fourCharCodeOfTag(parameters->codec_tag);
        result.push_back(track);
    }
    return result;
}

long long MovieFrameDecoder::timeScale() const {
    m_state->waitForWorker();
    if (m_state->stream < 0)
        return 600;
    AVRational const base = m_state->pictureStream()->time_base;
    return base.num == 1 && base.den > 0 ? base.den : 600;
}

long long MovieFrameDecoder::duration() const {
    m_state->waitForWorker();
    State const& s = *m_state;
    AVRational const scale{1, static_cast<int>(timeScale())};
    if (s.stream >= 0 && s.pictureStream()->duration > 0)
        return av_rescale_q(s.pictureStream()->duration, s.pictureStream()->time_base, scale);
    if (s.format->duration > 0)
        return av_rescale_q(s.format->duration, AVRational{1, AV_TIME_BASE}, scale);
    return 0;
}

void MovieFrameDecoder::setOutputSize(int width, int height) {
    m_state->waitForWorker();
    m_state->output.width = width;
    m_state->output.height = height;
}

int MovieFrameDecoder::seekCount() const {
    m_state->waitForWorker();
    return m_state->seeks;
}

int MovieFrameDecoder::decodeCount() const {
    m_state->waitForWorker();
    return static_cast<int>(m_state->serials);
}

bool MovieFrameDecoder::State::decodeWithCodec(AVFrame* frame) {
    for (;;) {
        int const received = avcodec_receive_frame(codec.get(), frame);
        if (received == 0) {
            // A picture without its sample's decode time stands where it is shown.
            long long const at =
                frame->pkt_dts != AV_NOPTS_VALUE ? frame->pkt_dts : frame->best_effort_timestamp;
            if (positionFromPictures && at != AV_NOPTS_VALUE)
                lastPacketDts = at;
            return true;
        }
        if (received == AVERROR_EOF || received != AVERROR(EAGAIN) || flushed) {
            drained = true;
            return false;
        }
        // Feed samples of the picture track until the decoder has a picture or the file ends; a
        // sample the decoder refuses is left out.
        bool fed = false;
        while (!fed) {
            int const read = readPacket();
            if (read < 0) {
                avcodec_send_packet(codec.get(), nullptr);
                flushed = true;
                fed = true;
            } else {
                if (packet->stream_index == stream) {
                    if (packet->dts != AV_NOPTS_VALUE && !positionFromPictures)
                        lastPacketDts = packet->dts;
                    // A sample's duration is the time until the next picture is shown: one that
                    // ends by the time sought is not the picture shown then.
                    bool const unshown = leaveOutUntil != LLONG_MIN && packet->pts != AV_NOPTS_VALUE &&
                                         packet->duration > 0 && (packet->flags & AV_PKT_FLAG_KEY) == 0 &&
                                         packet->pts <= leaveOutUntil - packet->duration;
                    codec->skip_frame = unshown ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
                    leftOutAny = leftOutAny || unshown;
                    fed = avcodec_send_packet(codec.get(), packet.get()) >= 0;
                    if (fed && leaveOutUntil != LLONG_MIN && packet->pts != AV_NOPTS_VALUE)
                        fedOnWalk.push_back(packet->pts);
                }
                av_packet_unref(packet.get());
            }
        }
    }
}

int MovieFrameDecoder::State::readPacket() {
    if (holdsPeeked) {
        av_packet_move_ref(packet.get(), peeked.get());
        holdsPeeked = false;
        return 0;
    }
    return av_read_frame(format.get(), packet.get());
}

bool MovieFrameDecoder::State::nextPictureStartsAfter(long long time) {
    // Frame threads and a reorder buffer hold pictures whose samples went in already; a track whose
    // samples carry composition offsets may be reordered though its decoder has not said so yet.
    if (!codec || flushed || drained || !ahead.empty() || codec->has_b_frames != 0 ||
        (codec->active_thread_type & FF_THREAD_FRAME) != 0 || pictureStream()->codecpar->video_delay != 0)
        return false;
    while (!holdsPeeked) {
        // At the end of the file the decoder is asked, and finds the end again.
        if (av_read_frame(format.get(), peeked.get()) < 0)
            return false;
        if (peeked->stream_index == stream)
            holdsPeeked = true;
        else
            av_packet_unref(peeked.get());
    }
    return peeked->pts != AV_NOPTS_VALUE && peeked->pts > time;
}

bool MovieFrameDecoder::State::decodeWithComponent(AVFrame* frame) {
    for (;;) {
        if (av_read_frame(format.get(), packet.get()) < 0) {
            drained = true;
            return false;
        }
        if (packet->stream_index != stream) {
            av_packet_unref(packet.get());
            continue;
        }
        if (packet->dts != AV_NOPTS_VALUE)
            lastPacketDts = packet->dts;
        // Each sample updates the component's picture; a refused one leaves it as it was.
        component->decode(packet->data, packet->size);
        long long const pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        av_packet_unref(packet.get());
        frame->format = AV_PIX_FMT_ARGB;
        frame->width = codedWidth;
        frame->height = codedHeight;
        if (!componentPictures) {
            componentRowBytes = (codedWidth * 4 + 63) / 64 * 64;
            componentPictures.reset(av_buffer_pool_init(static_cast<std::size_t>(componentRowBytes) *
                                                            static_cast<std::size_t>(codedHeight),
                                                        nullptr));
            if (!componentPictures)
                return false;
        }
        frame->buf[0] = av_buffer_pool_get(componentPictures.get());
        if (!frame->buf[0])
            return false;
        frame->data[0] = frame->buf[0]->data;
        frame->linesize[0] = componentRowBytes;
        frame->extended_data = frame->data;
        av_image_copy_plane(frame->data[0], frame->linesize[0], component->pixels(), component->rowBytes(),
                            codedWidth * 4, codedHeight);
        frame->pts = pts;
        frame->best_effort_timestamp = pts;
        return true;
    }
}

bool MovieFrameDecoder::State::decodePicture(Picture& picture) {
    if (!ahead.empty()) {
        std::swap(picture, ahead.front());
        ahead.pop_front();
        return true;
    }
    return decodeFromFile(picture);
}

bool MovieFrameDecoder::State::decodeFromFile(Picture& picture) {
    av_frame_unref(picture.frame.get());
    picture.valid = false;
    if (stream < 0 || drained)
        return false;
    bool const decoded =
        component ? decodeWithComponent(picture.frame.get()) : decodeWithCodec(picture.frame.get());
    if (!decoded)
        return false;
    AVFrame const& frame = *picture.frame;
    picture.pts = frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp
                  : frame.pts != AV_NOPTS_VALUE                 ? frame.pts
                                                                : 0;
    picture.valid = true;
    picture.serial = ++serials;
    decodedAny = true;
    return true;
}

void MovieFrameDecoder::State::resetDecoding() {
    if (codec)
        avcodec_flush_buffers(codec.get());
    av_packet_unref(peeked.get());
    holdsPeeked = false;
    av_frame_unref(current.frame.get());
    av_frame_unref(next.frame.get());
    ahead.clear();
    current.valid = false;
    next.valid = false;
    preparedSerial = 0;
    flushed = false;
    drained = false;
    lastPacketDts = LLONG_MIN;
}

bool MovieFrameDecoder::State::leftOutAPictureBetween(long long shown, long long time) const {
    return leftOutAny && std::any_of(fedOnWalk.begin(), fedOnWalk.end(),
                                     [shown, time](long long pts) { return pts > shown && pts <= time; });
}

bool MovieFrameDecoder::State::keyFrameAfterReadPosition(long long time) const {
    AVStream* const picture = pictureStream();
    int const index = av_index_search_timestamp(picture, time, AVSEEK_FLAG_BACKWARD);
    if (index < 0)
        return false;
    AVIndexEntry const* entry = avformat_index_get_entry(picture, index);
    // A sample peeked at is read: decoding on from it costs what a seek to it would.
    long long const read = holdsPeeked && peeked->dts != AV_NOPTS_VALUE ? peeked->dts : lastPacketDts;
    return entry != nullptr && entry->timestamp > read;
}

void MovieFrameDecoder::State::readFromStart() {
    // Read to its end without a picture: the file may hold them by now (one still being written).
    if (!drained)
        return;
    AVStream const* const picture = pictureStream();
    av_seek_frame(format.get(), stream, picture->start_time != AV_NOPTS_VALUE ? picture->start_time : 0,
                  AVSEEK_FLAG_BACKWARD);
    ++seeks;
    resetDecoding();
}

void MovieFrameDecoder::State::seekBefore(long long time) {
    // The key frame found for a time may show a little after it (pictures reordered after
    // decoding); then the search starts further back, ever further, down to the first picture.
    AVStream* const picture = pictureStream();
    long long const second = picture->time_base.num > 0 ? picture->time_base.den / picture->time_base.num : 1;
    long long target = time;
    long long step = second > 0 ? second : 1;
    for (int attempt = 0; attempt < 16; ++attempt) {
        bool const fromStart = firstKnown && target < firstPts;
        int const status = fromStart ? av_seek_frame(format.get(), stream, firstPts, AVSEEK_FLAG_BACKWARD)
                                     : av_seek_frame(format.get(), stream, target, AVSEEK_FLAG_BACKWARD);
        ++seeks;
        resetDecoding();
        if (status < 0 && !fromStart && firstKnown) {
            target = firstPts - 1;
            continue;
        }
        if (!decodePicture(current))
            return;
        if (current.pts <= time || fromStart || (firstKnown && current.pts == firstPts))
            return;
        target = std::min(target, current.pts) - step;
        step *= 2;
    }
}

bool MovieFrameDecoder::State::convert(AVFrame const& picture, Layout const& layout, DecodedFrame& out) {
    bool const sideways = VtMediaLib::platform::swapsSides(rotation);
    int const w = layout.width > 0 ? layout.width : sideways ? picture.height : picture.width;
    int const h = layout.height > 0 ? layout.height : sideways ? picture.width : picture.height;
    auto const format = static_cast<AVPixelFormat>(picture.format);
    FFmpeg::PictureShape const from{picture.width, picture.height, format, FFmpeg::coloursOf(picture)};
    // Scaled while still as stored, then turned: the sides swap for a quarter turn.
    FFmpeg::PictureShape const to{sideways ? h : w, sideways ? w : h,
                                  layout.blueFirst ? AV_PIX_FMT_BGRA : AV_PIX_FMT_RGBA, from.colours};
    out.width = w;
    out.height = h;
    AVPixFmtDescriptor const* descriptor = av_pix_fmt_desc_get(format);
    out.opaque = descriptor != nullptr && (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA) == 0;
    // The scaler writes every byte, so storage of the right size is reused as it is, not cleared.
    std::size_t const pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    out.rgba.resize(pixels * 4);
    if (rotation == 0) {
        // Bottom row first costs nothing: the scaler writes the rows from the last one upwards.
        std::size_t const rowBytes = static_cast<std::size_t>(w) * 4;
        std::uint8_t* planes[4] = {layout.bottomRowFirst
                                       ? out.rgba.data() + rowBytes * static_cast<std::size_t>(h - 1)
                                       : out.rgba.data(),
                                   nullptr, nullptr, nullptr};
        int const strides[4] = {layout.bottomRowFirst ? -w * 4 : w * 4, 0, 0, 0};
        if (!pictureConverter.convert(from, picture.data, picture.linesize, to, planes, strides))
            return false;
    } else {
        unturned.resize(pixels * 4);
        std::uint8_t* planes[4] = {unturned.data(), nullptr, nullptr, nullptr};
        int const strides[4] = {to.width * 4, 0, 0, 0};
        if (!pictureConverter.convert(from, picture.data, picture.linesize, to, planes, strides))
            return false;
        turn(unturned.data(), to.width, to.height, rotation, layout.bottomRowFirst, out.rgba.data());
    }
    if (!out.opaque)
        out.opaque = rgbaPixelsAllOpaque(out.rgba.data(), pixels);
    out.bottomRowFirst = layout.bottomRowFirst;
    out.blueFirst = layout.blueFirst;
    long long const pts = picture.best_effort_timestamp != AV_NOPTS_VALUE ? picture.best_effort_timestamp
                          : picture.pts != AV_NOPTS_VALUE                 ? picture.pts
                                                                          : 0;
    out.displayTime = pts;
    out.timeSeconds = static_cast<double>(pts) * av_q2d(timeBase);
    return true;
}

bool MovieFrameDecoder::State::convertCurrent(DecodedFrame& out) {
    if (preparedSerial != 0 && preparedSerial == current.serial && preparedLayout == output) {
        std::swap(out, prepared);
        preparedSerial = 0;
        return true;
    }
    return convert(*current.frame, output, out);
}

long long MovieFrameDecoder::State::expectedRequest(Clock::time_point at, Clock::duration answer) {
    bool const playsOn = !playing.empty() && lastRequested != LLONG_MIN && requested > lastRequested &&
                         requested - lastRequested <= longestPlayStep;
    Clock::duration const own = std::max(Clock::duration::zero(), at - lastAt - lastAnswer);
    lastAt = at;
    lastAnswer = answer;
    if (!playsOn)
        playing.clear();
    playing.emplace_back(requested, at);
    if (playing.size() > kPlayingRequestsKept)
        playing.pop_front();
    if (playing.size() < kPlayingRequestsToGuess)
        return LLONG_MIN;
    // An answer that converted costs that much more than one found ready: the time until the next
    // request is this answer and the caller's own work, as between the last two.
    double const rate = static_cast<double>(requested - playing.front().first) /
                        static_cast<double>(std::max<Clock::rep>(1, (at - playing.front().second).count()));
    // The caller asks for the picture playing has reached, which lies up to a picture after the time
    // played on from this request's: the middle of that picture is the likeliest guess.
    auto const ahead =
        static_cast<long long>(std::llround(rate * static_cast<double>((own + answer).count()))) +
        pictureTime / 2;
    return requested + std::clamp(ahead, 0LL, longestPlayStep);
}

void MovieFrameDecoder::State::startDecodingAhead(long long expected) {
    if (!decodeAhead || !current.valid || (!next.valid && ahead.empty() && drained))
        return;
    if (!worker)
        worker = std::make_unique<AheadWorker>();
    if (!converter)
        converter = std::make_unique<AheadWorker>();
    worker->start([this, layout = output, expected] { prepareAhead(layout, expected); });
}

Picture* MovieFrameDecoder::State::pictureAfterCurrent(std::size_t index) {
    if (index == 0)
        return next.valid || decodePicture(next) ? &next : nullptr;
    while (ahead.size() < index) {
        Picture picture;
        if (!picture.frame || !decodeFromFile(picture))
            return nullptr;
        ahead.push_back(std::move(picture));
    }
    return &ahead[index - 1];
}

void MovieFrameDecoder::State::prepareAhead(Layout const& layout, long long expected) {
    // The expected picture is the last one shown by the time expected: the one after it is
    // decoded to know, as the request's own walk would.
    Picture* target = pictureAfterCurrent(0);
    std::size_t index = 0;
    while (target != nullptr && expected != LLONG_MIN) {
        Picture const* const after = pictureAfterCurrent(index + 1);
        if (after == nullptr || after->pts > expected)
            break;
        ++index;
        // Further than playing goes in a request: nothing is converted for a guess that far off.
        target = static_cast<long long>(index) < kMostPicturesAhead ? &ahead[index - 1] : nullptr;
    }
    if (target != nullptr && !(preparedSerial == target->serial && preparedLayout == layout)) {
        // The converter works on a reference of its own while the worker decodes on.
        std::shared_ptr<AVFrame const> const picture(av_frame_clone(target->frame.get()),
                                                     [](AVFrame* frame) { av_frame_free(&frame); });
        if (picture) {
            converter->start([this, picture, serial = target->serial, layout] {
                preparedSerial = 0;
                if (convert(*picture, layout, prepared)) {
                    preparedSerial = serial;
                    preparedLayout = layout;
                }
            });
        }
    }
    // The request for the target then knows where its display ends without decoding.
    if (target != nullptr)
        pictureAfterCurrent(index + 1);
}

void MovieFrameDecoder::setBottomRowFirst(bool bottomRowFirst) {
    m_state->waitForWorker();
    m_state->output.bottomRowFirst = bottomRowFirst;
}

void MovieFrameDecoder::setBlueFirst(bool blueFirst) {
    m_state->waitForWorker();
    m_state->output.blueFirst = blueFirst;
}

void MovieFrameDecoder::setDecodeAhead(bool enabled) {
    m_state->waitForWorker();
    m_state->decodeAhead = enabled;
}

bool MovieFrameDecoder::nextFrame(DecodedFrame& out) {
    State& s = *m_state;
    s.waitForWorker();
    if (s.next.valid) {
        std::swap(s.current, s.next);
        s.next.valid = false;
    } else if (!s.decodePicture(s.current)) {
        return false;
    }
    if (!s.firstKnown) {
        s.firstKnown = true;
        s.firstPts = s.current.pts;
    }
    bool const converted = s.convertCurrent(out);
    s.lastRequested = s.requested = s.current.pts;
    s.playing.clear();
    s.startDecodingAhead(LLONG_MIN);
    return converted;
}

bool MovieFrameDecoder::State::moveTo(long long numerator, long long denominator) {
    if (stream < 0 || denominator == 0)
        return false;
    AVRational const base = pictureStream()->time_base;
    long long const time = av_rescale_rnd(numerator, base.den, denominator * base.num,
                                          static_cast<AVRounding>(AV_ROUND_DOWN | AV_ROUND_PASS_MINMAX));
    lastRequested = requested;
    requested = time;
    // From here to the picture shown at the time, whether by a seek or decoding on, the pictures
    // before it that nothing refers to are left out; all but the file's first, which is looked for.
    long long const leaveOut = leavesOutUnshown ? time : LLONG_MIN;
    leftOutAny = false;
    fedOnWalk.clear();
    leaveOutUntil = decodedAny ? leaveOut : LLONG_MIN;
    struct WalkEnds {
        long long& until;
        ~WalkEnds() { until = LLONG_MIN; }
    } const walkEnds{leaveOutUntil};
    if (current.valid) {
        bool const beforeCurrent = time < current.pts && !(firstKnown && current.pts == firstPts);
        if (beforeCurrent || keyFrameAfterReadPosition(time))
            seekBefore(time);
    } else if (decodedAny) {
        seekBefore(time);
    } else {
        readFromStart();
        if (decodePicture(current)) {
            firstKnown = true;
            firstPts = current.pts;
            leaveOutUntil = leaveOut;
            // A first time past the next key frame is reached by a seek, as any later one is, not by
            // decoding every picture before it (an export that begins in the middle of a file).
            if (keyFrameAfterReadPosition(time))
                seekBefore(time);
        }
    }
    if (!current.valid)
        return false;
    walkForwardTo(time);
    // Durations that do not say when the next picture is shown may have left out the one shown:
    // then the time is decoded again from its key frame, every picture on the way.
    if (leftOutAPictureBetween(current.pts, time)) {
        leaveOutUntil = LLONG_MIN;
        seekBefore(time);
        if (!current.valid)
            return false;
        walkForwardTo(time);
    }
    return true;
}

void MovieFrameDecoder::State::walkForwardTo(long long time) {
    // Forward until the picture after the current one starts later than the time; a jump's walk
    // ends without decoding that picture where its sample says when it is shown.
    for (;;) {
        if (!next.valid && nextPictureStartsAfter(time))
            break;
        if (!next.valid && !decodePicture(next))
            break;
        if (next.pts > time)
            break;
        std::swap(current, next);
        next.valid = false;
    }
}

bool MovieFrameDecoder::frameAtTime(long long numerator, long long denominator, DecodedFrame& out) {
    State& s = *m_state;
    Clock::time_point const asked = Clock::now();
    s.waitForWorker();
    int const seeksBefore = s.seeks;
    if (!s.moveTo(numerator, denominator))
        return false;
    bool const converted = s.convertCurrent(out);
    // After a jump the following request is as likely another jump: only playing on decodes ahead,
    // which may pass a key frame by a seek.
    long long const expected = s.expectedRequest(asked, Clock::now() - asked);
    if (s.seeks == seeksBefore || expected != LLONG_MIN)
        s.startDecodingAhead(expected);
    return converted;
}

std::shared_ptr<SourcePicture const> MovieFrameDecoder::sourcePictureAtTime(long long numerator,
                                                                            long long denominator) {
    State& s = *m_state;
    s.waitForWorker();
    int const seeksBefore = s.seeks;
    if (!s.moveTo(numerator, denominator))
        return nullptr;
    auto picture = std::make_shared<SourcePicture>();
    picture->frame.reset(av_frame_clone(s.current.frame.get()));
    if (!picture->frame)
        return nullptr;
    picture->rotation = s.rotation;
    // Nothing to convert: the worker only has the picture after the next one to decode.
    if (s.decodeAhead && s.seeks == seeksBefore && s.ahead.empty() && !s.drained) {
        if (!s.next.valid)
            s.decodePicture(s.next);
        if (s.next.valid && !s.drained) {
            if (!s.worker)
                s.worker = std::make_unique<AheadWorker>();
            s.worker->start([&s] { s.pictureAfterCurrent(1); });
        }
    }
    return picture;
}

} // namespace VtRenderLib
