// A buffered stream of encoded packets between an encoder and the multiplexer: the encoder pushes,
// the consumer it is attached to takes each packet as it arrives (on the pusher's thread), and the
// end is announced once. Packets pushed before a consumer is attached wait in the stream. The lock
// makes pushing and attaching safe from different threads.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace VtRenderLib {

struct EncodedPacket {
    std::vector<std::uint8_t> data;
    // In the stream's time base; the multiplexer numbers sound packets itself.
    std::int64_t pts = 0;
    std::int64_t dts = 0;
    std::int64_t duration = 0;
    bool keyFrame = false;
};

struct StreamFormat {
    enum class Kind { h264, adtsAac };
    Kind kind = Kind::h264;
    // Video: coded size, frames per second as the time base's inverse, colour tags.
    int width = 0;
    int height = 0;
    int timeBaseNumerator = 1;
    int timeBaseDenominator = 1;
    bool bt709 = true;
    std::vector<std::uint8_t> extradata;
    // Sound: the ADTS stream's rate, channel count and samples per packet, and the frames of the
    // encoder's priming that come before the first frame given.
    int sampleRate = 0;
    int channels = 0;
    int framesPerPacket = 1024;
    int primingFrames = 0;
};

class ElementaryStream;

class StreamConsumer {
public:
    virtual ~StreamConsumer() = default;
    // Takes the waiting packets of the stream (through takeAll).
    virtual void streamHasData(ElementaryStream& stream) = 0;
    // The stream is being destroyed: its producer ended it or never will.
    virtual void streamGone(ElementaryStream& stream) = 0;
};

class ElementaryStream {
public:
    explicit ElementaryStream(StreamFormat format) : m_format(std::move(format)) {}
    // Tells the consumer, which forgets the stream.
    ~ElementaryStream();
    ElementaryStream(ElementaryStream const&) = delete;
    ElementaryStream& operator=(ElementaryStream const&) = delete;

    StreamFormat const& format() const { return m_format; }
    void setExtradata(std::vector<std::uint8_t> extradata);

    void push(EncodedPacket packet);
    // Marks the end; the consumer hears of it like a packet.
    void end();
    bool ended() const;
    std::deque<EncodedPacket> takeAll();

    void attach(StreamConsumer* consumer);
    void detach();

private:
    void notify();

    mutable std::mutex m_lock;
    StreamFormat m_format;
    std::deque<EncodedPacket> m_packets;
    bool m_ended = false;
    StreamConsumer* m_consumer = nullptr;
};

} // namespace VtRenderLib
