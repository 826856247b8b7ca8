// Exports as a user runs them, whole processes side by side in one run: `VtExporter` on a project
// document and its settings file, the ffmpeg program making the same cuts of the same movie, and
// MLT's `melt` (the engine open editors export through) playing an MLT XML of the same cuts. All three
// encode H.264 with x264 at the same preset, quantiser, profile and key-frame interval (the exporter's
// own settings) and AAC sound at the same rate. The source is a 1080p 30 fps movie of moving test
// pictures and a tone, made here with the ffmpeg program as a camera or phone writes one (H.264 with
// B-frames, tagged BT.709, AAC); the timeline plays its second half and then its first.
//
// BM_CutsOnly/<seconds>: after one warm-up run of each, three rounds in which every program runs once,
// the order turning each round so that load changes hit all three alike. Reported, as medians of the
// three: wall seconds ("ours_s", "ffmpeg_s", "melt_s") and CPU seconds of each process and its children
// ("*_cpu_s"), of which the kernel's ("ours_sys_s", "ffmpeg_sys_s"), and the pages first touched
// ("ours_minflt", "ffmpeg_minflt"); our speed against each peer ("speed_x_ffmpeg", "speed_x_melt": their wall
// time over ours, goal 1.0 or more) and our CPU time over theirs ("cpu_x_ffmpeg", "cpu_x_melt", goal 1.0 or
// less); the share of our frames that went from the decoder to the encoder without being drawn
// ("pass_through"); the PSNR of the luma of our movie and of melt's against the ffmpeg program's
// ("psnr_y_dB", "melt_psnr_y_dB", goal for ours 45 dB or more); whether x264 ran with the very options it ran
// with in our export, threads and lookahead included ("x264_as_ffmpeg", "x264_as_melt": 1 when so, or the
// comparison is not of like with like); and the one-minute load average over the runs ("load_min",
// "load_max"). Our export names a progress block, as the editor's runner has it do.
//
// BM_CutsOnlyCostlyToDecode/<seconds>: the same with the source at 80 Mbit/s, whose pictures cost several
// times as much to decode, so that decoding and not the encoder may set the export's pace.
//
// BM_CalloutOverMovie/<seconds>: the same cuts with a text callout over the whole timeline on a track
// above the pictures, as the editor adds one (a line of white rich text in an ellipse without fill or
// stroke), so that every frame is drawn; melt plays an MLT XML of the same cuts with a line of white
// text (its pango producer) on a second track composited over them. After a warm-up, three interleaved
// rounds. Reported: the medians of wall and CPU seconds ("ours_s", "melt_s", "ours_cpu_s",
// "melt_cpu_s"), our speed and CPU against melt's ("speed_x_melt", goal 1.0 or more; "cpu_x_melt",
// goal 0.4 or less), the share of frames passed through (none: every frame has the callout), whether
// x264 ran with the same options in both ("x264_as_melt") and the load.
//
// BM_ScreenRecordingEdit: a 1080p KRY2 recording made by `VtRecorder` on a private X server while a
// client draws and moves the pointer (with the system audio of a private sound server while a tone
// plays, when one can start), laid out by the editor's project for a bundle, with two callouts over a
// fifth of its frames; exported interleaved with the 10-second cuts-only project. Reported: both
// medians ("edit_s", "cuts_s"), their CPU seconds, the edit's speed over the cuts-only export's
// in timeline seconds per wall second ("speed_x_cuts", goal 0.8 or more), its pass-through share and the
// load.
#include "CutsOnlyProject.h"
#include "RunFigures.h"
#include "actionlib/LumrecStatsLoader.h"
#include "actionlib/RecordingBundleProject.h"
#include "export/MCExporterSettings.h"
#include "export/MCVideo.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/datatypes/refcount_ptr.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeAttribute.h"
#include "medialib/vector/VectorNodeFactory.h"
#include "support/PulseServer.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

constexpr int kFps = 30;
constexpr int kRounds = 3;
// The exporter's x264 preset (its H.264 encoder always codes at this one).
constexpr char const* kX264Preset = "faster";
// The exporter's AAC rate: the FFmpeg encoder's own for two channels, which ours leaves in place.
constexpr char const* kAacBitRate = "128k";
constexpr double kRecordSeconds = 10.0;

fs::path programFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// The screen codec's plug-in, where the build places it among the resources beside the programs.
fs::path kry2Component() {
    return programFolder().parent_path() / "share" / "veltrano" / "KRY2.component";
}

using VtBench::loadAverage;
using VtBench::median;

