// The asset bin's two figures, on the private X server the bin's tests use (openbox, a sound server,
// the editor's application object through xcb):
//
// BM_PreviewTick: the bin's movie pane showing a 1080p H.264 movie written by FFmpeg (3 s at 30
// pictures a second, a key picture every 30). A tick sets the movie to the next picture and draws it
// into the pane, as the pane's play timer does: seek, decode, draw. "median_ms" and "max_ms" of 89
// ticks through the movie (goal: 25 ms, so that previews keep time); "scrub_median_ms" the same for
// pictures in random order, as a pointer scrubbing the pane asks them.
//
// BM_MediaListUpdate: a real untitled project window with its asset bin. 499 stills are imported
// through the project's commands, then the 500th; "ms" is the 500th import with the media list's
// update until its tile is listed (goal 16.7 ms); "import_ms" the import command alone on a project
// of the same size, without the bin listening, for comparison.
#include "RunFigures.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/assetBin/AssetArrayController.h"
#include "editor/qt/assetBin/AssetBinCollectionController.h"
#include "editor/qt/assetBin/AssetBinController.h"
#include "editor/qt/assetBin/AssetBinUtil.h"
#include "editor/qt/assetBin/AssetBinVideoPreviewController.h"
#include "editor/qt/assetBin/CocoaAssetBinWidget.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/mediabin/AssetBinMediaController.h"
#include "editor/qt/plugins/ClassNameRegistry.h"
#include "editor/qt/plugins/PluginLoader.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
// The editor window's header reads its marker title editor inline.
#include "AssetBinDisplay.h"
#include "actionlib/ZuProject.h"
#include "editor/qt/assetBin/DragDroppableCollectionView.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/project/InternalProject.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using VtBench::median;
using VtBench::millisecondsSince;

constexpr int kPictures = 90;
constexpr int kImports = 500;

void settleEvents() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void BM_PreviewTick(benchmark::State& state) {
    if (!VtEditorCocoaTest::assetBinDisplay().ready) {
        state.SkipWithError(VtEditorCocoaTest::assetBinDisplay().why.c_str());
        return;
    }
    VtMediaLibTest::ScratchFolder folder;
    std::string const movie = folder.file("preview1080.mov");
    VtMediaLibTest::runFfmpeg({"-f", "lavfi", "-i", "testsrc2=s=1920x1080:r=30:d=3", "-c:v", "libx264", "-g",
                               "30", "-pix_fmt", "yuv420p", movie});
    VtEditor::AssetBinVideoPreviewController pane;
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pane.view());
    host.setGeometry(40, 40, 300, 260);
    host.show();
    if (!QTest::qWaitForWindowExposed(&host, 10000)) {
        state.SkipWithError("the pane's window did not show");
        return;
    }
    pane.setPreviewObject(QVariant(QString::fromStdString(movie)));
    settleEvents();
    std::vector<double> ticks;
    std::vector<double> scrubs;
    std::mt19937 random(7);
    for (auto _ : state) {
        ticks.clear();
        for (int picture = 1; picture < kPictures; ++picture) {
            auto const started = Clock::now();
            pane.setScrubFraction(float(picture) / float(kPictures));
            QApplication::processEvents();
            ticks.push_back(millisecondsSince(started));
        }
        scrubs.clear();
        std::uniform_int_distribution<int> any(0, kPictures - 1);
        for (int i = 0; i < kPictures; ++i) {
            auto const started = Clock::now();
            pane.setScrubFraction(float(any(random)) / float(kPictures));
            QApplication::processEvents();
            scrubs.push_back(millisecondsSince(started));
        }
    }
    state.counters["median_ms"] = median(ticks);
    state.counters["max_ms"] = *std::max_element(ticks.begin(), ticks.end());
    state.counters["scrub_median_ms"] = median(scrubs);
    state.counters["load"] = VtBench::loadAverage();
}
BENCHMARK(BM_PreviewTick)->Iterations(3)->Unit(benchmark::kMillisecond);

