#include "export/FramePipeline.h"

#include "cueline/FourCharCode.h"
#include "cueline/Message.h"
#include "cueline/MessageQueue.h"
#include "cueline/SimpleActor.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace VtRenderLib {

namespace {

using Cueline::Message;
constexpr std::int32_t kQuit = Cueline::fourCharCode("quit");
constexpr std::int32_t kFrame = Cueline::fourCharCode("fram");
constexpr std::int32_t kFree = Cueline::fourCharCode("free");

struct FrameBuffer {
    explicit FrameBuffer(std::size_t bytes) : pixels(bytes) {}
    // Empty until a rendered frame needs it, when frames may also travel as decoded pictures.
    std::vector<std::uint8_t> pixels;
    std::int64_t frame = 0;
    // Set when the frame travels as a decoded picture; the pixels are then unused.
    std::shared_ptr<SourcePicture const> picture;
};

// The calling thread's inbox: buffers coming back from the encoder, and its stop.
class ReturnQueue : public Cueline::MessageReceiver {
public:
    void receive(Message* message) override { m_queue.push(message); }
    void take(Message* message) { m_queue.poll(message); }

private:
    Cueline::MessageQueue m_queue;
};

class FrameEncoderActor : public Cueline::SimpleActor {
public:
    FrameEncoderActor(FrameSource const& source, std::size_t frameBytes, int buffers)
        : m_source(source), m_frameBytes(frameBytes), m_buffers(buffers) {
        setName("FrameEncoderActor");
    }
    std::exception_ptr failure() const { return m_failure; }

protected:
    // Fresh memory is costly to touch the first time: the buffers are made here, each handed out as
    // soon as it is ready, while the calling thread renders its first frames. Where frames may come
    // as decoded pictures, which need no pixels, a buffer gets its pixels when a rendered frame
    // first asks for them: an export of pictures alone touches none.
    void init() override {
        try {
            std::size_t const bytes = m_source.picture ? 0 : m_frameBytes;
            for (int i = 0; i < m_buffers; ++i)
                emit(kFree, Cueline::unique_ptr<FrameBuffer>(new FrameBuffer(bytes)));
        } catch (...) {
            fail();
        }
    }
    void quit() override {}
    void handleMessage(Message* message) override {
        auto buffer = Cueline::takePayload<FrameBuffer>(message);
        // After a failure the frames still coming are dropped: the encoders are in no state to go on.
        if (message->code != kFrame || !buffer || m_failure)
            return;
        try {
            if (auto const picture = std::move(buffer->picture))
                m_source.encodePicture(buffer->frame, *picture);
            else
                m_source.encode(buffer->frame, buffer->pixels.data());
        } catch (...) {
            fail();
            return;
        }
        emit(kFree, Cueline::unique_ptr<FrameBuffer>(buffer.release()));
    }

private:
    void fail() {
        m_failure = std::current_exception();
        emit(kQuit);
    }

    FrameSource const& m_source;
    std::size_t m_frameBytes;
    int m_buffers;
    std::exception_ptr m_failure;
};

void sendQuit(Cueline::MessageReceiver& receiver) {
    Message message;
    message.code = kQuit;
    receiver.receive(&message);
}

} // namespace

void runFramePipeline(FrameSource const& source, std::size_t frameBytes, int buffers) {
    ReturnQueue returned;
    FrameEncoderActor encoder(source, frameBytes, std::max(buffers, 1));
    encoder.addListener(kFree, &returned, kFree);
    encoder.addListener(kQuit, &returned, kQuit);
    encoder.start();
    try {
        bool stopped = false;
        std::unique_ptr<FrameBuffer> buffer;
        // A buffer back from the encoder, waited for; false once the encoder has stopped.
        auto const takeBuffer = [&] {
            if (!buffer && !stopped) {
                Message message;
                returned.take(&message);
                buffer = Cueline::takePayload<FrameBuffer>(&message);
                message.freePayload();
                stopped = message.code == kQuit || !buffer; // the encoder failed
            }
            return buffer != nullptr;
        };
        std::function<std::uint8_t*()> const freeBuffer = [&]() -> std::uint8_t* {
            if (!takeBuffer())
                return nullptr;
            buffer->pixels.resize(frameBytes);
            return buffer->pixels.data();
        };
        for (std::int64_t frame = 0; !stopped; ++frame) {
            if (auto picture = source.picture ? source.picture(frame) : nullptr) {
                if (!takeBuffer())
                    break;
                buffer->picture = std::move(picture);
            } else if (!source.render(frame, freeBuffer) || !buffer) {
                break;
            }
            buffer->frame = frame;
            Message full(kFrame, Cueline::unique_ptr<FrameBuffer>(buffer.release()));
            encoder.receive(&full);
            if (source.rendered)
                source.rendered(frame);
        }
    } catch (...) {
        // The encoder may still hold a frame: stop it before its buffers and the source go.
        sendQuit(encoder);
        encoder.join();
        throw;
    }
    // The encoder finishes the frames it was given before it reads the stop.
    sendQuit(encoder);
    encoder.join();
    if (auto failure = encoder.failure())
        std::rethrow_exception(failure);
}

} // namespace VtRenderLib