std::string readText(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct ProcessRun {
    double wallSeconds = 0;
    // User and system time of the process and of every child it waited for.
    double cpuSeconds = 0;
    // Of which the kernel's.
    double systemSeconds = 0;
    // Pages the process and its children touched first.
    double minorFaults = 0;
    bool ok = false;
};

// A spawned program with its standard output and error in one file and standard input empty; the
// environment is this process's with `environment` ("NAME=value") in front of it.
class Spawned {
public:
    Spawned(Arguments const& arguments, Arguments const& environment, fs::path const& log) {
        std::vector<std::string> variables = environment;
        for (char** e = environ; *e != nullptr; ++e)
            variables.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (std::string const& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        for (std::string const& variable : variables)
            envp.push_back(const_cast<char*>(variable.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        m_start = Clock::now();
        int const failed = posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0)
            throw std::runtime_error("cannot start " + arguments[0]);
    }
    pid_t pid() const { return m_pid; }

    ProcessRun wait() {
        ProcessRun run;
        int status = 0;
        rusage usage{};
        if (wait4(m_pid, &status, 0, &usage) != m_pid)
            return run;
        run.wallSeconds = std::chrono::duration<double>(Clock::now() - m_start).count();
        run.cpuSeconds = VtBench::cpuSeconds(usage);
        run.systemSeconds = VtBench::systemSeconds(usage);
        run.minorFaults = double(usage.ru_minflt);
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return run;
    }

private:
    pid_t m_pid = -1;
    Clock::time_point m_start;
};

ProcessRun run(Arguments const& arguments, Arguments const& environment, fs::path const& log) {
    return Spawned(arguments, environment, log).wait();
}

// What a program printed into a line starting at the text, as a number; -1 without one.
double numberAfter(std::string const& text, std::string const& marker) {
    std::size_t const at = text.rfind(marker);
    return at == std::string::npos ? -1 : std::strtod(text.c_str() + at + marker.size(), nullptr);
}

// What ffprobe or ffmpeg print for the arguments (standard output and error).
std::string probe(Arguments const& arguments, fs::path const& log) {
    run(arguments, {}, log);
    return readText(log);
}

int videoFrames(fs::path const& movie, fs::path const& scratch) {
    std::string const printed =
        probe({"ffprobe", "-v", "error", "-select_streams", "v:0", "-count_packets", "-show_entries",
               "stream=nb_read_packets", "-of", "csv=p=0", movie.string()},
              scratch);
    return std::atoi(printed.c_str());
}

// The bit rate of the movie's sound in kb/s.
double soundKbps(fs::path const& movie, fs::path const& scratch) {
    std::string const printed = probe({"ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                                       "stream=bit_rate", "-of", "csv=p=0", movie.string()},
                                      scratch);
    return std::atof(printed.c_str()) / 1000;
}

// The average PSNR of the luma of two movies' pictures, frame by frame, as the ffmpeg program's psnr
// filter measures it ("inf" for identical pictures reads as infinity); -1 when it cannot be measured.
double lumaPsnr(fs::path const& movie, fs::path const& reference, fs::path const& scratch) {
    return numberAfter(probe({"ffmpeg", "-nostdin", "-hide_banner", "-i", movie.string(), "-i",
                              reference.string(), "-lavfi", "[0:v][1:v]psnr", "-f", "null", "-"},
                             scratch),
                       " y:");
}

// The options x264 wrote into the movie (the text after "options: " in its first picture's
// user data), which name its threads and lookahead as it chose them; empty without any.
std::string x264Options(fs::path const& movie) {
    std::string const bytes = readText(movie);
    std::size_t const start = bytes.find("x264 - core");
    if (start == std::string::npos)
        return {};
    std::string const text = bytes.substr(start, bytes.find('\0', start) - start);
    std::size_t const options = text.find("options: ");
    return options == std::string::npos ? std::string() : text.substr(options);
}

// The exporter's H.264 settings, as the peers are given them.
struct EncoderSettings {
    int quantiser = 0;
    int keyFrameInterval = 0;
    std::string profile;
};

EncoderSettings encoderSettings(VtRenderLib::MCExporterSettings const& settings) {
    char const* const profiles[] = {"baseline", "high", "main"};
    return EncoderSettings{VtRenderLib::MCVideo::quantiserForQuality(settings.quality), settings.keyFrameRate,
                           profiles[settings.profile == 0   ? 0
                                    : settings.profile == 2 ? 2
                                                            : 1]};
}

// The export of one project document by the three programs, or by ours alone.
struct Job {
    std::string name;
    Arguments arguments;
    Arguments environment;
    fs::path output;
};

// How the source is coded: as a camera or phone writes one, or at 80 Mbit/s, which costs several times
// as much to decode (a picture takes about 36 ms on one thread here, against about 6).
enum class Source { kCamera, kCostlyToDecode };

// The cuts of the source: [half, whole) of it, then [0, half), at `seconds` seconds in all.
void writeSource(fs::path const& movie, int seconds, Source source = Source::kCamera) {
    std::string pictures = "testsrc2=size=1920x1080:rate=30:duration=" + std::to_string(seconds);
    Arguments rate{"-crf", "20"};
    if (source == Source::kCostlyToDecode) {
        // Noise that changes every picture keeps x264 from coding the pictures in fewer bits.
        pictures += ",noise=alls=12:allf=t";
        rate = {"-b:v", "80M", "-maxrate", "80M", "-bufsize", "160M"};
    }
    Arguments arguments{"-f",      "lavfi",
                        "-i",      pictures,
                        "-f",      "lavfi",
                        "-i",      "sine=frequency=440:sample_rate=44100:duration=" + std::to_string(seconds),
                        "-ac",     "2",
                        "-c:v",    "libx264",
                        "-preset", "fast"};
    arguments.insert(arguments.end(), rate.begin(), rate.end());
    for (char const* argument :
         {"-g", "30", "-pix_fmt", "yuv420p", "-colorspace", "bt709", "-color_primaries", "bt709",
          "-color_trc", "bt709", "-color_range", "tv", "-c:a", "aac", "-b:a", "128k"})
        arguments.emplace_back(argument);
    arguments.push_back(movie.string());
    VtMediaLibTest::runFfmpeg(arguments);
}

// The head of an MLT document of the 1080p profile with the movie as its producer "source", and the
// playlist entries of the cuts: the movie from its second half's first frame to its last, then from its
// first frame to its half.
void writeMltHead(std::ostream& out, fs::path const& movie, int frames) {
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        << "<mlt LC_NUMERIC=\"C\" producer=\"main\">\n"
        << "  <profile description=\"HD 1080p 30 fps\" width=\"1920\" height=\"1080\" progressive=\"1\""
        << " sample_aspect_num=\"1\" sample_aspect_den=\"1\" display_aspect_num=\"16\" "
           "display_aspect_den=\"9\""
        << " frame_rate_num=\"30\" frame_rate_den=\"1\" colorspace=\"709\"/>\n"
        << "  <producer id=\"source\" in=\"0\" out=\"" << frames - 1 << "\">\n"
        << "    <property name=\"resource\">" << movie.string() << "</property>\n"
        << "    <property name=\"mlt_service\">avformat</property>\n"
        << "  </producer>\n";
}

void writeMltCuts(std::ostream& out, int frames) {
    int const half = frames / 2;
    out << "    <entry producer=\"source\" in=\"" << half << "\" out=\"" << frames - 1 << "\"/>\n"
        << "    <entry producer=\"source\" in=\"0\" out=\"" << half - 1 << "\"/>\n";
}

// An MLT document of the same cuts, the playlist of the movie's two halves alone.
void writeMltDocument(fs::path const& document, fs::path const& movie, int seconds) {
    int const frames = seconds * kFps;
    std::ofstream out(document, std::ios::trunc);
    writeMltHead(out, movie, frames);
    out << "  <playlist id=\"main\">\n";
    writeMltCuts(out, frames);
    out << "  </playlist>\n"
        << "</mlt>\n";
    if (!out)
        throw std::runtime_error("the MLT document was not written");
}

// The project document and the settings file VtExporter reads.
void writeProjectFiles(VtMediaLib::InternalProject const& project, fs::path const& document,
                       fs::path const& settings) {
    std::ofstream out(document, std::ios::trunc);
    project.toXML(out);
    if (!out)
        throw std::runtime_error("the project document was not written");
    if (!VtRenderLib::MCExporterSettings(1920, 1080).saveToFile(settings.string()))
        throw std::runtime_error("the settings file was not written");
}

Job ourExport(fs::path const& folder, std::string const& name, Arguments const& extra = {}) {
    // The editor's runner always names a progress block, which the exporter writes every frame.
    std::string const progress = "vtExportBench" + name + std::to_string(::getpid());
    Job job{name,
            {(programFolder() / "VtExporter").string(), "-p", (folder / (name + ".xml")).string(), "-s",
             (folder / "settings.plist").string(), "-o", (folder / (name + ".mp4")).string(), "-i", progress},
            // The exporter says at its end how many frames it passed through.
            {"VT_LOG=info"},
            folder / (name + ".mp4")};
    job.arguments.insert(job.arguments.end(), extra.begin(), extra.end());
    return job;
}

// melt's export of an MLT document with the exporter's encoder settings, into melt.mp4 of the folder.
// real_time=-1: one rendering thread that drops no frame, as the editors' exports render.
Job meltJob(fs::path const& folder, fs::path const& document) {
    EncoderSettings const x264 = encoderSettings(VtRenderLib::MCExporterSettings(1920, 1080));
    return Job{"melt",
               {"melt", "-quiet", document.string(), "-consumer",
                "avformat:" + (folder / "melt.mp4").string(), "vcodec=libx264",
                std::string("preset=") + kX264Preset, "qp=" + std::to_string(x264.quantiser),
                "g=" + std::to_string(x264.keyFrameInterval), "bf=0", "x264-params=scenecut=0",
                "vprofile=" + x264.profile, "acodec=aac", std::string("ab=") + kAacBitRate, "frequency=44100",
                "channels=2", "real_time=-1"},
               {},
               folder / "melt.mp4"};
}

std::vector<Job> cutsOnlyJobs(fs::path const& folder, int seconds, Source source = Source::kCamera) {
    fs::path const movie = folder / "source.mp4";
    writeSource(movie, seconds, source);
    writeProjectFiles(*VtBench::cutsOnlyProjectOf(movie.string(), seconds), folder / "ours.xml",
                      folder / "settings.plist");
    writeMltDocument(folder / "cuts.mlt", movie, seconds);
    EncoderSettings const x264 = encoderSettings(VtRenderLib::MCExporterSettings(1920, 1080));
    std::string const half = std::to_string(seconds / 2.0);
    Job ffmpeg{"ffmpeg",
               {"ffmpeg",
                "-nostdin",
                "-y",
                "-loglevel",
                "error",
                "-ss",
                half,
                "-t",
                half,
                "-i",
                movie.string(),
                "-ss",
                "0",
                "-t",
                half,
                "-i",
                movie.string(),
                "-filter_complex",
                "[0:v][0:a][1:v][1:a]concat=n=2:v=1:a=1[v][a]",
                "-map",
                "[v]",
                "-map",
                "[a]",
                "-c:v",
                "libx264",
                "-preset",
                kX264Preset,
                "-qp",
                std::to_string(x264.quantiser),
                "-g",
                std::to_string(x264.keyFrameInterval),
                "-x264-params",
                "scenecut=0",
                "-profile:v",
                x264.profile,
                "-c:a",
                "aac",
                "-b:a",
                kAacBitRate,
                (folder / "ffmpeg.mp4").string()},
               {},
               folder / "ffmpeg.mp4"};
    Job const melt = meltJob(folder, folder / "cuts.mlt");
    return {ourExport(folder, "ours"), ffmpeg, melt};
}

// The runs of each job, by name.
using Runs = std::map<std::string, std::vector<ProcessRun>>;

// Runs every job once as a warm-up, then `kRounds` rounds of each, the order turning every round;
// the load average at the start of each counted run goes into `loads`. Throws when a run fails.
Runs runInterleaved(std::vector<Job> const& jobs, fs::path const& folder, std::vector<double>& loads) {
    Runs runs;
    auto once = [&](Job const& job) {
        loads.push_back(loadAverage());
        ProcessRun const result = run(job.arguments, job.environment, folder / (job.name + ".log"));
        if (!result.ok)
            throw std::runtime_error(job.name + " failed: " + readText(folder / (job.name + ".log")));
        return result;
    };
    for (Job const& job : jobs)
        once(job);
    loads.clear();
    for (int round = 0; round < kRounds; ++round)
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            Job const& job = jobs[(i + std::size_t(round)) % jobs.size()];
            runs[job.name].push_back(once(job));
        }
    return runs;
}

// The benchmark's one iteration: the jobs `make` sets up (their inputs written) run interleaved. False,
// with the benchmark skipped and the reason given, when setting them up or a run fails.
bool measure(benchmark::State& state, std::function<std::vector<Job>()> const& make, fs::path const& folder,
             std::vector<Job>& jobs, std::vector<double>& loads, Runs& runs) {
    try {
        jobs = make();
    } catch (std::exception const& e) {
        state.SkipWithError(e.what());
        return false;
    }
    for (auto _ : state) {
        try {
            runs = runInterleaved(jobs, folder, loads);
        } catch (std::exception const& e) {
            state.SkipWithError(e.what());
            return false;
        }
    }
    return true;
}

// The median of one figure of the runs.
double medianOf(std::vector<ProcessRun> const& runs, double ProcessRun::*figure) {
    std::vector<double> values;
    for (ProcessRun const& r : runs)
        values.push_back(r.*figure);
    return median(values);
}

double medianWall(std::vector<ProcessRun> const& runs) {
    return medianOf(runs, &ProcessRun::wallSeconds);
}

double medianCpu(std::vector<ProcessRun> const& runs) {
    return medianOf(runs, &ProcessRun::cpuSeconds);
}

// The share of the exported movie's frames that the exporter's last run passed through.
double passThroughShare(Job const& ours, fs::path const& folder) {
    double const passed = numberAfter(readText(folder / (ours.name + ".log")), "Export: ");
    int const frames = videoFrames(ours.output, folder / "probe.log");
    return frames > 0 && passed >= 0 ? passed / frames : -1;
}

void reportLoad(benchmark::State& state, std::vector<double> const& loads) {
    state.counters["load_min"] = loads.empty() ? 0 : *std::min_element(loads.begin(), loads.end());
    state.counters["load_max"] = loads.empty() ? 0 : *std::max_element(loads.begin(), loads.end());
}

void cutsOnly(benchmark::State& state, Source source) {
    int const seconds = int(state.range(0));
    VtMediaLibTest::ScratchFolder scratch;
    fs::path const folder = scratch.path();
    std::vector<Job> jobs;
    std::vector<double> loads;
    Runs runs;
    if (!measure(
            state, [&] { return cutsOnlyJobs(folder, seconds, source); }, folder, jobs, loads, runs))
        return;
    double const ours = medianWall(runs["ours"]), ffmpeg = medianWall(runs["ffmpeg"]),
                 melt = medianWall(runs["melt"]);
    double const oursCpu = medianCpu(runs["ours"]), ffmpegCpu = medianCpu(runs["ffmpeg"]),
                 meltCpu = medianCpu(runs["melt"]);
    state.counters["ours_s"] = ours;
    state.counters["ffmpeg_s"] = ffmpeg;
    state.counters["melt_s"] = melt;
    state.counters["ours_cpu_s"] = oursCpu;
    state.counters["ffmpeg_cpu_s"] = ffmpegCpu;
    state.counters["melt_cpu_s"] = meltCpu;
    state.counters["ours_sys_s"] = medianOf(runs["ours"], &ProcessRun::systemSeconds);
    state.counters["ffmpeg_sys_s"] = medianOf(runs["ffmpeg"], &ProcessRun::systemSeconds);
    state.counters["ours_minflt"] = medianOf(runs["ours"], &ProcessRun::minorFaults);
    state.counters["ffmpeg_minflt"] = medianOf(runs["ffmpeg"], &ProcessRun::minorFaults);
    state.counters["speed_x_ffmpeg"] = ffmpeg / ours;
    state.counters["speed_x_melt"] = melt / ours;
    state.counters["cpu_x_ffmpeg"] = oursCpu / ffmpegCpu;
    state.counters["cpu_x_melt"] = oursCpu / meltCpu;
    state.counters["pass_through"] = passThroughShare(jobs[0], folder);
    state.counters["psnr_y_dB"] = lumaPsnr(jobs[0].output, jobs[1].output, folder / "psnr.log");
    state.counters["melt_psnr_y_dB"] = lumaPsnr(jobs[2].output, jobs[1].output, folder / "psnr.log");
    std::string const options = x264Options(jobs[0].output);
    state.counters["x264_as_ffmpeg"] = !options.empty() && options == x264Options(jobs[1].output);
    state.counters["x264_as_melt"] = !options.empty() && options == x264Options(jobs[2].output);
    state.counters["frames"] = videoFrames(jobs[0].output, folder / "probe.log");
    state.counters["ffmpeg_frames"] = videoFrames(jobs[1].output, folder / "probe.log");
    state.counters["melt_frames"] = videoFrames(jobs[2].output, folder / "probe.log");
    state.counters["aac_kbps"] = soundKbps(jobs[0].output, folder / "probe.log");
    state.counters["ffmpeg_aac_kbps"] = soundKbps(jobs[1].output, folder / "probe.log");
    reportLoad(state, loads);
}

void BM_CutsOnly(benchmark::State& state) {
    cutsOnly(state, Source::kCamera);
}

void BM_CutsOnlyCostlyToDecode(benchmark::State& state) {
    cutsOnly(state, Source::kCostlyToDecode);
}

// --- a text callout over the movie ---------------------------------------------------------------

constexpr char const* kCalloutLine = "Press Export to write the movie";

// The cuts-only project with a text callout over all of it on a track of its own above the pictures:
// the editor's new text callout (a text box in an ellipse that is neither filled nor stroked) holding
// one line of white 24-point text.
std::shared_ptr<VtMediaLib::InternalProject> calloutProjectOf(std::string const& movie, int seconds) {
    using namespace VtMediaLib;
    auto const project = VtBench::cutsOnlyProjectOf(movie, seconds);
    auto const mixer = project->timeline()->mixer("UnifiedMixer");
    long long const ticks = seconds * 30LL;
    auto const track = NewTrackCmd<Mixer, Track>::create(mixer, -1);
    project->execute(track);
    auto const lock = std::weak_ptr<ThreadSafe const>(project);
    std::shared_ptr<Callout> const callout(Callout::create(Range<long long>(0, ticks), lock));
    refcount_ptr<VectorNode> const root(VectorNode::create(lock, "text-rectangle", nullptr));
    VectorNode* const object = VectorNode::create(lock, "text-rectangle-object", root.get());
    VectorNode* const ellipse = VectorNode::create(lock, "ellipse", object);
    for (auto const& [name, value] : {std::pair<char const*, double>{"center-x", 0.0},
                                      {"center-y", 0.0},
                                      {"radius-x", 500.0},
                                      {"radius-y", 50.0},
                                      {"textrect-ratio", 0.8}})
        ellipse->addValue<double>(lock, name, value);
    VectorNode* const text = VectorNode::create(lock, "rtf-textbox", ellipse);
    text->addValue<std::string>(lock, "text",
                                std::string("{\\rtf1\\ansi\\ansicpg1252\\uc1{\\fonttbl\\f0\\fnil Helvetica;}"
                                            "{\\colortbl;\\red255\\green255\\blue255;}\\f0\\fs48\\cf1 ") +
                                    kCalloutLine + "}");
    text->addValue<std::string>(lock, "vertical-alignment", "top");
    callout->vectorNode()->setValue(refcount_ptr<VectorNode const>(root));
    project->execute(AddMediaCmd::create(track->createdTrack(), callout, 0));
    return project;
}

// The MLT document of the same cuts with the line of white text over all of them: the cuts on the
// lower track, the text (MLT's pango producer; its Qt one needs a display) on the upper one, composited
// over the pictures in the canvas's middle by the affine transition, and the lower track's sound mixed
// in, as the open editors lay out a title.
void writeMltCalloutDocument(fs::path const& document, fs::path const& movie, int seconds) {
    int const frames = seconds * kFps;
    std::ofstream out(document, std::ios::trunc);
    writeMltHead(out, movie, frames);
    out << "  <producer id=\"text\" in=\"0\" out=\"" << frames - 1 << "\">\n"
        << "    <property name=\"mlt_service\">pango</property>\n"
        << "    <property name=\"text\">" << kCalloutLine << "</property>\n"
        << "    <property name=\"fgcolour\">#ffffffff</property>\n"
        << "    <property name=\"bgcolour\">#00000000</property>\n"
        << "    <property name=\"family\">DejaVu Sans</property>\n"
        << "    <property name=\"size\">32</property>\n"
        << "  </producer>\n"
        << "  <playlist id=\"cuts\">\n";
    writeMltCuts(out, frames);
    out << "  </playlist>\n"
        << "  <playlist id=\"title\">\n"
        << "    <entry producer=\"text\" in=\"0\" out=\"" << frames - 1 << "\"/>\n"
        << "  </playlist>\n"
        << "  <tractor id=\"main\" in=\"0\" out=\"" << frames - 1 << "\">\n"
        << "    <multitrack>\n"
        << "      <track producer=\"cuts\"/>\n"
        << "      <track producer=\"title\"/>\n"
        << "    </multitrack>\n"
        << "    <transition mlt_service=\"mix\" a_track=\"0\" b_track=\"1\" always_active=\"1\" sum=\"1\"/>\n"
        << "    <transition mlt_service=\"affine\" a_track=\"0\" b_track=\"1\" always_active=\"1\""
        << " rect=\"460 490 1000 100\"/>\n"
        << "  </tractor>\n"
        << "</mlt>\n";
    if (!out)
        throw std::runtime_error("the MLT document was not written");
}

void BM_CalloutOverMovie(benchmark::State& state) {
    int const seconds = int(state.range(0));
    VtMediaLibTest::ScratchFolder scratch;
    fs::path const folder = scratch.path();
    fs::path const movie = folder / "source.mp4";
    std::vector<Job> jobs;
    std::vector<double> loads;
    Runs runs;
    auto const make = [&] {
        writeSource(movie, seconds);
        writeProjectFiles(*calloutProjectOf(movie.string(), seconds), folder / "ours.xml",
                          folder / "settings.plist");
        writeMltCalloutDocument(folder / "callout.mlt", movie, seconds);
        return std::vector<Job>{ourExport(folder, "ours"), meltJob(folder, folder / "callout.mlt")};
    };
    if (!measure(state, make, folder, jobs, loads, runs))
        return;
    double const ours = medianWall(runs["ours"]), melt = medianWall(runs["melt"]);
    double const oursCpu = medianCpu(runs["ours"]), meltCpu = medianCpu(runs["melt"]);
    state.counters["ours_s"] = ours;
    state.counters["melt_s"] = melt;
    state.counters["ours_cpu_s"] = oursCpu;
    state.counters["melt_cpu_s"] = meltCpu;
    state.counters["speed_x_melt"] = melt / ours;
    state.counters["cpu_x_melt"] = oursCpu / meltCpu;
    state.counters["frames"] = videoFrames(jobs[0].output, folder / "probe.log");
    state.counters["melt_frames"] = videoFrames(jobs[1].output, folder / "probe.log");
    state.counters["pass_through"] = passThroughShare(jobs[0], folder);
    std::string const options = x264Options(jobs[0].output);
    state.counters["x264_as_melt"] = !options.empty() && options == x264Options(jobs[1].output);
    reportLoad(state, loads);
}

// --- the screen recording ------------------------------------------------------------------------

constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

// What a user does on the screen while it is recorded, on this thread: a desktop picture, a text
// window that is typed into (a glyph every fourth frame) and the pointer going round in circles.
void actOnTheScreen(double seconds) {
    KryCaptureTest::XTestClient client;
    unsigned long const desk = client.createWindow(0, 0, kScreenWidth, kScreenHeight);
    client.drawPattern(desk, kScreenWidth, kScreenHeight, 3);
    unsigned long const text = client.createWindow(200, 500, 900, 360);
    client.fillRect(text, 0, 0, 900, 360, KryCaptureTest::Rgb{250, 250, 245});
    auto const start = Clock::now();
    auto next = start;
    for (int tick = 0; Clock::now() - start < std::chrono::duration<double>(seconds); ++tick) {
        double const phase = tick / 45.0;
        client.moveTo(960 + int(600 * std::cos(phase)), 540 + int(350 * std::sin(phase)));
        if (tick % 4 == 0) {
            int const glyph = tick / 4 % (70 * 15);
            client.fillRect(text, 10 + 12 * (glyph % 70), 10 + 22 * (glyph / 70), 9, 16,
                            KryCaptureTest::Rgb{20, 20, 30});
        }
        client.sync();
        next += std::chrono::microseconds(1000000 / kFps);
        std::this_thread::sleep_until(next);
    }
    client.destroyWindow(text);
    client.destroyWindow(desk);
}

// A tone into the private sound server's output for as long as it lives, so that the system audio
// records something (the server's null sink gives its monitor nothing while nothing plays).
class Tone {
public:
    explicit Tone(double seconds) {
        if (!KryCaptureTest::PulseServer::shared().running())
            return;
        m_samples.resize(std::size_t(44100 * 2 * seconds));
        for (std::size_t i = 0; i < m_samples.size() / 2; ++i)
            m_samples[2 * i] = m_samples[2 * i + 1] =
                0.3f * float(std::sin(2.0 * M_PI * 660.0 * double(i) / 44100.0));
        m_player = std::thread([this] { KryCaptureTest::PulseServer::shared().play(m_samples); });
    }
    ~Tone() {
        if (m_player.joinable())
            m_player.join();
    }

private:
    std::vector<float> m_samples;
    std::thread m_player;
};

// Records the whole private screen for kRecordSeconds with VtRecorder from the command line (the
// editor's arguments for a KRY2 screen recording, with the system audio when a sound server runs),
// stopped with Ctrl+C as a user stops it. The bundle is `folder`/take.vlrec.
fs::path recordTheScreen(fs::path const& folder) {
    if (!KryCaptureTest::XvfbServer::shared().running())
        throw std::runtime_error("no X server: " + KryCaptureTest::XvfbServer::shared().why());
    fs::path const bundle = folder / "take.vlrec";
    fs::create_directories(folder / "home");
    fs::create_directories(folder / "tmp");
    bool const sound = KryCaptureTest::PulseServer::shared().running();
    Tone const tone(kRecordSeconds + 8);
    Arguments arguments = {(programFolder() / "VtRecorder").string(),
                           "--screen",
                           "-x0",
                           "-y0",
                           "-w" + std::to_string(kScreenWidth),
                           "-h" + std::to_string(kScreenHeight),
                           "-f" + folder.string(),
                           "-b",
                           "-ntake.vlrec",
                           "-q" + kry2Component().string(),
                           "-F" + std::to_string(kFps),
                           "--KRY2",
                           "-K90",
                           "-M1048576",
                           "--recoveryDirectoryPath=" + bundle.string(),
                           "-c",
                           "1"};
    if (sound)
        arguments.insert(arguments.begin() + 7, "--systemAudio");
    fs::path const log = folder / "recorder.log";
    Spawned recorder(arguments,
                     {"HOME=" + (folder / "home").string(), "XDG_CONFIG_HOME=" + (folder / "home").string(),
                      "TMPDIR=" + (folder / "tmp").string()},
                     log);
    // The recording runs once the recorder says so.
    auto const deadline = Clock::now() + std::chrono::seconds(30);
    while (readText(log).find("%running") == std::string::npos) {
        if (Clock::now() > deadline || waitpid(recorder.pid(), nullptr, WNOHANG) != 0)
            throw std::runtime_error("VtRecorder did not start recording: " + readText(log));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    actOnTheScreen(kRecordSeconds);
    kill(recorder.pid(), SIGINT);
    if (!recorder.wait().ok || !fs::exists(bundle / "project.xml"))
        throw std::runtime_error("VtRecorder did not finish the recording: " + readText(log));
    return bundle;
}

// The editor's project of the bundle with two callouts, each over a tenth of the recording's frames.
void writeRecordingEdit(fs::path const& bundle, fs::path const& document, fs::path const& settings) {
    using namespace VtMediaLib;
    static LumrecStatsLoader bundles;
    static bool const registered = (MediaFileStats::addStatsLoader(&bundles), true);
    (void)registered;
    auto const project = ZuMediaLib::RecordingBundleProject::create(
        bundle.string(), ProjectEditRate::EditRate(kFps, 1), float(kScreenWidth), float(kScreenHeight));
    auto const mixer = project->timeline()->mixer("UnifiedMixer");
    long long const ticks = mixer->duration();
    auto const track = NewTrackCmd<Mixer, Track>::create(mixer, -1);
    project->execute(track);
    auto const lock = std::weak_ptr<ThreadSafe const>(project);
    struct Place {
        long long start;
        double x, y, width, height;
    };
    for (Place const place :
         {Place{ticks / 5, 120, 90, 640, 300}, Place{ticks * 3 / 5, 1100, 600, 560, 320}}) {
        std::shared_ptr<Callout> const callout(Callout::create(Range<long long>(0, ticks / 10), lock));
        callout->vectorNode()->setValue(refcount_ptr<VectorNode const>(VectorNodeFactory::createRect(
            lock, place.x, place.y, place.width, place.height, 24, 24, nullptr)));
        project->execute(AddMediaCmd::create(track->createdTrack(), callout, place.start));
    }
    writeProjectFiles(*project, document, settings);
}

void BM_ScreenRecordingEdit(benchmark::State& state) {
    VtMediaLibTest::ScratchFolder scratch;
    fs::path const folder = scratch.path();
    std::vector<Job> jobs;
    std::vector<double> loads;
    Runs runs;
    auto const make = [&] {
        fs::path const bundle = recordTheScreen(folder);
        writeRecordingEdit(bundle, folder / "edit.xml", folder / "settings.plist");
        std::vector<Job> const cuts = cutsOnlyJobs(folder, int(kRecordSeconds));
        return std::vector<Job>{ourExport(folder, "edit", {"-c", kry2Component().string()}), cuts[0]};
    };
    if (!measure(state, make, folder, jobs, loads, runs))
        return;
    double const edit = medianWall(runs["edit"]), cuts = medianWall(runs["ours"]);
    int const editFrames = videoFrames(jobs[0].output, folder / "probe.log");
    int const cutsFrames = videoFrames(jobs[1].output, folder / "probe.log");
    state.counters["edit_s"] = edit;
    state.counters["cuts_s"] = cuts;
    state.counters["edit_cpu_s"] = medianCpu(runs["edit"]);
    state.counters["cuts_cpu_s"] = medianCpu(runs["ours"]);
    state.counters["edit_frames"] = editFrames;
    state.counters["cuts_frames"] = cutsFrames;
    state.counters["speed_x_cuts"] = (double(editFrames) / edit) / (double(cutsFrames) / cuts);
    state.counters["pass_through"] = passThroughShare(jobs[0], folder);
    state.counters["system_audio"] = KryCaptureTest::PulseServer::shared().running() ? 1 : 0;
    reportLoad(state, loads);
}

} // namespace

BENCHMARK(BM_CutsOnly)->Arg(10)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CutsOnlyCostlyToDecode)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CalloutOverMovie)->Arg(10)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ScreenRecordingEdit)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
