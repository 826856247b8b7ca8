#include "export/MainConceptAVWriter.h"

#include "engine/grabbers/AsyncFrameGrabber.h"
#include "engine/grabbers/AudioGrabber.h"
#include "export/AppleAACEncoder.h"
#include "export/ElementaryStream.h"
#include "export/Exporter.h"
#include "export/FramePipeline.h"
#include "export/MCExporterSettings.h"
#include "export/MainConceptException.h"
#include "export/platform/FrameScaler.h"
#include "rendering/core/PerformanceCounter.h"
#include "rendering/core/ScopedBindFramebuffer.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace VtRenderLib {

namespace {

char const* const kFrameEncodingCounter = "MainConcept_Frame_Encoding";

int presetForProfile(int profile) {
    switch (profile) {
    case 1:
        return 2;
    case 2:
        return 5;
    default:
        return 0;
    }
}

// Grabs and encodes the sound of each output frame, in order, on a thread of its own and at most
// kFramesAhead frames ahead of the frames taken, so that the thread feeding the H.264 encoder does not
// stop for it. Each frame's packets wait here until taken, in the frame's turn. Made and destroyed on
// the export thread, taken from on one other thread; destroying it stops the thread and waits for it.
class SoundAhead {
public:
    SoundAhead(std::int64_t frames, std::function<void(std::int64_t frame)> encode, ElementaryStream& encoded)
        : m_frames(frames), m_encode(std::move(encode)), m_encoded(encoded), m_thread([this] { run(); }) {}
    ~SoundAhead() {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_stopped = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    SoundAhead(SoundAhead const&) = delete;
    SoundAhead& operator=(SoundAhead const&) = delete;

    // The packets of the frame after the last one taken, once encoded. A failure to grab or encode
    // that frame's sound passes on here, as thrown.
    std::deque<EncodedPacket> take() {
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait(lock, [this] { return !m_ready.empty() || m_failure || m_done; });
        if (m_ready.empty()) {
            if (m_failure)
                std::rethrow_exception(m_failure);
            throw MainConceptException("no sound for a frame past the end");
        }
        std::deque<EncodedPacket> packets = std::move(m_ready.front());
        m_ready.pop_front();
        lock.unlock();
        m_changed.notify_all();
        return packets;
    }

private:
    static constexpr std::size_t kFramesAhead = 8;

    void run() {
        for (std::int64_t frame = 0; frame < m_frames; ++frame) {
            {
                std::unique_lock<std::mutex> lock(m_lock);
                m_changed.wait(lock, [this] { return m_stopped || m_ready.size() < kFramesAhead; });
                if (m_stopped)
                    return;
            }
            std::deque<EncodedPacket> packets;
            try {
                m_encode(frame);
                packets = m_encoded.takeAll();
            } catch (...) {
                finish(std::current_exception());
                return;
            }
            {
                std::lock_guard<std::mutex> lock(m_lock);
                m_ready.push_back(std::move(packets));
            }
            m_changed.notify_all();
        }
        finish(nullptr);
    }

    void finish(std::exception_ptr failure) {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_failure = std::move(failure);
            m_done = true;
        }
        m_changed.notify_all();
    }

    std::int64_t const m_frames;
    std::function<void(std::int64_t)> const m_encode;
    ElementaryStream& m_encoded;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::deque<EncodedPacket>> m_ready;
    std::exception_ptr m_failure;
    bool m_done = false;
    bool m_stopped = false;
    // Last: it starts once everything above is made.
    std::thread m_thread;
};

} // namespace

std::unique_ptr<MainConceptAVWriter> MainConceptAVWriter::create(
    std::shared_ptr<AsyncFrameGrabber> frameGrabber, std::shared_ptr<AudioGrabber> audioGrabber,
    std::int64_t endTime, EditRate editRate, ExporterProgressHandler* progressHandler, std::string outputPath,
    std::shared_ptr<MCExporterSettings const> settings, std::set<std::int64_t> const& tocTimes) {
    return std::unique_ptr<MainConceptAVWriter>(
        new MainConceptAVWriter(std::move(frameGrabber), std::move(audioGrabber), endTime, editRate,
                                progressHandler, std::move(outputPath), std::move(settings), tocTimes));
}

