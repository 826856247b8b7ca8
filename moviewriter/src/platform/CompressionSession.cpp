/*
 * Compresses pictures for a movie track and hands each coded frame to the output callback; the
 * session also makes the sample description for the track. It picks a Coder by codec type:
 * LibavCoder wraps the libavcodec encoders, ScreenCoder the screen codec. Frames given to
 * LibavCoder may come out later and in another order, so drain runs after each frame sent and
 * again in complete, while ScreenCoder answers each frame at once. Both can take more frames after
 * completeFrames and then start with a key frame. The data of an EncodedFrame lies in buffers the
 * coder reuses, so the callback must copy what it keeps.
 */
#include "moviewriter/platform/CompressionSession.h"

#include "moviewriter/platform/CodecConfig.h"
#include "moviewriter/platform/Movie.h"
#include "moviewriter/platform/PictureConverter.h"
#include "screencodec/KeloH263.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace VtRenderLib::platform {

namespace {

std::string avErrorText(int status) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(status, text, sizeof text);
    return text;
}

// An unlisted format gives AV_PIX_FMT_NONE, which LibavCoder::encode turns into an error.
AVPixelFormat avPixelFormat(uint32_t format) {
    switch (format) {
    case VtBase::k32BGRAPixelFormat:
        return AV_PIX_FMT_BGRA;
    case VtBase::k32RGBAPixelFormat:
        return AV_PIX_FMT_RGBA;
    case VtBase::k32ARGBPixelFormat:
        return AV_PIX_FMT_ARGB;
    default:
        return AV_PIX_FMT_NONE;
    }
}

// What the library's movies of that size are coded in, as the codes streams and tracks are tagged with.
struct ColourTags {
    AVColorPrimaries primaries;
    AVColorTransferCharacteristic transfer;
    AVColorSpace matrix;
};

// Asks the same outputColours as the pixel conversion, so that the tags describe the colours the
// pixels were converted to. Callers must pass the coded size, as the conversion does.
ColourTags colourTagsFor(int width, int height) {
    if (FFmpeg::outputColours(width, height).matrix == AVCOL_SPC_BT709)
        return {AVCOL_PRI_BT709, AVCOL_TRC_BT709, AVCOL_SPC_BT709};
    return {AVCOL_PRI_SMPTE170M, AVCOL_TRC_SMPTE170M, AVCOL_SPC_SMPTE170M};
}

// The enum values of libavutil are the code points themselves, so the casts give 1, 1, 1 for
// BT.709 and 6, 6, 6 otherwise.
std::vector<uint8_t> colourAtomFor(int width, int height) {
    ColourTags const tags = colourTagsFor(width, height);
    return SampleDescription::colourAtom(
        {uint16_t(tags.primaries), uint16_t(tags.transfer), uint16_t(tags.matrix)});
}

} // namespace

// One codec behind a session. A call to encode may run the output no times, once or several times
// before it returns; complete delivers what is still held back. The two picture methods have
// defaults for coders that take drawn frames alone: takesPicture refuses and encodePicture throws.
class CompressionSession::Coder {
public:
    virtual ~Coder() = default;
    virtual void encode(VtBase::PixelBuffer const& frame, int64_t displayTime, int64_t duration,
                        bool forceKey) = 0;
    virtual void complete() = 0;
    virtual bool takesPicture(AVFrame const&) const { return false; }
    virtual void encodePicture(AVFrame const&, int64_t, int64_t, bool) {
        throw MovieError(AVERROR(EINVAL), "a picture the compression session does not take");
    }
};

