// The test camera (a lavfi graph of 640 x 480 at 30 frames a second, opened by the same code as a
// real camera) through the camera input, its actor and the camera movie's writer for 10 seconds, as
// the recorder records a camera. Goals: one event for each tick of the frame period, no catching up
// after a late tick, and a writer's cost per frame of at most a third of the period (11.1 ms).
//
// Reported from the writer's events: "events"; "periods", the frame periods they stand for;
// "held_periods", the periods a held frame stood for beyond its own (a tick without a new frame);
// "bursts", events that came less than a third of a period after the one before (catching up);
// "cost_ms" and "cost_max_ms", the writer's median and longest time for one frame; "period_ms".
#include "RunFigures.h"
#include "moviewriter/MovieTypes.h"
#include "recorder/Recorder.h"
#include "recorder/VideoCaptureHandler.h"
#include "recorder/VideoInput.h"
#include "recorder/camera/QTCameraInput.h"
#include "recorder/quicktime/RealTimeQTCapture.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace KryCapture;
using Clock = std::chrono::steady_clock;

constexpr double kFrameRate = 30.0;
constexpr double kPeriodMs = 1000.0 / kFrameRate;

// The camera movie's writer, timing each frame it is given.
class TimedCameraWriter : public RealTimeQTCapture {
public:
    using RealTimeQTCapture::RealTimeQTCapture;
    using RealTimeQTCapture::videoEvent;

    struct Event {
        Clock::time_point arrived;
        double costMs;
        int64_t duration;
        int32_t scale;
    };

    void videoEvent(VideoEventIssuer* issuer, VtBase::PixelBufferRef const& pixels, int64_t displayTime,
                    int64_t duration, int32_t timeScale, uint32_t flags, void const* frameOptions) override {
        Clock::time_point const start = Clock::now();
        RealTimeQTCapture::videoEvent(issuer, pixels, displayTime, duration, timeScale, flags, frameOptions);
        double const cost = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::lock_guard lock(m_mutex);
        m_events.push_back({start, cost, duration, timeScale});
    }

    std::vector<Event> events() {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

private:
    std::mutex m_mutex;
    std::vector<Event> m_events;
};

void BM_TestCameraForTenSeconds(benchmark::State& state) {
    ::setenv("VT_TEST_CAMERAS", "Test Camera=testsrc2=size=640x480:rate=30", 1);
    char pattern[] = "/tmp/camera_bench-XXXXXX";
    char const* made = ::mkdtemp(pattern);
    if (made == nullptr) {
        state.SkipWithError("no scratch folder");
        return;
    }
    std::filesystem::path const folder(made);
    std::vector<TimedCameraWriter::Event> events;
    for (auto _ : state) {
        Recorder recorder;
        auto session = QTCameraInput::createCaptureSession();
        VtBase::ObjectRef<TimedCameraWriter> const writer =
            VtBase::ObjectRef<TimedCameraWriter>::retain(new TimedCameraWriter(
                (folder / "camera.mov").string(), 640, 480, VtRenderLib::fourCharCode("mp4v"), 512, 24, 32,
                false, "", VtRenderLib::fourCharCode("aacl")));
        VtBase::ObjectRef<QTCameraInput> const camera = VtBase::ObjectRef<QTCameraInput>::retain(
            new QTCameraInput({0, 0, 640, 480}, float(kFrameRate), VtBase::k32BGRAPixelFormat, 4,
                              "Test Camera", session.get()));
        recorder.addInput<VideoInput, VideoCaptureHandler>(camera.get(), writer.get());
        recorder.prepare();
        if (camera->state() != 0) {
            state.SkipWithError("the test camera did not open");
            break;
        }
        recorder.start();
        // The length of the recording itself.
        std::this_thread::sleep_for(std::chrono::seconds(10));
        recorder.stop();
        events = writer->events();
    }
    ::unsetenv("VT_TEST_CAMERAS");
    std::filesystem::remove_all(folder);
    if (events.empty())
        return;
    double periods = 0;
    int bursts = 0;
    std::vector<double> costs;
    for (std::size_t i = 0; i < events.size(); ++i) {
        TimedCameraWriter::Event const& event = events[i];
        double const unit = event.scale > 0 ? double(event.scale) / kFrameRate : 1.0;
        periods += double(event.duration) / unit;
        costs.push_back(event.costMs);
        if (i > 0 &&
            std::chrono::duration<double, std::milli>(event.arrived - events[i - 1].arrived).count() <
                kPeriodMs / 3)
            ++bursts;
    }
    state.counters["events"] = double(events.size());
    state.counters["periods"] = periods;
    state.counters["held_periods"] = periods - double(events.size());
    state.counters["bursts"] = bursts;
    state.counters["cost_ms"] = VtBench::median(costs);
    state.counters["cost_max_ms"] = *std::max_element(costs.begin(), costs.end());
    state.counters["period_ms"] = kPeriodMs;
}
BENCHMARK(BM_TestCameraForTenSeconds)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
