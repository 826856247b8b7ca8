/*
 * Encodes BGRA frames as H.264 with libx264 and pushes the packets into an ElementaryStream. The
 * constructor opens the codec and gives the stream its header data; each encode call converts one
 * frame, sends it and drains the packets that are ready. A final finish call flushes the delayed
 * packets and ends the stream, after which encode throws. One timestamp tick is one frame.
 */
#include "renderlib/export/platform/H264Encoder.h"

#include "renderlib/platform/FFmpegHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <string>

namespace VtRenderLib::platform {

namespace {

// Preset 1, like any value other than 0 and 2, gives high.
char const* profileName(int preset) {
    switch (preset) {
    case 0:
        return "baseline";
    case 2:
        return "main";
    default:
        return "high";
    }
}

} // namespace

struct H264Encoder::Impl {
    // Held by reference, so the stream must outlive the encoder.
    ElementaryStream& output;
    H264EncoderConfig config;
    std::unique_ptr<AVCodecContext, FFmpeg::CodecContextFree> codec;
    std::unique_ptr<AVFrame, FFmpeg::FrameFree> frame;
    std::unique_ptr<AVPacket, FFmpeg::PacketFree> packet;
    std::unique_ptr<SwsContext, FFmpeg::SwsFree> scaler;
    int scalerSourceStride = -1;
    std::int64_t nextPts = 0;
    bool finished = false;

    Impl(ElementaryStream& out, H264EncoderConfig const& c) : output(out), config(c) {}