namespace {

// libavcodec's coders. Decode durations follow the order in which frames went in, since frames come
// out in decode order with the same cadence.
class LibavCoder : public CompressionSession::Coder {
public:
    // Frames come at the settings' size; the coder codes the size codedSize gives, the frames'
    // top-left part.
    LibavCoder(CompressionSession::Settings const& settings, CompressionSession::Output output)
        : m_settings(settings), m_frameWidth(settings.width), m_frameHeight(settings.height),
          m_output(std::move(output)) {
        // m_settings is narrowed to the coded size, while m_frameWidth and m_frameHeight keep the
        // size that encode checks against: for H.264, frames of 641 x 481 are accepted and coded
        // as 640 x 480.
        auto const [width, height] =
            CompressionSession::codedSize(settings.codecType, settings.width, settings.height);
        m_settings.width = width;
        m_settings.height = height;
        // Opened at once, since the session needs extradata for the H.264 description before the
        // first frame comes.
        open();
    }

    // Does not flush: frames still held in the coder are dropped unless complete ran first.
    ~LibavCoder() override { close(); }

    // Needs an open context, so call it before complete.
    std::vector<uint8_t> extradata() const {
        return std::vector<uint8_t>(m_context->extradata, m_context->extradata + m_context->extradata_size);
    }

    void encode(VtBase::PixelBuffer const& frame, int64_t displayTime, int64_t duration,
                bool forceKey) override {
        if (!m_context)
            open();
        AVPixelFormat source = avPixelFormat(frame.pixelFormat);
        if (source == AV_PIX_FMT_NONE || int(frame.width) != m_frameWidth ||
            int(frame.height) != m_frameHeight)
            throw MovieError(AVERROR(EINVAL), "a picture the compression session was not made for");
        // The coder can keep references to earlier frames for reordering; writing into a shared
        // buffer would change pictures not coded yet.
        int status = av_frame_make_writable(m_frame);
        if (status < 0)
            throw MovieError(status, "cannot convert a picture for compression");
        FFmpeg::PictureColours const colours = FFmpeg::outputColours(m_settings.width, m_settings.height);
        uint8_t const* planes[4] = {frame.baseAddress, nullptr, nullptr, nullptr};
        int const strides[4] = {int(frame.bytesPerRow), 0, 0, 0};
        // Both shapes have the coded size, but the stride is the frame's own: with 641 BGRA pixels
        // in a row, 2560 bytes are converted and the stride steps over the rest.
        if (!m_converter.convert(
                FFmpeg::PictureShape{m_settings.width, m_settings.height, source, colours}, planes, strides,
                FFmpeg::PictureShape{m_settings.width, m_settings.height, m_context->pix_fmt, colours},
                m_frame->data, m_frame->linesize))
            throw MovieError(AVERROR(ENOMEM), "cannot convert a picture for compression");
        send(m_frame, displayTime, duration, forceKey);
    }

    // The picture must have the coded size exactly; unlike in encode, no odd column or row is left
    // out here.
    bool takesPicture(AVFrame const& picture) const override {
        return yuvCoder() && picture.width == m_settings.width && picture.height == m_settings.height &&
               FFmpeg::isOpaqueYuv(picture);
    }

    void encodePicture(AVFrame const& picture, int64_t displayTime, int64_t duration,
                       bool forceKey) override {
        // Opening comes first because frameFor is given m_frame, which exists only while the coder
        // is open.
        if (!m_context)
            open();
        if (!takesPicture(picture))
            throw MovieError(AVERROR(EINVAL), "a picture the compression session does not take");
        AVFrame* const sent = m_pictureFeed.frameFor(
            picture, FFmpeg::outputColours(m_settings.width, m_settings.height), *m_frame);
        if (sent == nullptr)
            throw MovieError(AVERROR(ENOMEM), "cannot convert a picture for compression");
        send(sent, displayTime, duration, forceKey);
    }

    void complete() override {
        if (!m_context)
            return;
        // A null frame starts the flush. AVERROR_EOF means the coder is flushing already, which is
        // no failure here.
        int status = avcodec_send_frame(m_context, nullptr);
        if (status < 0 && status != AVERROR_EOF)
            throw MovieError(status, "the coder cannot finish: " + avErrorText(status));
        drain();
        // A flushed coder is not fed again: the null context tells encode and encodePicture to
        // open a new one.
        close();
    }

private:
    // H.264 and MPEG-4 Visual code 4:2:0 YUV; the QuickTime RLE coder codes A, R, G, B.
    bool yuvCoder() const {
        return m_settings.codecType == fourCharCode("avc1") || m_settings.codecType == fourCharCode("mp4v");
    }

