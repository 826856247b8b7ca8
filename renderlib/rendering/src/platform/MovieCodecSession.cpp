/*
 * Keeps one picture buffer for the whole track and passes it to the opened decoder with each
 * sample, so what earlier samples drew stays in place.
 */
#include "rendering/platform/MovieCodecSession.h"

#include "rendering/core/VtRenderLibException.h"
#include "rendering/platform/MovieCodecComponents.h"
#include "screencodec/platform/SubCodecDecoder.h"

#include <cstdint>
#include <string>

namespace VtRenderLib {

MovieCodecSession::MovieCodecSession(std::uint32_t codecType, int width, int height) : m_width(width) {
    // The component's picture records hold sizes in 16 bits.
    if (width <= 0 || height <= 0 || width > INT16_MAX || height > INT16_MAX)
        throw VtRenderLibException("Bad picture size for a codec component: " + std::to_string(width) +
                                   " x " + std::to_string(height));
    // Widened before multiplying: 32767 x 32767 x 4 is 4294705156, too big for a 32-bit int.
    m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    m_decoder = MovieCodecComponents::openDecoder(codecType, width, height);
}

// Defined here because the header only forward-declares SubCodecDecoder, and unique_ptr needs the
// complete type to delete it.
MovieCodecSession::~MovieCodecSession() = default;

bool MovieCodecSession::decode(unsigned char const* data, int size) {
    // Rows are packed without padding, the same stride rowBytes() reports to readers.
    return m_decoder->decodeFrame(data, size, m_pixels.data(), m_width * 4) == VtScreenCodec::noErr;
}

} // namespace VtRenderLib
