// Text edited in place on the canvas and the canvas's context menu, on a shown project window on a
// private X server with the real canvas controller over a real project (a movie written with FFmpeg
// under a text box): a double click on the text box begins editing, typed keys reach the box's text
// keyframe in force at the playhead as one undo step; Escape keeps it as Ctrl+Return and a click
// elsewhere do; a right-click selects the clip under it and its menu's "Drop Shadow" adds the effect as one
// undo step. Also the model side: reading, writing and grouping of text changes.
#include "PreviewCanvasFixture.h"
#include "actionlib/InternalZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/preview/PreviewController.h"
#include "editor/core/preview/PreviewControllerState.h"
#include "editor/core/preview/PreviewOverlayEventHandlerImpl.h"
#include "editor/core/preview/StatefullPreviewController.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/qt/application/CocoaKeyEvent.h"
#include "editor/qt/assetBin/AssetBinController.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "editor/qt/preview/CanvasTextAccess.h"
#include "editor/qt/preview/CocoaPreviewOverlay.h"
#include "editor/qt/preview/CocoaPreviewTextEditor.h"
#include "editor/qt/util/DefaultNotificationCenter.h"
#include "editor/qt/widgets/CocoaOpenGLPreviewView.h"
#include "engine/playback/Preview.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/Track.h"
#include "rendering/text/RtfReader.h"
#include "support/DocumentText.h"
#include "support/PulseServer.h"
#include "support/XvfbServer.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

using VtEditor::PreviewController;
using VtEditor::SharedValue;
using VtEditorPreviewTest::waitFor;

namespace {

std::string const kNote = "{\\rtf1\\ansi{\\fonttbl\\f0\\fnil DejaVu Sans;}\\f0\\fs28 Note}";

std::string plain(std::string const& rtf) {
    auto const document = VtRenderLib::RtfReader::read(rtf);
    return document ? document->text : "(no RTF) " + rtf;
}

class CanvasTextEditingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { VtEditorPreviewTest::startCanvasSuite(); }
    void SetUp() override {
        VT_REQUIRE_XVFB();
        // A text box over the movie, on a track of its own above the movie's.
        auto const addBox = [this](VtEditorPreviewTest::CanvasWindow& window) {
            auto const mixer =
                std::const_pointer_cast<VtMediaLib::Mixer>(VtEditor::Veltrano::unifiedMixer(window.zu));
            auto track = VtMediaLib::NewTrackCmd<VtMediaLib::Mixer, VtMediaLib::Track>::create(mixer, -1);
            window.zu->execute(track);
            box = std::make_shared<VtMediaLib::TextBox>(
                kNote, 60, 160.0f, 60.0f, std::weak_ptr<VtMediaLib::ThreadSafe const>(window.project));
            window.zu->execute(VtMediaLib::AddMediaCmd::create(track->createdTrack(), box, 0));
        };
        world = std::make_unique<VtEditorPreviewTest::ControlledCanvas>(400, 300, 320, 240, 2, addBox);
        shown = world->shown.get();
        selection = world->selection;
        controller = world->controller.get();
        ASSERT_TRUE(shown->showAt(10));
    }
    void TearDown() override { world.reset(); }

    VtEditor::CocoaPreviewOverlay* overlay() const { return shown->view()->overlay(); }
    VtEditor::CocoaPreviewTextEditor* editor() const { return overlay()->textEditor(); }
    std::string boxText() const { return plain(box->text()->valueAtTime(VtMediaLib::RationalTime(0))); }
    std::size_t undos() const { return shown->zu->commandHistory()->numUndoCommands(); }
    std::size_t redos() const { return shown->zu->commandHistory()->numRedoCommands(); }
    std::string document() const {
        std::ostringstream out;
        shown->project->toXML(out);
        return VtTest::withoutObjectNumbers(out.str());
    }
    std::string stateName() const {
        return static_cast<VtEditor::StatefullPreviewController*>(controller)->state()->name();
    }
    // A key as the project window hands it to the canvas controller when the text editor passes it on.
    void windowKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(editor(), &event);
        ASSERT_FALSE(event.isAccepted());
        VtEditor::CocoaKeyEvent core(event);
        controller->respondsToKeyEvent(&core);
    }
    void beginEditing() {
        VtEditorCocoaTest::doubleClick(overlay(), QPoint(200, 150));
        ASSERT_TRUE(waitFor([&] { return stateName() == "TextEditState"; })) << stateName();
        ASSERT_TRUE(editor()->isEditing());
    }

    std::unique_ptr<VtEditorPreviewTest::ControlledCanvas> world;
    VtEditorPreviewTest::CanvasWindow* shown = nullptr;
    std::shared_ptr<VtMediaLib::TextBox> box;
    std::shared_ptr<VtEditor::ZuSelectedObjects> selection;
    PreviewController* controller = nullptr;
};

