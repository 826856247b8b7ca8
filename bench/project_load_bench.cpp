// Opening a large saved project: 8 tracks of 125, 1,250 or 2,500 clips each (about 3.6, 36 and 72 MB) over a
// few real files (movie, picture and sound clips), each clip with a keyframed opacity or volume and a
// keyframed position, an effect with a keyframe and an edge modification, written by the model and read back
// through the whole reader. In the same run expat alone parses the same bytes; "x_bare" is the load time over
// the bare parse time. Reports the document's size and the commands the load leaves in the undo history.
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/AddLeftEdgeModCmd.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/edgemods/EdgeModification.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/timeline/VisualTrack.h"
#include "parser/FileClipTestSupport.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <expat.h>
#include <map>
#include <sstream>
#include <stdexcept>

using namespace VtMediaLib;
using VtTest::ClipKind;
using VtTest::TrackFamily;

namespace {

constexpr long long kClipTicks = 10;

using NumberParam = InterpolatingParam<double>;

// A keyframe at a clip time; the clip's parameters may run in its file's time.
void keyframe(VtTest::RealKindsProject& kinds, Media const& clip,
              std::shared_ptr<NumberParam const> const& param, long long clipTime, double value) {
    kinds.execute(std::make_shared<AddParameterKeyFrameCmd<NumberParam>>(
        param, clip.toParameterTime(param, SafeRational(clipTime)), value, RationalTime(0)));
}

// The clip's animation, effect and edge modification, each through the command a user's edit runs.
void decorate(VtTest::RealKindsProject& kinds, std::shared_ptr<Media> const& clip) {
    long long const mid = kClipTicks / 2;
    if (auto const visual = std::dynamic_pointer_cast<VisualMedia const>(clip)) {
        keyframe(kinds, *clip, visual->opacity(), mid, 0.5);
        keyframe(kinds, *clip, visual->translation()->at(0), mid, 12.0);
    } else if (auto const audio = std::dynamic_pointer_cast<AudioMedia const>(clip)) {
        keyframe(kinds, *clip, audio->volume(), mid, 0.5);
    }
    auto const owner = std::dynamic_pointer_cast<Effectable const>(clip);
    auto const effect =
        std::make_shared<GenericEffect>("Glow", std::weak_ptr<ThreadSafe const>(kinds.project));
    effect->setParameterRange(Range<RationalTime>(RationalTime(0), RationalTime(kClipTicks)));
    kinds.execute(AddEffectCmd::create(owner, effect));
    std::shared_ptr<NumberParam const> number;
    for (ParameterInterface const* parameter : effect->parameters()) {
        number = std::dynamic_pointer_cast<NumberParam const>(effect->parameterWithName(parameter->ident()));
        if (number)
            break;
    }
    if (!number)
        throw std::logic_error("the effect has no number parameter");
    // Effect parameters run in the effect's own time.
    kinds.execute(std::make_shared<AddParameterKeyFrameCmd<NumberParam>>(number, RationalTime(5), 0.25,
                                                                         RationalTime(0)));
    kinds.execute(AddLeftEdgeModCmd::create(std::dynamic_pointer_cast<EdgeModifiable const>(clip), "fx",
                                            EdgeModification(number, FadeInFunc())));
}

// The document of a project with `clipsPerTrack` clips on each track, made once per size.
std::string const& document(int clipsPerTrack) {
    static std::map<int, std::string> made;
    auto const found = made.find(clipsPerTrack);
    if (found != made.end())
        return found->second;
    std::string const text = [&] {
        VtTest::RealKindsProject kinds;
        std::vector<std::shared_ptr<Track const>> visual, audio;
        for (int i = 0; i < VtTest::RealKindsProject::kNumTracks; ++i) {
            visual.push_back(kinds.track(TrackFamily::Visual, i));
            audio.push_back(kinds.track(TrackFamily::Audio, i));
        }
        kinds.edit([&](CommandHandler& h) {
            visual.push_back(h.newVisualTrack(-1));
            visual.push_back(h.newVisualTrack(-1));
        });
        for (std::size_t t = 0; t < visual.size() + audio.size(); ++t) {
            bool const isVisual = t < visual.size();
            auto const track = isVisual ? visual[t] : audio[t - visual.size()];
            for (int i = 0; i < clipsPerTrack; ++i) {
                ClipKind const kind =
                    !isVisual ? ClipKind::Audio : (i % 3 == 2 ? ClipKind::Image : ClipKind::Video);
                auto const clip = kinds.detached(kind, kClipTicks, (i * 7) % 100);
                kinds.edit([&](CommandHandler& h) { h.addMedia(track, clip, i * kClipTicks); });
                decorate(kinds, clip);
            }
        }
        return VtTest::fullDocument(*kinds.project);
    }();
    return made.emplace(clipsPerTrack, text).first->second;
}

void XMLCALL ignoreStart(void*, XML_Char const*, XML_Char const**) {}
void XMLCALL ignoreEnd(void*, XML_Char const*) {}

void bareExpatParse(std::string const& text) {
    XML_Parser expat = XML_ParserCreate("UTF-8");
    XML_SetElementHandler(expat, ignoreStart, ignoreEnd);
    if (XML_Parse(expat, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_ERROR)
        throw std::runtime_error(XML_ErrorString(XML_GetErrorCode(expat)));
    XML_ParserFree(expat);
}

template <class Run> double timed(Run const& run) {
    auto const begin = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void BM_ProjectLoad(benchmark::State& state) {
    std::string const& text = document(static_cast<int>(state.range(0)));
    double bareSeconds = 0;
    double loadSeconds = 0;
    std::size_t undoCommands = 0;
    for (auto _ : state) {
        bareSeconds += timed([&] { bareExpatParse(text); });
        std::shared_ptr<Project> loaded;
        VtTest::KeepRecordingFacts handlers;
        double const seconds = timed([&] {
            Parser parser(&handlers, &handlers);
            loaded = VtTest::parseText(parser, text);
        });
        if (!loaded)
            throw std::logic_error("the project did not load");
        undoCommands = loaded->commandHistory()->numUndoCommands();
        loadSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["bare_s"] = bareSeconds / static_cast<double>(state.iterations());
    state.counters["x_bare"] = loadSeconds / bareSeconds;
    state.counters["undo_commands"] = static_cast<double>(undoCommands);
}

} // namespace

BENCHMARK(BM_ProjectLoad)
    ->Arg(125)
    ->Arg(1250)
    ->Arg(2500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
