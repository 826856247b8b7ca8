// Renders and encodes a run of frames on two threads: the calling thread renders frame n + 1 while
// a thread of the pipeline's own encodes frame n. Frames travel in a few buffers that go back and
// forth between the two, and reach the encoder whole and in order, each once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace VtRenderLib {

struct SourcePicture;

struct FrameSource {
    // On the calling thread: renders frame n (0, 1, 2, ...) and writes it into the buffer that
    // `buffer` hands out, which waits for a free one (so ask once the frame is ready to be written).
    // False past the last frame, or when `buffer` answers null: the encoder has stopped.
    std::function<bool(std::int64_t frame, std::function<std::uint8_t*()> const& buffer)> render;
    // On the calling thread, after frame n went to the encoder. May be empty.
    std::function<void(std::int64_t frame)> rendered;
    // On the encoding thread, frame after frame.
    std::function<void(std::int64_t frame, std::uint8_t const* pixels)> encode;
    // On the calling thread, before render: the decoded picture that is frame n as it is, or null
    // to render it. May be empty (every frame rendered); with it, encodePicture takes those frames
    // on the encoding thread in their turn.
    std::function<std::shared_ptr<SourcePicture const>(std::int64_t frame)> picture;
    std::function<void(std::int64_t frame, SourcePicture const& picture)> encodePicture;
};

// `buffers` frames of `frameBytes` bytes each travel between the threads (with a picture source,
// a buffer gets its bytes when a rendered frame first asks for it). Returns once every rendered
// frame is encoded. An exception of render or rendered passes on once the encoding thread has
// stopped; one of encode ends the rendering at the next frame and passes on likewise (frames
// rendered after the failed one are dropped).
void runFramePipeline(FrameSource const& source, std::size_t frameBytes, int buffers = 3);

} // namespace VtRenderLib
