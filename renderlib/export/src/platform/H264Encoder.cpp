/*
 * Turns frames into H.264 packets and pushes them to an ElementaryStream. The constructor opens
 * the codec and hands its headers to the stream ahead of any packet. Drawn frames enter through
 * encode, which converts them into one reused frame, and decoded pictures through encodePicture;
 * both meet in Impl::send, which numbers the frame and passes on the packets that are ready. The
 * encoder may hold frames back, so finish has to be called to get the last ones and end the
 * stream.
 */
#include "export/platform/H264Encoder.h"

#include "moviewriter/platform/FFmpegHandles.h"
#include "moviewriter/platform/PictureConverter.h"
#include "rendering/platform/SourcePicture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace VtRenderLib::platform {

namespace {

// Any preset other than 0 and 2 is encoded as high.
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

// The limits of each level: macroblocks a second and macroblocks a frame.
struct LevelLimits {
    int levelID;
    long long macroblocksPerSecond;
    long long macroblocksPerFrame;
};

// Kept in ascending order, because smallestLevel returns the first row that fits.
constexpr LevelLimits kLevels[] = {
    {10, 1485, 99},        {11, 3000, 396},       {12, 6000, 396},        {13, 11880, 396},
    {20, 11880, 396},      {21, 19800, 792},      {22, 20250, 1620},      {30, 40500, 1620},
    {31, 108000, 3600},    {32, 216000, 5120},    {40, 245760, 8192},     {41, 245760, 8192},
    {42, 522240, 8704},    {50, 589824, 22080},   {51, 983040, 36864},    {52, 2073600, 36864},
    {60, 4177920, 139264}, {61, 8355840, 139264}, {62, 16711680, 139264},
};

} // namespace

// Holds the output by reference, so the stream must outlive the encoder. The FFmpeg handles free
// themselves, also when the constructor throws halfway.
struct H264Encoder::Impl {
    ElementaryStream& output;
    H264EncoderConfig config;
    std::unique_ptr<AVCodecContext, FFmpeg::CodecContextFree> codec;
    std::unique_ptr<AVFrame, FFmpeg::FrameFree> frame;
    std::unique_ptr<AVPacket, FFmpeg::PacketFree> packet;
    // Drawn frames are converted on a few threads: on one the conversion alone took about as long
    // as drawing a frame.
    FFmpeg::PictureConverter converter{4};
    // Decoded pictures keep a scaler of their own, so that drawn frames and pictures can alternate.
    FFmpeg::YuvPictureFeed pictureFeed;
    // Counts frames in units of the time base: at 30 frames a second, 90 stands for three seconds.
    // Both kinds of input share it, so their order is kept when they alternate.
    std::int64_t nextPts = 0;
    bool finished = false;

    Impl(ElementaryStream& out, H264EncoderConfig const& c) : output(out), config(c) {}

    // One frame in may yield no packet or several, so this takes packets until the codec wants
    // more input or, after the flush, has none left.
    void drain() {
        for (;;) {
            int status = avcodec_receive_packet(codec.get(), packet.get());
            if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
                return;
            if (status < 0)
                throw H264EncoderError("encoding failed: " + FFmpeg::errorText(status));
            EncodedPacket encoded;
            // Copied, because the unref below gives the packet's buffer back.
            encoded.data.assign(packet->data, packet->data + packet->size);
            encoded.pts = packet->pts;
            encoded.dts = packet->dts;
            // Without a duration from the codec, a packet lasts one frame, which is one unit of
            // the time base.
            encoded.duration = packet->duration > 0 ? packet->duration : 1;
            encoded.keyFrame = (packet->flags & AV_PKT_FLAG_KEY) != 0;
            av_packet_unref(packet.get());
            output.push(std::move(encoded));
        }
    }

    void send(AVFrame* picture, bool forceKeyFrame) {
        picture->pts = nextPts++;
        // Set on each call: the frame is reused, and a forced key frame would otherwise force the
        // next ones too.
        picture->pict_type = forceKeyFrame ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
        int const status = avcodec_send_frame(codec.get(), picture);
        if (status < 0)
            throw H264EncoderError("encoding failed: " + FFmpeg::errorText(status));
        // Emptying the codec after each frame leaves room for the next, which it could otherwise
        // refuse.
        drain();
    }

