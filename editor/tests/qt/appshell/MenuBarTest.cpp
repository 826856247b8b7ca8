// The project window's menus: real QActions in the window's QMenuBar, enabled by the document's
// validator as the window stands (no document, an empty timeline, a clip, a selection, the playhead
// inside the clip, playing), chosen through the keyboard as a user does, each reaching the editor.
#include "AppShellTestSupport.h"
#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/ParameterRange.h"
#include "actionlib/TransitionDescription.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/AddTransitionCmd.h"
#include "actionlib/commands/MoveActionCmd.h"
#include "actionlib/parser/ZuParser.h"
#include "editor/core/commands/AddUnifiedMediasFromSourceCmd.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/qt/application/DocumentMenuActions.h"
#include "editor/qt/application/EditorMenuValidator.h"
#include "editor/qt/application/VeltranoZuAppDelegate.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/application/VeltranoZuMenuBar.h"
#include "editor/qt/assetBin/ActionDescriptor.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/plugins/PluginLoader.h"
#include "editor/qt/preview/CocoaPreviewTextEditor.h"
#include "editor/qt/util/ClippingPasteboard.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "editor/qt/widgets/CocoaOpenGLPreviewView.h"
#include "editor/qt/widgets/CocoaPreviewWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "qt/support/CocoaTestWidgets.h"
// The editor window's header reads its marker title editor inline.
#include "editor/core/application/Veltrano.h"
#include "editor/core/project/MissingFileHandlers.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "editor/core/project/VeltranoZuUndoManager.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/EditDelegate.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "editor/core/widgets/TrackHeaderWidget.h"
#include "editor/core/widgets/TrackWidgetGroup.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "engine/playback/SharedPlayState.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/clipbin/SourceForMediaDispatcher.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/GroupCmd.h"
#include "medialib/commands/LinkCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/DocumentRanges.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Group.h"
#include "support/RecordingBundle.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

using VtEditor::DocumentMenuActions;
using VtEditor::EditorDocument;
using VtEditor::EditorMenuValidator;
using VtEditor::VeltranoZuAppDelegate;
using VtEditor::VeltranoZuMenuBar;

namespace {

class MenuBarTest : public AppShellTest::DelegateTest {
protected:
    void SetUp() override {
        DelegateTest::SetUp();
        if (IsSkipped())
            return;
        m_services.saveDocument = [this](EditorDocument&) { return ++m_saves > 0; };
        m_services.saveDocumentAs = [this](EditorDocument&) { return ++m_saves > 0; };
        launch();
    }

    void TearDown() override {
        DelegateTest::TearDown();
        VtEditor::CurrentClipping::globalCurrentClipping.reset();
        VtEditor::CurrentClipping::globalCurrentClippingSourceProject.reset();
    }

    static VeltranoZuMenuBar* menusOf(QMainWindow* window) { return VeltranoZuMenuBar::of(window); }

    // A project window with one clip of that many frames, with sound when asked, selected, the
    // playhead at the time.
    EditorDocument* openWithSelectedClip(int frames, long long playhead, bool sound = false) {
        EditorDocument* document = openDocument();
        if (!document)
            return nullptr;
        AppShellTest::addMovieClip(document->project(), m_scratch.path(), 0, frames, sound);
        document->mainEditorWindow()->editDelegate()->selectAllMedia();
        document->mainEditorWindow()->setPlayheadTime(playhead);
        return document;
    }

    static int clipsOn(EditorDocument& document) {
        return VtEditor::Veltrano::unifiedMixer(document.project())->trackAtIndex(0)->numMedias();
    }

    // Opens every menu of the bar as a user does, so that each validates its items, and closes it again.
    static void openEveryMenu(QMenuBar& bar) {
        std::function<void(QMenu*)> open = [&open](QMenu* menu) {
            menu->popup(QPoint(10, 10));
            for (QAction* item : menu->actions())
                if (item->menu())
                    open(item->menu());
            menu->hide();
        };
        for (QAction* top : bar.actions())
            if (top->menu())
                open(top->menu());
    }

    // Chooses an item of a menu with the keyboard: the menu's mnemonic opens it, the item's picks it.
    static void choose(QMainWindow& window, char menuKey, char itemKey) {
        QTest::keyClick(&window, Qt::Key(Qt::Key_A + (menuKey - 'a')), Qt::AltModifier);
        QMenu* open = nullptr;
        for (int waited = 0; waited < 200 && !open; waited += 10) {
            QTest::qWait(10);
            open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        }
        ASSERT_TRUE(open) << "no menu opened for Alt+" << menuKey;
        QTest::keyClick(open, Qt::Key(Qt::Key_A + (itemKey - 'a')));
        QTest::qWait(20);
    }