MainConceptAVWriter::MainConceptAVWriter(std::shared_ptr<AsyncFrameGrabber> frameGrabber,
                                         std::shared_ptr<AudioGrabber> audioGrabber, std::int64_t endTime,
                                         EditRate editRate, ExporterProgressHandler* progressHandler,
                                         std::string outputPath,
                                         std::shared_ptr<MCExporterSettings const> settings,
                                         std::set<std::int64_t> const& tocTimes)
    : m_frameGrabber(std::move(frameGrabber)), m_audioGrabber(std::move(audioGrabber)), m_endTime(endTime),
      m_editRate(editRate), m_progressHandler(progressHandler), m_outputPath(std::move(outputPath)),
      m_settings(std::move(settings)), m_tocTimes(tocTimes) {}

MainConceptAVWriter::~MainConceptAVWriter() {
    // Streams end before the file is finished.
    m_video.reset();
    try {
        finishSound();
    } catch (std::runtime_error const& e) {
        VtLog::error("MainConceptAVWriter: ", e.what());
    }
    m_audioEncoder.reset();
    m_soundStream.reset();
    m_mux.reset();
    // How long the frames took to encode goes into the log with the export, as the grabbers' do.
    if (auto const manager = PerformanceCounterManager::globalPerformanceManager())
        manager->logStatisticsAndReset(kFrameEncodingCounter, "      Frames rendered: ");
}

int MainConceptAVWriter::framesPerSecond() const {
    return framesPerSecond(*m_settings, m_editRate);
}

int MainConceptAVWriter::framesPerSecond(MCExporterSettings const& settings, EditRate editRate) {
    if (settings.frameRate > 0)
        return settings.frameRate;
    return static_cast<int>(editRate.numerator() / editRate.denominator());
}

std::unique_ptr<MCVideo> MainConceptAVWriter::openVideo(MCExporterSettings const& settings,
                                                        EditRate editRate) {
    auto video = std::make_unique<MCVideo>(settings.common.width(), settings.common.height());
    video->init(presetForProfile(settings.profile), settings.levelID, settings.bitRateMode, settings.quality,
                framesPerSecond(settings, editRate), settings.keyFrameRate, {});
    return video;
}

std::int64_t MainConceptAVWriter::timeOfFrame(std::int64_t frame) const {
    // ticks = frame x (ticks per second) / (frames per second)
    auto const fps = static_cast<std::int64_t>(framesPerSecond());
    return frame * static_cast<std::int64_t>(m_editRate.numerator()) /
           (static_cast<std::int64_t>(m_editRate.denominator()) * fps);
}

std::int64_t MainConceptAVWriter::frameAtOrAfter(std::int64_t tick) const {
    auto const fps = static_cast<std::int64_t>(framesPerSecond());
    std::int64_t const numerator = tick * fps * static_cast<std::int64_t>(m_editRate.denominator());
    std::int64_t const denominator = static_cast<std::int64_t>(m_editRate.numerator());
    std::int64_t frame = numerator / denominator;
    while (timeOfFrame(frame) < tick)
        ++frame;
    while (frame > 0 && timeOfFrame(frame - 1) >= tick)
        --frame;
    return frame;
}

