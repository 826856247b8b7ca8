// An MP4 file of elementary streams over libavformat's mp4 muxer: H.264 video as it comes, AAC
// that arrives as an ADTS stream through the aac_adtstoasc filter, its encoder's priming before time 0
// so that the file's edit list skips it. The file header is written once
// every stream has given its first packet (the filter learns the AAC configuration from it);
// packets are interleaved as they arrive. finish() writes the index and closes the file. Packets
// arrive on the encoders' thread; one export thread at a time.
#pragma once

#include "export/ElementaryStream.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace VtRenderLib::platform {

class Mp4MuxerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Mp4Muxer : public StreamConsumer {
public:
    enum class Step { openFile, createMux, initialise };
    // Thrown with the step that failed.
    struct Failure : Mp4MuxerError {
        Failure(Step s, std::string const& what) : Mp4MuxerError(what), step(s) {}
        Step step;
    };

    explicit Mp4Muxer(std::string const& path);
    ~Mp4Muxer() override;
    Mp4Muxer(Mp4Muxer const&) = delete;
    Mp4Muxer& operator=(Mp4Muxer const&) = delete;

    // Throws Mp4MuxerError when the stream cannot be added.
    void addStream(ElementaryStream& stream);
    // Writes what is left and the index; a write failure (a full disk) throws Mp4MuxerError. Later
    // calls do nothing.
    void finish();

    void streamHasData(ElementaryStream& stream) override;
    void streamGone(ElementaryStream& stream) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace VtRenderLib::platform
