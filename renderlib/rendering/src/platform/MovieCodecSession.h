// One track's decoder from the movie codec components: decodes the track's samples in order
// into one A, R, G, B picture that each sample updates. Owned by the movie reader of the track;
// one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace VtScreenCodec {
class SubCodecDecoder;
}

namespace VtRenderLib {

class MovieCodecSession {
public:
    // Throws VtRenderLibException when no component decodes the code or it cannot be opened.
    MovieCodecSession(std::uint32_t codecType, int width, int height);
    ~MovieCodecSession();
    MovieCodecSession(MovieCodecSession const&) = delete;
    MovieCodecSession& operator=(MovieCodecSession const&) = delete;

    // False when the component refuses the sample; the picture then holds what it drew.
    bool decode(unsigned char const* data, int size);
    unsigned char const* pixels() const { return m_pixels.data(); }
    int rowBytes() const { return m_width * 4; }

private:
    int m_width;
    std::vector<unsigned char> m_pixels;
    std::unique_ptr<VtScreenCodec::SubCodecDecoder> m_decoder;
};

} // namespace VtRenderLib
