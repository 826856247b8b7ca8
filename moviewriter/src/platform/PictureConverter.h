// Converts pictures between pixel formats and sizes, each side's YUV samples read or written with the
// matrix and range that side is tagged with. Every picture the library turns from YUV to RGB or back
// goes through here, so that a picture that leaves YUV and comes back loses nothing a viewer sees: at
// a picture's own size between 4:2:0 and packed 32-bit RGB (the movies' pictures on their way to be
// drawn, the drawn frames on their way to an encoder) by a conversion of its own, its chroma centred on
// each two by two block and brought to every pixel with a cubic filter; anything else with FFmpeg's
// scaler, filtered as finely (bicubic, exact rounding, chroma taken at full width).
// One object per stream of pictures; one thread at a time. Platform layers only.
#pragma once

#include "moviewriter/platform/FFmpegHandles.h"

#include <cstdint>
#include <memory>

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace VtRenderLib::FFmpeg {

// How a picture's YUV samples stand for colours; ignored for RGB pictures.
struct PictureColours {
    AVColorSpace matrix = AVCOL_SPC_BT709;
    bool fullRange = false;
    bool operator==(PictureColours const&) const = default;
};

// Whether a picture of this size is high definition, which is what untagged YUV of that size is
// taken to be in (BT.709), and what the library's own movies of that size are made in.
bool isHighDefinition(int width, int height);

// The matrix and range a decoded picture is tagged with; a picture without tags is BT.601 at standard
// definition, BT.709 at high definition, in video range unless its pixel format is a full-range one.
PictureColours coloursOf(AVFrame const& picture);

// What the library's movies are written in: BT.709 at high definition, BT.601 below, video range.
PictureColours outputColours(int width, int height);

// What a picture looks like on either side of a conversion.
struct PictureShape {
    int width = 0;
    int height = 0;
    AVPixelFormat format = AV_PIX_FMT_NONE;
    PictureColours colours;
    bool operator==(PictureShape const&) const = default;
};

// The threads a converter keeps for the bands of its pictures (in PictureConverter.cpp).
class BandThreads;
struct BandThreadsFree {
    void operator()(BandThreads* threads) const;
};

class PictureConverter {
public:
    // More than one thread: bands of each picture are converted on threads of their own, to the same
    // result, for a stream whose conversion would otherwise set its pace. The threads are started with
    // the first picture converted at its own size and kept, waiting, for the next ones.
    explicit PictureConverter(int threads = 1) : m_threads(threads) {}

    // Converts the whole picture; false when the scaler cannot convert between the two shapes.
    // The scaler is kept while the shapes stay the same, and the last pair of shapes it refused is
    // refused again without asking it. Negative strides give the rows last first.
    bool convert(PictureShape const& from, std::uint8_t const* const fromPlanes[], int const fromStrides[],
                 PictureShape const& to, std::uint8_t* const toPlanes[], int const toStrides[]);

private:
    int m_threads;
    // Made on the first picture that is converted in bands by the converter's own code.
    std::unique_ptr<BandThreads, BandThreadsFree> m_bands;
    std::unique_ptr<SwsContext, SwsFree> m_scaler;
    PictureShape m_from;
    PictureShape m_to;
    bool m_refused = false;
    PictureShape m_refusedFrom;
    PictureShape m_refusedTo;
};

// Whether a movie's decoded picture is YUV that shows the same on any background: three components,
// no alpha, no palette, not RGB, grey, a hardware surface or a bitstream. Only such a picture goes
// to a YUV encoder without being drawn.
bool isOpaqueYuv(AVFrame const& picture);

// Hands a movie's decoded YUV pictures to an encoder of YUV frames without going through RGB: a
// picture already in the encoder's pixel format, matrix and range goes as it is (a new reference to
// its planes, without what the decoder attached to it); any other is converted in YUV into the
// encoder's frame. One object per encoder; one thread at a time.
class YuvPictureFeed {
public:
    // The frame to send for the picture: a reference made here, or `encoderFrame` (of the encoder's
    // size and format) made writable and written. Either is in `colours`. Null when the scaler
    // cannot convert the picture or memory runs out.
    AVFrame* frameFor(AVFrame const& picture, PictureColours const& colours, AVFrame& encoderFrame);

private:
    PictureConverter m_converter;
    std::unique_ptr<AVFrame, FrameFree> m_same;
};

} // namespace VtRenderLib::FFmpeg
