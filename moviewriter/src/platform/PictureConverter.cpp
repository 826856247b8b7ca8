#include "moviewriter/platform/PictureConverter.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace VtRenderLib::FFmpeg {

namespace {

// Bicubic for any scaling; exact rounding, and chroma interpolated to every pixel on the way out
// of 4:2:0 and taken from every pixel on the way in, instead of the nearest sample. At a picture's
// own size the filter only resamples the half-size chroma planes, and there too bicubic is kept: a
// linear filter converted a 1080p picture to RGB in half the time (2.3 ms against 4.7 on eight
// threads), but a coloured edge came back from YUV further from what was drawn (44.0 dB against 46.1),
// beyond what the exports take for the encoder's noise.
constexpr int kScalerFlags = SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP;

bool isRgb(AVPixelFormat format) {
    AVPixFmtDescriptor const* descriptor = av_pix_fmt_desc_get(format);
    return descriptor != nullptr && (descriptor->flags & AV_PIX_FMT_FLAG_RGB) != 0;
}

// The matrices the scaler knows; anything else (unspecified, RGB, reserved) is left to the size.
bool isKnownMatrix(AVColorSpace matrix) {
    switch (matrix) {
    case AVCOL_SPC_BT709:
    case AVCOL_SPC_FCC:
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
    case AVCOL_SPC_SMPTE240M:
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        return true;
    default:
        return false;
    }
}

bool isFullRangeFormat(AVPixelFormat format) {
    switch (format) {
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_YUVJ440P:
    case AV_PIX_FMT_YUVJ411P:
        return true;
    default:
        return false;
    }
}

// A scaler that works on `threads` threads of its own when there are more than one.
SwsContext* makeScaler(PictureShape const& from, PictureShape const& to, int threads) {
    if (threads <= 1)
        return sws_getContext(from.width, from.height, from.format, to.width, to.height, to.format,
                              kScalerFlags, nullptr, nullptr, nullptr);
    SwsContext* scaler = sws_alloc_context();
    if (!scaler)
        return nullptr;
    bool const set = av_opt_set_int(scaler, "srcw", from.width, 0) >= 0 &&
                     av_opt_set_int(scaler, "srch", from.height, 0) >= 0 &&
                     av_opt_set_int(scaler, "src_format", from.format, 0) >= 0 &&
                     av_opt_set_int(scaler, "dstw", to.width, 0) >= 0 &&
                     av_opt_set_int(scaler, "dsth", to.height, 0) >= 0 &&
                     av_opt_set_int(scaler, "dst_format", to.format, 0) >= 0 &&
                     av_opt_set_int(scaler, "sws_flags", kScalerFlags, 0) >= 0 &&
                     av_opt_set_int(scaler, "threads", threads, 0) >= 0;
    if (!set || sws_init_context(scaler, nullptr, nullptr) < 0) {
        sws_freeContext(scaler);
        return nullptr;
    }
    return scaler;
}

void keepPlanes(void*, std::uint8_t*) {}

using ConverterFrame = std::unique_ptr<AVFrame, FrameFree>;

// A frame over planes that someone else owns, which the scaler may reference and never frees.
ConverterFrame frameOver(PictureShape const& shape, std::uint8_t* const planes[], int const strides[]) {
    ConverterFrame frame(av_frame_alloc());
    if (!frame)
        return nullptr;
    frame->width = shape.width;
    frame->height = shape.height;
    frame->format = shape.format;
    for (int i = 0; i < 4; ++i) {
        frame->data[i] = planes[i];
        frame->linesize[i] = strides[i];
    }
    frame->buf[0] = av_buffer_create(planes[0], 1, keepPlanes, nullptr, 0);
    if (!frame->buf[0])
        return nullptr;
    return frame;
}

} // namespace

bool isHighDefinition(int width, int height) {
    return width >= 1280 || height >= 720;
}

