/*
 * Replaces the factory of ExportRenderGraph so that code asking for a render graph gets a
 * ScriptedGraph, which makes grabbers that compute pictures and sound instead of rendering them.
 * The script is copied from the scope object to the factory, the graph and the picture grabbers,
 * but its shared pointers lead to one list of ticks and one sound counter. A test can therefore
 * read through script() what the grabbers were asked for.
 */
#include "ScriptedRenderGraph.h"

#include "engine/grabbers/AsyncFrameGrabber.h"
#include "engine/grabbers/AudioGrabber.h"
#include "engine/grabbers/FrameGrabber.h"
#include "moviewriter/AACEncoder.h"
#include "rendering/core/CPBitmap.h"
#include "rendering/core/VtRenderLibException.h"

#include <cmath>
#include <cstring>
#include <thread>

namespace VtExportTest {

using namespace VtRenderLib;

namespace {

// Writes B, G, R, A rows without padding, so the buffer must hold width * height * 4 bytes. Ticks
// from 0 up get a blue of 20 to 219, which keeps them apart from the white border: tick 3 gives
// 111 + 20 = 131. Ticks 200 apart share a colour.
void paint(GraphScript const& script, std::int64_t tick, std::uint8_t* pixels, int width, int height) {
    // Scales the border with the output width and rounds down: 4 pixels on a canvas 64 wide become
    // 2 at width 32, while a border of 1 vanishes there.
    int const border = script.border * width / script.canvasWidth;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = pixels + (std::size_t(y) * width + x) * 4;
            bool edge = x < border || y < border || x >= width - border || y >= height - border;
            p[0] = edge ? 255 : blueOfTick(tick);
            p[1] = edge ? 255 : 40;
            p[2] = edge ? 255 : 160;
            p[3] = 255;
        }
}

class ScriptedFrameGrabber : public FrameGrabber {
public:
    ScriptedFrameGrabber(GraphScript const& script, unsigned w, unsigned h)
        : m_script(script), m_w(w), m_h(h) {}
    void imageAtTime(std::int64_t time, CPBitmap* bitmap, bool) override {
        m_script.grabbed->push_back(time);
        // Uses the bitmap's own size, not the one the grabber was made with, so the drawing fits
        // the memory it is given.
        paint(m_script, time, bitmap->pixels(), bitmap->width(), bitmap->height());
    }
    unsigned width() const override { return m_w; }
    unsigned height() const override { return m_h; }

private:
    GraphScript m_script;
    unsigned m_w, m_h;
};

class ScriptedAsyncGrabber : public AsyncFrameGrabber {
public:
    ScriptedAsyncGrabber(GraphScript const& script, int w, int h)
        : m_script(script), m_w(w), m_h(h), m_pixels(std::size_t(w) * h * 4) {}
    CGLContextObj cglContext() override { return nullptr; }
    unsigned fboID() override { return 0; }
    // Repaints and returns the grabber's single buffer, so the pointer shows this tick only until
    // the next grab and dies with the grabber. With the pixels in plain memory, there is no OpenGL
    // context to offer and nothing to unlock.
    std::uint8_t const* lockAndGrabBuffer(std::int64_t time) override {
        m_script.grabbed->push_back(time);
        paint(m_script, time, m_pixels.data(), m_w, m_h);
        return m_pixels.data();
    }
    void unlockBuffer() override {}
    int width() const override { return m_w; }
    int height() const override { return m_h; }

private:
    GraphScript m_script;
    int m_w, m_h;
    std::vector<std::uint8_t> m_pixels;
};

// Mixes the tone from a running position, so that successive calls join without a jump in phase.
// Each grabber starts at sample frame 0, whereas the counter of frames handed out adds up over the
// grabbers that share the script.
class ScriptedAudioGrabber : public AudioGrabber {
public:
    ScriptedAudioGrabber(AudioStreamBasicDescription const& format, GraphScript const& script)
        : m_format(format), m_failsAt(script.soundFailsAt), m_slowFrom(script.slowSoundFrom),
          m_slowTakes(script.slowSoundTakes), m_grabbed(script.soundFramesGrabbed) {}
    AudioStreamBasicDescription outputASBD() override { return m_format; }
    std::uint32_t grabQTAudio(AudioBufferList* list, std::uint32_t frames) override {
        // Checked before anything is written or counted. With the failure at 1000 and the position
        // at 512, a request for 488 frames still succeeds and one for 489 throws; the position
        // then stays, so repeating that request throws again.
        if (m_failsAt >= 0 && m_position + frames > m_failsAt)
            throw VtRenderLibException("the sound cannot be read");
        // The wait comes before the first write to the list, so the samples arrive late as well as
        // the return.
        if (m_slowFrom >= 0 && m_position + frames > m_slowFrom)
            std::this_thread::sleep_for(m_slowTakes);
        std::uint32_t channels = m_format.mChannelsPerFrame;
        bool isFloat = (m_format.mFormatFlags & kAudioFormatFlagIsFloat) != 0;
        // Only the first buffer is filled, with the channels interleaved, so it needs room for
        // frames * channels samples. A format without the float flag is written as 16-bit
        // integers.
        auto* out = static_cast<std::uint8_t*>(list->mBuffers[0].mData);
        for (std::uint32_t i = 0; i < frames; ++i, ++m_position) {
            // A quarter of full scale: at 44100 Hz one period takes 100 samples, and the 16-bit
            // peak is 8191.
            double value = 0.25 * std::sin(2 * M_PI * 441.0 * double(m_position) / m_format.mSampleRate);
            for (std::uint32_t c = 0; c < channels; ++c) {
                if (isFloat) {
                    float f = float(value);
                    std::memcpy(out + (i * channels + c) * 4, &f, 4);
                } else {
                    auto s = std::int16_t(value * 32767);
                    std::memcpy(out + (i * channels + c) * 2, &s, 2);
                }
            }
        }
        list->mBuffers[0].mDataByteSize = frames * m_format.mBytesPerFrame;
        *m_grabbed += frames;
        return frames;
    }

private:
    AudioStreamBasicDescription m_format;
    std::int64_t m_failsAt;
    std::int64_t m_slowFrom;
    std::chrono::milliseconds m_slowTakes;
    std::shared_ptr<std::int64_t> m_grabbed;
    std::int64_t m_position = 0;
};

class ScriptedGraph : public ExportRenderGraph {
public:
    explicit ScriptedGraph(GraphScript script) : m_script(std::move(script)) {}
    AudioStreamBasicDescription outputASBD() const override {
        AudioStreamBasicDescription format;
        format.mSampleRate = m_script.sampleRate;
        format.mFormatID = kAudioFormatLinearPCM;
        format.mFormatFlags =
            kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked | kAudioFormatFlagIsNonInterleaved;
        format.mChannelsPerFrame = m_script.channels;
        format.mBitsPerChannel = 32;
        format.mFramesPerPacket = 1;
        // For non-interleaved sound these sizes describe one channel, so a 32-bit float gives 4
        // whatever the channel count.
        format.mBytesPerFrame = format.mBytesPerPacket = 4;
        return format;
    }
    // Mono and stereo by their layout tags (100 and 101), more channels as discrete ones in order (147),
    // each with its channel count.
    std::uint32_t outputLayoutTag() const override {
        std::uint32_t const layout = m_script.channels == 1 ? 100u : m_script.channels == 2 ? 101u : 147u;
        // The low 16 bits carry the channel count: stereo gives 101 * 65536 + 2 = 6619138.
        return (layout << 16) | m_script.channels;
    }
    void setShouldRenderData(bool) override {}
    int canvasWidth() const override { return m_script.canvasWidth; }
    int canvasHeight() const override { return m_script.canvasHeight; }
    std::set<std::int64_t> tableOfContentsTimes() const override { return m_script.tocTimes; }
    std::shared_ptr<FrameGrabber> createFrameGrabber(unsigned w, unsigned h) override {
        return std::make_shared<ScriptedFrameGrabber>(m_script, w, h);
    }
    std::shared_ptr<AsyncFrameGrabber> createAsyncFrameGrabber(int w, int h) override {
        return std::make_shared<ScriptedAsyncGrabber>(m_script, w, h);
    }
    std::shared_ptr<AudioGrabber> createAudioGrabber(AudioStreamBasicDescription const& format) override {
        return std::make_shared<ScriptedAudioGrabber>(format, m_script);
    }

private:
    GraphScript m_script;
};

} // namespace

ScopedScriptedRenderGraph::ScopedScriptedRenderGraph(GraphScript script) : m_script(std::move(script)) {
    // The factory captures a copy rather than this object, so a graph made from it does not depend
    // on the scope's address or lifetime.
    GraphScript copy = m_script;
    ExportRenderGraph::setFactory(
        [copy](auto const&, auto const&) { return std::make_unique<ScriptedGraph>(copy); });
}

ScopedScriptedRenderGraph::~ScopedScriptedRenderGraph() {
    // Clears the factory instead of bringing back an earlier one, so two of these scopes must not
    // overlap.
    ExportRenderGraph::setFactory(nullptr);
}

} // namespace VtExportTest
