// Decodes the pictures of a movie or image file with FFmpeg, as R, G, B, A rows with the top row
// first unless asked otherwise (straight alpha), optionally scaled to a chosen size: one after the other, or
// the picture shown at a time. Pictures come out as they are shown: their YUV read with the matrix and
// range the file gives (or those of their size when it gives none), and turned upright as the track's
// display matrix says. A picture track whose codec is registered with the movie codec components
// ('kry2' screen recordings) decodes through that component. One thread at a time, but any
// thread; the object owns its FFmpeg state. Decoding ahead adds worker threads of the object's
// own that work on that state only between calls: each call first waits for them.
#pragma once

#include "rendering/core/VtRenderLibException.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VtRenderLib {

struct SourcePicture;

// The file holds pictures that neither FFmpeg nor a registered codec component decodes (a screen
// recording opened where its codec is not registered). The message names the file and the codec.
class UndecodablePicturesException : public VtRenderLibException {
public:
    using VtRenderLibException::VtRenderLibException;
};

struct DecodedFrame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    // Presentation time in seconds; 0 when the file gives none.
    double timeSeconds = 0.0;
    // Presentation time in the picture track's time base; identifies the picture.
    long long displayTime = 0;
    // Every alpha byte is 255: the picture's own format has no alpha.
    bool opaque = false;
    // The rows run from the picture's bottom to its top, as OpenGL counts texture rows.
    bool bottomRowFirst = false;
    // The bytes of each pixel come B, G, R, A (in `rgba` all the same).
    bool blueFirst = false;
};

struct MovieTrackInfo {
    enum Kind { kVideo, kAudio, kOther };
    int index = 0;
    Kind kind = kOther;
    // The four-character code of the track's samples, 'abcd' as 0x61626364; 0 when unknown.
    std::uint32_t codecType = 0;
};

class MovieFrameDecoder {
public:
    enum class Pictures { kRequired, kOptional };
    // kSeveral lets FFmpeg decode on three threads: for a decoder that plays a file through (an
    // export), where one thread would set the pace and more only cost CPU beside an encoder that keeps
    // the cores busy. Each thread holds pictures of its own, so decoders that are many at a time (a
    // timeline's clips) keep to one, except at high definition, where three to five frame threads, as
    // the cores allow, share the pictures a jump decodes from its key frame on (the pictures are the
    // same). kAlone decodes and converts on the caller's thread alone at any size: for a decoder that
    // makes small pictures one at a time, each a few pictures on from a key frame (the timeline's
    // thumbnails), where the frame threads, restarted at every jump, and the converter's bands took
    // nearly twice the processor time of one thread for pictures that came no sooner.
    enum class Threads { kOne, kSeveral, kAlone };

    // Throws VtRenderLibException with FFmpeg's reason when the file cannot be opened, when its
    // picture track cannot be decoded, or (kRequired) when it holds no picture track; throws
    // UndecodablePicturesException when its only picture tracks have no decoder, whatever is asked.
    explicit MovieFrameDecoder(std::string const& path, Pictures pictures = Pictures::kRequired,
                               Threads threads = Threads::kOne);
    ~MovieFrameDecoder();

    MovieFrameDecoder(MovieFrameDecoder const&) = delete;
    MovieFrameDecoder& operator=(MovieFrameDecoder const&) = delete;

    bool hasPictures() const;
    // The picture track's size as shown (a quarter turn swaps the stored sides); 0 x 0 without one.
    int width() const;
    int height() const;
    // Whether the picture track's stored format has no alpha, so that every picture it gives is
    // opaque; false for pictures decoded by a codec component, whose alpha is known only per picture.
    bool picturesHaveNoAlpha() const;
    std::vector<MovieTrackInfo> tracks() const;
    // Units per second of the picture track's times (600 without a picture track) and the
    // file's length in those units.
    long long timeScale() const;
    long long duration() const;

    // Pictures after this call come out at width x height (0 x 0: their own size).
    void setOutputSize(int width, int height);
    // Pictures after this call come out with the bottom row first (true) or the top row first.
    void setBottomRowFirst(bool bottomRowFirst);
    // Pictures after this call come out B, G, R, A (true) or R, G, B, A.
    void setBlueFirst(bool blueFirst);
    // The next picture in presentation order; false at the end or on a decoding error.
    bool nextFrame(DecodedFrame& frame);
    // The picture whose display interval holds the time, seconds * numerator / denominator (the
    // first picture before it, the last after the end). A time at or after the previous one
    // decodes forward from where decoding stands; a time before it, or one past the next key
    // frame, seeks to the key frame before the time and decodes up to the picture; on the way a
    // kOne or kAlone decoder leaves out the pictures nothing refers to that end by the time (the picture
    // given is the same). False when there is no picture at all or decoding fails; a request after one that
    // found no picture reads the file again (one being written may hold it by then).
    bool frameAtTime(long long numerator, long long denominator, DecodedFrame& frame);
    // The same picture frameAtTime gives for the time, as the decoder made it (SourcePicture), not
    // converted; empty when frameAtTime would answer false. Decoding ahead, when on, only decodes.
    std::shared_ptr<SourcePicture const> sourcePictureAtTime(long long numerator, long long denominator);
    // With decoding ahead, each request that did not seek is followed, on the workers, by the
    // decoding of the pictures up to the one the next request is expected to ask for and the one
    // after it, and, beside that, the conversion of the expected one, so that a request for it finds
    // it ready and playing costs the longest of decoding, converting and the caller's own work
    // rather than their sum. The expected picture is the one after the one returned, or, from the
    // third of frameAtTime's requests in a row that play on by up to eight pictures each (a renderer
    // slower than the movie; a step may pass a key frame by a seek), the one playing reaches by then
    // at the rate and pace the last requests came at. Any other request gives exactly the picture
    // it would give without.
    void setDecodeAhead(bool enabled);
    // How often frameAtTime has moved the file's read position.
    int seekCount() const;
    // The pictures decoded from the file so far, those decoded ahead among them.
    int decodeCount() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace VtRenderLib