    void send(AVFrame* frame, int64_t displayTime, int64_t duration, bool forceKey) {
        // pts counts in units of 1 / timeScale, the time_base set in open. The picture type is
        // written each time because m_frame is reused and would otherwise keep a forced key frame
        // from the call before.
        frame->pts = displayTime;
        frame->pict_type = forceKey ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
        frame->key_frame = forceKey ? 1 : 0;
        // Queued before drain, which takes one duration per packet. Durations 10, 20, 30 go to the
        // first, second and third packet, whatever order the pictures come out in.
        m_durations.push_back(duration);
        int const status = avcodec_send_frame(m_context, frame);
        if (status < 0)
            throw MovieError(status, "the coder refused a frame: " + avErrorText(status));
        drain();
    }

    void open() {
        bool h264 = m_settings.codecType == fourCharCode("avc1");
        bool mpeg4 = m_settings.codecType == fourCharCode("mp4v");
        // Codec types other than avc1 and mp4v fall to qtrle; the session constructor makes a
        // LibavCoder just for those two and for "rle ".
        AVCodec const* codec = avcodec_find_encoder_by_name(h264 ? "libx264" : mpeg4 ? "mpeg4" : "qtrle");
        if (!codec)
            throw MovieError(AVERROR_ENCODER_NOT_FOUND, "no coder for the compression session");
        m_context = avcodec_alloc_context3(codec);
        m_context->width = m_settings.width;
        m_context->height = m_settings.height;
        m_context->time_base = AVRational{1, m_settings.timeScale};
        m_context->framerate = AVRational{30, 1};
        if (h264) {
            m_context->pix_fmt = AV_PIX_FMT_YUV420P;
            // Puts the parameter sets into extradata, from which the session constructor builds
            // avcC; it throws when they are missing.
            m_context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
            m_context->gop_size = m_settings.maxKeyFrameInterval > 0 ? m_settings.maxKeyFrameInterval : 250;
            // A B-frame is coded after a picture that is shown later, which is why drain works out
            // a display offset.
            m_context->max_b_frames = m_settings.allowFrameReordering ? 2 : 0;
            av_opt_set(m_context->priv_data, "preset", "veryfast", 0);
            // Quality 0..1024 onto constant-quality factors 35 (least) .. 15 (best).
            double crf = 35.0 - 20.0 * double(std::min<uint32_t>(m_settings.quality, 1024)) / 1024.0;
            // Quality 512 gives 25, and values over 1024 count as 1024.
            av_opt_set_double(m_context->priv_data, "crf", crf, 0);
            av_opt_set(m_context->priv_data, "forced-idr", "1", 0);
        } else if (mpeg4) {
            m_context->pix_fmt = AV_PIX_FMT_YUV420P;
            m_context->gop_size = m_settings.maxKeyFrameInterval > 0 ? m_settings.maxKeyFrameInterval : 250;
            // Quality 0..1024 onto fixed quantisers 31 (least) .. 2 (best).
            m_context->flags |= AV_CODEC_FLAG_QSCALE;
            // Integer division: 29 * 512 / 1024 is 14, so quality 512 gives quantiser 17.
            // FF_QP2LAMBDA scales it to the units global_quality uses.
            m_context->global_quality =
                FF_QP2LAMBDA * (31 - int(29 * std::min<uint32_t>(m_settings.quality, 1024) / 1024));
        } else {
            m_context->pix_fmt = AV_PIX_FMT_ARGB;
            m_context->gop_size = m_settings.maxKeyFrameInterval > 0 ? m_settings.maxKeyFrameInterval : 80;
        }
        if (h264 || mpeg4) {
            // The H.264 coder writes these into its stream; the track carries them in its description.
            ColourTags const tags = colourTagsFor(m_settings.width, m_settings.height);
            m_context->colorspace = tags.matrix;
            m_context->color_primaries = tags.primaries;
            m_context->color_trc = tags.transfer;
            m_context->color_range = AVCOL_RANGE_MPEG;
        }
        int status = avcodec_open2(m_context, codec, nullptr);
        if (status < 0) {
            // Also resets m_context to null, so that a later call sees the coder as closed.
            avcodec_free_context(&m_context);
            throw MovieError(status, "cannot open the coder: " + avErrorText(status));
        }
        m_frame = av_frame_alloc();
        m_frame->format = m_context->pix_fmt;
        m_frame->width = m_settings.width;
        m_frame->height = m_settings.height;
        av_frame_get_buffer(m_frame, 0);
        m_packet = av_packet_alloc();
        // Durations left from an earlier run would be matched to the wrong packets.
        m_durations.clear();
    }

