/*
 * Runs two buffer loops, one for pictures and one for sound, each between a grabber that fills a
 * buffer and a writer that appends it to a track. write() builds the actors, links them as
 * listeners and gives each grabber two buffers to start with; after that, a buffer coming back
 * from the writer is what asks for the next tick. The shared exporter state can stop both grabbers
 * early. A kQuit passed between the partners ends a loop, and write() joins the threads before it
 * reads the writers' results.
 */
#include "export/QTAVWriter.h"

#include "cueline/FourCharCode.h"
#include "cueline/SimpleActor.h"
#include "engine/grabbers/AudioGrabber.h"
#include "engine/grabbers/FrameGrabber.h"
#include "export/AACTrackWriter.h"
#include "export/Exporter.h"
#include "export/platform/TrackPictures.h"
#include "moviewriter/CompressionSettings.h"
#include "moviewriter/QTAudioTrack.h"
#include "moviewriter/QTICMVideoTrack.h"
#include "rendering/core/CPBitmap.h"
#include "vtbase/KryException.h"
#include "vtlog/Log.h"

#include <cstdio>
#include <typeinfo>
#include <vector>

namespace VtRenderLib {

namespace {

using Cueline::Message;
constexpr std::int32_t kQuit = Cueline::fourCharCode("quit");

// A frame fills either the bitmap or the picture. The duration is fixed at construction because
// each frame lasts exactly one tick.
struct VideoActorData {
    VideoActorData(int width, int height, int bytesPerPixel, CPBitmap::_PixelFormat format,
                   std::int32_t duration)
        : bitmap(width, height, bytesPerPixel, format, CPBitmap::kDeviceRGB), frameDuration(duration) {}
    CPBitmap bitmap;
    std::int32_t frameDuration;
    // Set when the frame travels as a movie's decoded picture; the bitmap is then unused.
    std::shared_ptr<SourcePicture const> picture;
};

// The list describes one block of interleaved sound and points into bytes. So bytes must keep its
// size, and an object must not be copied: the copy's list would still point at the first one's
// memory. For 1920 frames of 8 bytes the block is 15360 bytes.
struct AudioActorData {
    AudioActorData(std::uint32_t frameCapacity, AudioStreamBasicDescription const& format)
        : bytes(std::size_t(frameCapacity) * format.mBytesPerFrame) {
        list.mNumberBuffers = 1;
        list.mBuffers[0].mNumberChannels = format.mChannelsPerFrame;
        list.mBuffers[0].mDataByteSize = static_cast<std::uint32_t>(bytes.size());
        list.mBuffers[0].mData = bytes.data();
    }
    std::vector<std::uint8_t> bytes;
    AudioBufferList list;
    // What grabQTAudio returned for this chunk; the writer encodes this many frames, not the whole
    // capacity.
    std::int32_t frames = 0;
};

// Messages carry buffers the writer owns: the payload has no deleter.
template <class T> Message bufferMessage(std::int32_t code, T* buffer) {
    Message message;
    message.code = code;
    message.payload = buffer;
    message.typeName = typeid(T).name();
    return message;
}

// The message carries the code the listener registered to receive, not the one emitted: the
// grabber emits 101 and the audio writer gets 0.
template <class T> void emitBuffer(Cueline::Actor& actor, std::int32_t code, T* buffer) {
    Message message = bufferMessage(actor.receiverCode(code), buffer);
    actor.emit(code, &message);
}

// Clears the payload once the buffer is taken, so the message no longer refers to memory the actor
// goes on using. The result can be null, and callers have to test it.
template <class T> T* takeBuffer(Message* message) {
    T* buffer = message->safe_cast<T>(message->payload);
    if (buffer)
        message->payload = nullptr;
    return buffer;
}

// Delivers the quit as a message instead of calling quit() directly. The grabbers use it on
// themselves, write() uses it on the video writer.
void queueQuit(Cueline::Actor& actor) {
    Message message;
    message.code = kQuit;
    actor.receive(&message);
}

class VideoGrabberActor : public Cueline::SimpleActor {
public:
    VideoGrabberActor(std::shared_ptr<FrameGrabber> grabber, std::int64_t frameCount, QTAVWriter::Rate const&,
                      std::shared_ptr<QTExporterState> state, ExporterProgressHandler* handler)
        : m_grabber(std::move(grabber)), m_frameCount(frameCount), m_state(std::move(state)),
          m_handler(handler) {
        setName("VideoGrabberActor");
    }
    // Frames they name a picture for that the track takes are not drawn; null draws every frame.
    void setPassThrough(PassThroughPictures* pictures, QTICMVideoTrack const* track) {
        // Both are set together: the test in handleMessage dereferences the track whenever
        // pictures are present.
        m_passThrough = pictures;
        m_track = track;
    }
    // Takes the place of start(): the loop runs on the caller's thread, and an exception from
    // drawing a frame comes out here, where write() catches it.
    void runHere() { run(); }

protected:
    void init() override {}
    void quit() override { emit(kQuit); }
    void handleMessage(Message* message) override {
        if (message->code != 0)
            return;
        auto* buffer = takeBuffer<VideoActorData>(message);
        // With 3 ticks, buffer A takes tick 0, B tick 1 and A tick 2; the next buffer to return
        // finds the count reached and leads to the quit instead.
        if (buffer && m_ticksDone < m_frameCount && m_state->state() != QTExporterState::kNotRunning) {
            // Assigned anew for each tick, so null here means that this tick has to be drawn into
            // the bitmap.
            buffer->picture =
                m_passThrough
                    ? m_passThrough->pictureAt(m_ticksDone,
                                               [this](SourcePicture const& picture) {
                                                   return platform::trackTakesPicture(*m_track, picture);
                                               })
                    : nullptr;
            if (!buffer->picture)
                m_grabber->imageAtTime(m_ticksDone, &buffer->bitmap, false);
            emitBuffer(*this, 1, buffer);
            // Reported before the tick is counted, so 4 ticks give 0, 0.25, 0.5 and 0.75; the
            // value 1 does not come from here.
            if (m_handler)
                m_handler->exporterProgressUpdate(false, double(m_ticksDone) / double(m_frameCount), "");
            ++m_ticksDone;
        } else {
            // The buffer is not sent on, so the writer gets no more work from it.
            queueQuit(*this);
        }
    }

private:
    std::shared_ptr<FrameGrabber> m_grabber;
    std::int64_t m_ticksDone = 0;
    std::int64_t m_frameCount;
    std::shared_ptr<QTExporterState> m_state;
    ExporterProgressHandler* m_handler;
    PassThroughPictures* m_passThrough = nullptr;
    QTICMVideoTrack const* m_track = nullptr;
};

// Appends each frame to the track and hands the buffer back. The first exception ends the loop and
// its text is kept as the reason.
class VideoWriterActor : public Cueline::SimpleActor {
public:
    explicit VideoWriterActor(QTICMVideoTrack* track) : m_track(track) { setName("VideoWriterActor"); }
    // Set on the actor's thread without a lock, so read it only after join(), as write() does.
    bool success() const { return m_success; }
    std::string const& failure() const { return m_failure; }

protected:
    void init() override {}
    void quit() override { emit(kQuit); }
    void handleMessage(Message* message) override {
        if (message->code != 0)
            return;
        auto* buffer = takeBuffer<VideoActorData>(message);
        if (!buffer)
            return;
        try {
            // Moving the picture out leaves the buffer without a reference to it, so the buffer
            // returns empty while this scope keeps the picture alive.
            if (auto const picture = std::move(buffer->picture)) {
                platform::writePictureToTrack(*m_track, *picture, buffer->frameDuration);
                emitBuffer(*this, 1, buffer);
                return;
            }
            auto pixels = std::make_shared<VtBase::PixelBuffer>();
            // Points at the bitmap's own memory, no copy is made. The buffer may therefore go back
            // only after the compress call has returned, since the grabber draws over it.
            pixels->baseAddress = buffer->bitmap.pixels();
            pixels->width = static_cast<std::uint32_t>(buffer->bitmap.width());
            pixels->height = static_cast<std::uint32_t>(buffer->bitmap.height());
            pixels->pixelFormat = VtBase::k32BGRAPixelFormat;
            // Rows are taken as packed without padding: 1920 pixels of 4 bytes give 7680.
            pixels->bytesPerRow = std::size_t(buffer->bitmap.width()) * buffer->bitmap.bytesPerPixel();
            m_track->compressAndWriteCVPixelBuffer(pixels, buffer->frameDuration);
            emitBuffer(*this, 1, buffer);
        } catch (VtBase::KryException const& e) {
            m_success = false;
            if (m_failure.empty())
                m_failure = e.what();
            VtLog::error("VideoWriterActor exception: ", e.what());
            // The failed buffer is not handed back; this quit is what reaches the grabber instead,
            // which would otherwise wait for a buffer.
            emit(kQuit);
        }
    }

private:
    QTICMVideoTrack* m_track;
    bool m_success = true;
    std::string m_failure;
};

class QTAudioGrabberActor : public Cueline::SimpleActor {
public:
    QTAudioGrabberActor(std::shared_ptr<AudioGrabber> grabber, std::int64_t frameCount,
                        QTAVWriter::Rate const& rate, std::shared_ptr<QTExporterState> state,
                        ExporterProgressHandler* handler)
        : m_grabber(std::move(grabber)), m_frameCount(frameCount), m_rate(rate), m_state(std::move(state)),
          m_handler(handler) {
        setName("QTAudioGrabberActor");
    }

protected:
    void init() override {}
    void quit() override { emit(kQuit); }
    void handleMessage(Message* message) override {
        if (message->code != 100) {
            VtLog::warn("unrecognized message ", message->code);
            return;
        }
        auto* buffer = takeBuffer<AudioActorData>(message);
        // A buffer that comes back after the last chunk was sent stays here: the track gets the
        // sound of the frame count's ticks, not one chunk more whenever the writer is quick.
        if (!buffer || m_done)
            return;
        buffer->frames = static_cast<std::int32_t>(grabAudio(&buffer->list));
        emitBuffer(*this, 101, buffer);
        if (m_handler)
            m_handler->exporterProgressUpdate(false, double(m_ticksDone) / double(m_frameCount), "");
        ++m_ticksDone;
        // Tested after the chunk is sent: with 3 ticks the third chunk sets m_done, and a buffer
        // returning before the quit is handled is kept.
        if (m_ticksDone >= m_frameCount || m_state->state() == QTExporterState::kNotRunning) {
            m_done = true;
            queueQuit(*this);
        }
    }

private:
    std::uint32_t grabAudio(AudioBufferList* list) {
        // The same calculation that sized the buffers in write(), so a chunk fills a buffer
        // exactly and cannot run past its end.
        std::uint32_t frames = QTAVWriter::audioChunkFrames(m_grabber->outputASBD().mSampleRate, m_rate);
        return m_grabber->grabQTAudio(list, frames);
    }

