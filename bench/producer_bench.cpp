// The editor's preset export against the exporter alone: a project built as the editor builds a new one
// (the editor's tracks on its unified mixer, a 1920 x 1080 canvas at 30 fps) holding a 60-second 1080p30
// movie with its sound, written here with the test fixtures as a camera writes one (H.264, AAC). It is
// exported once through the editor's `CocoaProducer` as the preset export starts it (the settings the
// export panel makes: the canvas size, the stored quality, level 31), with the progress window shown
// on Qt's offscreen platform, from the call to the end function; and once by running `VtExporter` as a
// process on the same project document with the same settings file and the same arguments apart from
// the progress block, from its start to its exit. Goal: the producer takes 1.05 times the direct run or
// less.
//
// BM_PresetExport60s: nine rounds in which each road runs once, the order turning each round so that
// load changes hit both alike. Reported as medians of the nine: wall seconds ("producer_s",
// "direct_s"), the exporter's CPU seconds on each road ("producer_cpu_s", "direct_cpu_s"), this
// process's own CPU seconds while the producer runs (its runner, progress polling and window:
// "producer_own_cpu_s"), the producer over the direct run ("x_direct", goal 1.05 or less;
// "x_direct_rounds": the median of the rounds' own ratios, the two runs of a round being back to
// back), the output sizes' ratio ("size_ratio", 1 when both roads wrote the same movie) and the
// one-minute load average over the runs ("load_min", "load_max").
#include "RunFigures.h"
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/core/exporter/ExporterJobDescription.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/exporter/CocoaProducer.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "editor/qt/widgets/CocoaProgressWidget.h"
#include "export/MCExporterSettings.h"
#include "export/QTVtExporterRunner.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "qt/support/QtTestApplication.h"

#include <QApplication>
#include <QEventLoop>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

constexpr int kSeconds = 60;
constexpr int kFps = 30;
constexpr int kRounds = 9;

// User and system seconds of this process (RUSAGE_SELF) or of the children it has waited for.
double cpuSecondsOf(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return VtBench::cpuSeconds(usage);
}

struct Run {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    // This process's own CPU seconds over the run: the producer's work beside the exporter's.
    double ownCpuSeconds = 0;
    long long bytes = 0;
};

long long sizeOf(fs::path const& path) {
    std::error_code error;
    auto const size = fs::file_size(path, error);
    return error ? 0 : static_cast<long long>(size);
}

// Settings and the usage counters go into a private home, made before the Qt application.
void privateEnvironment(fs::path const& home) {
    for (char const* folder : {"config", "data", "run"})
        fs::create_directories(home / folder);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
    ::chmod((home / "run").c_str(), 0700);
}

class ProducerRoads {
public:
    ProducerRoads() {
        privateEnvironment(m_scratch.path() / "home");
        VtEditorCocoaTest::qtApplication();
        VtEditor::EditorObjectFactory::setInstance(&VtEditor::CocoaEditorObjectFactory::instance());
        VtEditor::CocoaEditorObjectFactory::installScreenMetaDataLoader();
        m_producer = std::make_unique<VtEditor::CocoaProducer>();
        m_progress =
            new VtEditor::CocoaProgressWidget(VtEditor::Rect(0, 0, 200, 200), "ProgressWindow", nullptr);
        buildProject();
        m_settings = std::make_shared<VtRenderLib::MCExporterSettings>(1920, 1080);
        m_settings->quality = VtEditor::VeltranoZuPrefs::sharedPrefs().exportQualitySliderValue();
        m_settings->levelID = 31;
        m_settings->common.setShouldRenderData(true);
        m_settings->common.setForceKeyframesAtTOCEntries(false);
        // The direct road's files, written as the runner writes its own.
        fs::create_directories(direct());
        {
            std::ofstream out(direct() / "project.xml", std::ios::binary | std::ios::trunc);
            m_project->toXML(out);
        }
        if (!m_settings->saveToFile((direct() / "settings").string()))
            throw std::runtime_error("the settings file was not written");
    }
    ~ProducerRoads() {
        m_producer.reset();
        m_progress->hide();
        m_progress->release();
        VtEditor::EditorObjectFactory::setInstance(nullptr);
    }

    Run throughProducer(int round) {
        fs::path const output = m_scratch.path() / ("producer" + std::to_string(round) + ".mp4");
        auto const job = std::make_shared<VtEditor::ExporterJobDescription>(output.string(), m_settings);
        QEventLoop loop;
        int result = -1;
        double const cpuBefore = cpuSecondsOf(RUSAGE_CHILDREN);
        double const ownBefore = cpuSecondsOf(RUSAGE_SELF);
        auto const started = Clock::now();
        m_producer->startProduction(m_project, job, m_progress, [&](int ended) {
            result = ended;
            loop.quit();
        });
        if (m_producer->runner())
            m_runnerArguments = m_producer->runner()->arguments();
        if (result < 0)
            loop.exec();
        Run run;
        run.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
        run.cpuSeconds = cpuSecondsOf(RUSAGE_CHILDREN) - cpuBefore;
        run.ownCpuSeconds = cpuSecondsOf(RUSAGE_SELF) - ownBefore;
        m_progress->hide();
        if (result != 1)
            throw std::runtime_error("the producer's export failed");
        run.bytes = sizeOf(output);
        return run;
    }