    int m_saves = 0;
};

TEST_F(MenuBarTest, EveryItemOfTheMenusCarriesItsActionAndReachesACommand) {
    EditorDocument* document = openDocument();
    ASSERT_TRUE(document);
    VeltranoZuMenuBar* menus = menusOf(document->window());
    ASSERT_TRUE(menus);
    EXPECT_EQ(document->window()->menuBar(), menus->menuBar());
    std::set<std::string> seen;
    for (VeltranoZuMenuBar::Item const& item : VeltranoZuMenuBar::items()) {
        if (!item.title)
            continue;
        EXPECT_TRUE(seen.insert(item.action).second) << "twice: " << item.action;
        QAction* action = menus->action(item.action);
        ASSERT_TRUE(action) << item.action;
        EXPECT_EQ(action->objectName().toStdString(), item.action);
        EXPECT_EQ(action->shortcut(), QKeySequence(QString(item.shortcut), QKeySequence::PortableText))
            << item.action;
        // Each is a document command or one of the application's.
        bool const documentCommand = DocumentMenuActions::isDocumentAction(item.action);
        auto const& delegateActions = VeltranoZuAppDelegate::applicationActions();
        bool const applicationCommand = std::find(delegateActions.begin(), delegateActions.end(),
                                                  std::string(item.action)) != delegateActions.end();
        EXPECT_NE(documentCommand, applicationCommand) << item.action;
    }
    // Every rule of the validator decides an item of the menus (an animation item comes with the
    // plug-ins' descriptors; the media-library export, not available on this desktop, has no item of
    // its own, and its rule judges whatever item sends it).
    for (std::string const& rule : EditorMenuValidator::ruleNames())
        if (rule != "addAnimation:" && rule != "addAudioFXAction:" && rule != "exportForITunes:")
            EXPECT_TRUE(seen.count(rule)) << "a rule without an item: " << rule;
    // No two items share a shortcut.
    std::map<QKeySequence, std::string> shortcuts;
    for (QAction* action : menus->actions())
        if (!action->shortcut().isEmpty())
            EXPECT_TRUE(shortcuts.emplace(action->shortcut(), action->objectName().toStdString()).second)
                << action->objectName().toStdString() << " and " << shortcuts[action->shortcut()];
}

TEST_F(MenuBarTest, ItemsAreEnabledAsTheWindowStands) {
    // Without a document (a window that has lost its project) only the application's commands work.
    QMainWindow bare;
    auto* noDocument = new VeltranoZuMenuBar(bare, nullptr, m_delegate.get());
    EditorDocument* document = openDocument();
    ASSERT_TRUE(document);
    VeltranoZuMenuBar* menus = menusOf(document->window());
    auto* root = document->mainEditorWindow();
    ASSERT_TRUE(root);

    enum State { NoDocument, Empty, Clip, Selected, Inside, Playing, States };
    std::map<std::string, std::array<bool, States>> table;
    auto const note = [&](State state) {
        VeltranoZuMenuBar* bar = state == NoDocument ? noDocument : menus;
        openEveryMenu(*bar->menuBar());
        for (QAction* action : bar->actions())
            table[action->objectName().toStdString()][state] = action->isEnabled();
    };
    note(NoDocument);
    note(Empty);
    AppShellTest::addMovieClip(document->project(), m_scratch.path(), 0, 90);
    note(Clip);
    choose(*document->window(), 'e', 'a'); // Edit > Select All
    ASSERT_EQ(root->selection()->numSelectedObjects(), 1);
    note(Selected);
    root->setPlayheadTime(45);
    note(Inside);
    // The transport's play button, the playhead inside the selection.
    root->playStopButtonPressed(nullptr);
    ASSERT_TRUE(root->playState()->isPlaying());
    note(Playing);
    root->stopPlayback();

    struct Row {
        char const* action;
        std::array<bool, States> enabled; // no document, empty, clip, selected, inside, playing
    };
    Row const rows[] = {
        {"export:", {0, 0, 1, 1, 1, 1}},
        {"exportToQuickTime:", {0, 0, 1, 1, 1, 1}},
        {"shareToYouTube:", {0, 0, 1, 1, 1, 1}},
        {"saveFrameAs:", {0, 0, 1, 1, 1, 1}},
        {"selectAll:", {0, 0, 1, 1, 1, 1}},
        {"timelineZoomToFit:", {0, 0, 1, 1, 1, 1}},
        {"jumpToBeginning:", {0, 0, 0, 0, 1, 1}},
        {"jumpToEnd:", {0, 0, 1, 1, 1, 1}},
        {"jumpToPreviousEdit:", {0, 0, 0, 0, 1, 1}},
        {"jumpToNextEdit:", {0, 0, 1, 1, 1, 1}},
        {"delete:", {0, 0, 0, 1, 1, 1}},
        {"rippleDelete:", {0, 0, 0, 1, 1, 1}},
        {"cut:", {0, 0, 0, 1, 1, 1}},
        {"copy:", {0, 0, 0, 1, 1, 1}},
        {"deselectAll:", {0, 0, 0, 1, 1, 1}},
        // At the clip's start the playhead cuts nothing.
        {"splitSelectedMediaAtPlayhead:", {0, 0, 0, 0, 1, 1}},
        {"trimStartToPlayhead:", {0, 0, 0, 0, 1, 1}},
        {"trimEndToPlayhead:", {0, 0, 0, 0, 1, 1}},
        {"splitAllMediaAtPlayhead:", {0, 0, 0, 0, 1, 1}},
        {"undo:", {0, 0, 1, 1, 1, 1}},
        {"redo:", {0, 0, 0, 0, 0, 0}},
        {"saveDocument:", {0, 1, 1, 1, 1, 1}},
        {"saveDocumentAs:", {0, 1, 1, 1, 1, 1}},
        // An untitled project has no saved package to go back to, edited or not.
        {"revertDocumentToSaved:", {0, 0, 0, 0, 0, 0}},
        {"importFile:", {0, 1, 1, 1, 1, 1}},
        {"timelineZoomIn:", {0, 1, 1, 1, 1, 1}},
        {"toggleRendering:", {0, 1, 1, 1, 1, 1}},
        {"shareToPellux:", {0, 0, 0, 0, 0, 0}},
        {"addCaptions:", {0, 0, 0, 0, 0, 0}},
        {"exportCaptions:", {0, 0, 0, 0, 0, 0}},
        {"performClose:", {0, 1, 1, 1, 1, 1}},
        {"newDocument:", {1, 1, 1, 1, 1, 1}},
        {"terminate:", {1, 1, 1, 1, 1, 1}},
        // The preferences window opens from any window.
        {"showPrefs:", {1, 1, 1, 1, 1, 1}},
        // The editor has no software-update framework to ask.
        {"checkForUpdates:", {0, 0, 0, 0, 0, 0}},
    };
    char const* const names[] = {"no document", "empty", "clip", "selected", "inside", "playing"};
    for (Row const& row : rows)
        for (int state = 0; state < States; ++state)
            EXPECT_EQ(table[row.action][state], row.enabled[state]) << row.action << " with " << names[state];
    // The lecture-server item shows only where its service offers a setup.
    EXPECT_FALSE(menus->action("shareToPellux:")->isVisible());
    // A read-only package can be saved elsewhere only.
    document->isDocumentReadOnly = true;
    EXPECT_FALSE(menus->validate(menus->action("saveDocument:")));
    EXPECT_TRUE(menus->validate(menus->action("saveDocumentAs:")));
    document->isDocumentReadOnly = false;
    // The live-rendering toggle shows its state.
    EXPECT_TRUE(menus->action("toggleRendering:")->isCheckable());
    EXPECT_EQ(menus->action("toggleRendering:")->isChecked(), root->renderingEnabled());
}

// File > Share lists the services a Linux desktop has: no media-library item without a counterpart.
TEST_F(MenuBarTest, TheShareMenuOffersOnlyTheServicesOfThisDesktop) {
    EditorDocument* document = openDocument();
    ASSERT_TRUE(document);
    AppShellTest::addMovieClip(document->project(), m_scratch.path(), 0, 30);
    QMainWindow& window = *document->window();
    window.activateWindow();
    choose(window, 'f', 'h'); // File > Share
    QMenu* share = nullptr;
    for (int waited = 0; waited < 200; waited += 10) {
        share = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (share && share->title() == "S&hare")
            break;
        QTest::qWait(10);
    }
    ASSERT_TRUE(share && share->title() == "S&hare") << "File > Share did not open";
    QStringList shown;
    for (QAction* item : share->actions())
        if (item->isVisible() && !item->isSeparator())
            shown << item->text();
    EXPECT_EQ(shown, (QStringList{"Sharevale...", "YouTube..."}));
    // The first item is the one the keyboard stands on.
    EXPECT_EQ(share->activeAction() ? share->activeAction()->text() : QString(), "Sharevale...");
    QTest::keyClick(share, Qt::Key_Escape);
    if (QMenu* file = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        QTest::keyClick(file, Qt::Key_Escape);
}

TEST_F(MenuBarTest, SelectAllThenDeleteThenUndoThroughTheMenusAndShortcuts) {
    EditorDocument* document = openDocument();
    ASSERT_TRUE(document);
    AppShellTest::addMovieClip(document->project(), m_scratch.path(), 0, 30);
    AppShellTest::addMovieClip(document->project(), m_scratch.path(), 30, 30);
    ASSERT_EQ(clipsOn(*document), 2);
    auto* root = document->mainEditorWindow();
    QMainWindow& window = *document->window();

    choose(window, 'e', 'a'); // Edit > Select All
    EXPECT_EQ(root->selection()->numSelectedObjects(), 2);
    choose(window, 'e', 'd'); // Edit > Delete
    EXPECT_EQ(clipsOn(*document), 0);
    EXPECT_EQ(document->project()->timeline()->endTime(), 0);
    // The Edit menu's Undo names the step, and once it is undone Redo does.
    VeltranoZuMenuBar* const menus = menusOf(&window);
    EXPECT_TRUE(menus->validate(menus->action("undo:")));
    EXPECT_EQ(menus->action("undo:")->text().toStdString(), "&Undo Delete Clips");
    // Ctrl+Z: Edit > Undo by its shortcut.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(clipsOn(*document), 2);
    EXPECT_TRUE(menus->validate(menus->action("redo:")));
    EXPECT_EQ(menus->action("redo:")->text().toStdString(), "&Redo Delete Clips");
    // Ctrl+Shift+Z redoes; nothing is left selected that left the timeline.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(clipsOn(*document), 0);
    EXPECT_EQ(root->selection()->numSelectedObjects(), 0);
    // Undo all the way: the window's own set-up steps stay.
    int const base = document->undoManager()->baseSizeUndoStack();
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(int(document->project()->commandHistory()->numUndoCommands()), base);
    EXPECT_FALSE(menusOf(&window)->action("undo:")->isEnabled());
}

// Every way of editing a user has, the menu bar's items, their keys, the items of a clip's menu on the
// timeline and of its menu on the canvas, a clip's drags on the timeline and on the canvas, leaves one
// step, which Edit > Undo names for what was chosen,
// and Redo names the same once it is undone. Each row chooses for real, on a selected clip of a movie
// with sound of 60 frames with the playhead at frame 30, and is undone before the next.
TEST_F(MenuBarTest, EveryWayOfEditingLeavesAStepNamedForIt) {
    EditorDocument* document = openWithSelectedClip(60, 30, true);
    ASSERT_TRUE(document);
    QMainWindow& window = *document->window();
    VeltranoZuMenuBar* const menus = menusOf(&window);
    auto* const root = document->mainEditorWindow();
    auto const history = document->project()->commandHistory();
    auto const clip =
        VtEditor::Veltrano::unifiedMixer(document->project())->trackAtIndex(0)->allMedias().front();
    QAction* const undo = menus->action("undo:");
    QAction* const redo = menus->action("redo:");

    auto const item = [&](char const* action) {
        return [&menus, action] {
            QAction* const chosen = menus->action(action);
            ASSERT_TRUE(chosen) << action;
            ASSERT_TRUE(menus->validate(chosen)) << action << " is off";
            menus->trigger(chosen);
        };
    };
    // An animation of the loader's in Effects > Add Animation, by its title.
    auto const animation = [&](char const* title) {
        return [&menus, title] {
            QAction* chosen = nullptr;
            for (QAction* action : menus->menu(VeltranoZuMenuBar::kAnimationMenu)->actions())
                if (action->text() == title)
                    chosen = action;
            ASSERT_TRUE(chosen) << title;
            ASSERT_TRUE(menus->validate(chosen)) << title << " is off";
            menus->trigger(chosen);
        };
    };
    // Typed with the keyboard on the timeline, where the user last clicked.
    auto const keys = [&window, &root](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return [&window, &root, key, modifiers] {
            QApplication::setActiveWindow(&window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            if (auto* const timeline = dynamic_cast<VtEditor::CocoaWidget*>(root->timelineWidget()))
                timeline->view()->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(&window, key, modifiers);
        };
    };
    // The item of the menu a press with the right button at the point of the view opens.
    auto const chooseFromMenuAt = [](QWidget* view, QPoint at, char const* title) {
        VtEditorCocoaTest::press(view, at, Qt::RightButton);
        auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "no menu at " << at.x() << ", " << at.y() << " of " << view->width() << " x "
                          << view->height();
        QAction* chosen = nullptr;
        QStringList titles;
        for (QAction* action : menu->actions()) {
            titles << action->text();
            if (action->text() == title)
                chosen = action;
        }
        ASSERT_TRUE(chosen && chosen->isEnabled()) << title << " among " << titles.join(", ").toStdString();
        // A delete takes the clip's or the track's widget and its view away.
        QPointer<QWidget> const pressed(view);
        chosen->trigger();
        if (pressed)
            VtEditorCocoaTest::closeMenu(pressed);
    };
    // The item of the clip's menu on the timeline, opened with the right button on the clip.
    auto const clipMenu = [&](char const* title) {
        return [&root, &clip, &chooseFromMenuAt, title] {
            VtEditor::MediaWidget* const media = root->timelineController()->mediaWidgetForMedia(clip);
            auto* const widget = dynamic_cast<VtEditor::CocoaWidget*>(media);
            ASSERT_TRUE(widget);
            VtEditor::Rect const content = media->contentRect();
            // A quarter in: the playhead stands at its middle.
            chooseFromMenuAt(widget->view(),
                             QPoint(static_cast<int>(content.x() + content.width() / 4),
                                    static_cast<int>(content.y() + content.height() / 2)),
                             title);
        };
    };
    // The item of the menu of the last track's header.
    auto const lastHeaderMenu = [&](char const* title) {
        return [&root, &chooseFromMenuAt, title] {
            VtEditor::MixerController* const mixer = root->timelineController()->mixerController();
            ASSERT_GT(mixer->numberOfTrackGroups(), 1);
            auto* const widget = dynamic_cast<VtEditor::CocoaWidget*>(
                mixer->trackWidgetGroup(mixer->numberOfTrackGroups() - 1)->trackHeaderWidget());
            ASSERT_TRUE(widget);
            QWidget* const view = widget->view();
            // A track that holds clips is deleted once the user says OK to losing them.
            AppShellTest::Answerer const ok("OK");
            chooseFromMenuAt(view, QPoint(view->width() / 2, view->height() / 2), title);
        };
    };
    // The item of the selected clip's menu on the canvas.
    auto const canvasMenu = [](char const* name) {
        return [name] {
            QAction* chosen = nullptr;
            for (QWidget* widget : QApplication::allWidgets())
                if (widget->objectName() == "m_visualMediaContextMenu" ||
                    widget->objectName() == "m_arrangeSubMenu" || widget->objectName().endsWith("FXSubMenu"))
                    for (QAction* action : widget->actions())
                        if (action->objectName() == name)
                            chosen = action;
            ASSERT_TRUE(chosen) << name;
            chosen->trigger();
        };
    };
    // The clip dragged with the mouse on the timeline from that many pixels after its middle (two
    // presses in a row at one place would make a double click), 80 pixels on and onto the track that many
    // above its own.
    auto const dragOnTimeline = [&](int tracksUp, int pressedAfterMiddle) {
        return [&root, &clip, &document, &menus, tracksUp, pressedAfterMiddle] {
            VtEditor::TimelineController* const hub = root->timelineController();
            VtEditor::MixerController* const mixer = hub->mixerController();
            auto* const timeline = dynamic_cast<VtEditor::CocoaWidget*>(root->timelineWidget());
            ASSERT_TRUE(timeline);
            auto const unified = VtEditor::Veltrano::unifiedMixer(document->project());
            int track = 0;
            while (track < unified->numTracks() &&
                   unified->trackAtIndex(unsigned(track)) != clip->parentTrack().lock())
                ++track;
            ASSERT_LT(track, unified->numTracks());
            // The playhead away from the clip's middle, where its line would take the press.
            root->setPlayheadTime(clip->trackRange().start() + clip->trackRange().duration() - 1);
            VtEditorCocoaTest::settle();
            ASSERT_LT(track + tracksUp, unified->numTracks());
            // Undoing the row before may have closed the clip's effect drawer, which slides shut: until
            // it has, the clip stands where the slide puts it, not where its times and the zoom do.
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return hub->mediaController()->isEffectDrawerClosed(clip); }, 5000))
                << "the clip's effect drawer did not close";
            // Zoomed in until the clip is wide enough for a press away from its trimming edges.
            auto const clipWidth = [&] {
                auto* const media = dynamic_cast<VtEditor::CocoaWidget*>(hub->mediaWidgetForMedia(clip));
                return media ? media->view()->width() : 0;
            };
            for (int zoom = 0; zoom < 10 && clipWidth() < 200; ++zoom) {
                menus->trigger(menus->action("timelineZoomIn:"));
                VtEditorCocoaTest::settle();
            }
            hub->scrollVerticallyToShowMedia(clip);
            hub->scrollHorizontallyToShowMedia(clip);
            VtEditorCocoaTest::settle();
            long long const middle = clip->trackRange().start() + clip->trackRange().duration() / 2;
            auto const pointOn = [&](int index, int pixelsOn) {
                VtEditor::Rect const row = mixer->trackMediaGlobalGeometry(index);
                VtEditor::Point const local = root->timelineWidget()->mapFromGlobal(
                    VtEditor::Point(hub->globalPositionForTime(middle), row.top() + row.height() / 2));
                return QPoint(int(std::lround(local.x())) + pixelsOn, int(std::lround(local.y())));
            };
            QPoint const from = pointOn(track, pressedAfterMiddle);
            QPoint const to = pointOn(track + tracksUp, pressedAfterMiddle + 80);
            QWidget* const view = timeline->view();
            // Straight up or down first, as a user lifts a clip onto another track, then along it.
            QPoint const over(from.x(), to.y());
            VtEditorCocoaTest::press(view, from);
            for (int i = 1; i <= 10; ++i)
                VtEditorCocoaTest::move(view, from + (over - from) * i / 10);
            VtEditorCocoaTest::settle();
            // A clip held over another track goes there once the pointer rests a moment.
            auto const onTrack = [&] {
                return clip->parentTrack().lock() == unified->trackAtIndex(unsigned(track + tracksUp));
            };
            if (tracksUp != 0)
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return track + tracksUp < unified->numTracks() && onTrack(); }, 5000))
                    << "the clip did not go to track " << track + tracksUp;
            for (int i = 1; i <= 10; ++i)
                VtEditorCocoaTest::move(view, over + (to - over) * i / 10);
            VtEditorCocoaTest::settle();
            VtEditorCocoaTest::release(view, to);
            VtEditorCocoaTest::settle();
        };
    };
    // An empty track above the clip's, for it to be dragged to.
    auto const addTrack = [&document] {
        document->project()->execute(
            std::make_shared<NewNamedTrackCmd>(VtEditor::Veltrano::unifiedMixer(document->project()), -1));
        VtEditorCocoaTest::settle();
    };
    auto const addTrackAndGoUp = [&] {
        addTrack();
        dragOnTimeline(1, 20)();
    };
    // The selected clip dragged with the mouse on the canvas, from the canvas's middle.
    auto const dragOnCanvas = [&root] {
        auto* const canvas = dynamic_cast<VtEditor::CocoaWidget*>(root->previewWidget());
        ASSERT_TRUE(canvas);
        QWidget* const view = canvas->view();
        QPoint const from(view->width() / 2, view->height() / 2);
        QPoint const to = from + QPoint(40, 30);
        VtEditorCocoaTest::press(view, from);
        for (int i = 1; i <= 10; ++i)
            VtEditorCocoaTest::move(view, from + (to - from) * i / 10);
        VtEditorCocoaTest::settle();
        VtEditorCocoaTest::release(view, to);
        VtEditorCocoaTest::settle();
    };
    // The field of the marker title prompt that shows; null while none does.
    auto const markerTitleField = []() -> QLineEdit* {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* const title = dynamic_cast<VtEditor::TOCEntryEditor*>(widget);
                title && title->isVisible())
                return title->findChild<QLineEdit*>();
        return nullptr;
    };
    auto const newMarker = [&] {
        item("addTOCEntry:")();
        ASSERT_TRUE(QTest::qWaitFor([&] { return markerTitleField() != nullptr; }, 5000));
    };
    auto const typeMarkerTitle = [&] {
        QLineEdit* const field = markerTitleField();
        ASSERT_TRUE(field);
        field->selectAll();
        QTest::keyClicks(field, "Intro");
    };
    // A screen recording, joined with its sound, on the second track under the clip, as an import lays
    // it: what Zoom and Pan works on, on a canvas smaller than the recorded screen.
    VtEditorTest::RecordingBundle const take("Take");
    auto const addRecording = [&] {
        VtEditorTest::RecordingBundle::installLoaders();
        auto const timeline = document->project()->timeline();
        document->project()->execute(VtMediaLib::SetAttributeValueCmd<float>::create(
            timeline->attributeWidth(), VtEditorTest::RecordingBundle::kWidth / 2));
        document->project()->execute(VtMediaLib::SetAttributeValueCmd<float>::create(
            timeline->attributeHeight(), VtEditorTest::RecordingBundle::kHeight / 2));
        auto const load = VtMediaLib::LoadSourceCmd::create(take.path);
        document->project()->execute(load);
        ASSERT_TRUE(load->source()) << take.path;
        document->project()->execute(VtEditor::AddUnifiedMediasFromSourceCmd::create(
            load->source(), 0, VtEditor::Veltrano::unifiedMixer(document->project()), 1, 30,
            VtEditor::Size(VtEditorTest::RecordingBundle::kWidth / 2,
                           VtEditorTest::RecordingBundle::kHeight / 2)));
    };
    // A fade on the clip's left edge, in the bin of the transitions of its picture.
    auto const addFade = [&] {
        ZuMediaLib::TransitionDescription fade;
        fade.addModifier(ZuMediaLib::TransitionDescription::ModifierDescription(
            "opacity", VtMediaLib::FadeInFunc(), VtMediaLib::FadeOutFunc()));
        document->project()->execute(ZuMediaLib::AddLeftTransitionCmd::create(
            std::const_pointer_cast<VtMediaLib::Media>(clip), "Visual", fade, 20));
        document->project()->videoEdgeTransitionBin()->createEdgeTransitionsForMedia(clip);
    };
    // The clip's effects copied with its Copy FX, a colorize added for them.
    auto const copyEffects = [&] {
        item("addFXColorize:")();
        clipMenu("Copy FX")();
    };
    struct Row {
        char const* what;
        std::function<void()> choose;
        char const* step;
        // What the row needs made first (a copied clip, an animation, an effect), undone with the row.
        std::function<void()> before = {};
    };
    std::vector<Row> const rows = {
        {"Edit > Cut", item("cut:"), "Cut"},
        {"Edit > Paste", item("paste:"), "Paste", item("copy:")},
        {"Edit > Delete", item("delete:"), "Delete Clip"},
        {"Edit > Ripple Delete", item("rippleDelete:"), "Ripple Delete"},
        {"Edit > Ripple Cut", item("rippleCut:"), "Ripple Cut"},
        {"Edit > Split Selected Clips at Playhead", item("splitSelectedMediaAtPlayhead:"), "Split"},
        {"Edit > Split All Clips at Playhead", item("splitAllMediaAtPlayhead:"), "Split"},
        {"Edit > Trim Start to Playhead", item("trimStartToPlayhead:"), "Trim"},
        {"Edit > Trim End to Playhead", item("trimEndToPlayhead:"), "Trim"},
        {"Edit > Add Text", item("newTextObject:"), "Add Text"},
        {"Edit > Add Marker", item("addTOCEntry:"), "Add Marker"},
        {"Edit > Add Marker to Clip", item("addTOCEntryToMedia:"), "Add Marker"},
        {"a new marker's title typed", typeMarkerTitle, "Rename Marker", newMarker},
        {"Effects > Add Effect > Colorize", item("addFXColorize:"), "Add Effect"},
        {"Effects > Add Animation > Custom Animation", item("addCustomAction:"), "Add Animation"},
        {"Effects > Add Animation > Zoom In", animation("Zoom In"), "Add Animation"},
        {"Effects > Add Animation > Fade Out", animation("Fade Out"), "Add Animation"},
        {"Effects > Add Animation > Spin", animation("Spin"), "Add Animation"},
        {"Effects > Remove > All Animations", item("removeVideoAllActions:"), "Delete Animations",
         item("addCustomAction:")},
        {"Effects > Remove > All Video Effects", item("removeVideoAllFilters:"), "Remove Effect",
         item("addFXColorize:")},
        {"Edit > Paste Effects", item("pasteFilters:"), "Paste Effects", copyEffects},
        {"the clip's Paste FX", clipMenu("Paste FX"), "Paste Effects", copyEffects},
        {"Edit > Separate Audio and Video", item("separateAudioVideo:"), "Separate Audio and Video"},
        {"the clip's Separate Video and Audio", clipMenu("Separate Video and Audio"),
         "Separate Video and Audio"},
        {"Edit > Add Captions", item("addCaptions:"), "Add Captions"},
        {"Edit > Remove Captions", item("removeCaptions:"), "Remove Captions", item("addCaptions:")},
        {"Effects > Add Audio Action > Custom Audio Action", item("addCustomAudioAction:"),
         "Add Audio Action"},
        {"Effects > Remove > All Audio Actions", item("removeAudioAllActions:"), "Delete Audio Actions",
         item("addCustomAudioAction:")},
        {"Effects > Add Zoom and Pan", item("addAutoframeAction:"), "Add Zoom and Pan", addRecording},
        {"Ctrl+X", keys(Qt::Key_X, Qt::ControlModifier), "Cut"},
        {"Ctrl+V", keys(Qt::Key_V, Qt::ControlModifier), "Paste", item("copy:")},
        {"Ctrl+Backspace", keys(Qt::Key_Backspace, Qt::ControlModifier), "Ripple Delete"},
        {"Ctrl+Shift+X", keys(Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier), "Ripple Cut"},
        {"Ctrl+T", keys(Qt::Key_T, Qt::ControlModifier), "Split"},
        {"Ctrl+[", keys(Qt::Key_BracketLeft, Qt::ControlModifier), "Trim"},
        {"Ctrl+]", keys(Qt::Key_BracketRight, Qt::ControlModifier), "Trim"},
        {"Ctrl+Shift+K", keys(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier), "Add Text"},
        {"Ctrl+M", keys(Qt::Key_M, Qt::ControlModifier), "Add Marker"},
        {"Ctrl+Shift+M", keys(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier), "Add Marker"},
        {"the clip's Delete", clipMenu("Delete"), "Delete Clip"},
        {"the clip's Ripple Delete", clipMenu("Ripple Delete"), "Ripple Delete"},
        {"the clip's Add Marker at Playhead", clipMenu("Add Marker at Playhead"), "Add Marker"},
        {"the clip's Split at Playhead", clipMenu("Split at Playhead"), "Split"},
        {"the canvas's Scale to Fit", canvasMenu("m_fitToCanvasMenuItem"), "Scale to Fit"},
        {"the canvas's Scale to 100%", canvasMenu("m_fitTo100PercentMenuItem"), "Scale to 100%"},
        {"the canvas's Colorize", canvasMenu("m_colorizeMenuItem"), "Add Effect"},
        {"the canvas's Delete", canvasMenu("m_deleteMenuItem"), "Delete Clip"},
        {"the clip's Add Clip Speed", clipMenu("Add Clip Speed"), "Add Clip Speed"},
        {"the clip's Remove Clip Speed", clipMenu("Remove Clip Speed"), "Remove Clip Speed",
         clipMenu("Add Clip Speed")},
        {"the clip's Add Captions", clipMenu("Add Captions"), "Add Captions"},
        {"the clip's Remove All FX", clipMenu("Remove All FX"), "Remove All FX", item("addFXColorize:")},
        {"Effects > Remove > All Video Transitions", item("removeVideoAllTransitions:"), "Delete Transition",
         addFade},
        {"the last track's header's Delete Track", lastHeaderMenu("Delete Track"), "Delete Track",
         addRecording},
        {"the canvas's Arrange > Bring to Front", canvasMenu("m_moveToFrontMenuItem"), "Bring to Front",
         addRecording},
        {"the canvas's Arrange > Bring Forward", canvasMenu("m_moveForwardMenuItem"), "Bring Forward",
         addRecording},
        {"the canvas's Arrange > Send Backward", canvasMenu("m_moveBackwardMenuItem"), "Send Backward",
         addRecording},
        {"the canvas's Arrange > Send to Back", canvasMenu("m_moveToBackMenuItem"), "Send to Back",
         addRecording},
        {"the clip dragged onto the track above", dragOnTimeline(1, -20), "Move", addTrack},
        {"the clip dragged onto the track above and back down", dragOnTimeline(-1, -20), "Move",
         addTrackAndGoUp},
        {"the clip dragged on the canvas", dragOnCanvas, "Move"},
        {"the clip dragged along its track", dragOnTimeline(0, 0), "Move"},
    };
    for (Row const& row : rows) {
        root->setPlayheadTime(30);
        root->editDelegate()->selectAllMedia();
        std::size_t const atStart = history->numUndoCommands();
        if (row.before) {
            ASSERT_NO_FATAL_FAILURE(row.before()) << row.what;
            root->editDelegate()->selectAllMedia();
        }
        std::size_t const steps = history->numUndoCommands();
        ASSERT_NO_FATAL_FAILURE(row.choose()) << row.what;
        // A new marker comes once the markers show; it and a new text take the keys for their texts,
        // until the user ends that: the marker's title as it was given, with Return.
        EXPECT_TRUE(QTest::qWaitFor([&] { return history->numUndoCommands() > steps; }, 5000)) << row.what;
        root->endCanvasTextEditing();
        if (QLineEdit* const field = markerTitleField())
            QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(history->numUndoCommands(), steps + 1) << row.what;
        // Undo comes back once the marker's title field has given the keys back, which a loaded machine
        // takes more than one turn of the event loop for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return menus->validate(undo); }, 5000)) << row.what;
        EXPECT_EQ(undo->text().toStdString(), std::string("&Undo ") + row.step) << row.what;
        menus->trigger(undo);
        ASSERT_TRUE(menus->validate(redo)) << row.what;
        EXPECT_EQ(redo->text().toStdString(), std::string("&Redo ") + row.step) << row.what;
        while (history->numUndoCommands() > atStart && menus->validate(undo))
            menus->trigger(undo);
    }
}