    // Taken from the open codec, so the pixels are converted with the matrix and range the stream
    // declares.
    FFmpeg::PictureColours colours() const {
        return FFmpeg::PictureColours{codec->colorspace, codec->color_range == AVCOL_RANGE_JPEG};
    }
};

int H264Encoder::smallestLevel(int width, int height, int frameRate) {
    // Partly covered macroblocks count whole: 1080 rows need 68. So 1920 by 1080 has 8160 a frame
    // and, at 30 frames a second, 244800 a second, which first fits level 40; at 60 it takes 42.
    long long const across = (width + 15) / 16;
    long long const down = (height + 15) / 16;
    long long const perFrame = across * down;
    long long const perSecond = perFrame * frameRate;
    for (LevelLimits const& level : kLevels) {
        // Neither side may be longer than a frame of the level's size that is eight times as wide as tall.
        long long const longestSide =
            static_cast<long long>(std::sqrt(8.0 * double(level.macroblocksPerFrame)));
        // For level 40 the longest side is the root of 8 x 8192, 256 macroblocks or 4096 pixels.
        if (perFrame <= level.macroblocksPerFrame && perSecond <= level.macroblocksPerSecond &&
            across <= longestSide && down <= longestSide)
            return level.levelID;
    }
    // Frames beyond each row still get the highest level.
    return kLevels[std::size(kLevels) - 1].levelID;
}

int H264Encoder::levelFor(H264EncoderConfig const& config) {
    // A requested 31 becomes 40 for 1920 by 1080 at 30 frames a second, while a requested 51
    // stays.
    return std::max(config.levelID, smallestLevel(config.width, config.height, config.frameRate));
}

bool H264Encoder::taggedBt709(int width, int height) {
    return FFmpeg::outputColours(width, height).matrix == AVCOL_SPC_BT709;
}

// The constructor does not run this check itself, so it belongs before it: a frame rate of 0, for
// instance, would give a time base of 1/0.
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
    c->time_base = AVRational{1, config.frameRate};
    c->framerate = AVRational{config.frameRate, 1};
    // An interval of 0 passes validate and means 250 frames here.
    c->gop_size = config.keyFrameInterval > 0 ? config.keyFrameInterval : 250;
    // The baseline profile has no B-frames.
    c->max_b_frames = config.preset == 0 ? 0 : 2;
    // Puts the parameter sets into extradata instead of the packets; the setExtradata call at the
    // end depends on it.
    c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    bool const bt709 = taggedBt709(config.width, config.height);
    c->colorspace = bt709 ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
    c->color_primaries = bt709 ? AVCOL_PRI_BT709 : AVCOL_PRI_SMPTE170M;
    c->color_trc = bt709 ? AVCOL_TRC_BT709 : AVCOL_TRC_SMPTE170M;
    c->color_range = AVCOL_RANGE_MPEG;
    // Lets libavcodec choose the number of threads.
    c->thread_count = 0;
    av_opt_set(c->priv_data, "preset", "faster", 0);
    av_opt_set(c->priv_data, "profile", profileName(config.preset), 0);
    // Quantiser 0 would be lossless, which only the 4:4:4 profiles allow: 1 is the finest here.
    av_opt_set_int(c->priv_data, "qp", std::max(1, config.quantiser), 0);
    // Key frames come where the interval and the forced frames put them, not at scene cuts.
    av_opt_set(c->priv_data, "x264-params", "scenecut=0", 0);
    // Forced frames become IDR frames, so players and the container see them as key frames.
    av_opt_set_int(c->priv_data, "forced-idr", 1, 0);
    int const level = levelFor(config);
    // The encoder takes the level as text: 31 becomes "3.1". Like the other options, it has to be
    // set before the codec is opened.
    av_opt_set(c->priv_data, "level", (std::to_string(level / 10) + "." + std::to_string(level % 10)).c_str(),
               0);
    int status = avcodec_open2(c, codec, nullptr);
    if (status < 0)
        throw H264EncoderError("cannot open the H.264 encoder: " + FFmpeg::errorText(status));

    AVFrame* frame = m_impl->frame.get();
    // av_frame_get_buffer sizes the planes from the format, width and height, so these come first.
    frame->format = c->pix_fmt;
    frame->width = c->width;
    frame->height = c->height;
    frame->color_range = c->color_range;
    frame->colorspace = c->colorspace;
    status = av_frame_get_buffer(frame, 0);
    if (status < 0)
        throw H264EncoderError("cannot allocate a frame: " + FFmpeg::errorText(status));

    output.setExtradata(std::vector<std::uint8_t>(c->extradata, c->extradata + c->extradata_size));
}