// A still of its own for each import, so that no two sources share a file.
std::vector<std::string> writeStills(VtMediaLibTest::ScratchFolder& folder, int count) {
    std::vector<std::string> paths;
    QImage picture(32, 24, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i) {
        picture.fill(QColor(i % 256, (i * 7) % 256, (i * 13) % 256));
        std::string const path = folder.file("still" + std::to_string(i) + ".png");
        picture.save(QString::fromStdString(path));
        paths.push_back(path);
    }
    return paths;
}

std::size_t listedMedia(VtEditor::AssetBinController& bin) {
    auto* media = dynamic_cast<VtEditor::AssetBinMediaController*>(bin.categoryController(0));
    return media ? media->assetsController().arrangedObjects().size() : 0;
}

void BM_MediaListUpdate(benchmark::State& state) {
    if (!VtEditorCocoaTest::assetBinDisplay().ready) {
        state.SkipWithError(VtEditorCocoaTest::assetBinDisplay().why.c_str());
        return;
    }
    VtMediaLibTest::ScratchFolder folder;
    ::setenv("XDG_DATA_HOME", folder.file("data").c_str(), 1);
    VtEditor::ClassNameRegistry classNames{VtEditor::ClassNameRegistry::Contents::empty};
    VtEditor::PluginLoader loader(std::filesystem::path(),
                                  VtEditor::AssetBinUtil::pathToResourcesAppending("/actions.plist"),
                                  classNames);
    loader.loadPlugins();
    VtEditor::AssetBinController::setDefaultAssetProvider(&loader);
    std::vector<std::string> const stills = writeStills(folder, kImports * 2);
    std::vector<double> updates;
    std::vector<double> imports;
    for (auto _ : state) {
        VtEditor::VeltranoZuDocController documents;
        VtEditor::EditorDocument* document = documents.openUntitledDocumentAndDisplay(true, nullptr);
        auto* widget = dynamic_cast<VtEditor::CocoaAssetBinWidget*>(document->mainEditorWindow()->assetBin());
        if (!widget) {
            state.SkipWithError("the window has no asset bin");
            return;
        }
        if (!QTest::qWaitForWindowExposed(document->window(), 10000)) {
            state.SkipWithError("the project window did not show");
            return;
        }
        settleEvents();
        auto const project = document->project();
        for (int i = 0; i < kImports - 1; ++i) {
            project->execute(VtMediaLib::LoadSourceCmd::create(stills[std::size_t(i)]));
            settleEvents();
        }
        VtEditor::AssetBinController& bin = *widget->controller();
        std::size_t const before = listedMedia(bin);
        auto const started = Clock::now();
        project->execute(VtMediaLib::LoadSourceCmd::create(stills[kImports - 1]));
        while (listedMedia(bin) == before && millisecondsSince(started) < 5000)
            QApplication::processEvents();
        updates.push_back(millisecondsSince(started));
        if (listedMedia(bin) != before + 1)
            state.SkipWithError("the 500th import was not listed");
        documents.closeDocument(document);
        settleEvents();
    }
    // The import command alone, on a project without a window, of the same size.
    {
        auto const project =
            VtMediaLib::InternalProject::create(VtMediaLib::ProjectEditRate::EditRate(30, 1));
        for (int i = 0; i < kImports - 1; ++i)
            project->execute(VtMediaLib::LoadSourceCmd::create(stills[std::size_t(kImports + i)]));
        for (int i = 0; i < 3; ++i) {
            auto const started = Clock::now();
            project->execute(VtMediaLib::LoadSourceCmd::create(stills[std::size_t(2 * kImports - 1 - i)]));
            imports.push_back(millisecondsSince(started));
        }
    }
    VtEditor::AssetBinController::setDefaultAssetProvider(nullptr);
    loader.unloadPlugins();
    state.counters["ms"] = median(updates);
    state.counters["import_ms"] = median(imports);
    state.counters["load"] = VtBench::loadAverage();
}
BENCHMARK(BM_MediaListUpdate)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
