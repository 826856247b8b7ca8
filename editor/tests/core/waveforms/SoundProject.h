// What the waveform tests load: a real project at a chosen edit rate whose source is a movie file with
// two sound tracks (written once per test program with FFmpeg: four seconds at 44100 Hz, stereo then
// mono), and sound clips cut from it onto the project's audio track. A main thread of its own for the
// loaders' reports: the executor queues what the loading thread posts until the test runs it.
#pragma once

#include "editor/core/application/Executor.h"
#include "editor/core/waveforms/WaveformUpdateObserver.h"
#include "medialib/project/InternalProject.h"
#include "support/TestEditorObjectFactory.h"

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace VtMediaLib {
class AudioMedia;
class Source;
} // namespace VtMediaLib

namespace VtEditorWaveformTest {

constexpr int kSampleRate = 44100;
constexpr int kFileSeconds = 4;

// The movie's path; written on first use.
std::string const& twoTrackSoundFile();

class SoundProject {
public:
    explicit SoundProject(unsigned ticksPerSecond);

    // A clip of the file's sound track `trackNumber` (0 or 1) showing its media from `mediaStart` for
    // `duration` ticks, laid at `start` of the audio track.
    std::shared_ptr<VtMediaLib::AudioMedia const> clip(unsigned trackNumber, long long start,
                                                       long long duration, long long mediaStart);

    std::shared_ptr<VtMediaLib::InternalProject> project;
    std::shared_ptr<VtMediaLib::Source const> source;
};

// Runs posted functions when the test asks, on the test's thread, the way the event loop runs them.
class QueuedExecutor : public VtEditor::Executor {
public:
    void executeOnMainThread(std::function<void()> function, std::shared_ptr<VtEditor::ExecutionGuard> guard,
                             bool wait) override;
    void executeOnNewThread(std::function<void()> function) override {
        std::thread(std::move(function)).detach();
    }
    bool isOnMainThread() const override { return std::this_thread::get_id() == m_mainThread; }

    // Runs what is queued now, each call only while its guard is safe; the number run.
    int runPending();
    std::size_t pendingCount();
    // Forgets what is queued, unrun; a poster waiting for it goes on.
    void dropPending();

private:
    struct Posted {
        std::function<void()> function;
        std::shared_ptr<VtEditor::ExecutionGuard> guard;
        std::shared_ptr<std::promise<void>> done;
    };
    std::thread::id const m_mainThread = std::this_thread::get_id();
    std::mutex m_mutex;
    std::deque<Posted> m_queue;
};

// Installs a factory whose executor is the process's QueuedExecutor.
class InstalledQueueFactory {
public:
    InstalledQueueFactory();
    ~InstalledQueueFactory();
    InstalledQueueFactory(InstalledQueueFactory const&) = delete;
    InstalledQueueFactory& operator=(InstalledQueueFactory const&) = delete;

    QueuedExecutor& executor();

private:
    class Factory : public VtEditorTest::TestEditorObjectFactory {
    public:
        VtEditor::Executor* createExecutor() const override { return new QueuedExecutor(); }
    };
    Factory m_factory;
};

// A drawing coordinator's stand-in: the widget rectangle it lays the waveform across, and the strips
// it was told of, in order.
class RecordingWaveformObserver : public VtEditor::WaveformUpdateObserver {
public:
    explicit RecordingWaveformObserver(VtEditor::Rect rect) : m_rect(rect) {}
    virtual ~RecordingWaveformObserver() = default;
    void waveformDataUpdated(VtEditor::Rect const& strip) override { strips.push_back(strip); }
    VtEditor::Rect waveformRect() override { return m_rect; }

    std::vector<VtEditor::Rect> strips;

private:
    VtEditor::Rect m_rect;
};

} // namespace VtEditorWaveformTest