bool MainConceptAVWriter::setupEncoder(OpenedVideo* opened) {
    if (!m_frameGrabber)
        return false;
    if (framesPerSecond() <= 0) {
        VtLog::error("MainConceptException: Error configuring settings");
        return false;
    }
    try {
        m_mux = std::make_unique<MCMux>(m_outputPath);
        m_mux->init();
        m_video = opened && opened->valid() ? opened->get() : openVideo(*m_settings, m_editRate);
        std::set<std::int64_t> keyFrames;
        for (std::int64_t tick : m_tocTimes)
            if (tick >= 0 && tick < m_endTime)
                keyFrames.insert(frameAtOrAfter(tick));
        m_video->setForcedKeyFrames(keyFrames);
        m_mux->addStream(m_video->outputStream());
        if (m_audioGrabber && m_settings->encodeAudio) {
            m_audioFormat = m_audioGrabber->outputASBD();
            auto encoder = std::make_unique<AppleAACEncoder>(m_audioFormat);
            encoder->init();
            m_audioEncoder = std::move(encoder);
            // The encoder's packets are passed on into a stream of the writer's own (see write).
            m_soundStream = std::make_unique<ElementaryStream>(m_audioEncoder->outputStream()->format());
            m_mux->addStream(m_soundStream.get());
            m_samplesPerUnit = static_cast<std::uint32_t>(m_audioFormat.mSampleRate) *
                               m_editRate.denominator() / m_editRate.numerator();
            m_audioBuffer.assign(std::size_t(m_samplesPerUnit) * m_audioFormat.mBytesPerFrame, 0);
        }
    } catch (MainConceptException const& e) {
        VtLog::error("MainConceptException: ", e.what());
        // Going on without the encoder or the file would write nothing usable.
        m_video.reset();
        m_audioEncoder.reset();
        m_soundStream.reset();
        m_mux.reset();
        return false;
    }
    return true;
}

void MainConceptAVWriter::encodeSound(std::int64_t units) {
    for (std::int64_t unit = 0; unit < units; ++unit) {
        std::fill(m_audioBuffer.begin(), m_audioBuffer.end(), 0);
        AudioBufferList list;
        list.mNumberBuffers = 1;
        list.mBuffers[0].mNumberChannels = m_audioFormat.mChannelsPerFrame;
        list.mBuffers[0].mDataByteSize = static_cast<std::uint32_t>(m_audioBuffer.size());
        list.mBuffers[0].mData = m_audioBuffer.data();
        if (m_audioGrabber->grabQTAudio(&list, m_samplesPerUnit) > 0) {
            std::uint32_t bytes = std::min<std::uint32_t>(list.mBuffers[0].mDataByteSize,
                                                          static_cast<std::uint32_t>(m_audioBuffer.size()));
            m_audioEncoder->encode(m_audioBuffer.data(), bytes);
        }
    }
}