// The field of the marker title prompt that shows; null while none does.
QLineEdit* shownMarkerTitleField() {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* const title = dynamic_cast<VtEditor::TOCEntryEditor*>(widget); title && title->isVisible())
            return title->findChild<QLineEdit*>();
    return nullptr;
}

// A box that says an operation failed, shown; empty while none is.
std::string shownFailureBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() &&
            (widget->objectName() == "operationFailureAlert" || widget->objectName() == "EditFailedAlert" ||
             widget->objectName() == "UnexpectedErrorAlert"))
            return widget->objectName().toStdString();
    return std::string();
}

// Add Marker pressed twice before the marker rail has slid open, the playhead unmoved: the first
// press waits for the rail, the second finds no marker yet and makes it; when the rail is open the
// first press's marker is the one already there. One marker, one step, and the editor goes on; a
// third press, with the marker at the playhead, is refused as the Edit menu greys it.
TEST_F(MenuBarTest, AddMarkerPressedTwiceMakesOneMarker) {
    EditorDocument* document = openWithSelectedClip(60, 30);
    ASSERT_TRUE(document);
    QMainWindow& window = *document->window();
    auto* const root = document->mainEditorWindow();
    auto const history = document->project()->commandHistory();
    auto const markers = [&] { return int(document->project()->timeline()->toc()->numKeyFrames()); };
    ASSERT_FALSE(root->isTOCOpen());
    std::size_t const steps = history->numUndoCommands();
    if (auto* const timeline = dynamic_cast<VtEditor::CocoaWidget*>(root->timelineWidget()))
        timeline->view()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->isTOCOpen() && !root->isAuxViewSliding(); }, 5000))
        << "the marker rail did not slide open";
    QApplication::processEvents();
    EXPECT_EQ(markers(), 1);
    EXPECT_EQ(history->numUndoCommands(), steps + 1);
    EXPECT_EQ(shownFailureBox(), "");
    if (QLineEdit* const field = shownMarkerTitleField())
        QTest::keyClick(field, Qt::Key_Return);

    VeltranoZuMenuBar* const menus = menusOf(&window);
    EXPECT_FALSE(menus->validate(menus->action("addTOCEntry:")));
    menus->action("addTOCEntry:")->setEnabled(true);
    QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(markers(), 1);
    EXPECT_EQ(history->numUndoCommands(), steps + 1);
    EXPECT_FALSE(menus->action("addTOCEntry:")->isEnabled());
}

