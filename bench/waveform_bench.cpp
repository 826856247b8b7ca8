// Waveform loading over half an hour of 44.1 kHz stereo, as a WAV file and as AAC, beside a bare FFmpeg
// decode to float with a plain min/max loop at 441 samples per peak:
// - the whole span loaded to finished through Loader::create, a QTReader and its cache, at 441 samples
//   per peak (computed straight from the samples) and at 4410 (decoded and stored in the cache);
// - the span again at 4410 from the filled cache;
// - the queued extractor feeding four clients 1470 frames per fill, as playback reads it.
// The files are written once per run into a scratch folder. Times are wall-clock: the work runs on the
// loader's and the extractor's threads.
#include "audiosiphon/AudioBufferListUtil.h"
#include "audiosiphon/QueuedAudioExtractor.h"
#include "fixtures/AudioFixtures.h"
#include "fixtures/MediaFixtures.h"
#include "waveform/FileReaderFactory.h"
#include "waveform/Loader.h"
#include "waveform/MultiChannelCache.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// 1800 seconds at 44,100 Hz are 79,380,000 frames, which makes 180,000 peaks per channel at 441
// samples per peak and 18,000 at 4410.
constexpr double kSeconds = 30 * 60;
constexpr int kRate = 44100;

struct Files {
    // Must stay the first member: the initialisers of both paths below call it, and members are
    // initialised in order of declaration.
    VtMediaLibTest::ScratchFolder folder;
    std::string wav = folder.file("half-hour.wav");
    std::string aac = folder.file("half-hour.m4a");
    Files() {
        VtMediaLibTest::SoundTrackShape shape;
        shape.frames = static_cast<long long>(kSeconds * kRate);
        shape.sampleRate = kRate;
        shape.channels = 2;
        shape.codec = "pcm_s16le";
        shape.signal = VtMediaLibTest::AudioSignal::Sine;
        VtMediaLibTest::writeSoundFile(wav, {shape});
        // Only the codec changes, so both files hold the same signal, length and channel count.
        shape.codec = "aac";
        VtMediaLibTest::writeSoundFile(aac, {shape});
    }
};

Files& files() {
    // Both files are written on the first call. The benchmarks fetch their path before their
    // timing loop, which keeps the writing out of the figures.
    static Files instance;
    return instance;
}

std::string const& fileFor(std::int64_t which) {
    return which == 0 ? files().wav : files().aac;
}

// Min and max per channel over windows of `samplesPerPeak`, fed sample by sample.
struct PlainPeaks {
    explicit PlainPeaks(int samplesPerPeak) : window(samplesPerPeak) {}
    void add(int channel, float v) {
        Channel& c = channels[channel];
        c.min = std::min(c.min, v);
        c.max = std::max(c.max, v);
        // A peak is stored only when its window is full, so a remainder is dropped: 1000 samples
        // at 441 give two peaks and leave 118 uncounted. The half-hour files divide evenly.
        if (++c.count == window) {
            c.peaks.emplace_back(c.min, c.max);
            c.count = 0;
            c.min = std::numeric_limits<float>::max();
            c.max = std::numeric_limits<float>::lowest();
        }
    }
    struct Channel {
        float min = std::numeric_limits<float>::max();
        // lowest() is the most negative float. min() would be the smallest positive one, and a
        // window of negative samples would then get a wrong maximum.
        float max = std::numeric_limits<float>::lowest();
        int count = 0;
        std::vector<std::pair<float, float>> peaks;
    };
    int window;
    // Room for two channels, so add() must be given channel 0 or 1; bareDecode caps its channel
    // loop to match.
    Channel channels[2];
};

