// A project window opens with the project's whole length in the timeline's view, whatever the length,
// unless the view saved with the project gives a zoom of its own; an empty project keeps the default.
// A zoom saved in the document's view comes back at the slider unit it was saved at.
#include "editor/core/project/EditorDocPrefs.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/viewdata/EditorViewData.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/SliderWidget.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "medialib/timeline/Timeline.h"
#include "support/EditorProject.h"
#include "support/HeadlessMainEditorWindow.h"

#include <gtest/gtest.h>
#include <memory>

using VtEditor::Rect;
using VtEditorTest::EditorProject;
using VtEditorTest::HeadlessMainEditorWindow;
using VtTest::ClipKind;

namespace {

struct Opened {
    explicit Opened(long long lengthTicks) {
        p.addUnifiedMixer(2);
        // Clips of three seconds end to end.
        for (long long start = 0; start < lengthTicks; start += 90)
            p.placeOnUnified(ClipKind::Video, 0, start, 90);
        window.reset(HeadlessMainEditorWindow::create(&services.factory(), Rect(0, 0, 1280, 800)));
        window->configure(p.zu);
    }
    // Where the project's end lies, in pixels from the timeline's left edge.
    double endX() const { return window->timelineController()->positionForTime(p.zu->timeline()->endTime()); }
    double timelineWidth() const {
        return window->timelineController()->timelineWidget()->geometry().width();
    }

    VtEditorTest::InstalledWindowFactory services;
    EditorProject p;
    HeadlessMainEditorWindow::Owned window;
};

TEST(TimelineFitTest, AProjectOpensWithItsWholeLengthInView) {
    // Three seconds, twenty seconds and a minute at 30 ticks a second.
    for (long long const ticks : {90LL, 600LL, 1800LL}) {
        SCOPED_TRACE(ticks);
        Opened const opened(ticks);
        // The end stands a margin of 100 pixels and the track headers before the right edge.
        EXPECT_LT(opened.endX(), opened.timelineWidth() - 100);
        EXPECT_GT(opened.endX(), opened.timelineWidth() - 200);
    }
}

TEST(TimelineFitTest, AnEmptyProjectKeepsTheDefaultZoomAndASavedZoomWins) {
    {
        Opened const empty(0);
        EXPECT_EQ(25, empty.window->timelineZoom()->value);
    }
    Opened const saved(90);
    double const fitted = saved.window->calculatedZoomValue();
    auto view = std::make_shared<VtEditor::EditorViewData>();
    view->setZoomValue(fitted / 4);
    saved.window->setEditorViewData(view);
    EXPECT_NEAR(saved.window->calculatedZoomValue(), fitted / 4, fitted * 1e-6);
}

TEST(TimelineFitTest, AZoomSavedWithTheDocumentReopensAtTheSameSliderValue) {
    // Every whole unit of the slider, its maximum (the zoom button's 100 %) among them.
    for (double const unit : {0.0, 1.0, 13.0, 25.0, 31.0, 45.0, 49.0, 50.0}) {
        SCOPED_TRACE(unit);
        // Through the document's preferences as a save writes them and an open reads them.
        VtEditor::EditorDocPrefs prefs;
        {
            Opened const saving(90);
            saving.window->timelineController()->zoom(unit);
            saving.window->observerUpdate();
            ASSERT_DOUBLE_EQ(unit, saving.window->zoomSlider()->value());
            prefs.storeViewData("", saving.window->editorViewData().get());
        }
        Opened const reopened(90);
        reopened.window->setEditorViewData(prefs.editorViewData());
        reopened.window->observerUpdate();
        EXPECT_EQ(unit, reopened.window->zoomSlider()->value());
        EXPECT_EQ(unit, reopened.window->timelineZoom()->value);
        EXPECT_EQ(unit == 50.0, reopened.window->isZoomAtLimit());
    }
}

} // namespace