// Every item of the menus fired twice in a row, by its key where it has one and otherwise as an item
// left enabled by an earlier look fires, in each state where menus grey some of them: the editor
// lives and shows no failure, an item its menu greys changes neither the project nor its history, an
// edit that cannot be made twice at one place makes one step, and whatever the two made are whole
// steps: the history brought back, the project's document is as the state began. Items that wait
// for a person in a dialog, end the window or the program, open another program or change the
// window's mode for the rows after them are fired only where their menus grey them.
TEST_F(MenuBarTest, EveryItemFiredTwiceInEachStateIsRefusedWhereGreyedAndLeavesWholeSteps) {
    EditorDocument* document = openWithSelectedClip(60, 30, true);
    ASSERT_TRUE(document);
    QMainWindow& window = *document->window();
    VeltranoZuMenuBar* const menus = menusOf(&window);
    auto* const root = document->mainEditorWindow();
    auto const project = document->project();
    auto const history = project->commandHistory();
    std::string const packagePath = m_scratch.path().string();

    std::set<std::string> waitsForAPerson = {"newDocument:",    "openDocument:",
                                             "addRecording:",   "importFile:",
                                             "performClose:",   "terminate:",
                                             "export:",         "exportToQuickTime:",
                                             "exportCaptions:", "exportAudioForCaptioning:",
                                             "saveFrameAs:",    "shareToSharevale:",
                                             "shareToYouTube:", "shareToPellux:",
                                             "showPrefs:",      "clearRecentDocuments:",
                                             "saveDocumentAs:", "toggleCanvasMode:",
                                             "adjustCanvas:"};
    for (VeltranoZuMenuBar::Item const& item : VeltranoZuMenuBar::items())
        if (item.title && std::string(item.menu) == "&Help")
            waitsForAPerson.insert(item.action);
    // Made once where their menus let them: the second finds the first's result in the way.
    std::set<std::string> const once = {"addTOCEntry:",
                                        "addTOCEntryToMedia:",
                                        "delete:",
                                        "rippleDelete:",
                                        "cut:",
                                        "rippleCut:",
                                        "splitSelectedMediaAtPlayhead:",
                                        "splitAllMediaAtPlayhead:",
                                        "trimStartToPlayhead:",
                                        "trimEndToPlayhead:"};

    // The project's document without what it keeps beside the edits, outside the history: the tracks'
    // heights (view settings; a text's track comes and goes) and a clip's note that no effect was
    // applied, written the first time it is asked.
    auto const edits = [&] {
        std::istringstream lines(VtEditor::ProjectDocumentFile::projectXML(*project, packagePath));
        std::string kept;
        for (std::string line; std::getline(lines, line);)
            if (line.find("key=\"trackHeight\"") == std::string::npos &&
                line.find("key=\"effectApplied\" val=\"none\"") == std::string::npos)
                kept += line + "\n";
        return kept;
    };

    std::vector<QAction*> items = menus->actions();
    items.insert(items.end(), menus->describedActions().begin(), menus->describedActions().end());

    auto const focusTimeline = [&] {
        QApplication::setActiveWindow(&window);
        if (auto* const timeline = dynamic_cast<VtEditor::CocoaWidget*>(root->timelineWidget()))
            timeline->view()->setFocus(Qt::MouseFocusReason);
    };
    // Ends what an item leaves open for the user to go on with: a marker's title, a text callout.
    auto const endTyping = [&] {
        if (QLineEdit* const field = shownMarkerTitleField())
            QTest::keyClick(field, Qt::Key_Return);
        root->endCanvasTextEditing();
        QApplication::processEvents();
    };
    auto const select = [&](long long playhead) {
        root->stopPlayback();
        root->editDelegate()->selectAllMedia();
        root->setPlayheadTime(playhead);
    };
    EditorDocument* second = nullptr;
    struct State {
        char const* name;
        std::function<void()> enter;
    };
    std::vector<State> const states = {
        {"nothing selected",
         [&] {
             select(30);
             root->editDelegate()->deselectAllMedia();
         }},
        {"the playhead at tick 0", [&] { select(0); }},
        {"the playhead at the end", [&] { select(project->timeline()->endTime()); }},
        {"during playback",
         [&] {
             select(30);
             root->playStopButtonPressed(nullptr);
         }},
        {"a marker at the playhead",
         [&] {
             select(45);
             if (!project->timeline()->parameterHasKeyFrameAtTime(project->timeline()->toc(),
                                                                  VtMediaLib::SafeRational(45))) {
                 DocumentMenuActions::perform(*document, "addTOCEntry:");
                 ASSERT_TRUE(QTest::qWaitFor(
                     [&] {
                         return project->timeline()->parameterHasKeyFrameAtTime(project->timeline()->toc(),
                                                                                VtMediaLib::SafeRational(45));
                     },
                     5000))
                     << "no marker at the playhead";
                 endTyping();
             }
         }},
        {"two projects open",
         [&] {
             if (!second) {
                 second = openDocument();
                 ASSERT_TRUE(second);
             }
             select(30);
         }},
    };
    for (State const& state : states) {
        for (QAction* item : items) {
            std::string const name = item->objectName().toStdString();
            std::string const what = name + " (" + item->text().toStdString() + ") with " + state.name;
            SCOPED_TRACE(what);
            ASSERT_NO_FATAL_FAILURE(state.enter()) << state.name;
            focusTimeline();
            QApplication::processEvents();
            // During playback the playhead moves on between the two: each may edit at its own time.
            bool const playing = root->playState()->isPlaying();
            bool const greyed = !menus->validate(item);
            if (!greyed && waitsForAPerson.count(name))
                continue;
            VtMediaLib::CommandHistoryState const before = project->commandState();
            std::size_t const undos = history->numUndoCommands();
            std::size_t const redos = history->numRedoCommands();
            std::string const document = edits();
            for (int fired = 0; fired < 2; ++fired) {
                // Left enabled by an earlier look, as a key pressed again before the first's edit shows.
                item->setEnabled(true);
                if (!item->shortcut().isEmpty() && fired == 0) {
                    focusTimeline();
                    QTest::keySequence(&window, item->shortcut());
                } else {
                    item->trigger();
                }
                QApplication::processEvents();
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !root->isAuxViewSliding(); }, 5000)) << what;
            QApplication::processEvents();
            endTyping();
            EXPECT_EQ(shownFailureBox(), "") << what;
            if (greyed) {
                EXPECT_EQ(history->numUndoCommands(), undos) << what;
                EXPECT_EQ(history->numRedoCommands(), redos) << what;
                EXPECT_EQ(history->getCurrentUndoStackTop(), before.undoTop()) << what;
            } else if (once.count(name) && !playing) {
                EXPECT_EQ(history->numUndoCommands(), undos + 1) << what;
            }
            root->stopPlayback();
            project->restoreCommandState(before);
            // Compared whole, printed only as which item differed: the documents are long.
            EXPECT_TRUE(edits() == document) << "the project's document differs after " << what;
        }
    }
}