    // The runner's arguments with this road's files; the progress block and the debugger pause left out.
    Run direct(int round) {
        if (m_runnerArguments.empty())
            throw std::runtime_error("the producer's arguments are not known yet");
        fs::path const output = m_scratch.path() / ("direct" + std::to_string(round) + ".mp4");
        fs::path const temporary = direct() / ("temp" + std::to_string(round));
        std::ofstream(temporary).close();
        Arguments arguments{(fs::read_symlink("/proc/self/exe").parent_path() / "VtExporter").string()};
        for (std::size_t i = 0; i + 1 < m_runnerArguments.size(); i += 2) {
            std::string const& name = m_runnerArguments[i];
            std::string value = m_runnerArguments[i + 1];
            if (name == "--progressIdentifier" || name == "--debugAttachSleepSeconds")
                continue;
            if (name == "--project")
                value = (direct() / "project.xml").string();
            else if (name == "--outputFile")
                value = output.string();
            else if (name == "--tempOutputFile")
                value = temporary.string();
            else if (name == "--combinedSettings")
                value = (direct() / "settings").string();
            arguments.push_back(name);
            arguments.push_back(value);
        }
        std::vector<char*> argv;
        for (std::string const& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        Run run;
        auto const started = Clock::now();
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start " + arguments[0]);
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the direct export failed");
        run.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
        run.cpuSeconds = VtBench::cpuSeconds(usage);
        run.bytes = sizeOf(output);
        std::error_code error;
        fs::remove(temporary, error);
        return run;
    }

private:
    fs::path direct() const { return m_scratch.path() / "direct"; }

    void buildProject() {
        using namespace VtMediaLib;
        m_project = ZuMediaLib::ZuProject::create(kFps, 1);
        std::shared_ptr<Timeline const> const timeline = m_project->timeline();
        m_project->execute(SetAttributeValueCmd<float>::create(timeline->attributeWidth(), 1920.0f));
        m_project->execute(SetAttributeValueCmd<float>::create(timeline->attributeHeight(), 1080.0f));
        m_project->execute(NewMixerCmd::create(VtEditor::Veltrano::unifiedMixerName()));
        for (int i = 0; i < 3; ++i)
            m_project->execute(
                std::make_shared<NewNamedTrackCmd>(VtEditor::Veltrano::unifiedMixer(m_project), -1));
        std::string const movie = m_scratch.file("take.mov");
        VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{kSeconds * kFps, 1920, 1080, kFps}},
                                   {VtMediaLibTest::AudioShape{kSeconds * 44100LL, 44100, 2, "aac"}});
        auto const load = LoadSourceCmd::create(movie);
        m_project->execute(load);
        if (!load->source())
            throw std::runtime_error("the movie does not load: " + movie);
        auto const mixer = VtEditor::Veltrano::unifiedMixer(m_project);
        for (unsigned track : {0u, 1u})
            m_project->execute(AddMediaCmd::create(
                mixer->trackAtIndex(track),
                TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(track)), 0));
    }

    VtMediaLibTest::ScratchFolder m_scratch;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<VtRenderLib::MCExporterSettings> m_settings;
    std::unique_ptr<VtEditor::CocoaProducer> m_producer;
    VtEditor::CocoaProgressWidget* m_progress = nullptr;
    Arguments m_runnerArguments;
};

void BM_PresetExport60s(benchmark::State& state) {
    ProducerRoads roads;
    std::vector<double> producer, direct, producerCpu, directCpu, producerBytes, directBytes, pairs,
        producerOwnCpu;
    double loadMin = 1e9, loadMax = 0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            for (int which = 0; which < 2; ++which) {
                double const load = VtBench::loadAverage();
                loadMin = std::min(loadMin, load);
                loadMax = std::max(loadMax, load);
                // The first round starts with the producer, which tells the arguments the direct run takes.
                bool const throughProducer = (which == 0) == (round % 2 == 0);
                Run const run = throughProducer ? roads.throughProducer(round) : roads.direct(round);
                (throughProducer ? producer : direct).push_back(run.wallSeconds);
                (throughProducer ? producerCpu : directCpu).push_back(run.cpuSeconds);
                (throughProducer ? producerBytes : directBytes).push_back(double(run.bytes));
                if (throughProducer)
                    producerOwnCpu.push_back(run.ownCpuSeconds);
            }
            pairs.push_back(producer.back() / direct.back());
        }
    }
    double const producerSeconds = VtBench::median(producer);
    double const directSeconds = VtBench::median(direct);
    state.counters["producer_s"] = producerSeconds;
    state.counters["direct_s"] = directSeconds;
    state.counters["producer_cpu_s"] = VtBench::median(producerCpu);
    state.counters["direct_cpu_s"] = VtBench::median(directCpu);
    state.counters["producer_own_cpu_s"] = VtBench::median(producerOwnCpu);
    state.counters["x_direct"] = directSeconds > 0 ? producerSeconds / directSeconds : 0;
    double const directSize = VtBench::median(directBytes);
    state.counters["x_direct_rounds"] = VtBench::median(pairs);
    state.counters["size_ratio"] = directSize > 0 ? VtBench::median(producerBytes) / directSize : 0;
    state.counters["load_min"] = loadMin;
    state.counters["load_max"] = loadMax;
}

} // namespace

BENCHMARK(BM_PresetExport60s)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