    void close() {
        avcodec_free_context(&m_context);
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
    }

    // Hands out packets until the coder wants more input (EAGAIN) or is fully flushed (EOF).
    // Another error goes to the output as a frame with a status rather than as an exception, and
    // ends the loop.
    void drain() {
        for (;;) {
            int status = avcodec_receive_packet(m_context, m_packet);
            if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
                return;
            if (status < 0) {
                CompressionSession::EncodedFrame failed;
                failed.status = status;
                m_output(failed);
                return;
            }
            CompressionSession::EncodedFrame frame;
            frame.data = m_packet->data;
            frame.size = size_t(m_packet->size);
            if (m_context->codec_id == AV_CODEC_ID_H264) {
                // The track's samples hold lengths instead of start codes. m_sample is overwritten
                // by the next packet.
                annexBToLengthPrefixed(m_packet->data, size_t(m_packet->size), m_sample);
                frame.data = m_sample.data();
                frame.size = m_sample.size();
            }
            frame.displayTime = m_packet->pts;
            frame.decodeDuration = m_durations.empty() ? 1 : m_durations.front();
            if (!m_durations.empty())
                m_durations.pop_front();
            // Display time minus decode time: pts 0 with dts -2 gives 2. Negative differences and
            // a missing dts count as 0.
            frame.displayOffset =
                m_packet->dts == AV_NOPTS_VALUE ? 0 : std::max<int64_t>(0, m_packet->pts - m_packet->dts);
            frame.mediaSampleFlags = (m_packet->flags & AV_PKT_FLAG_KEY) ? 0 : kMediaSampleNotSync;
            // The output is the caller's code and may throw; the packet is released on that path
            // as well.
            try {
                m_output(frame);
            } catch (...) {
                av_packet_unref(m_packet);
                throw;
            }
            av_packet_unref(m_packet);
        }
    }

    CompressionSession::Settings m_settings; // at the coded size
    int m_frameWidth, m_frameHeight;
    CompressionSession::Output m_output;
    AVCodecContext* m_context = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    FFmpeg::PictureConverter m_converter;
    // Decoded pictures keep a scaler of their own, so that drawn frames and pictures can alternate.
    FFmpeg::YuvPictureFeed m_pictureFeed;
    // One entry for each frame sent whose packet has not come out yet, in the order of sending.
    std::deque<int64_t> m_durations;
    std::vector<uint8_t> m_sample;
};

// The screen codec: every frame is coded against the one before it, or whole as a key frame.
class ScreenCoder : public CompressionSession::Coder {
public:
    // The codec object is owned here and given back with DeleteKelo. Its init waits for encode,
    // where the row length and pixel format become known.
    ScreenCoder(CompressionSession::Settings const& settings, CompressionSession::Output output)
        : m_settings(settings), m_output(std::move(output)), m_codec(VtScreenCodec::CreateKelo(2, 8, false)) {
        if (!m_codec)
            throw MovieError(AVERROR(ENOMEM), "cannot set up the screen codec");
    }

    ~ScreenCoder() override { VtScreenCodec::DeleteKelo(m_codec); }