TEST_F(MenuBarTest, AShortcutOfADisabledItemDoesNothing) {
    EditorDocument* document = openDocument();
    ASSERT_TRUE(document);
    AppShellTest::addMovieClip(document->project(), m_scratch.path(), 0, 30);
    VeltranoZuMenuBar* menus = menusOf(document->window());
    // Validated as enabled (nothing selected yet lets Select All work), then the state changes: the
    // shortcut validates again before it is taken.
    menus->validateAll();
    ASSERT_TRUE(menus->action("undo:")->isEnabled());
    auto const history = document->project()->commandHistory();
    document->project()->undo();
    document->project()->undo();
    std::size_t const undos = history->numUndoCommands();
    // The action was last validated enabled; the key press validates it disabled and it is not run.
    menus->action("undo:")->setEnabled(true);
    QTest::keyClick(document->window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(history->numUndoCommands(), undos);
    EXPECT_FALSE(menus->action("undo:")->isEnabled());
}

TEST_F(MenuBarTest, WhileTheUserTypesTheSelectionCommandsAreOff) {
    EditorDocument* document = openWithSelectedClip(60, 30);
    ASSERT_TRUE(document);
    VeltranoZuMenuBar* menus = menusOf(document->window());
    QApplication::clipboard()->setText("Hello");
    char const* const selectionCommands[] = {"cut:",
                                             "copy:",
                                             "delete:",
                                             "splitSelectedMediaAtPlayhead:",
                                             "trimStartToPlayhead:",
                                             "splitAllMediaAtPlayhead:",
                                             "addCustomAction:"};
    menus->validateAll();
    for (char const* action : selectionCommands)
        EXPECT_TRUE(menus->action(action)->isEnabled()) << action;

    auto* field = new QLineEdit(document->window());
    field->show();
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    menus->validateAll();
    for (char const* action : selectionCommands)
        EXPECT_FALSE(menus->action(action)->isEnabled()) << action;
    // Paste is the text field's own to decide.
    EXPECT_TRUE(menus->action("paste:")->isEnabled());
    // Ctrl+A selects the field's text, not the clips.
    field->setText("typed");
    document->mainEditorWindow()->editDelegate()->deselectAllMedia();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field->selectedText(), "typed");
    EXPECT_EQ(document->mainEditorWindow()->selection()->numSelectedObjects(), 0);
}

// Every clip on the tracks of the project's unified mixer.
int allClipsOn(EditorDocument& document) {
    auto const mixer = VtEditor::Veltrano::unifiedMixer(document.project());
    int count = 0;
    for (int t = 0; t < mixer->numTracks(); ++t)
        count += mixer->trackAtIndex(unsigned(t))->numMedias();
    return count;
}

int sourcesOf(EditorDocument& document) {
    VtMediaLib::SourceBin const& bin = *document.project()->sourceBin();
    return int(std::distance(bin.begin(), bin.end()));
}

