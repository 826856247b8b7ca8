// A clip's right handle dragged with the mouse on the Qt timeline of a real project at zoom 25: the
// clip is drawn ending where the trim put it, a yellow one-pixel guide stands over the tracks where
// the edge snaps while the drag lasts (none with Ctrl held), and the trim is one undo step.
#include "editor/core/datatypes/Size.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/timeline/Media.h"
#include "qt/support/CocoaTestWidgets.h"
#include "qt/support/CocoaTimelineWindow.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"

#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using VtEditor::Point;
using VtEditor::Rect;
using VtTest::ClipKind;

namespace {

QColor const kGuideYellow(255, 255, 0);

class CocoaClipTrimTest : public ::testing::Test {
protected:
    // The clip that is trimmed spans ticks 0 to 1000 on the first track; the playhead stands far
    // past it, so that only the clips' edges can catch the dragged one.
    void open(bool withNeighbour) {
        p.addUnifiedMixer(2);
        clip = p.placeOnUnified(ClipKind::Image, 0, 0, 1000);
        if (withNeighbour)
            p.placeOnUnified(ClipKind::Image, 1, 600, kNeighbourEnd - 600);
        window = std::make_unique<VtEditorCocoaTest::CocoaTimelineWindow>(p, VtEditor::Size(1000, 300));
        if (!window->skipReason.empty())
            return;
        hub = window->hub.get();
        timelineWidget = window->timelineWidget;
        window->playhead->setPlayheadTime(1800);
        // Selected before the press, so that the drag alone is the step.
        p.selection->selectMedia(clip);
        hub->mediaController()->updateMediaWidgets();
        VtEditorCocoaTest::settle();
    }
    void TearDown() override { window.reset(); }

    QWidget* view() const { return window->view(); }
    QImage grab() const { return view()->grab().toImage(); }

    // The column of the timeline's view where the tick starts on the first track.
    int columnOf(long long ticks) const {
        Point const global(hub->mixerController()->trackWidget(0)->mapToGlobal(Point(0, 0)).x() +
                               hub->lengthForDuration(ticks, 0),
                           0);
        return static_cast<int>(std::floor(timelineWidget->mapFromGlobal(global).x()));
    }
    // The row of the timeline's view through the middle of a track's clips.
    int rowOf(int track) const {
        Rect const row = hub->mixerController()->trackGlobalGeometry(track);
        return static_cast<int>(timelineWidget->mapFromGlobal(Point(0, row.y() + row.height() / 2)).y());
    }
    // Where a press takes the clip's right handle: its outermost pixel inside the widget, near the
    // top of its content.
    QPoint rightHandle() const {
        VtEditor::MediaWidget* widget = hub->mediaController()->mediaWidgetForMedia(clip);
        Point const global = widget->mapToGlobal(Point(widget->width() - 2, widget->contentRect().y() + 2));
        Point const local = timelineWidget->mapFromGlobal(global);
        return QPoint(static_cast<int>(std::lround(local.x())), static_cast<int>(std::lround(local.y())));
    }
    // The columns of a row that show the guides' yellow.
    std::vector<int> yellowColumns(QImage const& image, int row) const {
        std::vector<int> columns;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, row) == kGuideYellow)
                columns.push_back(x);
        return columns;
    }
    // Presses the handle and moves the pointer 50 pixels left in ten steps, holding the modifiers
    // while it moves; the button stays down.
    QPoint dragHandleFiftyPixelsLeft(Qt::KeyboardModifiers modifiers) {
        QPoint const from = rightHandle();
        VtEditorCocoaTest::press(view(), from);
        QPoint to = from;
        for (int i = 1; i <= 10; ++i) {
            to = from - QPoint(5 * i, 0);
            QTest::mouseEvent(QTest::MouseMove, view()->window()->windowHandle(), Qt::NoButton, modifiers,
                              view()->mapTo(view()->window(), to));
        }
        VtEditorCocoaTest::settle();
        return to;
    }

    // The clip is drawn from tick 0 up to `end` and the lane shows from just past it.
    void expectClipDrawnUpTo(QImage const& image, long long end, std::string const& step) {
        SCOPED_TRACE(step);
        int const row = rowOf(0);
        int const last = columnOf(end) - 1;
        QColor const lane = image.pixelColor(columnOf(1400), row);
        EXPECT_NE(image.pixelColor(last - 1, row), lane) << "column " << last - 1;
        EXPECT_NE(image.pixelColor(columnOf(end - 40), row), lane);
        EXPECT_EQ(image.pixelColor(last + 3, row), lane) << "column " << last + 3;
        EXPECT_EQ(image.pixelColor(columnOf(end + 40), row), lane);
    }

    static constexpr long long kNeighbourEnd = 905;

    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject p;
    std::shared_ptr<VtMediaLib::Media const> clip;
    std::unique_ptr<VtEditorCocoaTest::CocoaTimelineWindow> window;
    VtEditor::TimelineController* hub = nullptr;
    VtEditor::TimelineWidget* timelineWidget = nullptr;
};

