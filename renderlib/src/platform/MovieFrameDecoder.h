// Decodes the pictures of a movie or image file with FFmpeg, one after the other, as R, G, B, A
// rows with the top row first (straight alpha), optionally scaled to a chosen size. One thread at a
// time; the object owns its FFmpeg state.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace VtRenderLib {

struct DecodedFrame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    // Presentation time in seconds; 0 when the file gives none.
    double timeSeconds = 0.0;
};

class MovieFrameDecoder {
public:
    // Throws VtRenderLibException with FFmpeg's reason when the file cannot be opened or holds no
    // picture stream.
    explicit MovieFrameDecoder(std::string const& path);
    ~MovieFrameDecoder();

    MovieFrameDecoder(MovieFrameDecoder const&) = delete;
    MovieFrameDecoder& operator=(MovieFrameDecoder const&) = delete;

    // The stream's picture size.
    int width() const;
    int height() const;

    // Pictures after this call come out at width x height (0 x 0: their own size).
    void setOutputSize(int width, int height);
    // The next picture in presentation order; false at the end or on a decoding error.
    bool nextFrame(DecodedFrame& frame);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace VtRenderLib
