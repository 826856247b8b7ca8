// A real project window for the asset bin's tests: an untitled project opened through the document
// controller on the private X server, its asset bin built over a plug-in loader of the shipped
// resources (no plug-in bundles), a movie clip on its first track, helpers that find the bin's parts
// and points on the screen, and drags of the real pointer.
#pragma once

#include "AssetBinDisplay.h"
#include "actionlib/ZuProject.h"
#include "editor/core/dragndrop/DragController.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/assetBin/AssetBinCollectionController.h"
#include "editor/qt/assetBin/AssetBinController.h"
#include "editor/qt/assetBin/AssetBinUtil.h"
#include "editor/qt/assetBin/CocoaAssetBinWidget.h"
#include "editor/qt/assetBin/DragDroppableCollectionView.h"
#include "editor/qt/assetBin/DragDroppableCollectionViewItem.h"
#include "editor/qt/assetBin/DragDroppableItemView.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/plugins/ClassNameRegistry.h"
#include "editor/qt/plugins/PluginLoader.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "qt/support/CocoaTestWidgets.h"
// The editor window's header reads its marker title editor inline.
#include "editor/core/application/Veltrano.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace VtEditorCocoaTest {

class AssetBinWindow : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_ASSET_BIN_DISPLAY();
        ::setenv("XDG_DATA_HOME", folder.file("data").c_str(), 1);
        loader = std::make_unique<VtEditor::PluginLoader>(
            std::filesystem::path(), VtEditor::AssetBinUtil::pathToResourcesAppending("/actions.plist"),
            classNames);
        loader->loadPlugins();
        VtEditor::AssetBinController::setDefaultAssetProvider(loader.get());
        document = documents.openUntitledDocumentAndDisplay(true, nullptr);
        ASSERT_TRUE(document && document->mainEditorWindow());
        root = document->mainEditorWindow();
        widget = dynamic_cast<VtEditor::CocoaAssetBinWidget*>(root->assetBin());
        ASSERT_TRUE(widget);
        QMainWindow* window = document->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 10000));
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window, 5000);
        settle();
    }
    void TearDown() override {
        if (document)
            documents.closeDocument(document);
        settle();
        VtEditor::AssetBinController::setDefaultAssetProvider(nullptr);
        if (loader)
            loader->unloadPlugins();
        ::unsetenv("XDG_DATA_HOME");
    }

    VtEditor::AssetBinController& bin() const { return *widget->controller(); }
    std::shared_ptr<ZuMediaLib::ZuProject> project() const { return document->project(); }

    // The category's controller when it shows a collection.
    VtEditor::AssetBinCollectionBase* collection(int row) {
        return dynamic_cast<VtEditor::AssetBinCollectionBase*>(bin().categoryController(std::size_t(row)));
    }
    // The centre of the arranged asset's tile, on the screen; the category is shown first.
    QPoint tileOnScreen(int row, std::size_t index) {
        bin().categoryTable()->selectRow(row);
        settle();
        VtEditor::DragDroppableCollectionView* grid = collection(row)->collectionView();
        VtEditor::DragDroppableCollectionViewItem* item = grid->itemAtIndex(index);
        QWidget* tile = item ? item->view() : nullptr;
        return tile ? tile->mapToGlobal(QPoint(tile->width() / 2, tile->height() / 3)) : QPoint();
    }

    // A 3 s movie clip at the start of the first track.
    std::shared_ptr<VtMediaLib::Media const> addClip() {
        std::string const movie = folder.file("clip.mov");
        VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{90}}, {});
        auto load = VtMediaLib::LoadSourceCmd::create(movie);
        project()->execute(load);
        auto track = VtEditor::Veltrano::unifiedMixer(project())->trackAtIndex(0);
        auto clip = VtMediaLib::TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(0));
        project()->execute(VtMediaLib::AddMediaCmd::create(track, clip, 0));
        settle();
        return track->allMedias().front();
    }
    // The file loaded into the project's source bin through a command.
    std::shared_ptr<VtMediaLib::Source const> loadSource(std::string const& path) {
        auto command = VtMediaLib::LoadSourceCmd::create(path);
        project()->execute(command);
        VtEditorCocoaTest::settle();
        return command->source();
    }
    // The clips on all tracks of the project's timeline.
    int clipsOnTimeline() const {
        int placed = 0;
        auto const mixer = VtEditor::Veltrano::unifiedMixer(project());
        for (int i = 0; i < mixer->numTracks(); ++i)
            placed += mixer->trackAtIndex(static_cast<unsigned>(i))->numMedias();
        return placed;
    }
    // A point of the timeline on the screen: the tick on the track, halfway down its clips.
    QPoint timelineOnScreen(long long ticks, int track) const {
        VtEditor::TimelineController* hub = root->timelineController();
        VtEditor::Rect const area = hub->mixerController()->trackMediaGlobalGeometry(track);
        return QPoint(static_cast<int>(std::lround(hub->globalPositionForTime(ticks))),
                      static_cast<int>(std::lround(area.top() + area.height() / 2)));
    }

    // Where a global point of the project window lies on the X server's screen, where XTest moves the
    // pointer: the window manager may have placed the window where Qt has not heard of yet.
    QPoint onXScreen(QPoint const& qtGlobal) const {
        QMainWindow* window = document->window();
        int x = 0, y = 0, width = 0, height = 0;
        xtestPointer().windowBounds(window->winId(), &x, &y, &width, &height);
        return qtGlobal + (QPoint(x, y) - window->mapToGlobal(QPoint(0, 0)));
    }

    // The real pointer, through XTest: pressed at one screen point, moved in steps to the other and let
    // go there. Each step runs from the event loop, so the steps go on inside the drag's own loop;
    // `midway` runs halfway there.
    void dragOnScreen(QPoint const& qtFrom, QPoint const& qtTo, std::function<void()> const& midway = {}) {
        QPoint const from = onXScreen(qtFrom);
        QPoint const to = onXScreen(qtTo);
        auto& pointer = VtEditorCocoaTest::xtestPointer();
        ASSERT_TRUE(pointer.connected());
        pointer.moveTo(from.x(), from.y());
        pointer.sync();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == from; }, 5000));
        pointer.buttonDown(1);
        pointer.sync();
        int const steps = 24;
        auto step = std::make_shared<int>(0);
        bool done = false;
        QTimer pacer;
        pacer.setInterval(15);
        QObject::connect(&pacer, &QTimer::timeout, [&, step] {
            if (*step < steps) {
                ++*step;
                if (*step == steps / 2 && midway)
                    midway();
                QPoint const at = from + (to - from) * *step / steps;
                pointer.moveTo(at.x(), at.y());
            } else if (*step == steps) {
                ++*step;
                pointer.buttonUp(1);
                done = true;
            }
            pointer.sync();
        });
        pacer.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 20000));
        pacer.stop();
        VtEditorCocoaTest::settle();
        // The drag has returned and ended.
        ASSERT_TRUE(
            QTest::qWaitFor([] { return !VtEditor::AssetBinUtil::dragController()->isDragging(); }, 5000));
        VtEditorCocoaTest::settle();
    }

    // Whether the widget takes a movie file dragged in from outside.
    bool fileDragEnterIsAccepted(QWidget* target) {
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder.file("clip.mov")))});
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        return enter.isAccepted();
    }

    // The text of the window-modal alert of that name, which is closed; empty when none shows.
    QString alertText(char const* name) {
        settle();
        QMessageBox* box = nullptr;
        for (QMessageBox* each : document->window()->findChildren<QMessageBox*>(name))
            if (each->isVisible())
                box = each;
        if (!box)
            return {};
        QString const text = box->text() + "\n" + box->informativeText();
        box->close();
        settle();
        return text;
    }
    // The red pixels of the missing-file picture's cross on a media tile.
    static int missingCrossPixels(QWidget& tile) {
        QImage const shown = tile.grab().toImage();
        int red = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (QColor const p = shown.pixelColor(x, y); p.red() > 180 && p.green() < 90 && p.blue() < 90)
                    ++red;
        return red;
    }

    VtMediaLibTest::ScratchFolder folder;
    VtEditor::ClassNameRegistry classNames{VtEditor::ClassNameRegistry::Contents::empty};
    std::unique_ptr<VtEditor::PluginLoader> loader;
    VtEditor::VeltranoZuDocController documents;
    VtEditor::EditorDocument* document = nullptr;
    VtEditor::CocoaMainEditorWindow* root = nullptr;
    VtEditor::CocoaAssetBinWidget* widget = nullptr;
};

} // namespace VtEditorCocoaTest