TEST_F(MenuBarTest, ClipsCopiedInOneProjectPasteInAnotherUntilTheClipboardTakesNewerText) {
    EditorDocument* first = openDocument();
    ASSERT_TRUE(first);
    AppShellTest::addMovieClip(first->project(), m_scratch.path(), 0, 60);
    VeltranoZuMenuBar* firstMenus = menusOf(first->window());
    // The clip carries an effect and an animation.
    first->mainEditorWindow()->editDelegate()->selectAllMedia();
    first->mainEditorWindow()->setPlayheadTime(40);
    firstMenus->trigger(firstMenus->action("addFXColorize:"));
    first->mainEditorWindow()->editDelegate()->selectAllMedia();
    firstMenus->trigger(firstMenus->action("addCustomAction:"));
    int const firstActions = first->project()->actionBin()->numActions();
    ASSERT_GT(firstActions, 0);

    EditorDocument* second = openDocument();
    ASSERT_TRUE(second);
    VeltranoZuMenuBar* secondMenus = menusOf(second->window());
    QApplication::clipboard()->clear();
    EXPECT_FALSE(secondMenus->validate(secondMenus->action("paste:"))) << "an empty clipboard";

    first->mainEditorWindow()->editDelegate()->selectAllMedia();
    firstMenus->trigger(firstMenus->action("copy:"));
    ASSERT_TRUE(VtEditor::CurrentClipping::globalCurrentClipping);
    EXPECT_TRUE(firstMenus->validate(firstMenus->action("paste:")));
    // The other open project takes the clip, by the menu and by its shortcut.
    ASSERT_TRUE(secondMenus->validate(secondMenus->action("paste:")));
    QTest::keyClick(second->window(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(allClipsOn(*second), 1);
    // Its movie became a source of that project, its effect came with it, and the project it came
    // from is as it was.
    EXPECT_EQ(sourcesOf(*second), 1);
    EXPECT_TRUE(secondMenus->validate(secondMenus->action("removeVideoAllFilters:")));
    EXPECT_EQ(first->project()->actionBin()->numActions(), firstActions);
    EXPECT_EQ(allClipsOn(*first), 1);
    // Pasted again, the clip takes the source the project holds for its movie now.
    secondMenus->trigger(secondMenus->action("paste:"));
    EXPECT_EQ(allClipsOn(*second), 2);
    EXPECT_EQ(sourcesOf(*second), 1);
    auto const undo = secondMenus->action("undo:");
    ASSERT_TRUE(secondMenus->validate(undo));
    EXPECT_EQ(undo->text().toStdString(), "&Undo Paste");
    secondMenus->trigger(undo);
    EXPECT_EQ(allClipsOn(*second), 1);
    EXPECT_EQ(sourcesOf(*second), 1);
    ASSERT_TRUE(secondMenus->validate(undo));
    EXPECT_EQ(undo->text().toStdString(), "&Undo Paste");
    secondMenus->trigger(undo);
    EXPECT_EQ(allClipsOn(*second), 0);
    EXPECT_EQ(sourcesOf(*second), 0);

    // Text copied in another program afterwards is what the clipboard offers now: it pastes as a new
    // text, in either project, and the older clip does not come back.
    QApplication::clipboard()->setText("from elsewhere");
    EXPECT_TRUE(secondMenus->validate(secondMenus->action("paste:")));
    secondMenus->trigger(secondMenus->action("paste:"));
    EXPECT_EQ(allClipsOn(*second), 1);
    EXPECT_EQ(sourcesOf(*second), 0) << "the movie came with the text";
    second->mainEditorWindow()->endCanvasTextEditing();
    ASSERT_TRUE(secondMenus->validate(undo));
    EXPECT_EQ(undo->text().toStdString(), "&Undo Paste");
    firstMenus->trigger(firstMenus->action("paste:"));
    EXPECT_EQ(allClipsOn(*first), 2);
    EXPECT_EQ(sourcesOf(*first), 1);

    // A marker that another editor process left stands for no clip held here: nothing to paste.
    auto* foreign = new QMimeData();
    foreign->setData(VtEditor::ClippingPasteboard::clippingType, "VtMediaLibClippingType 1 1");
    QApplication::clipboard()->setMimeData(foreign);
    EXPECT_FALSE(secondMenus->validate(secondMenus->action("paste:")));
    EXPECT_FALSE(firstMenus->validate(firstMenus->action("paste:")));
}

// The first clip of the project's unified mixer.
std::shared_ptr<VtMediaLib::Media const>
firstClipOf(std::shared_ptr<ZuMediaLib::ZuProject const> const& project) {
    auto const mixer = VtEditor::Veltrano::unifiedMixer(project);
    for (int t = 0; mixer && t < mixer->numTracks(); ++t) {
        auto const track = mixer->trackAtIndex(unsigned(t));
        if (track->numMedias() > 0)
            return std::as_const(*track).medias().begin()->second;
    }
    return nullptr;
}

// The clip of the project's unified mixer that starts at the tick; null when none does.
std::shared_ptr<VtMediaLib::Media const>
clipStartingAt(std::shared_ptr<ZuMediaLib::ZuProject const> const& project, long long tick) {
    auto const mixer = VtEditor::Veltrano::unifiedMixer(project);
    for (int t = 0; mixer && t < mixer->numTracks(); ++t)
        for (auto const& clip : mixer->trackAtIndex(unsigned(t))->allMedias())
            if (clip->trackRange().start() == tick)
                return clip;
    return nullptr;
}

std::vector<std::shared_ptr<ZuMediaLib::Action const>>
animationsOf(ZuMediaLib::ZuProject const& project, std::shared_ptr<VtMediaLib::Media const> const& clip) {
    auto const list = clip ? project.actionBin()->mediasActions(clip) : nullptr;
    return list ? std::vector<std::shared_ptr<ZuMediaLib::Action const>>(list->begin(), list->end())
                : std::vector<std::shared_ptr<ZuMediaLib::Action const>>();
}

// Whether the parameter is the clip's own or one of its effects'.
bool parameterOf(VtMediaLib::Media const& clip,
                 std::shared_ptr<VtMediaLib::Parameter<double> const> const& parameter) {
    if (clip.hasParameter(parameter))
        return true;
    auto const* effects = dynamic_cast<VtMediaLib::Effectable const*>(&clip);
    if (!effects)
        return false;
    for (auto const& effect : effects->allEffects())
        if (effect->hasParameter(parameter))
            return true;
    return false;
}

std::string documentOf(ZuMediaLib::ZuProject const& project) {
    std::ostringstream xml;
    project.toXML(xml);
    return xml.str();
}

// The mutex of the lock the model object answers to; null for an object that names none.
template <class T> VtMediaLib::ReadWriteMutex const* lockOf(T const& object) {
    auto const* part = dynamic_cast<VtMediaLib::SubProject const*>(&object);
    auto const lock = part ? part->projectMutex().lock() : nullptr;
    return lock ? &lock->mutex() : nullptr;
}

// The source of the clip's movie; null for a clip of none.
std::shared_ptr<VtMediaLib::Source const> sourceOf(VtMediaLib::Media const& clip) {
    VtMediaLib::SourceForMediaDispatcher finder;
    clip.receiveDispatcher(&finder);
    return finder.source();
}

bool holdsSource(ZuMediaLib::ZuProject const& project,
                 std::shared_ptr<VtMediaLib::Source const> const& source) {
    return project.sourceBin()->containsSource(source);
}

// The project a saved package's document reads back as; null when it does not read.
std::shared_ptr<ZuMediaLib::ZuProject> readBack(std::filesystem::path const& package) {
    VtEditor::VerifyXMLMacMissingFileHandler missing;
    ZuMediaLib::ZuParser parser(&missing, nullptr);
    parser.setPathPrefix(package.string());
    std::ifstream stream(package / "project.xml", std::ios::binary);
    return stream ? parser.parseProject(stream) : nullptr;
}

// A clip with an effect and an animation copied in one project and pasted in another lands there
// with both, its animation filed in that project's own action bin at the time the clip landed:
// undone and made again with the paste, changed there without changing the project it came from,
// copied and pasted again there with its animation, saved and read back. Nothing of it is the first
// project's: not its lock, not its movie's source, which that project's save moves into its own
// package while the first project keeps its file; and once the first project is closed and gone, the
// clip is still read, drawn and saved there.
TEST_F(MenuBarTest, AClipPastedInAnotherProjectBringsItsAnimationIntoThatProjectsOwnBin) {
    EditorDocument* first = openDocument();
    ASSERT_TRUE(first);
    AppShellTest::addMovieClip(first->project(), m_scratch.path(), 0, 60);
    VeltranoZuMenuBar* firstMenus = menusOf(first->window());
    first->mainEditorWindow()->editDelegate()->selectAllMedia();
    first->mainEditorWindow()->setPlayheadTime(40);
    firstMenus->trigger(firstMenus->action("addFXColorize:"));
    // Effects > Add Animation > Zoom In, which animates the clip's scale.
    first->mainEditorWindow()->editDelegate()->selectAllMedia();
    QAction* zoomIn = nullptr;
    for (QAction* item : firstMenus->menu(VeltranoZuMenuBar::kAnimationMenu)->actions())
        if (item->text() == "Zoom In")
            zoomIn = item;
    ASSERT_TRUE(zoomIn && firstMenus->validate(zoomIn));
    firstMenus->trigger(zoomIn);
    auto const source = firstClipOf(first->project());
    ASSERT_TRUE(source);
    auto const sourceAnimations = animationsOf(*first->project(), source);
    ASSERT_EQ(sourceAnimations.size(), 1u);
    auto const sourceSpan = sourceAnimations.front()->globalTimeRange();
    auto const sourceClipSpan = sourceAnimations.front()->parametricTimeRange();
    ASSERT_GT(sourceAnimations.front()->numParameterRanges(), 0);

    EditorDocument* second = openDocument();
    ASSERT_TRUE(second);
    VeltranoZuMenuBar* secondMenus = menusOf(second->window());
    auto const target = second->project();
    AppShellTest::addMovieClip(target, m_scratch.path(), 0, 120);
    first->mainEditorWindow()->editDelegate()->selectAllMedia();
    firstMenus->trigger(firstMenus->action("copy:"));
    std::string const sourceDocument = documentOf(*first->project());

    // Pasted at the other project's playhead.
    second->mainEditorWindow()->setPlayheadTime(90);
    QApplication::setActiveWindow(second->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(second->window()));
    QTest::keyClick(second->window(), Qt::Key_V, Qt::ControlModifier);
    auto const pasted = clipStartingAt(target, 90);
    ASSERT_TRUE(pasted) << "no clip was pasted at the playhead";
    auto animations = animationsOf(*target, pasted);
    ASSERT_EQ(animations.size(), 1u) << "the animation did not come with the clip";
    EXPECT_EQ(target->actionBin()->numActions(), 1);
    auto const animation = animations.front();
    EXPECT_EQ(animation->parametric(), pasted);
    EXPECT_EQ(animation->globalTimeRange().start(), sourceSpan.start() + VtMediaLib::SafeRational(90, 1));
    EXPECT_EQ(animation->globalTimeRange().duration(), sourceSpan.duration());
    EXPECT_EQ(animation->numParameterRanges(), sourceAnimations.front()->numParameterRanges());
    // The two projects share none of it: the clip, its effects, the animation and the parameters it
    // animates are the pasted clip's own.
    EXPECT_NE(pasted, source);
    EXPECT_NE(animation, sourceAnimations.front());
    auto const* pastedEffects = dynamic_cast<VtMediaLib::Effectable const*>(pasted.get());
    auto const* sourceEffects = dynamic_cast<VtMediaLib::Effectable const*>(source.get());
    ASSERT_TRUE(pastedEffects && sourceEffects);
    ASSERT_EQ(pastedEffects->numEffects(), sourceEffects->numEffects());
    for (int i = 0; i < pastedEffects->numEffects(); ++i)
        EXPECT_NE(pastedEffects->allEffects()[std::size_t(i)], sourceEffects->allEffects()[std::size_t(i)]);
    auto const ranges = animation->parameterRanges();
    for (auto const& range : *ranges) {
        EXPECT_TRUE(parameterOf(*pasted, range->parameter())) << range->parameter()->ident();
        EXPECT_FALSE(parameterOf(*source, range->parameter())) << range->parameter()->ident();
    }
    // Nor their lock or the movie's source: all of it answers to this project's lock, as its own
    // clip does, and the movie is a source of this project, made for the same file.
    VtMediaLib::ReadWriteMutex const* const targetLock = lockOf(*firstClipOf(target));
    ASSERT_TRUE(targetLock);
    EXPECT_NE(lockOf(*source), targetLock);
    EXPECT_EQ(lockOf(*pasted), targetLock);
    for (auto const& effect : pastedEffects->allEffects())
        EXPECT_EQ(lockOf(*effect), targetLock) << effect->name();
    EXPECT_EQ(lockOf(*animation), targetLock);
    for (auto const& range : *ranges)
        EXPECT_EQ(lockOf(*range->parameter()), targetLock) << range->parameter()->ident();
    auto const pastedSource = sourceOf(*pasted);
    auto const firstSource = sourceOf(*source);
    ASSERT_TRUE(pastedSource && firstSource);
    EXPECT_NE(pastedSource, firstSource);
    EXPECT_TRUE(holdsSource(*target, pastedSource));
    EXPECT_FALSE(holdsSource(*first->project(), pastedSource));
    EXPECT_EQ(lockOf(*pastedSource), targetLock);
    std::string const firstMovie = firstSource->mediaFileStats()->filename();
    EXPECT_EQ(pastedSource->mediaFileStats()->filename(), firstMovie);
    EXPECT_EQ(documentOf(*first->project()), sourceDocument) << "the project it came from changed";
    EXPECT_EQ(animationsOf(*first->project(), source), sourceAnimations);

    // Undo takes the animation away with the clip; redo brings both back.
    QAction* const undo = secondMenus->action("undo:");
    QAction* const redo = secondMenus->action("redo:");
    ASSERT_TRUE(secondMenus->validate(undo));
    secondMenus->trigger(undo);
    EXPECT_EQ(allClipsOn(*second), 1);
    EXPECT_EQ(target->actionBin()->numActions(), 0);
    ASSERT_TRUE(secondMenus->validate(redo));
    secondMenus->trigger(redo);
    ASSERT_EQ(clipStartingAt(target, 90), pasted);
    EXPECT_EQ(animationsOf(*target, pasted), animations);

    // Moving the animation there leaves the one it was copied from where it was.
    ASSERT_TRUE(target->zuExecute(ZuMediaLib::MoveActionCmd::create(animation, VtMediaLib::SafeRational(5))));
    EXPECT_EQ(animation->parametricTimeRange().start(), sourceClipSpan.start() + VtMediaLib::SafeRational(5));
    EXPECT_EQ(sourceAnimations.front()->parametricTimeRange().start(), sourceClipSpan.start());
    EXPECT_EQ(documentOf(*first->project()), sourceDocument) << "the project it came from changed";

    // Copied and pasted again there, the clip brings a copy of its animation into that project's
    // bin; the project it came from gets nothing of it.
    second->mainEditorWindow()->editDelegate()->deselectAllMedia();
    second->mainEditorWindow()->selection()->selectMedia(pasted);
    secondMenus->trigger(secondMenus->action("copy:"));
    second->mainEditorWindow()->setPlayheadTime(150);
    secondMenus->trigger(secondMenus->action("paste:"));
    auto const again = clipStartingAt(target, 150);
    ASSERT_TRUE(again) << "the second paste did not land at the playhead";
    auto const copied = animationsOf(*target, again);
    ASSERT_EQ(copied.size(), 1u) << "the copy made there lost its animation";
    EXPECT_EQ(copied.front()->parametricTimeRange(), animation->parametricTimeRange());
    EXPECT_EQ(target->actionBin()->numActions(), 2);
    EXPECT_EQ(documentOf(*first->project()), sourceDocument) << "the project it came from changed";

    // Saved and read back, the project holds each animation on its clip, where it was moved to.
    std::filesystem::path const package = m_scratch.path() / "Pasted.vlproj";
    VtEditor::DocumentError error;
    ASSERT_TRUE(second->saveDocumentAs(package.string(), false, &error)) << error.reason;
    auto const saved = readBack(package);
    ASSERT_TRUE(saved) << "the saved document does not read";
    EXPECT_EQ(saved->actionBin()->numActions(), 2);
    for (long long const tick : {90LL, 150LL}) {
        auto const savedAnimations = animationsOf(*saved, clipStartingAt(saved, tick));
        ASSERT_EQ(savedAnimations.size(), 1u)
            << "the saved document lost the animation of the clip at " << tick;
        EXPECT_EQ(savedAnimations.front()->globalTimeRange().start(),
                  sourceSpan.start() + VtMediaLib::SafeRational(tick + 5, 1));
        EXPECT_EQ(savedAnimations.front()->numParameterRanges(), animation->numParameterRanges());
    }
    // The save copied the movie into that package for its own source; the project it came from
    // still plays its own file, and saves and reads back with it.
    std::string const packageFolder = std::filesystem::weakly_canonical(package).string() + "/";
    EXPECT_EQ(std::filesystem::weakly_canonical(pastedSource->mediaFileStats()->filename())
                  .string()
                  .rfind(packageFolder, 0),
              0u)
        << pastedSource->mediaFileStats()->filename();
    EXPECT_EQ(sourceOf(*source), firstSource);
    EXPECT_EQ(firstSource->mediaFileStats()->filename(), firstMovie);
    EXPECT_EQ(documentOf(*first->project()), sourceDocument) << "the project it came from changed";
    std::filesystem::path const firstPackage = m_scratch.path() / "Origin.vlproj";
    ASSERT_TRUE(first->saveDocumentAs(firstPackage.string(), false, &error)) << error.reason;
    auto const firstSaved = readBack(firstPackage);
    ASSERT_TRUE(firstSaved) << "the first project's saved document does not read";
    EXPECT_EQ(allClipsOn(*first), 1);
    EXPECT_EQ(animationsOf(*firstSaved, clipStartingAt(firstSaved, 0)).size(), 1u);
    EXPECT_EQ(std::filesystem::weakly_canonical(pastedSource->mediaFileStats()->filename())
                  .string()
                  .rfind(packageFolder, 0),
              0u)
        << "the first project's save moved the pasted clip's movie";

    // The first project closes, and once a copy made here takes the clipboard nothing holds it any
    // longer. The pasted clips are this project's own: they are read, drawn and saved here.
    std::weak_ptr<ZuMediaLib::ZuProject> const firstProject = first->project();
    m_delegate->documentController()->closeDocument(first);
    second->mainEditorWindow()->editDelegate()->deselectAllMedia();
    second->mainEditorWindow()->selection()->selectMedia(again);
    secondMenus->trigger(secondMenus->action("copy:"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstProject.expired(); }, 5000))
        << "the closed project was kept";
    auto* const preview =
        dynamic_cast<VtEditor::CocoaPreviewWidget*>(second->mainEditorWindow()->previewWidget());
    ASSERT_TRUE(preview && preview->previewView());
    // Past the end of this project's own clip only the pasted one shows.
    second->mainEditorWindow()->setPlayheadTime(130);
    EXPECT_EQ(pasted->trackRange().start(), 90);
    EXPECT_EQ(pasted->trackRange().duration(), 60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview->previewView()->paintedFrameTime() == 130; }, 10000))
        << "no frame of the pasted clip was drawn";
    std::filesystem::path const kept = m_scratch.path() / "Kept.vlproj";
    ASSERT_TRUE(second->saveDocumentAs(kept.string(), false, &error)) << error.reason;
    auto const keptSaved = readBack(kept);
    ASSERT_TRUE(keptSaved) << "the document saved after the first project closed does not read";
    EXPECT_EQ(keptSaved->actionBin()->numActions(), 2);
    EXPECT_EQ(animationsOf(*keptSaved, clipStartingAt(keptSaved, 90)).size(), 1u);
}

