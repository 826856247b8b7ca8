#include "rendering/movie/MoviePictureThumbnails.h"

#include "rendering/core/CPBitmap.h"
#include "rendering/platform/MovieFrameDecoder.h"

#include <cmath>
#include <cstring>

namespace VtRenderLib {

struct MoviePictureThumbnails::Kept {
    MoviePicture picture;
    unsigned height = 0;
    bool topRowFirst = false;
    std::shared_ptr<CPBitmap const> bitmap;
};

struct MoviePictureThumbnails::OpenFile {
    std::string path;
    // Null when the file could not be opened for decoding: it is not tried again while it stays open.
    std::unique_ptr<MovieFrameDecoder> decoder;
};

namespace {

std::unique_ptr<CPBitmap> copyOf(CPBitmap const& bitmap) {
    auto copy = std::make_unique<CPBitmap>(bitmap.width(), bitmap.height(), 4, CPBitmap::kPixelFormatBGRA,
                                           CPBitmap::kDeviceRGB);
    std::memcpy(copy->pixels(), bitmap.pixels(), bitmap.bufferLength());
    return copy;
}

} // namespace

MoviePictureThumbnails::MoviePictureThumbnails() = default;
MoviePictureThumbnails::~MoviePictureThumbnails() = default;

std::unique_ptr<CPBitmap> MoviePictureThumbnails::thumbnail(MoviePicture const& picture, unsigned height,
                                                            bool topRowFirst) {
    for (auto kept = m_kept.begin(); kept != m_kept.end(); ++kept) {
        if (kept->picture == picture && kept->height == height && kept->topRowFirst == topRowFirst) {
            m_kept.splice(m_kept.begin(), m_kept, kept);
            return copyOf(*m_kept.front().bitmap);
        }
    }
    MovieFrameDecoder* const decoder = decoderOf(picture.path);
    if (!decoder || height == 0 || decoder->width() <= 0 || decoder->height() <= 0)
        return nullptr;
    auto const width = static_cast<unsigned>(
        std::floor(height * static_cast<double>(decoder->width()) / decoder->height() + 1));
    decoder->setOutputSize(static_cast<int>(width), static_cast<int>(height));
    decoder->setBottomRowFirst(!topRowFirst);
    decoder->setBlueFirst(true);
    DecodedFrame frame;
    if (!decoder->frameAtTime(picture.numerator, picture.denominator, frame) ||
        frame.width != static_cast<int>(width) || frame.height != static_cast<int>(height))
        return nullptr;
    ++m_decoded;
    auto bitmap = std::make_shared<CPBitmap>(frame.width, frame.height, 4, CPBitmap::kPixelFormatBGRA,
                                             CPBitmap::kDeviceRGB);
    unsigned char* out = bitmap->pixels();
    std::memcpy(out, frame.rgba.data(), bitmap->bufferLength());
    if (!frame.opaque) {
        for (std::size_t at = 0; at + 3 < bitmap->bufferLength(); at += 4) {
            unsigned const alpha = out[at + 3];
            for (int channel = 0; channel < 3; ++channel)
                out[at + channel] = static_cast<unsigned char>((out[at + channel] * alpha + 127) / 255);
        }
    }
    std::unique_ptr<CPBitmap> answer = copyOf(*bitmap);
    keep(Kept{picture, height, topRowFirst, std::move(bitmap)});
    return answer;
}

MovieFrameDecoder* MoviePictureThumbnails::decoderOf(std::string const& path) {
    for (auto open = m_open.begin(); open != m_open.end(); ++open) {
        if (open->path == path) {
            m_open.splice(m_open.begin(), m_open, open);
            return m_open.front().decoder.get();
        }
    }
    OpenFile opened{path, nullptr};
    try {
        opened.decoder = std::make_unique<MovieFrameDecoder>(path, MovieFrameDecoder::Pictures::kRequired,
                                                             MovieFrameDecoder::Threads::kAlone);
    } catch (VtRenderLibException const&) {
        // Left to the caller's other way, which tells what is wrong with the file.
    }
    m_open.push_front(std::move(opened));
    while (m_open.size() > kOpenFiles)
        m_open.pop_back();
    return m_open.front().decoder.get();
}

void MoviePictureThumbnails::keep(Kept kept) {
    m_keptBytes += kept.bitmap->bufferLength();
    m_kept.push_front(std::move(kept));
    while (m_keptBytes > kKeptBytes && m_kept.size() > 1) {
        m_keptBytes -= m_kept.back().bitmap->bufferLength();
        m_kept.pop_back();
    }
}

} // namespace VtRenderLib
