// A region drawn with the mouse on the Qt timeline of a real project: a Shift-drag over the tracks
// paints the selected range's band, and its menu's "Ripple Delete Range" cuts the time out and closes
// the gap, on screen as in the model.
#include "editor/core/datatypes/Size.h"
#include "editor/core/selection/SelectedRegion.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/RegionSelectionController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/AreaSelectionWidget.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/PlainLook.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/CommandHistory.h"
#include "qt/support/CocoaTestWidgets.h"
#include "qt/support/CocoaTimelineWindow.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"

#include <QApplication>
#include <QMenu>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using VtEditor::CocoaWidget;
using VtEditor::Point;
using VtEditor::Rect;
using VtTest::ClipKind;

namespace {

QWidget* viewOf(VtEditor::Widget* widget) {
    return dynamic_cast<CocoaWidget&>(*widget).view();
}

// A project window's timeline on the Qt half at zoom 25, with the region controller wired to the
// tracks' area as the timeline controller wires it.
class CocoaRegionSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.addUnifiedMixer(3);
        p.placeOnUnified(ClipKind::Image, 0, 0, 1000);
        p.placeOnUnified(ClipKind::Callout, 1, 600, 200);
        window = std::make_unique<VtEditorCocoaTest::CocoaTimelineWindow>(p, VtEditor::Size(1000, 400));
        if (!window->skipReason.empty())
            GTEST_SKIP() << window->skipReason;
        hub = window->hub.get();
        timelineWidget = window->timelineWidget;
        playhead = window->playhead;
        region = std::make_unique<VtEditor::RegionSelectionController>(hub, p.zu->commandHistory());
        region->setParentWidget(hub->mixerController()->trackRegionWidget());
        hub->mixerController()->setMouseHandler(region.get());
        VtEditorCocoaTest::settle();
    }
    void TearDown() override {
        region.reset();
        window.reset();
    }

    // The point of the timeline's view at the tick on row `track`.
    QPoint at(long long ticks, int track) const {
        Rect const row = hub->mixerController()->trackGlobalGeometry(track);
        Point const global(hub->mixerController()->trackWidget(track)->mapToGlobal(Point(0, 0)).x() +
                               hub->lengthForDuration(ticks, 0),
                           row.y() + row.height() / 2);
        Point const local = timelineWidget->mapFromGlobal(global);
        return QPoint(static_cast<int>(std::lround(local.x())), static_cast<int>(std::lround(local.y())));
    }
    QImage grab() const { return viewOf(timelineWidget)->grab().toImage(); }

    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject p;
    std::unique_ptr<VtEditorCocoaTest::CocoaTimelineWindow> window;
    VtEditor::TimelineController* hub = nullptr;
    VtEditor::TimelineWidget* timelineWidget = nullptr;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead;
    std::unique_ptr<VtEditor::RegionSelectionController> region;
};

TEST_F(CocoaRegionSelectionTest, AShiftDragDrawsARegionAndRippleDeleteRangeClosesIt) {
    QWidget* view = viewOf(timelineWidget);
    QPoint const from = at(100, 0);
    QPoint const to = at(500, 1);
    // Row 1 is empty there: its colour shows the band alone.
    QPoint const inside = at(300, 1);
    QColor const before = grab().pixelColor(inside);

    VtEditorCocoaTest::press(view, from, Qt::LeftButton, Qt::ShiftModifier);
    for (int i = 1; i <= 4; ++i)
        VtEditorCocoaTest::move(view, from + (to - from) * i / 4);
    VtEditorCocoaTest::release(view, to);
    VtEditorCocoaTest::settle();

    // The press and release land on whole pixels: at this zoom a pixel is about two ticks, so each
    // end may be a tick off the time asked for; the region's length is kept.
    VtEditor::SelectedRegion const selected = p.selection->selectedRegion();
    EXPECT_NEAR(selected.start(), 100, 1);
    EXPECT_NEAR(selected.end(), 500, 1);
    EXPECT_EQ(selected.end() - selected.start(), 400);
    long long const start = selected.start();
    ASSERT_EQ(selected.tracks().size(), 2u);
    VtEditor::AreaSelectionWidget* band = region->areaSelectionWidget();
    ASSERT_NE(band, nullptr);
    // The band is painted over the region's time, and not beyond it.
    QImage const drawn = grab();
    EXPECT_NE(drawn.pixelColor(inside), before);
    EXPECT_EQ(drawn.pixelColor(at(550, 1)), before);

    QPoint const inBand = viewOf(band)->mapFrom(view, inside);
    VtEditorCocoaTest::press(viewOf(band), inBand, Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* ripple = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == "Ripple Delete Range")
            ripple = action;
    }
    ASSERT_NE(ripple, nullptr);
    ripple->trigger();
    VtEditorCocoaTest::closeMenu(viewOf(timelineWidget));
    VtEditorCocoaTest::settle();

    std::string const cut = std::to_string(start);
    EXPECT_EQ(p.unifiedLayout(), "[0.." + cut + " " + cut + "..600 ][200..400 ][]");
    EXPECT_EQ(region->areaSelectionWidget(), nullptr);
    // The band is gone: where it lay and no clip has come since, row 1 shows its own colour again
    // (the callout moved left onto 200..400; the playhead line stands near 500).
    EXPECT_EQ(grab().pixelColor(at(425, 1)), before);
}

} // namespace