TEST_F(CocoaClipTrimTest, TheRightHandleDraggedFiftyPixelsLeftEndsTheClip105TicksEarlierOnScreenInOneStep) {
    open(false);
    if (!window->skipReason.empty())
        GTEST_SKIP() << window->skipReason;
    expectClipDrawnUpTo(grab(), 1000, "before the drag");
    auto const before = p.snapshot();

    QPoint const to = dragHandleFiftyPixelsLeft(Qt::NoModifier);
    // Nothing lies near: no guide shows while the edge moves, and the clip is drawn shortened.
    QImage const dragging = grab();
    EXPECT_TRUE(yellowColumns(dragging, rowOf(0)).empty());
    EXPECT_EQ(clip->trackRange().end(), 895);
    expectClipDrawnUpTo(dragging, 895, "while dragging");
    VtEditorCocoaTest::release(view(), to);
    VtEditorCocoaTest::settle();

    EXPECT_EQ(clip->trackRange().start(), 0);
    EXPECT_EQ(clip->trackRange().end(), 895);
    expectClipDrawnUpTo(grab(), 895, "after the release");
    p.expectReplays(before);
    // The history is back where the trim left it: undone once more, the clip is drawn whole again.
    p.zu->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(clip->trackRange().end(), 1000);
    expectClipDrawnUpTo(grab(), 1000, "after the undo");
}

TEST_F(CocoaClipTrimTest, AnEdgeThatSnapsShowsAYellowGuideWhileDraggingAndNoneWithCtrl) {
    open(true);
    if (!window->skipReason.empty())
        GTEST_SKIP() << window->skipReason;

    // The pointer lands at tick 895, ten ticks short of the neighbour's end: the edge goes there.
    QPoint to = dragHandleFiftyPixelsLeft(Qt::NoModifier);
    EXPECT_EQ(clip->trackRange().end(), kNeighbourEnd);
    QImage const snapped = grab();
    int const guide = columnOf(kNeighbourEnd);
    for (int track : {0, 1}) {
        SCOPED_TRACE("track " + std::to_string(track));
        std::vector<int> const columns = yellowColumns(snapped, rowOf(track));
        ASSERT_EQ(columns.size(), 1u) << "one 1-pixel guide";
        EXPECT_LE(std::abs(columns.front() - guide), 1)
            << "guide at " << columns.front() << ", edge at " << guide;
    }
    VtEditorCocoaTest::release(view(), to);
    VtEditorCocoaTest::settle();
    EXPECT_EQ(clip->trackRange().end(), kNeighbourEnd);
    // The guide goes with the release.
    EXPECT_TRUE(yellowColumns(grab(), rowOf(0)).empty());
    expectClipDrawnUpTo(grab(), kNeighbourEnd, "snapped");
    p.zu->undo();
    VtEditorCocoaTest::settle();
    ASSERT_EQ(clip->trackRange().end(), 1000);

    // With Ctrl held the edge follows the pointer past the neighbour's end, and no guide shows.
    to = dragHandleFiftyPixelsLeft(Qt::ControlModifier);
    EXPECT_EQ(clip->trackRange().end(), 895);
    QImage const free = grab();
    EXPECT_TRUE(yellowColumns(free, rowOf(0)).empty());
    EXPECT_TRUE(yellowColumns(free, rowOf(1)).empty());
    VtEditorCocoaTest::release(view(), to);
    VtEditorCocoaTest::settle();
    EXPECT_EQ(clip->trackRange().end(), 895);
    expectClipDrawnUpTo(grab(), 895, "with Ctrl");
}

} // namespace
