// ZuParser over a generated project document (1,000 callouts on ten tracks, 5,000 actions in the
// three action bins, their descriptions drawn from five texts, so each is shared by hundreds of
// actions), against the model's own parser reading the document's Project element alone, both
// timed in every iteration. "x_base" is the action layer's reader over the base parser; goal: 2 or less.
#include "actionlib/ActionBin.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/Modifier.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/AddActionCmd.h"
#include "actionlib/parser/ZuParser.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewVisualMixerCmd.h"
#include "medialib/commands/NewVisualTrackCmd.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/refcount_ptr.h"
#include "medialib/parser/ExtraDataState.h"
#include "medialib/parser/Parser.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/VisualTrack.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeFactory.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <sstream>
#include <stdexcept>
#include <string>

using namespace VtMediaLib;
using namespace ZuMediaLib;

namespace {

// Ten tracks of 100 clips make the 1,000 callouts; the five actions planned for each clip bring
// the total to 5,000.
constexpr int kTracks = 10;
constexpr int kClipsPerTrack = 100;
// Clip c starts at c * 100, exactly where the one before it ends, so a track is filled without
// gaps or overlaps. The planned actions must fit within this length: the last starts at 80, runs
// 10 and ends at 90.
constexpr long long kClipTicks = 100;

ActionDescription described(char const* parameter, char const* target) {
    ActionDescription description;
    description.addParameterRange(ActionDescription::RangeDescription(parameter, OrigToModified(), target));
    return description;
}

// Built on the first call and kept for the whole run; later calls return the same string, so
// references to it stay valid.
std::string const& document() {
    static std::string const text = [] {
        std::shared_ptr<ZuProject> const project = ZuProject::create(30, 1);
        project->execute(NewVisualMixerCmd::create(640, 480));
        std::weak_ptr<ThreadSafe const> const lock(project);
        char const* const targets[] = {"0.5", "0.75", "(* x 2)", "(* x 0.5)", "1.25"};
        // Runs on across all clips, but each clip adds exactly five, so made % 5 equals the
        // action's place in planned. The first action of every clip gets "0.5", the fifth "1.25",
        // and each text ends up on 1,000 actions.
        int made = 0;
        for (int t = 0; t < kTracks; ++t) {
            auto const track = NewVisualTrackCmd::create(-1);
            project->execute(track);
            for (int c = 0; c < kClipsPerTrack; ++c) {
                std::shared_ptr<Callout> const callout(
                    Callout::create(Range<long long>(0, kClipTicks), lock));
                callout->vectorNode()->setValue(refcount_ptr<VectorNode const>(
                    VectorNodeFactory::createRect(lock, 10, 10, 40, 20, 2, 2, nullptr)));
                project->execute(AddMediaCmd::create(track->visualTrack(), callout, c * kClipTicks));
                // Five actions a clip: three animations, a zoom-and-pan and an audio action.
                struct Planned {
                    std::shared_ptr<ActionBin> bin;
                    char const* parameter;
                    long long start;
                };
                // Starts are the same for every clip, with no c * kClipTicks added. Three of the
                // five go to actionBin(), which therefore receives 3,000 actions in all.
                Planned const planned[] = {{project->actionBin(), "width", 0},
                                           {project->actionBin(), "height", 20},
                                           {project->actionBin(), "width", 40},
                                           {project->afActionBin(), "height", 60},
                                           {project->audioActionBin(), "width", 80}};
                for (Planned const& p : planned) {
                    // Actions go through zuExecute, while tracks and media go through execute. The
                    // callout is already on its track when its actions are added.
                    project->zuExecute(AddActionCmd::create(callout, p.bin,
                                                            described(p.parameter, targets[made % 5]),
                                                            SafeRational(p.start), SafeRational(10)));
                    ++made;
                }
            }
        }
        std::ostringstream out;
        project->toXML(out);
        return out.str();
    }();
    return text;
}

// The Project element alone, as the exporter's own reader sees it.
std::string const& projectElement() {
    static std::string const text = [] {
        std::string const& whole = document();
        // The search relies on the exact text toXML writes, including the single leading space. If
        // the opening tag isn't found, start is npos and substr throws std::out_of_range.
        std::size_t const start = whole.find(" <Project ");
        // find gives the position where the closing tag begins, so its length is added to keep the
        // tag and its line break in the cut.
        std::size_t const end = whole.find(" </Project>\n") + std::string(" </Project>\n").size();
        return whole.substr(start, end - start);
    }();
    return text;
}

// The base reader skips the clips' action-bin entries, as the exporter does.
class SkippedEntry : public ExtraDataState {
public:
    explicit SkippedEntry(Parser* parser) : ExtraDataState(parser) {}
    // Each child element gets another SkippedEntry, so a subtree of any depth is read through and
    // nothing is stored from it.
    std::unique_ptr<ParserState> startElement(char const*, char const**) override {
        return std::make_unique<SkippedEntry>(parser());
    }
    void endElement(char const*) override {}
    void setParent(std::shared_ptr<SubProject>) override {}
    void setKey(std::string const&) override {}
    void setAttributes(char const**) override {}
    // There is no state of its own to copy; a new entry tied to the same parser is equivalent.
    std::unique_ptr<ExtraDataState> clone() const override {
        return std::make_unique<SkippedEntry>(parser());
    }
};

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_ZuParserOverBaseParser(benchmark::State& state) {
    // Both texts are fetched before the loop, so generating the document is never part of a
    // measured time.
    std::string const& whole = document();
    std::string const& inner = projectElement();
    double zuSeconds = 0;
    double baseSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            std::istringstream in(whole);
            ZuParser parser(nullptr, nullptr);
            std::shared_ptr<ZuProject> const project = parser.parseProject(in);
            // Keeps a reader that returns early or drops the actions from passing as a fast one.
            if (!project || project->actionBin()->numActions() == 0)
                throw std::runtime_error("the document read without its actions");
        }
        double const zu = seconds(start);
        start = std::chrono::steady_clock::now();
        {
            std::istringstream in(inner);
            Parser parser(nullptr, nullptr);
            parser.addExtraDataState<SkippedEntry>("Callout", "MediaActionBin");
            benchmark::DoNotOptimize(parser.parseProject(in));
        }
        double const base = seconds(start);
        zuSeconds += zu;
        baseSeconds += base;
        // Only the first reader's time is reported as the iteration's; the base reader's shows up
        // in the counters alone.
        state.SetIterationTime(zu);
    }
    // A ratio of sums over the same iterations, so their count cancels out: 3.0 s against 2.0 s
    // gives 1.5.
    state.counters["x_base"] = zuSeconds / baseSeconds;
    state.counters["base_ms"] = 1000 * baseSeconds / static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(whole.size());
}

} // namespace

// UseManualTime makes the benchmark take the value given to SetIterationTime. The three-second
// minimum counts that time too, so the run itself lasts longer by the base reads.
BENCHMARK(BM_ZuParserOverBaseParser)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

BENCHMARK_MAIN();