    void encode(VtBase::PixelBuffer const& frame, int64_t displayTime, int64_t duration,
                bool forceKey) override {
        if (int(frame.width) != m_settings.width || int(frame.height) != m_settings.height)
            throw MovieError(AVERROR(EINVAL), "a picture the compression session was not made for");
        VtScreenCodec::_PixelFormat format =
            frame.pixelFormat == VtBase::k32BGRAPixelFormat   ? VtScreenCodec::PixelFormatBGRA
            : frame.pixelFormat == VtBase::k32RGBAPixelFormat ? VtScreenCodec::PixelFormatRGBA
                                                              : VtScreenCodec::PixelFormatARGB;
        // Whole rows with their padding, so that the stored previous frame has the same layout as
        // the next one.
        size_t bytes = frame.bytesPerRow * frame.height;
        // A new pixel format or row length makes the previous frame useless as a reference, so the
        // codec is set up again and the cleared m_previous forces a key frame. m_rowBytes starts
        // at 0, so the first frame gets here too.
        if (format != m_format || frame.bytesPerRow != m_rowBytes) {
            if (m_codec->init(m_settings.width, m_settings.height, int32_t(frame.bytesPerRow), format) != 0)
                throw MovieError(AVERROR(EINVAL), "the screen codec refused the picture size");
            m_format = format;
            m_rowBytes = frame.bytesPerRow;
            m_previous.clear();
            m_out.resize(m_codec->maxFrameSize());
        }
        // m_sinceKey counts frames from the last key frame, that one included. With an interval of
        // 3 the fourth frame is a key frame again; an interval of 0 sets no limit.
        bool key = forceKey || m_previous.empty() ||
                   (m_settings.maxKeyFrameInterval > 0 && m_sinceKey >= m_settings.maxKeyFrameInterval);
        int32_t size = m_codec->compressFrame(frame.baseAddress, bytes, key ? nullptr : m_previous.data(),
                                              m_out.data(), m_out.size());
        if (size <= 0)
            throw MovieError(AVERROR_EXTERNAL, "the screen codec could not code a frame");
        // Stored after coding has succeeded, because compressFrame still needs the older picture
        // and a failed frame must not become the reference.
        m_previous.assign(frame.baseAddress, frame.baseAddress + bytes);
        m_sinceKey = key ? 1 : m_sinceKey + 1;
        CompressionSession::EncodedFrame encoded;
        encoded.data = m_out.data();
        encoded.size = size_t(size);
        encoded.displayTime = displayTime;
        encoded.decodeDuration = duration;
        encoded.mediaSampleFlags = key ? 0 : kMediaSampleNotSync;
        // Frames leave in the order they came, so displayOffset is not set.
        m_output(encoded);
    }

    // Nothing is held back here; dropping the previous picture makes the next frame a key frame.
    void complete() override { m_previous.clear(); }

private:
    CompressionSession::Settings m_settings;
    CompressionSession::Output m_output;
    VtScreenCodec::KeloH263* m_codec;
    VtScreenCodec::_PixelFormat m_format = VtScreenCodec::_PixelFormat(0);
    size_t m_rowBytes = 0;
    std::vector<uint8_t> m_previous;
    std::vector<uint8_t> m_out;
    int32_t m_sinceKey = 0;
};

} // namespace