    std::shared_ptr<AudioGrabber> m_grabber;
    std::int64_t m_ticksDone = 0;
    std::int64_t m_frameCount;
    QTAVWriter::Rate m_rate;
    std::shared_ptr<QTExporterState> m_state;
    ExporterProgressHandler* m_handler;
    bool m_done = false;
};

// The track takes AAC packets: the writer encodes each chunk with the bit rate of the track's
// settings and appends the packets as they come.
class AudioWriterActor : public Cueline::SimpleActor {
public:
    AudioWriterActor(QTAudioTrack* track, AudioStreamBasicDescription const& format, std::uint32_t bitRate)
        : m_track(track), m_format(format), m_bitRate(bitRate) {
        setName("AudioWriterActor");
    }
    bool success() const { return m_success; }
    std::string const& failure() const { return m_failure; }

protected:
    // If the encoder cannot be built, m_writer stays null and the reason is kept; handleMessage
    // then returns buffers without encoding them.
    void init() override {
        try {
            m_writer = std::make_unique<AACTrackWriter>(m_track, m_format, m_bitRate);
        } catch (std::runtime_error const& e) {
            fail(e.what());
        }
    }
    void quit() override {
        // finish() runs only when no chunk has failed. An error in it still counts as a failure of
        // the whole write, because write() reads the flag after the join.
        if (m_writer && m_success) {
            try {
                m_writer->finish();
            } catch (std::exception const& e) {
                fail(e.what());
            }
        }
        m_writer.reset();
        emit(kQuit);
    }
    void handleMessage(Message* message) override {
        if (message->code != 0) {
            VtLog::warn("writer: unrecognized message ", message->code);
            return;
        }
        auto* buffer = takeBuffer<AudioActorData>(message);
        if (!buffer)
            return;
        try {
            // Only the grabbed part is encoded: 1000 frames of 8 bytes are 8000 bytes, even if the
            // buffer holds 15360.
            if (buffer->frames > 0 && m_writer && m_success)
                m_writer->encode(buffer->bytes.data(),
                                 static_cast<std::uint32_t>(buffer->frames) * m_format.mBytesPerFrame);
            emitBuffer(*this, 1, buffer);
        } catch (std::exception const& e) {
            fail(e.what());
        }
    }

private:
    // Keeps the first reason, as later errors tend to follow from it, and emits kQuit so that the
    // grabber stops sending.
    void fail(char const* reason) {
        m_success = false;
        if (m_failure.empty())
            m_failure = reason;
        VtLog::error("AudioWriterActor exception: ", reason);
        emit(kQuit);
    }