    // One frame sent may yield no packet or several, since B-frames delay output. The loop
    // therefore runs until the codec wants more input (EAGAIN) or has been flushed (EOF).
    void drain() {
        for (;;) {
            int status = avcodec_receive_packet(codec.get(), packet.get());
            if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
                return;
            if (status < 0)
                throw H264EncoderError("encoding failed: " + FFmpeg::errorText(status));
            EncodedPacket encoded;
            // Copied, because av_packet_unref below gives up the packet's buffer.
            encoded.data.assign(packet->data, packet->data + packet->size);
            encoded.pts = packet->pts;
            encoded.dts = packet->dts;
            // A packet without a duration counts as one frame.
            encoded.duration = packet->duration > 0 ? packet->duration : 1;
            encoded.keyFrame = (packet->flags & AV_PKT_FLAG_KEY) != 0;
            av_packet_unref(packet.get());
            output.push(std::move(encoded));
        }
    }
};

bool H264Encoder::validate(H264EncoderConfig const& c) {
    return c.width >= 2 && c.height >= 2 && c.width <= 16384 && c.height <= 16384 && c.frameRate > 0 &&
           c.quantiser >= 0 && c.quantiser <= 51 && c.keyFrameInterval >= 0 && c.levelID >= 0;
}

H264Encoder::H264Encoder(H264EncoderConfig const& config, ElementaryStream& output)
    : m_impl(std::make_unique<Impl>(output, config)) {
    AVCodec const* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        throw H264EncoderError("the libx264 encoder is not available");
    m_impl->codec.reset(avcodec_alloc_context3(codec));
    m_impl->frame.reset(av_frame_alloc());
    m_impl->packet.reset(av_packet_alloc());
    if (!m_impl->codec || !m_impl->frame || !m_impl->packet)
        throw H264EncoderError("out of memory");
    AVCodecContext* c = m_impl->codec.get();
    c->width = config.width;
    c->height = config.height;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // At 25 frames a second a tick is 1/25 s, so frame 50 is shown at 2 s.
    c->time_base = AVRational{1, config.frameRate};
    c->framerate = AVRational{config.frameRate, 1};
    c->gop_size = config.keyFrameInterval > 0 ? config.keyFrameInterval : 250;
    // The baseline profile has no B-frames. With the other presets packets come in decoding order,
    // so pts and dts can differ.
    c->max_b_frames = config.preset == 0 ? 0 : 2;
    // Puts the parameter sets into extradata instead of in front of the key frames; the end of the
    // constructor passes them to the stream.
    c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // A height of 1080 is tagged BT.709 and one of 480 SMPTE 170M. The conversion in encode picks
    // its matrix from this tag, so pixels and tag agree.
    bool const bt709 = config.height >= 720;
    c->colorspace = bt709 ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
    c->color_primaries = bt709 ? AVCOL_PRI_BT709 : AVCOL_PRI_SMPTE170M;
    c->color_trc = bt709 ? AVCOL_TRC_BT709 : AVCOL_TRC_SMPTE170M;
    c->color_range = AVCOL_RANGE_MPEG;
    // Lets libavcodec choose the number of threads.
    c->thread_count = 0;
    // These private options take effect when avcodec_open2 runs, so they must be set before it.
    av_opt_set(c->priv_data, "preset", "faster", 0);
    av_opt_set(c->priv_data, "profile", profileName(config.preset), 0);
    // Quantiser 0 would be lossless, which only the 4:4:4 profiles allow: 1 is the finest here.
    av_opt_set_int(c->priv_data, "qp", std::max(1, config.quantiser), 0);
    // Key frames come where the interval and the forced frames put them, not at scene cuts.
    av_opt_set(c->priv_data, "x264-params", "scenecut=0", 0);
    // Forced frames become IDR frames, so players and the container see them as key frames.
    av_opt_set_int(c->priv_data, "forced-idr", 1, 0);
    // Level 41 becomes "4.1"; 0 leaves the choice to the encoder.
    if (config.levelID > 0)
        av_opt_set(c->priv_data, "level",
                   (std::to_string(config.levelID / 10) + "." + std::to_string(config.levelID % 10)).c_str(),
                   0);
    int status = avcodec_open2(c, codec, nullptr);
    if (status < 0)
        throw H264EncoderError("cannot open the H.264 encoder: " + FFmpeg::errorText(status));

    AVFrame* frame = m_impl->frame.get();
    frame->format = c->pix_fmt;
    frame->width = c->width;
    frame->height = c->height;
    frame->color_range = c->color_range;
    frame->colorspace = c->colorspace;
    // Sizes the planes from the format, width and height, which must be set by now.
    status = av_frame_get_buffer(frame, 0);
    if (status < 0)
        throw H264EncoderError("cannot allocate a frame: " + FFmpeg::errorText(status));

    // The extradata is filled in by avcodec_open2, so it cannot be read earlier.
    output.setExtradata(std::vector<std::uint8_t>(c->extradata, c->extradata + c->extradata_size));
}

H264Encoder::~H264Encoder() = default;

void H264Encoder::encode(std::uint8_t const* bgra, int bytesPerRow, int frameWidth, int frameHeight,
                         bool forceKeyFrame) {
    Impl& impl = *m_impl;
    AVCodecContext* c = impl.codec.get();
    // A larger frame is accepted and cropped: 1922 x 1082 for a 1920 x 1080 encoder loses its last
    // two columns and rows, as bytesPerRow still steps over whole source rows.
    if (impl.finished || frameWidth < c->width || frameHeight < c->height)
        throw H264EncoderError("frame does not fit the encoder");
    // Made with the first frame and kept. Source and target have the same size, so the scaler only
    // converts the pixel format.
    if (!impl.scaler) {
        impl.scaler.reset(sws_getContext(c->width, c->height, AV_PIX_FMT_BGRA, c->width, c->height,
                                         AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr));
        if (!impl.scaler)
            throw H264EncoderError("cannot convert the frames");
        int const matrix = c->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_ITU601;
        int const* coefficients = sws_getCoefficients(matrix);
        // Full-range input (1) becomes limited-range output (0), matching color_range. Brightness
        // is unchanged, and 1 << 16 is 1.0 in fixed point for contrast and saturation.
        sws_setColorspaceDetails(impl.scaler.get(), coefficients, 1, coefficients, 0, 0, 1 << 16, 1 << 16);
    }
    // The codec may still hold the previous picture's buffer. This call then gives the frame a new
    // one, where writing directly would alter a picture waiting to be encoded.
    int status = av_frame_make_writable(impl.frame.get());
    if (status < 0)
        throw H264EncoderError("cannot write a frame: " + FFmpeg::errorText(status));
    uint8_t const* source[4] = {bgra, nullptr, nullptr, nullptr};
    int const strides[4] = {bytesPerRow, 0, 0, 0};
    sws_scale(impl.scaler.get(), source, strides, 0, c->height, impl.frame->data, impl.frame->linesize);
    impl.frame->pts = impl.nextPts++;
    // Set for every picture because the frame is reused; otherwise one forced key frame would
    // force all that follow.
    impl.frame->pict_type = forceKeyFrame ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    status = avcodec_send_frame(c, impl.frame.get());
    if (status < 0)
        throw H264EncoderError("encoding failed: " + FFmpeg::errorText(status));
    impl.drain();
}

void H264Encoder::finish() {
    Impl& impl = *m_impl;
    if (impl.finished)
        return;
    // Set before flushing, so a second finish does nothing even if this one throws.
    impl.finished = true;
    // A null frame puts the codec into draining mode, and drain then runs until end of stream.
    int status = avcodec_send_frame(impl.codec.get(), nullptr);
    if (status >= 0)
        impl.drain();
    // When the codec refuses the flush, the stream is still ended before the error is thrown.
    impl.output.end();
    if (status < 0)
        throw H264EncoderError("finishing failed: " + FFmpeg::errorText(status));
}

} // namespace VtRenderLib::platform