bool MainConceptAVWriter::write() {
    if (!m_video || !m_mux)
        return false;
    int const outWidth = m_video->width();
    int const outHeight = m_video->height();

    int const grabWidth = m_frameGrabber->width();
    int const grabHeight = m_frameGrabber->height();
    double sx = double(m_settings->common.width()) / grabWidth;
    double sy = double(m_settings->common.height()) / grabHeight;
    if (m_settings->common.scaleMethod() == CommonExporterSettings::kScaleFill)
        sx = sy = std::max(sx, sy);
    else if (m_settings->common.scaleMethod() == CommonExporterSettings::kScaleFit)
        sx = sy = std::min(sx, sy);
    bool const scaling = !(grabWidth == outWidth && grabHeight == outHeight && sx >= 1 && sy >= 1);
    std::size_t const rowBytes = std::size_t(outWidth) * 4;

    // The grabber's context is made current with its framebuffer bound when the first frame is
    // drawn, and stays so to the end: a run of decoded pictures alone needs neither.
    std::optional<ScopedCglContextLockAndMakeCurrent> current;
    std::optional<ScopedBindFramebuffer> bound;
    bool turned = false;
    bool intoBuffer = false;
    auto const startDrawing = [&] {
        if (CGLContextObj context = m_frameGrabber->cglContext()) {
            current.emplace(context);
            bound.emplace(m_frameGrabber->fboID());
        }
        // A frame of even sides comes bottom row first and is turned while it is copied: the canvas
        // then renders upright. (An odd side puts the canvas centre between two pixels, which the
        // grabber moves onto the grid in one direction only.)
        turned =
            !scaling && outWidth % 2 == 0 && outHeight % 2 == 0 && m_frameGrabber->setBottomRowFirst(true);
        // Read back straight into the encoder's frame where the grabber can.
        intoBuffer = !scaling && m_frameGrabber->grabsInto();
    };

    FrameSource source;
    bool drawing = false;
    source.render = [&](std::int64_t frame, std::function<std::uint8_t*()> const& buffer) {
        m_currentTime = timeOfFrame(frame);
        if (m_currentTime >= m_endTime)
            return false;
        if (!drawing) {
            startDrawing();
            drawing = true;
        }
        if (intoBuffer)
            return m_frameGrabber->grabInto(m_currentTime, buffer);
        ScopedAsyncGrab grab(m_frameGrabber.get(), m_currentTime);
        std::uint8_t* pixels = buffer();
        if (!pixels)
            return false;
        if (scaling) {
            platform::drawScaledCentered(grab.pixels(), grabWidth, grabHeight, pixels, outWidth, outHeight,
                                         grabWidth * sx, grabHeight * sy);
        } else if (turned) {
            for (int row = 0; row < outHeight; ++row)
                std::memcpy(pixels + rowBytes * std::size_t(row),
                            grab.pixels() + rowBytes * std::size_t(outHeight - 1 - row), rowBytes);
        } else {
            std::memcpy(pixels, grab.pixels(), rowBytes * std::size_t(outHeight));
        }
        return true;
    };
    source.rendered = [&](std::int64_t) {
        if (m_progressHandler)
            m_progressHandler->exporterProgressUpdate(false, double(m_currentTime) / double(m_endTime), "");
    };
    // Each frame's stretch of sound follows its picture into the file, as if encoded right after it:
    // the packets go in the same order whenever the sound's thread made them.
    std::optional<SoundAhead> sound;
    if (m_audioEncoder)
        sound.emplace(
            frameAtOrAfter(m_endTime),
            [this](std::int64_t frame) {
                std::int64_t const time = timeOfFrame(frame);
                encodeSound(std::min(timeOfFrame(frame + 1), m_endTime) - time);
            },
            *m_audioEncoder->outputStream());
    auto const encodeSoundOfFrame = [&](std::int64_t) {
        if (sound)
            for (EncodedPacket& packet : sound->take())
                m_soundStream->push(std::move(packet));
    };
    // Frames are timed on the encoding thread alone: nothing else of this export records a counter
    // while it runs, and the manager is read only once the writer is done.
    source.encode = [&](std::int64_t frame, std::uint8_t const* pixels) {
        {
            PerformanceCounter const counter(kFrameEncodingCounter);
            m_video->encode(pixels);
        }
        encodeSoundOfFrame(frame);
    };
    // A decoded picture stands for a frame only where the canvas is the output, one pixel each.
    if (m_passThrough && !scaling && grabWidth == outWidth && grabHeight == outHeight) {
        source.picture = [&](std::int64_t frame) -> std::shared_ptr<SourcePicture const> {
            std::int64_t const time = timeOfFrame(frame);
            if (time >= m_endTime)
                return nullptr;
            std::shared_ptr<SourcePicture const> picture = m_passThrough->pictureAt(
                time, [this](SourcePicture const& shown) { return m_video->takesPicture(shown); });
            if (picture)
                m_currentTime = time;
            return picture;
        };
        source.encodePicture = [&](std::int64_t frame, SourcePicture const& picture) {
            {
                PerformanceCounter const counter(kFrameEncodingCounter);
                m_video->encode(picture);
            }
            encodeSoundOfFrame(frame);
        };
    }
    // Enough frames in flight that the renderer seldom waits for the encoder, in about 100 MB.
    std::size_t const frameBytes = std::size_t(outWidth) * outHeight * 4;
    runFramePipeline(source, frameBytes, int(std::clamp<std::size_t>((100u << 20) / frameBytes, 2, 6)));
    return true;
}

void MainConceptAVWriter::finishSound() {
    if (!m_audioEncoder)
        return;
    if (auto* aac = dynamic_cast<AppleAACEncoder*>(m_audioEncoder.get()))
        aac->finish();
    ElementaryStream* encoded = m_audioEncoder->outputStream();
    if (!m_soundStream || !encoded || m_soundStream->ended())
        return;
    for (EncodedPacket& packet : encoded->takeAll())
        m_soundStream->push(std::move(packet));
    if (encoded->ended())
        m_soundStream->end();
}

void MainConceptAVWriter::destroyEncoder() {
    if (m_video)
        m_video->finish();
    finishSound();
    if (m_mux)
        m_mux->finish();
    m_video.reset();
    m_audioEncoder.reset();
    m_soundStream.reset();
    m_mux.reset();
    m_audioBuffer.clear();
}

} // namespace VtRenderLib