// Decodes the whole file with libavcodec and feeds every sample, as float, to the peaks.
std::size_t bareDecode(std::string const& path, PlainPeaks& peaks) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        throw std::runtime_error("cannot open " + path);
    avformat_find_stream_info(format, nullptr);
    int const stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    AVCodecParameters* params = format->streams[stream]->codecpar;
    AVCodec const* codec = avcodec_find_decoder(params->codec_id);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(context, params);
    avcodec_open2(context, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::size_t frames = 0;
    // Takes every frame the decoder has ready, since one packet can yield none or several. The
    // loop ends on any non-zero result, which covers both "needs more input" and "end of stream".
    auto drain = [&] {
        while (avcodec_receive_frame(context, frame) == 0) {
            int const n = frame->nb_samples;
            int const ch = std::min(2, frame->ch_layout.nb_channels);
            for (int c = 0; c < ch; ++c)
                for (int i = 0; i < n; ++i) {
                    float v = 0;
                    // Planar formats keep each channel in its own plane and are indexed by frame
                    // alone. Interleaved ones share one plane: in stereo, frame 3 of channel 1 is
                    // at 3 * 2 + 1 = 7. Sixteen-bit samples are divided by 32768, so -32768
                    // becomes -1.0 and 32767 stays just below 1.
                    switch (frame->format) {
                    case AV_SAMPLE_FMT_FLTP:
                        v = reinterpret_cast<float const*>(frame->extended_data[c])[i];
                        break;
                    case AV_SAMPLE_FMT_FLT:
                        v = reinterpret_cast<float const*>(
                            frame->data[0])[i * frame->ch_layout.nb_channels + c];
                        break;
                    case AV_SAMPLE_FMT_S16:
                        v = reinterpret_cast<std::int16_t const*>(
                                frame->data[0])[i * frame->ch_layout.nb_channels + c] /
                            32768.0f;
                        break;
                    case AV_SAMPLE_FMT_S16P:
                        v = reinterpret_cast<std::int16_t const*>(frame->extended_data[c])[i] / 32768.0f;
                        break;
                    default:
                        throw std::runtime_error("unexpected sample format");
                    }
                    peaks.add(c, v);
                }
            // Counts frames, not samples: a stereo frame adds one, whatever the number of
            // channels.
            frames += static_cast<std::size_t>(n);
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(context, packet) == 0)
            drain();
        // Runs for packets of other streams too, because av_read_frame hands over a reference each
        // time.
        av_packet_unref(packet);
    }
    // A null packet tells the decoder that the input has ended, so that the drain after it gets
    // the frames it still holds back. Without it the tail of the file could be missing from the
    // count.
    avcodec_send_packet(context, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&format);
    return frames;
}