// Does not flush: frames still inside the codec are dropped unless finish has run.
H264Encoder::~H264Encoder() = default;

void H264Encoder::encode(std::uint8_t const* bgra, int bytesPerRow, int frameWidth, int frameHeight,
                         bool forceKeyFrame) {
    Impl& impl = *m_impl;
    AVCodecContext* c = impl.codec.get();
    if (impl.finished || frameWidth < c->width || frameHeight < c->height)
        throw H264EncoderError("frame does not fit the encoder");
    // The codec may still hold a reference to the buffer sent last time. This gives the frame a
    // new buffer in that case, so a queued picture is not overwritten.
    int status = av_frame_make_writable(impl.frame.get());
    if (status < 0)
        throw H264EncoderError("cannot write a frame: " + FFmpeg::errorText(status));
    FFmpeg::PictureColours const colours = impl.colours();
    std::uint8_t const* source[4] = {bgra, nullptr, nullptr, nullptr};
    int const strides[4] = {bytesPerRow, 0, 0, 0};
    // Both shapes have the codec's size, so a larger frame is cropped, not scaled; bytesPerRow
    // steps over the rest of each row.
    if (!impl.converter.convert(FFmpeg::PictureShape{c->width, c->height, AV_PIX_FMT_BGRA, colours}, source,
                                strides, FFmpeg::PictureShape{c->width, c->height, c->pix_fmt, colours},
                                impl.frame->data, impl.frame->linesize))
        throw H264EncoderError("cannot convert the frames");
    impl.send(impl.frame.get(), forceKeyFrame);
}

bool H264Encoder::takesPicture(SourcePicture const& picture) const {
    AVFrame const* frame = picture.frame.get();
    AVCodecContext const* c = m_impl->codec.get();
    // Only YUV without alpha shows the same on any background; RGB, palettes and grey go the drawn way.
    return frame != nullptr && picture.rotation == 0 && frame->width == c->width &&
           frame->height == c->height && FFmpeg::isOpaqueYuv(*frame);
}

void H264Encoder::encodePicture(SourcePicture const& picture, bool forceKeyFrame) {
    Impl& impl = *m_impl;
    if (impl.finished || !takesPicture(picture))
        throw H264EncoderError("picture does not fit the encoder");
    // The frame that comes back goes through send, which sets its timestamp and picture type like
    // those of a drawn frame.
    AVFrame* const sent = impl.pictureFeed.frameFor(*picture.frame, impl.colours(), *impl.frame);
    if (sent == nullptr)
        throw H264EncoderError("cannot convert the pictures");
    impl.send(sent, forceKeyFrame);
}

void H264Encoder::finish() {
    Impl& impl = *m_impl;
    if (impl.finished)
        return;
    // Set before anything can throw, so a failed finish is not repeated and later frames are
    // refused.
    impl.finished = true;
    // A null frame tells the codec that no more input comes, and drain then receives the frames it
    // held back.
    int status = avcodec_send_frame(impl.codec.get(), nullptr);
    if (status >= 0)
        impl.drain();
    // The stream is ended even when the codec refuses the flush; the error is thrown afterwards.
    impl.output.end();
    if (status < 0)
        throw H264EncoderError("finishing failed: " + FFmpeg::errorText(status));
}

} // namespace VtRenderLib::platform
