// One pass of the menu validation over every document command of a project window (the rules run
// each time a menu opens and before every shortcut), on a timeline of 2,000 real clips with 500 of
// them selected and the playhead inside the selection. Budget: 16.7 ms a pass.
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/qt/application/DocumentMenuActions.h"
#include "editor/qt/application/EditorMenuValidator.h"
#include "editor/qt/util/ClippingPasteboard.h"
#include "qt/support/QtTestApplication.h"
#include "support/EditorProject.h"
#include "support/HeadlessMainEditorWindow.h"

#include <QAction>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Clips are dealt to the tracks in turn, so 2,000 clips on 5 tracks make 400 a track, end to end
// from tick 0 to tick 12,000.
constexpr int kTracks = 5;
constexpr int kClips = 2000;
constexpr int kSelected = 500;
constexpr long long kClipTicks = 30;

void BM_ValidateEveryDocumentCommand(benchmark::State& state) {
    VtEditorCocoaTest::qtApplication();
    // Static because the benchmark library may call this function more than once; the factory is
    // then installed once and outlives each project and window made below.
    static VtEditorTest::InstalledWindowFactory services;
    VtEditor::MediaWidget::disableAnimations();
    VtEditorTest::EditorProject p;
    p.addUnifiedMixer(kTracks);
    std::vector<std::shared_ptr<VtMediaLib::Media const>> selected;
    for (int i = 0; i < kClips; ++i) {
        // Clip 7, for example, goes to track 7 % 5 = 2 and starts at (7 / 5) * 30 = 30. The tracks
        // fill evenly, so the first 500 clips are the first 100 of each track and the selection is
        // one block from tick 0 to 3,000.
        auto clip =
            p.placeOnUnified(VtTest::ClipKind::Video, i % kTracks, (i / kTracks) * kClipTicks, kClipTicks);
        if (i < kSelected)
            selected.push_back(clip);
    }
    VtEditorTest::HeadlessMainEditorWindow::Owned window(VtEditorTest::HeadlessMainEditorWindow::create(
        VtEditor::EditorObjectFactory::instance(), VtEditor::Rect(0, 0, 1280, 800)));
    window->configure(p.zu);
    window->selection()->selectMedias(selected);
    // 30 * 100 / 2 + 15 = 1,515: the added half clip puts the playhead inside the selected clips
    // that run from 1,500 to 1,530, not on the cut between two.
    window->setPlayheadTime(kClipTicks * (kSelected / kTracks) / 2 + kClipTicks / 2);

    VtEditor::EditorMenuValidator validator;
    validator.setMainWindow(window.get());
    validator.setProject(p.zu);
    validator.setClipping(&VtEditor::CurrentClipping::globalCurrentClipping);
    validator.setClippingProject(&VtEditor::CurrentClipping::globalCurrentClippingSourceProject);
    // The actions are built before the loop, so an iteration times nothing but one validation of
    // each command.
    std::vector<std::unique_ptr<QAction>> items;
    for (std::string const& name : VtEditor::DocumentMenuActions::actionNames()) {
        items.push_back(std::make_unique<QAction>(QString::fromStdString(name)));
        items.back()->setObjectName(QString::fromStdString(name));
    }
    for (auto _ : state)
        for (auto const& item : items)
            benchmark::DoNotOptimize(validator.validateMenuItem(item.get()));
    state.counters["commands"] = double(items.size());
    state.counters["clips"] = kClips;
    state.counters["selected"] = kSelected;
}
BENCHMARK(BM_ValidateEveryDocumentCommand)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