TEST_F(CanvasTextEditingTest, TypingIsOneUndoStepAndShowsOnTheCanvas) {
    beginEditing();
    std::size_t const before = undos();
    QImage const untyped = shown->view()->grab().toImage();
    editor()->setSelectedRange({4, 0});
    QTest::keyClicks(editor(), "abc");
    EXPECT_EQ("Noteabc", boxText());
    EXPECT_EQ(before + 1, undos());
    // The canvas shows the longer text (a frame asked for as the window's tender does on every
    // change of the project): pixels right of "Note" changed.
    EXPECT_TRUE(waitFor([&] {
        shown->tender->setIsDirty();
        return shown->view()->grab().toImage() != untyped;
    }));
    EXPECT_NE(std::string::npos, document().find("Noteabc"));
    windowKey(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ("SelectedState", stateName());
    EXPECT_EQ("Noteabc", boxText());
    shown->zu->undo();
    EXPECT_EQ("Note", boxText());
}

TEST_F(CanvasTextEditingTest, AnArrowKeyStartsANewStep) {
    beginEditing();
    std::size_t const before = undos();
    editor()->setSelectedRange({4, 0});
    QTest::keyClicks(editor(), "ab");
    QTest::keyClick(editor(), Qt::Key_Left);
    QTest::keyClicks(editor(), "c");
    EXPECT_EQ("Noteacb", boxText());
    EXPECT_EQ(before + 2, undos());
}

// Escape ends the editing as a click elsewhere does: the typed text stays, one undo step, which Undo
// takes back whole.
TEST_F(CanvasTextEditingTest, EscapeKeepsTheTypedTextAsOneUndoStep) {
    std::string const saved = document();
    beginEditing();
    std::size_t const undoBefore = undos();
    editor()->setSelectedRange({0, 0});
    QTest::keyClicks(editor(), "xyz");
    EXPECT_EQ("xyzNote", boxText());
    windowKey(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ("SelectedState", stateName());
    EXPECT_FALSE(editor()->isEditing());
    EXPECT_EQ("xyzNote", boxText());
    EXPECT_EQ(undoBefore + 1, undos());
    EXPECT_NE(std::string::npos, document().find("xyzNote"));
    shown->zu->undo();
    EXPECT_EQ("Note", boxText());
    EXPECT_EQ(saved, document());
    shown->zu->redo();
    EXPECT_EQ("xyzNote", boxText());
}

struct UndoCaretRow {
    char const* name;
    VtRenderLib::TextRange selection;
    std::vector<Qt::Key> typed;
    char const* whileTyped;
    std::size_t caret;
    char const* typedOn;
};

class CanvasTextUndoCaretTest : public CanvasTextEditingTest,
                                public ::testing::WithParamInterface<UndoCaretRow> {};

// Ctrl+Z takes a typing run back and leaves the caret after what the typing replaced: typing on goes
// on there as a step of its own, as after a new callout's whole text typed over and taken back ("Note"
// and the typing after it, never "N" + typing + "ote"); a deletion taken back puts the caret after what
// came back.
TEST_P(CanvasTextUndoCaretTest, TypingAfterUndoGoesOnAfterTheTextThatCameBack) {
    UndoCaretRow const& row = GetParam();
    beginEditing();
    std::size_t const before = undos();
    editor()->setSelectedRange(row.selection);
    for (Qt::Key key : row.typed)
        QTest::keyClick(editor(), key);
    EXPECT_EQ(row.whileTyped, boxText());
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ("Note", boxText());
    ASSERT_TRUE(editor()->isEditing());
    EXPECT_EQ(before, undos());
    EXPECT_EQ(editor()->selectedRange(), (VtRenderLib::TextRange{row.caret, 0}));
    QTest::keyClicks(editor(), "xy");
    EXPECT_EQ(row.typedOn, boxText());
    EXPECT_EQ(before + 1, undos()) << "the typing after the undo joined the step below";
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ("Note", boxText());
    EXPECT_TRUE(editor()->isEditing());
}

// Redo of the typing leaves the text in editing with the caret where the typing had left it: typing
// on goes on after it.
TEST_P(CanvasTextUndoCaretTest, TypingAfterRedoGoesOnAfterTheTypingThatCameBack) {
    UndoCaretRow const& row = GetParam();
    beginEditing();
    editor()->setSelectedRange(row.selection);
    for (Qt::Key key : row.typed)
        QTest::keyClick(editor(), key);
    VtRenderLib::TextRange const typedTo = editor()->selectedRange();
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ("Note", boxText());
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(row.whileTyped, boxText());
    ASSERT_TRUE(editor()->isEditing()) << "the redo ended the editing";
    EXPECT_EQ(editor()->selectedRange(), typedTo);
    QTest::keyClicks(editor(), "xy");
    std::string expected = row.whileTyped;
    expected.insert(std::size_t(typedTo.location), "xy");
    EXPECT_EQ(expected, boxText());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CanvasTextUndoCaretTest,
    ::testing::Values(
        UndoCaretRow{"WholeTextTypedOver", {0, 4}, {Qt::Key_Z, Qt::Key_Q}, "zq", 4, "Notexy"},
        UndoCaretRow{"TypedInItsMiddle", {2, 0}, {Qt::Key_A, Qt::Key_B}, "Noabte", 2, "Noxyte"},
        UndoCaretRow{"TypedAtItsEnd", {4, 0}, {Qt::Key_A, Qt::Key_B}, "Noteab", 4, "Notexy"},
        UndoCaretRow{"TwoLettersDeleted", {3, 0}, {Qt::Key_Backspace, Qt::Key_Backspace}, "Ne", 3, "Notxye"}),
    [](::testing::TestParamInfo<UndoCaretRow> const& info) { return std::string(info.param.name); });

TEST_F(CanvasTextEditingTest, EscapeKeepsWhenAnotherEditWasMadeMeanwhile) {
    beginEditing();
    editor()->setSelectedRange({4, 0});
    QTest::keyClicks(editor(), "ab");
    // An edit from elsewhere (the inspector, the timeline) while the text is edited.
    shown->zu->execute(std::make_shared<VtMediaLib::NullCmd>());
    shown->zu->execute(std::make_shared<VtMediaLib::NullCmd>());
    windowKey(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ("Noteab", boxText());
}

// The keys that reach the project window unhandled, handed to the canvas controller as the editor's
// window hands them to its core.
class TextEditingWindowKeys : public QObject {
public:
    TextEditingWindowKeys(QWidget* window, PreviewController* controller)
        : m_window(window), m_controller(controller) {
        m_window->installEventFilter(this);
    }
    ~TextEditingWindowKeys() override { m_window->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            keys.push_back({key->key(), key->modifiers()});
            VtEditor::CocoaKeyEvent core(*key);
            return m_controller->respondsToKeyEvent(&core);
        }
        return false;
    }
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;

private:
    QWidget* m_window;
    PreviewController* m_controller;
};

// A drag out of the asset bin ends the editing as Ctrl+Return does, keeping the typed text; while
// nothing is edited it sends no key at all.
TEST_F(CanvasTextEditingTest, ADragFromTheAssetBinKeepsTheTextAndEndsTheEditing) {
    TextEditingWindowKeys window(shown->view()->window(), controller);
    VtEditor::DefaultNotificationCenter::instance().post(
        VtEditor::AssetBinController::dragStartedNotification, nullptr);
    EXPECT_TRUE(window.keys.empty());
    beginEditing();
    std::size_t const before = undos();
    editor()->setSelectedRange({4, 0});
    QTest::keyClicks(editor(), "ab");
    ASSERT_EQ("Noteab", boxText());
    window.keys.clear();
    VtEditor::DefaultNotificationCenter::instance().post(
        VtEditor::AssetBinController::dragStartedNotification, nullptr);
    ASSERT_EQ(1u, window.keys.size());
    EXPECT_EQ(Qt::Key_Return, window.keys[0].first);
    EXPECT_EQ(Qt::ControlModifier, window.keys[0].second);
    EXPECT_EQ("SelectedState", stateName());
    EXPECT_FALSE(editor()->isEditing());
    EXPECT_EQ("Noteab", boxText());
    EXPECT_EQ(before + 1, undos());
}

TEST_F(CanvasTextEditingTest, TypingChangesTheKeyframeInForceAtThePlayhead) {
    // A second keyframe from tick 30 on; the playhead there shows it.
    std::string const later = "{\\rtf1\\ansi{\\fonttbl\\f0\\fnil DejaVu Sans;}\\f0\\fs28 Late}";
    box->text()->addKeyFrame(VtMediaLib::RationalTime(30), later, VtMediaLib::RationalTime(0));
    ASSERT_TRUE(shown->showAt(40));
    beginEditing();
    editor()->setSelectedRange({4, 0});
    QTest::keyClicks(editor(), "r");
    EXPECT_EQ("Note", plain(box->text()->valueAtTime(VtMediaLib::RationalTime(0))));
    EXPECT_EQ("Later", plain(box->text()->valueAtTime(VtMediaLib::RationalTime(30))));
}

TEST_F(CanvasTextEditingTest, ARightClickSelectsTheClipAndItsMenuAddsAnEffect) {
    ASSERT_EQ(0u, selection->numSelectedObjects());
    QMenu* const menu = overlay()->menuForPoint(QPoint(200, 150));
    ASSERT_EQ(overlay()->visualMediaContextMenu(), menu);
    EXPECT_TRUE(selection->isMediaSelected(box));
    QAction* const shadow = overlay()->action("m_dropShadowMenuItem");
    ASSERT_NE(nullptr, shadow);
    EXPECT_EQ("Drop Shadow", shadow->text().toStdString());
    // The colour key is named as its tile in the effects panel names it.
    ASSERT_NE(nullptr, overlay()->action("m_chromaKeyMenuItem"));
    EXPECT_EQ("Remove a Color", overlay()->action("m_chromaKeyMenuItem")->text().toStdString());
    ASSERT_TRUE(shadow->isEnabled());
    std::size_t const before = undos();
    std::string const plainDocument = document();
    shadow->trigger();
    EXPECT_EQ(before + 1, undos());
    EXPECT_NE(plainDocument, document());
    shown->zu->undo();
    EXPECT_EQ(plainDocument, document());
    // An empty spot of the canvas (outside it) opens the canvas's menu and leaves the selection.
    EXPECT_EQ(overlay()->canvasContextMenu(), overlay()->menuForPoint(QPoint(10, 10)));
    EXPECT_TRUE(selection->isMediaSelected(box));
}

TEST_F(CanvasTextEditingTest, ThereIsNoMenuUntilTheControllerHandsBothItsParts) {
    auto* const statefull = static_cast<VtEditor::StatefullPreviewController*>(controller);
    overlay()->setOverlayEventHandler(nullptr);
    EXPECT_EQ(nullptr, overlay()->menuForPoint(QPoint(200, 150)));
    EXPECT_FALSE(selection->isMediaSelected(box));
    overlay()->setOverlayEventHandler(statefull->overlayEventHandler());
    overlay()->setOverlayDataProvider(nullptr);
    EXPECT_EQ(nullptr, overlay()->menuForPoint(QPoint(200, 150)));
    overlay()->setOverlayDataProvider(statefull);
    EXPECT_EQ(overlay()->visualMediaContextMenu(), overlay()->menuForPoint(QPoint(200, 150)));
}

TEST_F(CanvasTextEditingTest, ARealRightClickOpensTheMenu) {
    VtEditorCocoaTest::press(overlay(), QPoint(200, 150), Qt::RightButton);
    EXPECT_TRUE(
        waitFor([&] { return QApplication::activePopupWidget() == overlay()->visualMediaContextMenu(); }));
    VtEditorCocoaTest::closeMenu(overlay());
    EXPECT_TRUE(selection->isMediaSelected(box));
}

TEST_F(CanvasTextEditingTest, WhileEditingARightClickOnTheTextShowsTheTextsMenuAndBesideItNone) {
    beginEditing();
    // The box (160 x 60) at the canvas's centre (200, 150): a point on its text and one beside it.
    QMenu* const onText = editor()->menuForWindowPoint(VtEditor::Point(210, 150));
    ASSERT_NE(nullptr, onText);
    EXPECT_FALSE(onText->actions().isEmpty());
    EXPECT_EQ(nullptr, editor()->menuForWindowPoint(VtEditor::Point(300, 150)));
    EXPECT_EQ(nullptr, editor()->menuForWindowPoint(VtEditor::Point(200, 200)));
}

TEST_F(CanvasTextEditingTest, EffectItemsNameTheirEffects) {
    // Items that add no effect name none.
    EXPECT_EQ("", overlay()->effectNameOf(overlay()->action("m_importMenuItem")));
    EXPECT_EQ("Autoframe", overlay()->effectNameOf(overlay()->action("m_autoframeMenuItem")));
}

// --- the model side ---------------------------------------------------------------------------------------

TEST_F(CanvasTextEditingTest, OwnChangesInARowAreOneStepUntilTheRunIsCut) {
    auto const media = VtEditor::CocoaEditorObjectFactory::instance().createPreviewMedia(box);
    struct Silent : VtEditor::UndoAdapterObserver {
        void undoItemAdded() override {}
        void undoItemCombined() override {}
    } silent;
    std::size_t const before = undos();
    {
        auto observer = std::make_shared<VtEditor::TextEditCommandObserver>(shown->zu, &silent);
        for (std::string const text : {"a", "ab", "abc"}) {
            std::string const rtf = "{\\rtf1 " + text + "}";
            VtEditor::TextSetter setter(observer, &rtf, 0);
            box->receiveDispatcher(&setter);
        }
        EXPECT_EQ(before + 1, undos());
        // The same text again executes nothing.
        std::string const same = "{\\rtf1 abc}";
        VtEditor::TextSetter setter(observer, &same, 0);
        box->receiveDispatcher(&setter);
        EXPECT_EQ(before + 1, undos());
        observer->m_previousCommandWasOwn = false;
        std::string const cut = "{\\rtf1 abcd}";
        VtEditor::TextSetter next(observer, &cut, 0);
        box->receiveDispatcher(&next);
        EXPECT_EQ(before + 2, undos());
        // A command after an empty one joins the empty one's step, whoever runs it.
        shown->zu->execute(std::make_shared<VtMediaLib::NullCmd>());
        std::string const joined = "{\\rtf1 abcde}";
        VtEditor::TextSetter after(observer, &joined, 0);
        box->receiveDispatcher(&after);
        EXPECT_EQ(before + 3, undos());
    }
    (void)media;
}

TEST_F(CanvasTextEditingTest, TextThatIsNotRtfIsEditedAsItStands) {
    EXPECT_EQ(0u, VtEditor::TextGetter::createAttributedStringFromRtfString("").text.size());
    VtRenderLib::RtfDocument const read =
        VtEditor::TextGetter::createAttributedStringFromRtfString("plain words");
    EXPECT_EQ("plain words", read.text);
    // One run in the look of text that names no font or size.
    ASSERT_EQ(1u, read.runs.size());
    EXPECT_EQ(11u, read.runs[0].end);
    EXPECT_TRUE(read.runs[0].fontFamily.empty());
    EXPECT_EQ(12.0f, read.runs[0].pointSize);
    // A pasted text or a new callout's "Abc" is stored as it was given: a double click edits it, and
    // what is typed is stored as RTF in one undo step.
    box->text()->changeKeyFrame(VtMediaLib::RationalTime(0), std::string("plain words"));
    beginEditing();
    std::size_t const before = undos();
    editor()->setSelectedRange({11, 0});
    QTest::keyClicks(editor(), "!");
    EXPECT_EQ("plain words!", boxText());
    EXPECT_EQ(before + 1, undos());
    shown->zu->undo();
    EXPECT_EQ("plain words", box->text()->valueAtTime(VtMediaLib::RationalTime(0)));
}

} // namespace
