// The caption tools in a real project window of a real document (the document controller's untitled
// project, shown on the private X server with a private sound server): the inspector's Captions
// panel shows and hides the caption track and says which a press will do, a click on a caption in the
// caption track opens the caption editor over the window, where typed text goes into the caption when
// Escape closes it, and a shortcut of the window's menus closes the editor and runs on the document.
#include "CaptionEditorFixture.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/timeline/CaptionTimelineEditor.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/MediaCaptionRangeWidget.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/properties/Caption/CaptionsPanelController.h"
#include "editor/qt/util/AttributedStrings.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "support/PulseServer.h"

#include <QPushButton>

using VtEditor::CaptionsPanelController;
using VtEditor::EditorDocument;

namespace {

class CaptionsOnProjectWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_CAPTION_DISPLAY();
        KryCaptureTest::PulseServer::shared();
        ::setenv("XDG_DATA_HOME", (m_scratch.path() / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_scratch.path() / "config").c_str(), 1);
        if (!VtEditor::EditorObjectFactory::instance()) {
            VtEditor::EditorObjectFactory::setInstance(&VtEditor::CocoaEditorObjectFactory::instance());
            m_installed = true;
        }
        m_controller = std::make_unique<VtEditor::VeltranoZuDocController>();
        // The window's menus, as the application gives them.
        m_controller->documentWindowMade = [](EditorDocument* made) {
            if (made->window())
                new VtEditor::VeltranoZuMenuBar(*made->window(), made, nullptr);
        };
        document = m_controller->openUntitledDocumentAndDisplay(true, nullptr);
        if (!document || !document->isEditorConfigured())
            GTEST_SKIP() << "the project window cannot show its editor here";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(document->window()));
        project = document->project();
        // A caption clip of 300 ticks on the first track, with three captions.
        clip =
            std::make_shared<VtMediaLib::Caption>("One", VtMediaLib::CaptionData::Lower, 300,
                                                  std::weak_ptr<VtMediaLib::ThreadSafe const>(project), true);
        project->execute(VtMediaLib::AddMediaCmd::create(
            VtEditor::Veltrano::unifiedMixer(project)->trackAtIndex(0), clip, 0));
        VtEditorTest::setCaptions(*project, clip, {{0, "One"}, {120, "Two"}, {210, "Three"}});
    }
    void TearDown() override {
        if (m_controller && document)
            m_controller->closeDocument(document);
        m_controller.reset();
        VtEditorCocoaTest::settle();
        if (m_installed)
            VtEditor::EditorObjectFactory::setInstance(nullptr);
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("XDG_CONFIG_HOME");
    }

    VtEditor::CocoaMainEditorWindow* editor() const { return document->mainEditorWindow(); }
    // The inspector's one captions panel (outside the window while it is not installed).
    static CaptionsPanelController* panel() {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* found = dynamic_cast<CaptionsPanelController*>(widget))
                return found;
        return nullptr;
    }
    void selectClip() { editor()->selection()->selectMedia(clip); }

    VtMediaLibTest::ScratchFolder m_scratch;
    bool m_installed = false;
    std::unique_ptr<VtEditor::VeltranoZuDocController> m_controller;
    EditorDocument* document = nullptr;
    std::shared_ptr<ZuMediaLib::ZuProject> project;
    std::shared_ptr<VtMediaLib::Caption> clip;
};

} // namespace

TEST_F(CaptionsOnProjectWindowTest, TheCaptionsPanelShowsAndHidesTheCaptionTrack) {
    // Selecting the caption clip puts the panel into the inspector.
    selectClip();
    ASSERT_TRUE(CaptionEditorTest::waitFor(
        [&] { return panel() && panel()->isVisible() && panel()->window() == document->window(); }));
    QPushButton* const button = panel()->editButton();
    EXPECT_EQ(panel()->selectionStatus(), "Captions");
    EXPECT_FALSE(editor()->isCaptionEditorOpen());
    EXPECT_EQ(button->text(), "Show Caption Track");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(editor()->isCaptionEditorOpen());
    EXPECT_EQ(button->text(), "Hide Caption Track");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(editor()->isCaptionEditorOpen());
    EXPECT_EQ(button->text(), "Show Caption Track");
    // Opened elsewhere: the title is right again once the panel is activated.
    editor()->openCaptionEditor();
    EXPECT_EQ(button->text(), "Show Caption Track");
    panel()->activatePanel();
    EXPECT_EQ(button->text(), "Hide Caption Track");
}