    QTAudioTrack* m_track;
    AudioStreamBasicDescription m_format;
    std::uint32_t m_bitRate;
    std::unique_ptr<AACTrackWriter> m_writer;
    bool m_success = true;
    std::string m_failure;
};

} // namespace

QTAVWriter::QTAVWriter(std::shared_ptr<FrameGrabber> frameGrabber, QTICMVideoTrack* videoTrack,
                       std::shared_ptr<AudioGrabber> audioGrabber, QTAudioTrack* audioTrack,
                       std::int64_t frameCount, Rate rate, ExporterProgressHandler* progressHandler,
                       std::shared_ptr<QTExporterState> state)
    : m_frameGrabber(std::move(frameGrabber)), m_videoTrack(videoTrack),
      m_audioGrabber(std::move(audioGrabber)), m_audioTrack(audioTrack), m_frameCount(frameCount),
      m_rate(rate), m_progressHandler(progressHandler), m_state(std::move(state)) {}

// One tick lasts denominator / numerator seconds. At 48000 Hz, rate 25 gives 1920 frames, and
// 30000/1001 gives 1601.6, cut to 1601. The rate must not be zero.
std::uint32_t QTAVWriter::audioChunkFrames(double sampleRate, Rate rate) {
    return static_cast<std::uint32_t>(static_cast<std::uint32_t>(sampleRate) * rate.denominator() /
                                      rate.numerator());
}

// A time scale of 600 at rate 25 gives 24 units a frame; a fraction is cut off. The rate must not
// be zero.
std::uint32_t QTAVWriter::videoFrameDuration(std::uint32_t mediaTimeScale, Rate rate) {
    return static_cast<std::uint32_t>(mediaTimeScale * rate.denominator() / rate.numerator());
}

// Sound is started first because the video loop then occupies the calling thread until the last
// frame. A medium without a grabber is skipped and counts as a success.
bool QTAVWriter::write() {
    m_failure.clear();
    std::unique_ptr<QTAudioGrabberActor> audioGrabber;
    std::unique_ptr<AudioWriterActor> audioWriter;
    std::vector<std::unique_ptr<AudioActorData>> audioBuffers;
    if (m_audioGrabber) {
        AudioStreamBasicDescription format = m_audioGrabber->outputASBD();
        std::uint32_t chunk = audioChunkFrames(format.mSampleRate, m_rate);
        for (int i = 0; i < 2; ++i)
            audioBuffers.push_back(std::make_unique<AudioActorData>(chunk, format));
        // Only one grabber reports progress: the sound does so just when there are no pictures.
        audioGrabber = std::make_unique<QTAudioGrabberActor>(m_audioGrabber, m_frameCount, m_rate, m_state,
                                                             m_frameGrabber ? nullptr : m_progressHandler);
        audioWriter = std::make_unique<AudioWriterActor>(m_audioTrack, format, m_audioBitRate);
        // Each entry maps an emitted code to the one the receiver handles. All are in place before
        // the actors start, so no message is emitted without a listener.
        audioGrabber->addListener(101, audioWriter.get(), 0);
        audioWriter->addListener(1, audioGrabber.get(), 100);
        audioGrabber->addListener(kQuit, audioWriter.get(), kQuit);
        audioWriter->addListener(kQuit, audioGrabber.get(), kQuit);
        audioGrabber->start();
        audioWriter->start();
        for (auto& buffer : audioBuffers) {
            // Uses the code under which the writer's returned buffers arrive, so the grabber
            // treats first and later buffers alike.
            Message message = bufferMessage(100, buffer.get());
            audioGrabber->receive(&message);
        }
    }

    // Only waits and asks nobody to stop: the sound loop ends by its tick count, by a writer
    // failure or by the exporter state.
    auto stopAudio = [&] {
        if (audioGrabber) {
            audioGrabber->join();
            audioWriter->join();
        }
    };

    bool videoResult = true;
    if (m_frameGrabber) {
        std::int32_t duration =
            static_cast<std::int32_t>(videoFrameDuration(QTICMVideoTrack::kMediaTimeScale, m_rate));
        // Declared before the two actors, so the buffers outlive them.
        std::vector<std::unique_ptr<VideoActorData>> videoBuffers;
        for (int i = 0; i < 2; ++i)
            videoBuffers.push_back(std::make_unique<VideoActorData>(
                static_cast<int>(m_frameGrabber->width()), static_cast<int>(m_frameGrabber->height()), 4,
                CPBitmap::kPixelFormatBGRA, duration));
        VideoGrabberActor grabber(m_frameGrabber, m_frameCount, m_rate, m_state, m_progressHandler);
        if (m_passThrough && m_videoTrack)
            grabber.setPassThrough(m_passThrough, m_videoTrack);
        VideoWriterActor writer(m_videoTrack);
        grabber.addListener(1, &writer, 0);
        grabber.addListener(kQuit, &writer, kQuit);
        writer.addListener(kQuit, &grabber, kQuit);
        writer.addListener(1, &grabber, 0);
        writer.start();
        for (auto& buffer : videoBuffers) {
            Message message = bufferMessage(0, buffer.get());
            grabber.receive(&message);
        }
        try {
            grabber.runHere();
        } catch (...) {
            // The writers hold the buffers: stop them all before the buffers go, then pass it on.
            queueQuit(writer);
            writer.join();
            // The audio grabber looks at the state after each chunk. Without this, the join below
            // would last until the remaining ticks of sound were written.
            m_state->setState(QTExporterState::kNotRunning);
            stopAudio();
            throw;
        }
        writer.join();
        videoResult = writer.success();
        m_failure = writer.failure();
    }

    bool result = videoResult;
    if (audioGrabber) {
        stopAudio();
        result = result && audioWriter->success();
        // The video writer's reason takes precedence; the sound's is used only if there is none.
        if (m_failure.empty())
            m_failure = audioWriter->failure();
    }
    return result;
}

} // namespace VtRenderLib