PictureColours coloursOf(AVFrame const& picture) {
    PictureColours colours = outputColours(picture.width, picture.height);
    if (isKnownMatrix(picture.colorspace))
        colours.matrix = picture.colorspace;
    colours.fullRange = picture.color_range == AVCOL_RANGE_JPEG ||
                        isFullRangeFormat(static_cast<AVPixelFormat>(picture.format));
    return colours;
}

PictureColours outputColours(int width, int height) {
    return PictureColours{isHighDefinition(width, height) ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M, false};
}

bool PictureConverter::convert(PictureShape const& from, std::uint8_t const* const fromPlanes[],
                               int const fromStrides[], PictureShape const& to,
                               std::uint8_t* const toPlanes[], int const toStrides[]) {
    if (!m_scaler || !(from == m_from) || !(to == m_to)) {
        m_scaler.reset(makeScaler(from, to, m_threads));
        if (!m_scaler)
            return false;
        // RGB has no range of its own: giving it the YUV side's keeps the scaler from adding a range
        // conversion of its own on top of the matrix's.
        bool const fromRgb = isRgb(from.format);
        bool const toRgb = isRgb(to.format);
        PictureColours const fromColours = fromRgb && !toRgb ? to.colours : from.colours;
        PictureColours const toColours = toRgb && !fromRgb ? from.colours : to.colours;
        int const status = sws_setColorspaceDetails(
            m_scaler.get(), sws_getCoefficients(fromColours.matrix), fromColours.fullRange ? 1 : 0,
            sws_getCoefficients(toColours.matrix), toColours.fullRange ? 1 : 0, 0, 1 << 16, 1 << 16);
        if (status < 0) {
            m_scaler.reset();
            return false;
        }
        m_from = from;
        m_to = to;
    }
    if (m_threads <= 1) {
        sws_scale(m_scaler.get(), fromPlanes, fromStrides, 0, from.height, toPlanes, toStrides);
        return true;
    }
    ConverterFrame const source = frameOver(from, const_cast<std::uint8_t* const*>(fromPlanes), fromStrides);
    ConverterFrame const target = frameOver(to, toPlanes, toStrides);
    return source && target && sws_scale_frame(m_scaler.get(), target.get(), source.get()) >= 0;
}

bool isOpaqueYuv(AVFrame const& picture) {
    AVPixFmtDescriptor const* descriptor = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(picture.format));
    return descriptor != nullptr && descriptor->nb_components == 3 &&
           (descriptor->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_ALPHA | AV_PIX_FMT_FLAG_PAL |
                                 AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_BITSTREAM)) == 0;
}

AVFrame* YuvPictureFeed::frameFor(AVFrame const& picture, PictureColours const& colours,
                                  AVFrame& encoderFrame) {
    auto const format = static_cast<AVPixelFormat>(picture.format);
    PictureColours const given = coloursOf(picture);
    if (format == encoderFrame.format && given == colours && picture.width == encoderFrame.width &&
        picture.height == encoderFrame.height) {
        // The decoder's picture itself: the encoder takes its own reference to the planes.
        m_same.reset(av_frame_clone(&picture));
        if (!m_same)
            return nullptr;
        m_same->color_range = colours.fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
        m_same->colorspace = colours.matrix;
        // The picture alone: what the decoder attached (captions, film grain, ...) stays behind.
        while (m_same->nb_side_data > 0)
            av_frame_remove_side_data(m_same.get(), m_same->side_data[0]->type);
        return m_same.get();
    }
    if (av_frame_make_writable(&encoderFrame) < 0 ||
        !m_converter.convert(PictureShape{picture.width, picture.height, format, given}, picture.data,
                             picture.linesize,
                             PictureShape{encoderFrame.width, encoderFrame.height,
                                          static_cast<AVPixelFormat>(encoderFrame.format), colours},
                             encoderFrame.data, encoderFrame.linesize))
        return nullptr;
    return &encoderFrame;
}

} // namespace VtRenderLib::FFmpeg