TEST_F(CaptionsOnProjectWindowTest,
       AClickOnACaptionInTheCaptionTrackOpensTheEditorWhoseTextGoesIntoTheCaption) {
    editor()->openCaptionEditor();
    VtEditor::CaptionTimelineEditor* const strip = editor()->timelineController()->captionEditor();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(CaptionEditorTest::waitFor([&] { return strip->editorWidget()->geometry().y() == 0; }))
        << "the caption track did not open";
    VtEditorCocoaTest::settle();
    ASSERT_EQ(strip->rangeWidgets().size(), 1u);
    auto* const lane = dynamic_cast<VtEditor::CocoaWidget*>(strip->rangeWidgets().begin()->second.front());
    ASSERT_NE(lane, nullptr);
    QWidget* const view = lane->view();
    ASSERT_TRUE(view && view->isVisible());
    // The middle of the second caption (ticks 120 to 210) on the lane.
    auto const* range = strip->rangeWidgets().begin()->second.front();
    double const pixelsPerTick = view->width() / double(range->mediaCaptionRange().duration());
    QPoint const where(int(165 * pixelsPerTick), view->height() / 2);
    QTest::mouseClick(view, Qt::LeftButton, {}, where);
    auto const shown = [&] {
        QWidget* const window = document->window()->findChild<QWidget*>("CaptionEditor");
        return window && window->isVisible();
    };
    ASSERT_TRUE(CaptionEditorTest::waitFor(shown)) << "no caption editor opened";
    EXPECT_EQ(editor()->selection()->selectedCaptionKeyFrame(), VtEditorTest::captionAt(clip, 120));
    QWidget* const window = document->window()->findChild<QWidget*>("CaptionEditor");
    ASSERT_NE(window, nullptr);
    auto* const text = window->findChild<VtEditor::CaptionEditorTextView*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), "Two");
    // Over the window, the play button's point of the window above its bottom edge.
    EXPECT_TRUE(document->window()->geometry().intersects(window->geometry()));
    ASSERT_TRUE(
        CaptionEditorTest::waitFor([&] { return QGuiApplication::focusWindow() == window->windowHandle(); }));
    QTest::keyClicks(text, "Typed");
    QTest::keyClick(text, Qt::Key_Escape);
    ASSERT_TRUE(CaptionEditorTest::waitFor(
        [&] { return !document->window()->findChild<QWidget*>("CaptionEditor"); }));
    auto const value = VtEditorTest::captionAt(clip, 120)->value().text();
    auto const written = VtEditor::attributedStringFromRTFString(value);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->toPlainText(), "Typed");
}

namespace {

int markerCount(ZuMediaLib::ZuProject const& project) {
    return int(std::as_const(*project.timeline()).toc()->numKeyFrames());
}

} // namespace

// A shortcut of the project window's menus, pressed in the caption editor: the editor closes with the
// text written and the command runs on the document (Edit > Add Marker).
TEST_F(CaptionsOnProjectWindowTest, AMenuShortcutPressedInTheCaptionEditorClosesItAndRunsOnTheDocument) {
    editor()->selection()->selectCaption(VtEditorTest::captionAt(clip, 0), clip);
    auto const finder = std::make_shared<VtMediaLib::ActiveMediaCaptionRangeFinder>(
        VtEditor::Veltrano::unifiedMixer(project), VtMediaLib::ActiveMediaCaptionRangeFinder::GroupHook());
    auto const preview = std::make_shared<VtEditor::SharedValue<bool>>(true);
    QPointer<QObject> const opened = dynamic_cast<VtEditor::CaptionEditorController*>(
        VtEditor::CocoaWidgetFactory::instance().createCaptionEditorWindow(
            project, editor()->selection(), editor()->playState(), finder, VtEditor::Point(600, 600), preview,
            false));
    ASSERT_TRUE(opened);
    auto* const controller = static_cast<VtEditor::CaptionEditorController*>(opened.data());
    EXPECT_EQ(controller->parentEditorWindow(), document->window());
    ASSERT_TRUE(CaptionEditorTest::waitFor(
        [&] { return QGuiApplication::focusWindow() == controller->window()->windowHandle(); }));
    int const markers = markerCount(*project);
    QTest::keyClicks(controller->textView(), "Kept");
    QTest::keyClick(controller->textView(), Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(CaptionEditorTest::waitFor([&] { return opened.isNull(); })) << "the editor stayed open";
    // The marker rail slides open first, then the marker is added.
    EXPECT_TRUE(CaptionEditorTest::waitFor([&] { return markerCount(*project) == markers + 1; }))
        << markerCount(*project);
    auto const written =
        VtEditor::attributedStringFromRTFString(VtEditorTest::captionAt(clip, 0)->value().text());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->toPlainText(), "Kept");
}
