/*
 * Opens a file with FFmpeg, picks its best video stream and hands out one converted picture per
 * nextFrame call. The constructor sets up demuxer, then stream, then codec, each step needing the
 * one before, and throws on failure, so a built object has them all. nextFrame asks the codec for
 * a picture first, feeds packets only when it wants more, then scales to RGBA and takes the time
 * from the stream's time base.
 */
#include "renderlib/platform/MovieFrameDecoder.h"

#include "renderlib/core/VtRenderLibException.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace VtRenderLib {

namespace {

// FFmpeg's closing calls take the address of a pointer and null it; here that is the by-value
// parameter.
struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerFreer {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

std::string errorText(int code) {
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof buffer);
    return buffer;
}

} // namespace

// Members are destroyed from the last to the first, so the codec goes before the format it was set
// up from.
struct MovieFrameDecoder::State {
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    std::unique_ptr<AVCodecContext, CodecFreer> codec;
    std::unique_ptr<AVFrame, FrameFreer> frame{av_frame_alloc()};
    std::unique_ptr<AVPacket, PacketFreer> packet{av_packet_alloc()};
    std::unique_ptr<SwsContext, ScalerFreer> scaler;
    int stream = -1;
    int outputWidth = 0;
    int outputHeight = 0;
    // Set once the end of the file has been signalled; no packet is read after that.
    bool flushed = false;
};

MovieFrameDecoder::MovieFrameDecoder(std::string const& path) : m_state(std::make_unique<State>()) {
    if (!m_state->frame || !m_state->packet)
        throw VtRenderLibException("Out of memory decoding " + path);
    AVFormatContext* opened = nullptr;
    if (int const error = avformat_open_input(&opened, path.c_str(), nullptr, nullptr); error < 0)
        throw VtRenderLibException("Cannot open " + path + ": " + errorText(error));
    // Owned only from here: a failed open frees its own context.
    m_state->format.reset(opened);
    if (int const error = avformat_find_stream_info(opened, nullptr); error < 0)
        throw VtRenderLibException("Cannot read " + path + ": " + errorText(error));
    AVCodec const* decoder = nullptr;
    m_state->stream = av_find_best_stream(opened, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (m_state->stream < 0 || decoder == nullptr)
        throw VtRenderLibException("No picture in " + path);
    m_state->codec.reset(avcodec_alloc_context3(decoder));
    if (!m_state->codec ||
        avcodec_parameters_to_context(m_state->codec.get(), opened->streams[m_state->stream]->codecpar) < 0)
        throw VtRenderLibException("Cannot decode " + path);
    if (int const error = avcodec_open2(m_state->codec.get(), decoder, nullptr); error < 0)
        throw VtRenderLibException("Cannot decode " + path + ": " + errorText(error));
}

MovieFrameDecoder::~MovieFrameDecoder() = default;

int MovieFrameDecoder::width() const {
    return m_state->codec->width;
}

int MovieFrameDecoder::height() const {
    return m_state->codec->height;
}

void MovieFrameDecoder::setOutputSize(int width, int height) {
    m_state->outputWidth = width;
    m_state->outputHeight = height;
}

bool MovieFrameDecoder::nextFrame(DecodedFrame& out) {
    State& s = *m_state;
    for (;;) {
        int const received = avcodec_receive_frame(s.codec.get(), s.frame.get());
        if (received == 0)
            break;
        // Only EAGAIN before the flush goes on to feeding; any other result ends the pictures.
        if (received == AVERROR_EOF || (received != AVERROR(EAGAIN)) || s.flushed)
            return false;
        // Feed packets of the picture stream until the decoder has a picture or the file ends.
        bool fed = false;
        while (!fed) {
            int const read = av_read_frame(s.format.get(), s.packet.get());
            if (read < 0) {
                // A null packet starts draining, so pictures the codec still holds back for
                // reordering come out before AVERROR_EOF.
                avcodec_send_packet(s.codec.get(), nullptr);
                s.flushed = true;
                fed = true;
            } else {
                // Packets of other streams and ones the codec refuses leave fed false, and the
                // next packet is read.
                if (s.packet->stream_index == s.stream)
                    fed = avcodec_send_packet(s.codec.get(), s.packet.get()) >= 0;
                av_packet_unref(s.packet.get());
            }
        }
    }
    AVFrame const& picture = *s.frame;
    // Width and height fall back separately: 320 x 0 gives 320 by the picture's own height.
    int const width = s.outputWidth > 0 ? s.outputWidth : picture.width;
    int const height = s.outputHeight > 0 ? s.outputHeight : picture.height;
    // sws_getCachedContext takes over the old scaler, reusing it or freeing it when sizes or
    // format changed, hence release before reset.
    s.scaler.reset(sws_getCachedContext(s.scaler.release(), picture.width, picture.height,
                                        static_cast<AVPixelFormat>(picture.format), width, height,
                                        AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!s.scaler) {
        av_frame_unref(s.frame.get());
        return false;
    }
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    sws_scale(s.scaler.get(), picture.data, picture.linesize, 0, picture.height, planes, strides);
    // A timestamp of 45000 in a 1/90000 time base gives 0.5 seconds.
    AVRational const base = s.format->streams[s.stream]->time_base;
    out.timeSeconds = picture.best_effort_timestamp != AV_NOPTS_VALUE
                          ? static_cast<double>(picture.best_effort_timestamp) * av_q2d(base)
                          : 0.0;
    av_frame_unref(s.frame.get());
    return true;
}

} // namespace VtRenderLib