// Clips grouped in one project and pasted in another come as a group of that project's own: the group
// and the clips inside answer to its lock and play its own sources of their movies, and once the first
// project is closed and gone, the group is still read and saved there.
TEST_F(MenuBarTest, AGroupPastedInAnotherProjectIsThatProjectsOwnOnceTheFirstIsGone) {
    EditorDocument* first = openDocument();
    ASSERT_TRUE(first);
    AppShellTest::addMovieClip(first->project(), m_scratch.path(), 0, 30);
    AppShellTest::addMovieClip(first->project(), m_scratch.path(), 30, 30);
    auto const mixer = VtEditor::Veltrano::unifiedMixer(first->project());
    auto const grouping = VtMediaLib::GroupCmd::create(mixer);
    for (auto const& clip : mixer->trackAtIndex(0)->allMedias())
        grouping->addMedia(clip);
    first->project()->execute(grouping);
    ASSERT_TRUE(grouping->group());
    VeltranoZuMenuBar* firstMenus = menusOf(first->window());
    first->mainEditorWindow()->editDelegate()->selectAllMedia();
    firstMenus->trigger(firstMenus->action("copy:"));

    EditorDocument* second = openDocument();
    ASSERT_TRUE(second);
    VeltranoZuMenuBar* secondMenus = menusOf(second->window());
    ASSERT_TRUE(secondMenus->validate(secondMenus->action("paste:")));
    secondMenus->trigger(secondMenus->action("paste:"));
    ASSERT_EQ(allClipsOn(*second), 1);
    EXPECT_EQ(sourcesOf(*second), 2);
    auto const pasted = std::dynamic_pointer_cast<VtMediaLib::Group const>(firstClipOf(second->project()));
    ASSERT_TRUE(pasted) << "the group did not come as a group";
    VtMediaLib::ReadWriteMutex const* const secondLock = &second->project()->mutex();
    EXPECT_EQ(lockOf(*pasted), secondLock);
    std::vector<std::shared_ptr<VtMediaLib::Media const>> inside;
    for (int t = 0; t < pasted->mixer()->numTracks(); ++t)
        for (auto const& clip : pasted->mixer()->trackAtIndex(unsigned(t))->allMedias())
            inside.push_back(clip);
    ASSERT_EQ(inside.size(), 2u);
    for (auto const& clip : inside) {
        EXPECT_EQ(lockOf(*clip), secondLock);
        auto const source = sourceOf(*clip);
        ASSERT_TRUE(source);
        EXPECT_TRUE(holdsSource(*second->project(), source));
        EXPECT_FALSE(holdsSource(*first->project(), source));
        EXPECT_EQ(lockOf(*source), secondLock);
    }

    std::weak_ptr<ZuMediaLib::ZuProject> const firstProject = first->project();
    m_delegate->documentController()->closeDocument(first);
    second->mainEditorWindow()->editDelegate()->selectAllMedia();
    secondMenus->trigger(secondMenus->action("copy:"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstProject.expired(); }, 5000))
        << "the closed project was kept";
    second->mainEditorWindow()->setPlayheadTime(45);
    EXPECT_EQ(pasted->trackRange().duration(), 60);
    std::filesystem::path const package = m_scratch.path() / "Grouped.vlproj";
    VtEditor::DocumentError error;
    ASSERT_TRUE(second->saveDocumentAs(package.string(), false, &error)) << error.reason;
    auto const saved = readBack(package);
    ASSERT_TRUE(saved) << "the saved document does not read";
    EXPECT_TRUE(std::dynamic_pointer_cast<VtMediaLib::Group const>(firstClipOf(saved)));
    VtMediaLib::SourceBin const& bin = *saved->sourceBin();
    EXPECT_EQ(std::distance(bin.begin(), bin.end()), 2);
}

// Two linked clips copied in one project are linked with each other when pasted in another.
TEST_F(MenuBarTest, LinkedClipsPastedInAnotherProjectStayLinked) {
    EditorDocument* first = openDocument();
    ASSERT_TRUE(first);
    AppShellTest::addMovieClip(first->project(), m_scratch.path(), 0, 30);
    auto const mixer = VtEditor::Veltrano::unifiedMixer(first->project());
    first->project()->execute(std::make_shared<NewNamedTrackCmd>(mixer, -1));
    auto const picture = mixer->trackAtIndex(0)->allMedias().front();
    first->project()->execute(VtMediaLib::AddMediaCmd::create(
        mixer->trackAtIndex(1), VtMediaLib::TrackMediaOps::sharedCopy(*picture), 0));
    auto const other = mixer->trackAtIndex(1)->allMedias().front();
    std::vector<std::shared_ptr<VtMediaLib::Media const>> const clips{picture, other};
    first->project()->execute(VtMediaLib::LinkCmd::create(clips.front(), clips.back()));
    ASSERT_TRUE(picture->isLinkedWith(other));
    VeltranoZuMenuBar* firstMenus = menusOf(first->window());
    first->mainEditorWindow()->editDelegate()->selectAllMedia();
    firstMenus->trigger(firstMenus->action("copy:"));

    EditorDocument* second = openDocument();
    ASSERT_TRUE(second);
    VeltranoZuMenuBar* secondMenus = menusOf(second->window());
    secondMenus->trigger(secondMenus->action("paste:"));
    auto const target = VtEditor::Veltrano::unifiedMixer(second->project());
    ASSERT_GE(target->numTracks(), 2);
    ASSERT_EQ(target->trackAtIndex(0)->numMedias(), 1);
    ASSERT_EQ(target->trackAtIndex(1)->numMedias(), 1);
    auto const pastedFirst = target->trackAtIndex(0)->allMedias().front();
    auto const pastedSecond = target->trackAtIndex(1)->allMedias().front();
    EXPECT_TRUE(pastedFirst->isLinkedWith(pastedSecond));
    EXPECT_FALSE(pastedFirst->isLinkedWith(clips.back()));
    EXPECT_FALSE(clips.front()->isLinkedWith(pastedSecond));
}

// What a paste brings in the project can save: a clip or a text pasted where it would run past the
// last tick a project holds is refused in one box naming the ticks and leaves no step, one that fits
// is taken; after each the project is saved and reads back.
TEST_F(MenuBarTest, WhatAPasteBringsInIsHeldToWhatTheProjectSaves) {
    long long const last = VtMediaLib::DocumentRanges::lastTick;
    EditorDocument* document = openDocument();
    ASSERT_TRUE(document);
    // A clip that ends at the last tick, its picture and sound on the first track.
    AppShellTest::addMovieClip(document->project(), m_scratch.path(), last - 60, 60);
    VeltranoZuMenuBar* menus = menusOf(document->window());
    VtEditor::MainEditorWindow* window = document->mainEditorWindow();
    auto const copyTheClip = [&] {
        window->editDelegate()->selectAllMedia();
        menus->trigger(menus->action("copy:"));
        ASSERT_TRUE(VtEditor::CurrentClipping::globalCurrentClipping);
    };
    auto const copyText = [] { QApplication::clipboard()->setText("from elsewhere"); };
    struct Row {
        char const* what;
        std::function<void()> copy;
        long long playhead;
        bool taken;
    };
    std::vector<Row> const rows = {
        {"a clip at the end", copyTheClip, last, false},
        {"a clip a tick before the end", copyTheClip, last - 1, false},
        {"a clip ending at the end", copyTheClip, last - 60, true},
        {"a text at the end", copyText, last, false},
        {"a text at the start", copyText, 0, true},
    };
    std::filesystem::path const package = m_scratch.path() / "Pasted.vlproj";
    std::filesystem::create_directories(package);
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        row.copy();
        window->setPlayheadTime(row.playhead);
        ASSERT_EQ(window->playheadTime(), row.playhead);
        int const clips = allClipsOn(*document);
        auto const history = document->project()->commandHistory();
        std::size_t const steps = history->numUndoCommands();
        AppShellTest::Answerer answer("OK");
        menus->trigger(menus->action("paste:"));
        window->endCanvasTextEditing();
        if (row.taken) {
            EXPECT_EQ(answer.asked, 0) << answer.title;
            EXPECT_EQ(allClipsOn(*document), clips + 1);
            EXPECT_EQ(history->numUndoCommands(), steps + 1);
        } else {
            EXPECT_EQ(answer.asked, 1);
            std::string const said = answer.title + " " + answer.message;
            EXPECT_NE(said.find("from tick " + std::to_string(row.playhead)), std::string::npos) << said;
            EXPECT_NE(said.find("a project holds ticks 0 to 16777216"), std::string::npos) << said;
            EXPECT_EQ(allClipsOn(*document), clips);
            EXPECT_EQ(history->numUndoCommands(), steps);
        }
        EXPECT_EQ(
            VtEditor::ProjectDocumentFile::writeOutXML(*document->project(), package.string(), false, true),
            0);
    }
}

// A text from another program longer than a document holds in one text, plain or rich, is refused in
// its box and adds nothing; the project saves and reads back.
TEST_F(MenuBarTest, APastedTextLongerThanADocumentHoldsIsRefused) {
    EditorDocument* document = openDocument();
    ASSERT_TRUE(document);
    VeltranoZuMenuBar* menus = menusOf(document->window());
    std::string const longest(VtMediaLib::DocumentRanges::longestRunBytes, 'a');
    std::filesystem::path const package = m_scratch.path() / "Long.vlproj";
    std::filesystem::create_directories(package);
    for (bool const rich : {false, true}) {
        SCOPED_TRACE(rich ? "rich text" : "plain text");
        // Another program puts its rich text beside the plain one; the rich one is what a paste takes.
        auto* data = new QMimeData();
        data->setText(QString::fromStdString(rich ? std::string("short") : longest));
        if (rich)
            data->setData(VtEditor::ClippingPasteboard::richTextType,
                          QByteArray::fromStdString("{\\rtf1\\ansi " + longest + "}"));
        QApplication::clipboard()->setMimeData(data);
        std::size_t const steps = document->project()->commandHistory()->numUndoCommands();
        AppShellTest::Answerer answer("Close");
        menus->trigger(menus->action("paste:"));
        EXPECT_EQ(answer.asked, 1);
        EXPECT_EQ(answer.name, "PasteTextErrorAlert");
        EXPECT_EQ(allClipsOn(*document), 0);
        EXPECT_EQ(document->project()->commandHistory()->numUndoCommands(), steps);
        EXPECT_EQ(
            VtEditor::ProjectDocumentFile::writeOutXML(*document->project(), package.string(), false, true),
            0);
    }
    QApplication::clipboard()->clear();
}

// Ctrl+Z and Ctrl+Shift+Z while a new text takes the keys take its typing back and make it again, and
// the text stays in editing: what is typed next goes on after the typing that came back.
TEST_F(MenuBarTest, UndoAndRedoOfTypingLeaveTheTextInEditing) {
    EditorDocument* document = openWithSelectedClip(60, 30);
    ASSERT_TRUE(document);
    QMainWindow& window = *document->window();
    VeltranoZuMenuBar* const menus = menusOf(&window);
    menus->trigger(menus->action("newTextObject:"));
    auto const editor = [] {
        return dynamic_cast<VtEditor::CocoaPreviewTextEditor*>(QApplication::focusWidget());
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor() && editor()->isEditing(); }, 5000))
        << "the new text does not take the keys";
    QTest::keyClicks(editor(), "Zq");
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(editor() && editor()->isEditing()) << "Ctrl+Z ended the editing";
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(editor() && editor()->isEditing()) << "Ctrl+Shift+Z ended the editing";
    QTest::keyClicks(editor(), "Xy");
    EXPECT_EQ(editor()->toPlainText().toStdString(), "ZqXy");
}

