// Reading a written movie back with FFmpeg, as a player would, for the tests of every library that
// writes movies: the opened file, its packets in file order, its streams decoded in one pass, pictures
// turned into RGB rows and sound samples read in any of FFmpeg's common sample formats. Errors are
// std::runtime_error with FFmpeg's own reason. One thread per object.
#pragma once

#include "moviewriter/platform/FFmpegHandles.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VtMovieReadback {

using DecoderHolder = std::unique_ptr<AVCodecContext, VtRenderLib::FFmpeg::CodecContextFree>;
using FrameHolder = std::unique_ptr<AVFrame, VtRenderLib::FFmpeg::FrameFree>;

// Throws std::runtime_error("what: FFmpeg's reason") for a negative status.
void check(int status, std::string const& what);

// How a stream is decoded.
struct Decoding {
    // The decoder learns the stream's time base, so that the sound it drops as the encoder's priming
    // moves its frames' times too.
    bool packetTimeBase = false;
    // A stream FFmpeg has no decoder for is left out instead of failing the read.
    bool skipWithoutDecoder = false;
    // A packet the decoder refuses fails the read; otherwise the decoder goes on with the next.
    bool failOnRefusedPacket = true;
    // Called with the decoder's context before it opens.
    std::function<void(AVCodecContext&)> configure;
};

// A decoder opened for the stream; empty only when how.skipWithoutDecoder and FFmpeg has none.
DecoderHolder openDecoder(AVStream const& stream, Decoding const& how = {});

class MovieFile {
public:
    // Opens the file with the named demuxer (nullptr: the one FFmpeg guesses) and, with probe, reads
    // its stream information, which fills in what the coded streams say about themselves.
    explicit MovieFile(std::string const& path, char const* demuxer = nullptr, bool probe = true);

    AVFormatContext* format() const { return m_format.get(); }
    AVStream& stream(int index) const { return *m_format->streams[index]; }
    // The best stream of the kind, -1 when there is none.
    int bestStream(AVMediaType kind) const;

    // Every packet in file order; the packet is released after take returns.
    void eachPacket(std::function<void(AVPacket&)> const& take);

    // Runs every packet of the streams through their decoders in one pass in file order and hands each
    // decoded frame to take with its stream's index; packets of the other streams go to other. The
    // decoders are drained at the end. Indices below 0 are left out.
    void decode(std::vector<int> const& streams, std::function<void(int, AVFrame&)> const& take,
                Decoding const& how = {}, std::function<void(AVPacket&)> const& other = {});

    // The first picture or sound frame the stream decodes to.
    FrameHolder firstFrame(int stream, Decoding const& how = {});

    std::string const& path() const { return m_path; }

private:
    std::string m_path;
    std::unique_ptr<AVFormatContext, VtRenderLib::FFmpeg::InputClose> m_format;
};

// Turns decoded pictures into packed rows of another pixel format (RGB24, BGRA, GRAY8, ...), keeping its
// scaler from picture to picture.
class PictureConverter {
public:
    // With FFmpeg's default reading of the colours.
    std::vector<std::uint8_t> convert(AVFrame const& frame, AVPixelFormat to);
    // As players show them: in the matrix and range the coded stream is tagged with, else the track's
    // (trackMatrix), else BT.709 for high definition and BT.601 below, in video range.
    std::vector<std::uint8_t> convertAsPlayers(AVFrame const& frame, AVPixelFormat to,
                                               AVColorSpace trackMatrix = AVCOL_SPC_UNSPECIFIED);

private:
    void prepare(AVFrame const& frame, AVPixelFormat to, int flags);
    std::vector<std::uint8_t> scale(AVFrame const& frame, AVPixelFormat to);
    std::unique_ptr<SwsContext, VtRenderLib::FFmpeg::SwsFree> m_scaler;
};

// Sample `index` of `channel` in a decoded sound frame as a float in -1...1, from float, double,
// 16-bit or 32-bit samples, packed or planar; throws for any other sample format.
float sampleAt(AVFrame const& frame, int channel, int index);

// The PSNR of two packed pictures of four bytes a pixel (B, G, R, A or R, G, B, A) over their colour
// channels, alpha left out; 99 for equal pictures.
double colourPsnr(std::vector<std::uint8_t> const& a, std::vector<std::uint8_t> const& b);

} // namespace VtMovieReadback