// Checks the size, then creates the coder and the description for the codec type. The coder is
// given the full settings and LibavCoder trims the size itself, while the description gets the
// coded size.
CompressionSession::CompressionSession(Settings const& settings, Output output) {
    if (settings.width <= 0 || settings.height <= 0 || settings.timeScale <= 0)
        throw MovieError(AVERROR(EINVAL), "a compression session without a picture size or time scale");
    // The sample description stores the size in 16 bits: a larger one would be read as another size.
    if (settings.width > 0xFFFF || settings.height > 0xFFFF)
        throw MovieError(AVERROR(EINVAL), "a picture of " + std::to_string(settings.width) + " x " +
                                              std::to_string(settings.height) +
                                              " is larger than a movie holds (65535 x 65535)");
    auto const [codedWidth, codedHeight] = codedSize(settings.codecType, settings.width, settings.height);
    // A side of 1 rounds down to 0 for avc1 and mp4v.
    if (codedWidth <= 0 || codedHeight <= 0)
        throw MovieError(AVERROR(EINVAL), "a picture of " + std::to_string(settings.width) + " x " +
                                              std::to_string(settings.height) +
                                              " is too small for the coder, which takes at least 2 x 2");
    auto w = uint16_t(codedWidth), h = uint16_t(codedHeight);
    if (settings.codecType == fourCharCode("avc1")) {
        // The coder comes before the description, as avcC is built from the parameter sets of the
        // opened encoder.
        auto coder = std::make_unique<LibavCoder>(settings, std::move(output));
        auto config = avcConfigurationFromAnnexB(coder->extradata());
        if (!config)
            throw MovieError(AVERROR_INVALIDDATA, "the H.264 coder gave no parameter sets");
        // avcC and colr follow each other as whole atoms, the form in which
        // SampleDescription::extension walks them.
        std::vector<uint8_t> extensions = SampleDescription::atom(fourCharCode("avcC"), *config);
        std::vector<uint8_t> const colours = colourAtomFor(codedWidth, codedHeight);
        extensions.insert(extensions.end(), colours.begin(), colours.end());
        m_description = std::make_shared<SampleDescription const>(
            SampleDescription::image(settings.codecType, w, h, 24, extensions));
        m_coder = std::move(coder);
    } else if (settings.codecType == fourCharCode("mp4v")) {
        m_coder = std::make_unique<LibavCoder>(settings, std::move(output));
        m_description = std::make_shared<SampleDescription const>(
            SampleDescription::image(settings.codecType, w, h, 24, colourAtomFor(codedWidth, codedHeight)));
    } else if (settings.codecType == fourCharCode("rle ")) {
        m_coder = std::make_unique<LibavCoder>(settings, std::move(output));
        // Depth 32 stands for colour with alpha, matching the ARGB that the coder is set to; no
        // colour atom is added.
        m_description =
            std::make_shared<SampleDescription const>(SampleDescription::image(settings.codecType, w, h, 32));
    } else if (settings.codecType == fourCharCode("kryc") || settings.codecType == fourCharCode("kry2")) {
        m_coder = std::make_unique<ScreenCoder>(settings, std::move(output));
        m_description =
            std::make_shared<SampleDescription const>(SampleDescription::image(settings.codecType, w, h, 32));
    } else {
        throw MovieError(AVERROR_ENCODER_NOT_FOUND, "no compressor for the codec type");
    }
}

CompressionSession::~CompressionSession() = default;

// Clears the lowest bit for those two types: 641 becomes 640, and 640 stays. The constructor and
// LibavCoder both use this, so the description and the coded pictures agree in size.
std::pair<int, int> CompressionSession::codedSize(OSType codecType, int width, int height) {
    // H.264 and MPEG-4 Visual code their colour at half the size each way, so that only even sides
    // are coded: an odd side leaves its last column or row out, as the MP4 method does.
    if (codecType == fourCharCode("avc1") || codecType == fourCharCode("mp4v"))
        return {width & ~1, height & ~1};
    return {width, height};
}

// The output callback may run during this call, also for frames given earlier.
void CompressionSession::encodeFrame(VtBase::PixelBuffer const& frame, int64_t displayTime,
                                     int64_t displayDuration, bool forceKeyFrame) {
    m_coder->encode(frame, displayTime, displayDuration, forceKeyFrame);
}

bool CompressionSession::takesPicture(AVFrame const& picture) const {
    return m_coder->takesPicture(picture);
}

// Throws MovieError for a picture that takesPicture refuses, so ask that first.
void CompressionSession::encodePicture(AVFrame const& picture, int64_t displayTime, int64_t displayDuration,
                                       bool forceKeyFrame) {
    m_coder->encodePicture(picture, displayTime, displayDuration, forceKeyFrame);
}

// Call it after the last frame: a coder that reorders can hold frames back until then.
void CompressionSession::completeFrames() {
    m_coder->complete();
}

} // namespace VtRenderLib::platform