TEST_F(MenuBarTest, EffectAndPlayheadCommandsReachTheEditor) {
    EditorDocument* document = openWithSelectedClip(60, 20);
    ASSERT_TRUE(document);
    auto* root = document->mainEditorWindow();
    VeltranoZuMenuBar* menus = menusOf(document->window());

    // Edit > Split Selected Clips at Playhead by its shortcut: two clips, one undo step.
    std::size_t const undos = document->project()->commandHistory()->numUndoCommands();
    QTest::keyClick(document->window(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(clipsOn(*document), 2);
    EXPECT_EQ(document->project()->commandHistory()->numUndoCommands(), undos + 1);

    // Navigate > Jump to Beginning, Jump to End.
    menus->trigger(menus->action("jumpToBeginning:"));
    EXPECT_EQ(root->playheadTime(), 0);
    menus->trigger(menus->action("jumpToEnd:"));
    EXPECT_EQ(root->playheadTime(), document->project()->timeline()->endTime());

    // Effects > Add Effect > Colorize on the selected clips, at a playhead inside them.
    root->setPlayheadTime(10);
    root->editDelegate()->selectAllMedia();
    QAction* colorize = menus->action("addFXColorize:");
    ASSERT_TRUE(menus->validate(colorize));
    std::size_t const before = document->project()->commandHistory()->numUndoCommands();
    menus->trigger(colorize);
    EXPECT_GT(document->project()->commandHistory()->numUndoCommands(), before);
    EXPECT_TRUE(menus->validate(menus->action("removeVideoAllFilters:")));
}

// Commands that the menus of this desktop do not show are still the document's, for an item that
// sends them: the media-library export is off while the timeline is empty, and the developer's
// test arrow is a callout at the start of the timeline, one undo step each time.
TEST_F(MenuBarTest, TheMediaLibraryExportAndTheTestArrowAreCommandsOfTheDocument) {
    EditorDocument* document = openDocument();
    ASSERT_TRUE(document);
    VeltranoZuMenuBar* menus = menusOf(document->window());
    QAction exportItem;
    exportItem.setObjectName("exportForITunes:");
    ASSERT_TRUE(DocumentMenuActions::isDocumentAction("exportForITunes:"));
    EXPECT_FALSE(menus->validate(&exportItem));

    auto const calloutTracks = [&] {
        std::vector<int> tracks;
        auto const mixer = VtEditor::Veltrano::unifiedMixer(document->project());
        for (int i = 0; i < mixer->numTracks(); ++i)
            for (auto const& clip : mixer->trackAtIndex(unsigned(i))->allMedias())
                if (std::dynamic_pointer_cast<VtMediaLib::Callout const>(clip) &&
                    clip->trackRange().start() == 0)
                    tracks.push_back(i);
        return tracks;
    };
    std::size_t const undos = document->project()->commandHistory()->numUndoCommands();
    ASSERT_TRUE(DocumentMenuActions::perform(*document, "testAddArrow:"));
    ASSERT_TRUE(DocumentMenuActions::perform(*document, "testAddArrow:"));
    std::vector<int> const tracks = calloutTracks();
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_NE(tracks[0], tracks[1]);
    EXPECT_EQ(document->project()->commandHistory()->numUndoCommands(), undos + 2);
    EXPECT_TRUE(menus->validate(&exportItem)) << "the timeline holds the callouts now";
    document->project()->undo();
    EXPECT_EQ(calloutTracks().size(), 1u);
}

TEST_F(MenuBarTest, TheAnimationLengthTruncatesToTicksAndAShortOneTurnsTheItemsOff) {
    EditorDocument* document = openWithSelectedClip(60, 40);
    ASSERT_TRUE(document);
    VeltranoZuMenuBar* menus = menusOf(document->window());
    struct Case {
        double seconds;
        long long ticks;
        bool enabled;
    };
    for (Case const c : {Case{1.0, 30, true}, Case{0.02, 0, false}, Case{0.5, 15, true}}) {
        AppShellTest::defaults().setObject("ActionDuration", c.seconds);
        EXPECT_EQ(EditorMenuValidator::actionTicks(*document->project()), c.ticks) << c.seconds;
        EXPECT_EQ(menus->validate(menus->action("addCustomAction:")), c.enabled) << c.seconds;
    }
    AppShellTest::defaults().removeObject("ActionDuration");
}

// The texts of a menu's entries from the top, a separator as "-".
std::vector<std::string> entriesOf(QMenu const& menu) {
    std::vector<std::string> texts;
    for (QAction const* item : menu.actions())
        texts.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    return texts;
}

// How many pixels of the window show a picture animation's arrow (its tail's blue).
int arrowPixels(QWidget& window) {
    QImage const image = window.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor const c = image.pixelColor(x, y);
            count += std::abs(c.red() - 89) <= 3 && std::abs(c.green() - 153) <= 3 &&
                     std::abs(c.blue() - 243) <= 3;
        }
    return count;
}

TEST_F(MenuBarTest, TheAnimationAndSoundActionMenusHoldTheLoadersDescriptors) {
    EditorDocument* document = openDocument();
    ASSERT_TRUE(document);
    VeltranoZuMenuBar* menus = menusOf(document->window());
    QMenu* animations = menus->menu(VeltranoZuMenuBar::kAnimationMenu);
    QMenu* sounds = menus->menu(VeltranoZuMenuBar::kAudioActionMenu);
    ASSERT_TRUE(animations && sounds);
    // Both are entries of the Effects menu.
    QMenu* effects = menus->menu("Effe&cts");
    ASSERT_TRUE(effects);
    EXPECT_TRUE(effects->actions().contains(animations->menuAction()));
    EXPECT_TRUE(effects->actions().contains(sounds->menuAction()));
    EXPECT_EQ(animations->title(), "Add &Animation");
    EXPECT_EQ(sounds->title(), "Add A&udio Action");
    EXPECT_EQ(entriesOf(*animations),
              (std::vector<std::string>{"Custom Animation", "-", "Fade In", "Fade Out", "Restore", "Zoom In",
                                        "Zoom Out", "-", "Spin", "Center", "Dim"}));
    EXPECT_EQ(entriesOf(*sounds),
              (std::vector<std::string>{"Custom Audio Action", "-", "Lower Volume", "Raise Volume"}));
    // Each item carries the description of the loader's descriptor of its name.
    VtEditor::PluginLoader const* loader = m_delegate->pluginLoader();
    ASSERT_TRUE(loader);
    auto const descriptionNamed = [](std::vector<VtEditor::AssetPtr> const& list, QString const& name) {
        for (auto const& asset : list)
            if (auto const action = std::dynamic_pointer_cast<VtEditor::ActionDescriptor>(asset))
                if (action->name() == name)
                    return action->actionDescription();
        return VtEditor::ActionDescriptor::DescriptionPtr();
    };
    ASSERT_EQ(menus->describedActions().size(), 10u);
    for (QAction* item : menus->describedActions()) {
        bool const audio = item->objectName() == "addAudioFXAction:";
        EXPECT_TRUE(audio || item->objectName() == "addAnimation:") << item->text().toStdString();
        auto const expected = descriptionNamed(
            audio ? loader->audioEffectDescriptors() : loader->actionDescriptors(), item->text());
        ASSERT_TRUE(expected) << item->text().toStdString();
        EXPECT_EQ(item->data().value<DocumentMenuActions::DescriptionRef>(), expected)
            << item->text().toStdString();
    }
}

TEST_F(MenuBarTest, TheAnimationItemsAreOnForASelectedClipOfTheirKindWithThePlayheadInside) {
    EditorDocument* document = openDocument();
    ASSERT_TRUE(document);
    auto const project = document->project();
    // A picture clip of 60 ticks, then a second of sound (30 ticks) from 70 on.
    AppShellTest::addMovieClip(project, m_scratch.path(), 0, 60);
    std::string const sound = m_scratch.file("sound.m4a");
    VtMediaLibTest::writeMedia(sound, {}, {VtMediaLibTest::AudioShape{}});
    auto load = VtMediaLib::LoadSourceCmd::create(sound);
    project->execute(load);
    project->execute(VtMediaLib::AddMediaCmd::create(
        VtEditor::Veltrano::unifiedMixer(project)->trackAtIndex(0),
        VtMediaLib::TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(0)), 70));
    auto* root = document->mainEditorWindow();
    VeltranoZuMenuBar* menus = menusOf(document->window());
    enum State { Nothing, InPicture, AtPictureStart, InSound, States };
    struct Row {
        char const* title;
        std::array<bool, States> enabled;
    };
    // Animations go on picture clips, sound actions on sound clips; never with the playhead on the
    // clip's edge, never without a selection.
    std::vector<Row> const rows = {
        {"Custom Animation", {false, true, false, false}},
        {"Zoom In", {false, true, false, false}},
        {"Spin", {false, true, false, false}},
        {"Fade Out", {false, true, false, false}},
        {"Custom Audio Action", {false, false, false, true}},
        {"Lower Volume", {false, false, false, true}},
        {"Raise Volume", {false, false, false, true}},
    };
    auto const itemTitled = [&](char const* title) -> QAction* {
        for (char const* path : {VeltranoZuMenuBar::kAnimationMenu, VeltranoZuMenuBar::kAudioActionMenu})
            for (QAction* item : menus->menu(path)->actions())
                if (item->text() == title)
                    return item;
        return nullptr;
    };
    for (State state : {Nothing, InPicture, AtPictureStart, InSound}) {
        root->editDelegate()->deselectAllMedia();
        if (state != Nothing)
            root->editDelegate()->selectAllMedia();
        root->setPlayheadTime(state == AtPictureStart ? 0 : state == InSound ? 90 : 40);
        openEveryMenu(*menus->menuBar());
        for (Row const& row : rows) {
            QAction* item = itemTitled(row.title);
            ASSERT_TRUE(item) << row.title;
            EXPECT_EQ(item->isEnabled(), row.enabled[state]) << row.title << " in state " << state;
        }
    }

    // Lower Volume on the sound: one step, which Edit > Undo names.
    std::size_t const undos = project->commandHistory()->numUndoCommands();
    menus->trigger(itemTitled("Lower Volume"));
    EXPECT_EQ(project->commandHistory()->numUndoCommands(), undos + 1);
    QAction* undo = menus->action("undo:");
    ASSERT_TRUE(menus->validate(undo));
    EXPECT_EQ(undo->text(), "&Undo Add Audio Action");
}

TEST_F(MenuBarTest, ZoomInChosenFromItsMenuAddsTheAnimationAsOneUndoStep) {
    EditorDocument* document = openWithSelectedClip(60, 40);
    ASSERT_TRUE(document);
    QMainWindow* window = document->window();
    VeltranoZuMenuBar* menus = menusOf(window);
    auto const project = document->project();
    auto const clip =
        std::as_const(*VtEditor::Veltrano::unifiedMixer(project)->trackAtIndex(0)).medias().begin()->second;
    auto const animations = [&] {
        auto const list = project->actionBin()->mediasActions(clip);
        return list ? list->size() : std::size_t(0);
    };
    ASSERT_EQ(animations(), 0u);
    QTest::qWait(50);
    int const arrowsBefore = arrowPixels(*window);
    std::size_t const undos = project->commandHistory()->numUndoCommands();

    // Effects > Add Animation > Zoom In, clicked in the open menu.
    QMenu* menu = menus->menu(VeltranoZuMenuBar::kAnimationMenu);
    QAction* zoomIn = nullptr;
    for (QAction* item : menu->actions())
        if (item->text() == "Zoom In")
            zoomIn = item;
    ASSERT_TRUE(zoomIn);
    menu->popup(window->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    ASSERT_TRUE(zoomIn->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(zoomIn).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return animations() == 1; }, 5000));

    // The action ends at the playhead, lasts the preferred second and is Zoom In's.
    auto const action = project->actionBin()->mediasActions(clip)->front();
    auto const span = action->globalTimeRange();
    EXPECT_EQ(span.start(), VtMediaLib::SafeRational(10, 1));
    EXPECT_EQ(span.duration(), VtMediaLib::SafeRational(30, 1));
    EXPECT_EQ(project->commandHistory()->numUndoCommands(), undos + 1);
    // The timeline shows its arrow on the clip.
    EXPECT_TRUE(QTest::qWaitFor([&] { return arrowPixels(*window) > arrowsBefore; }, 5000));

    // Edit > Undo names the step and takes it away, arrow and all.
    QAction* undo = menus->action("undo:");
    ASSERT_TRUE(menus->validate(undo));
    EXPECT_EQ(undo->text(), "&Undo Add Animation");
    menus->trigger(undo);
    EXPECT_EQ(animations(), 0u);
    EXPECT_EQ(project->commandHistory()->numUndoCommands(), undos);
    EXPECT_TRUE(QTest::qWaitFor([&] { return arrowPixels(*window) == arrowsBefore; }, 5000));
}

} // namespace