void BM_BareDecodeAndPeaks(benchmark::State& state) {
    std::string const& path = fileFor(state.range(0));
    for (auto _ : state) {
        // New for every iteration, so each one also pays for growing the peak vectors from empty.
        PlainPeaks peaks(441);
        std::size_t const frames = bareDecode(path, peaks);
        benchmark::DoNotOptimize(peaks.channels[0].peaks.data());
        state.counters["frames"] = static_cast<double>(frames);
    }
    // The library multiplies the value by the iterations and divides by the elapsed time: two
    // iterations taking 4 seconds together give 2 * 1800 / 4 = 900 seconds of audio per second.
    state.counters["audio_s_per_s"] =
        benchmark::Counter(kSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

class DoneObserver : public VtWaveformLib::Observer {
public:
    void waveformUpdate(double progress) override {
        // Latches and is never reset, so each load needs an observer of its own.
        if (progress >= 1.0)
            done = true;
    }
    // Atomic because the update may arrive on a loader thread while loadToFinished polls from the
    // benchmark's thread.
    std::atomic<bool> done{false};
};

void loadToFinished(VtWaveformLib::Loader& loader, VtWaveformLib::FileReader& reader, double resolution) {
    DoneObserver observer;
    loader.startLoading(&observer, &reader, 0, reader.secondsDuration(), resolution);
    // Polling adds about a millisecond at most to a load under normal scheduling, which weighs
    // more on the short loads from a filled cache than on a full decode.
    while (!observer.done)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    benchmark::DoNotOptimize(loader.grabWaveform(&observer));
    // The loader was given the address of an observer on this stack frame, so the cancel has to
    // come before the function returns, and after the waveform has been taken.
    loader.cancelLoading(&observer);
}

std::unique_ptr<VtWaveformLib::FileReader> openReader(std::string const& path) {
    auto reader = VtWaveformLib::FileReaderFactory::createFileReader(path, 0);
    // Every reader gets a fresh cache, so what one reader has loaded does not speed up the next.
    // The product is taken before the division, since 3 / 2 alone would be the integer 1.
    reader->setCache(std::make_shared<VtWaveformLib::MultiChannelCache>(reader->numChannels(),
                                                                        reader->numSamplesInFile() * 3 / 2));
    return reader;
}

// Arguments: file (0 WAV, 1 AAC), samples per peak.
void BM_LoaderWholeSpan(benchmark::State& state) {
    std::string const& path = fileFor(state.range(0));
    auto loader = VtWaveformLib::Loader::create();
    for (auto _ : state) {
        // Opening the file and making the empty cache are left out of the time. A new reader per
        // iteration is what keeps the second iteration from finding the first one's peaks.
        state.PauseTiming();
        auto reader = openReader(path);
        state.ResumeTiming();
        loadToFinished(*loader, *reader, static_cast<double>(state.range(1)));
    }
    state.counters["audio_s_per_s"] =
        benchmark::Counter(kSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LoaderFromFilledCache(benchmark::State& state) {
    std::string const& path = fileFor(state.range(0));
    auto loader = VtWaveformLib::Loader::create();
    auto reader = openReader(path);
    // This untimed load fills the cache. The timed loads must use the same reader and resolution
    // to be served from it; at 441 samples per peak they would be computed from the samples
    // instead.
    loadToFinished(*loader, *reader, 4410);
    for (auto _ : state)
        loadToFinished(*loader, *reader, 4410);
    state.counters["audio_s_per_s"] =
        benchmark::Counter(kSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

AudioSiphon::AudioStreamBasicDescription floatFormat() {
    AudioSiphon::AudioStreamBasicDescription f{};
    f.mSampleRate = kRate;
    f.mFormatID = AudioSiphon::kAudioFormatLinearPCM;
    f.mFormatFlags = AudioSiphon::kAudioFormatFlagIsFloat | AudioSiphon::kAudioFormatFlagIsPacked |
                     AudioSiphon::kAudioFormatFlagIsNonInterleaved;
    // With non-interleaved data the byte counts describe a single channel: one 32-bit float is 4
    // bytes, not 8 for the stereo pair. Linear PCM has one frame per packet, so packet and frame
    // sizes agree.
    f.mBytesPerPacket = 4;
    f.mFramesPerPacket = 1;
    f.mBytesPerFrame = 4;
    f.mChannelsPerFrame = 2;
    f.mBitsPerChannel = 32;
    return f;
}

// Four clients spread over the file, each reading 1470 frames per fill in turn until each has read a
// quarter of the file: the whole file's frames in total.
void BM_QueuedExtractorFourClients(benchmark::State& state) {
    std::string const& path = fileFor(state.range(0));
    // 1470 frames at 44,100 Hz last a thirtieth of a second. A quarter of the file is 19,845,000
    // frames, exactly 13,500 full fills for each client.
    constexpr std::uint32_t kFill = 1470;
    std::int64_t const total = static_cast<std::int64_t>(kSeconds * kRate);
    std::int64_t const quarter = total / 4;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<AudioSiphon::QueuedAudioExtractor> extractor(
            AudioSiphon::QueuedAudioExtractor::create(path, kFill));
        extractor->setAudioStreamBasicDescription(floatFormat());
        std::uint32_t ids[4];
        for (int i = 0; i < 4; ++i) {
            extractor->createBufferForID(&ids[i], floatFormat());
            // The clients start at frames 0, 19,845,000, 39,690,000 and 59,535,000, so that
            // successive fills come from places far apart in the file.
            extractor->setExtractionLocation(quarter * i, ids[i]);
        }
        AudioSiphon::AudioBufferList* list = nullptr;
        AudioSiphon::createAudioBufferList(kFill, floatFormat(), &list);
        // The full buffer size is kept because mDataByteSize is set back to it before each fill.
        // Otherwise a fill that lowered it would leave less room for the next client, as all four
        // share this list.
        std::uint32_t const fullBytes = list->mBuffers[0].mDataByteSize;
        state.ResumeTiming();
        std::int64_t read[4] = {};
        std::int64_t frames = 0;
        bool more = true;
        while (more) {
            more = false;
            for (int i = 0; i < 4; ++i) {
                if (read[i] >= quarter)
                    continue;
                for (std::uint32_t b = 0; b < list->mNumberBuffers; ++b)
                    list->mBuffers[b].mDataByteSize = fullBytes;
                std::uint32_t const got = extractor->fillBuffer(kFill, list, ids[i]);
                // An empty fill counts as the whole quarter, which retires that client and lets
                // the loop end. The frames total below adds only what was really delivered.
                read[i] += got == 0 ? quarter : got;
                frames += got;
                // Stays true while at least one client is short of its quarter; those already done
                // are skipped at the top of the loop.
                more = more || read[i] < quarter;
            }
        }
        state.PauseTiming();
        state.counters["frames"] = static_cast<double>(frames);
        AudioSiphon::cleanupAudioBufferList(&list);
        extractor.reset();
        // Restarts the timer paused for the clean-up, since the library expects it to be running
        // when the loop goes on or ends.
        state.ResumeTiming();
    }
    state.counters["audio_s_per_s"] =
        benchmark::Counter(kSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

// Real time is used here as well, though the decode is driven from the calling thread, because the
// reporter divides these times by those of the other benchmarks.
BENCHMARK(BM_BareDecodeAndPeaks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_LoaderWholeSpan)
    ->Args({0, 441})
    ->Args({1, 441})
    ->Args({0, 4410})
    ->Args({1, 4410})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();
BENCHMARK(BM_LoaderFromFilledCache)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_QueuedExtractorFourClients)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// Prints the runs as usual, then each one's speed against the bare decode of the same file (above 1:
// faster than the bare decode).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(std::vector<Run> const& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Keeps single runs only, without aggregates such as means or failed runs.
        // GetAdjustedRealTime is in the run's own unit, so the ratios hold only while all
        // benchmarks here are registered with the same one, milliseconds.
        for (Run const& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times.emplace_back(run.benchmark_name(), run.GetAdjustedRealTime());
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nSpeed against the bare decode of the same file:\n");
        // The ratios wait until all runs are in, so the order of registration does not matter. A
        // bare decode of 4000 ms against a load of 1000 ms prints 4.00x, and the bare decode
        // itself prints 1.00x. If a filter leaves out the bare decode of a file, its runs get no
        // line.
        for (auto const& [name, time] : m_times) {
            std::string const file = fileArgument(name);
            for (auto const& [baseName, baseTime] : m_times)
                if (baseName.rfind("BM_BareDecodeAndPeaks/", 0) == 0 && fileArgument(baseName) == file &&
                    time > 0)
                    std::printf("  %-60s %6.2fx\n", name.c_str(), baseTime / time);
        }
    }

private:
    // The first argument of a run's name: 0 for the WAV file, 1 for AAC.
    static std::string fileArgument(std::string const& name) {
        std::size_t const from = name.find('/');
        if (from == std::string::npos)
            return {};
        // "BM_LoaderWholeSpan/1/4410/iterations:2/real_time" gives "1". If no second slash
        // follows, the count becomes very large and substr stops at the end of the name.
        return name.substr(from + 1, name.find('/', from + 1) - from - 1);
    }

    std::vector<std::pair<std::string, double>> m_times;
};

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows from argv, so whatever remains is an
    // error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Handing over this reporter is why the program has its own main instead of BENCHMARK_MAIN. It
    // collects times across all runs, so it must outlive the call below.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
