// A long timeline of a real project on the Qt half, zoomed with Ctrl and the wheel and scrolled far:
// a zoom lays out only the clips near the view, and every clip the screen shows is still drawn where
// its times put it (drawn at its first and last columns, the lane showing across the gaps), also
// where the first scale had put other clips.
#include "editor/core/datatypes/Size.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "qt/support/CocoaTestWidgets.h"
#include "qt/support/CocoaTimelineWindow.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using VtEditor::Point;
using VtEditor::Rect;
using VtTest::ClipKind;

namespace {

// Picture clips of 60 ticks every 120 on the first of two tracks: about 11,000 pixels at zoom 25.
constexpr int kSpacedClips = 200;
constexpr long long kSpacedClipTicks = 60;
constexpr long long kClipSpacingTicks = 120;

class CocoaClipLayoutAfterZoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.addUnifiedMixer(2);
        for (int i = 0; i < kSpacedClips; ++i)
            p.placeOnUnified(ClipKind::Image, 0, i * kClipSpacingTicks, kSpacedClipTicks);
        window = std::make_unique<VtEditorCocoaTest::CocoaTimelineWindow>(p, VtEditor::Size(1000, 300));
        if (!window->skipReason.empty())
            GTEST_SKIP() << window->skipReason;
        hub = window->hub.get();
        timelineWidget = window->timelineWidget;
        playhead = window->playhead;
        VtEditorCocoaTest::settle();
    }
    void TearDown() override { window.reset(); }

    // The timeline view's column of a tick on the first track, and the row through its clips.
    int columnOf(long long ticks) const {
        Point const global(hub->mixerController()->trackWidget(0)->mapToGlobal(Point(0, 0)).x() +
                               hub->lengthForDuration(ticks, 0),
                           0);
        return static_cast<int>(std::floor(timelineWidget->mapFromGlobal(global).x()));
    }
    int clipRow() const {
        Rect const row = hub->mixerController()->trackGlobalGeometry(0);
        return static_cast<int>(timelineWidget->mapFromGlobal(Point(0, row.y() + row.height() / 2)).y());
    }
    // The columns the first track shows, in the timeline view.
    std::pair<int, int> shownColumns() const {
        VtEditor::TrackWidget* const track = hub->mixerController()->trackWidget(0);
        Rect const shown = track->visibleRect();
        Point const left = timelineWidget->mapFromGlobal(track->mapToGlobal(Point(shown.left(), 0)));
        return {static_cast<int>(std::ceil(left.x())),
                static_cast<int>(std::floor(left.x() + shown.width()))};
    }
    QImage grab() const { return window->view()->grab().toImage(); }

    // Every clip wholly on screen is drawn at both ends, and the lane shows from just past its end to
    // the next clip; gives how many were looked at.
    int expectClipsDrawnWhereTheirTimesPutThem(std::string const& step) {
        SCOPED_TRACE(step);
        VtEditorCocoaTest::settle();
        QImage const image = grab();
        auto const [left, right] = shownColumns();
        int const y = clipRow();
        int const playheadColumn = columnOf(playhead->playheadTime());
        int looked = 0;
        for (int i = 0; i < kSpacedClips; ++i) {
            long long const start = i * kClipSpacingTicks;
            int const first = columnOf(start);
            int const last = columnOf(start + kSpacedClipTicks) - 1;
            if (first - 2 < left || last + 2 > right || std::abs(first - playheadColumn) < 4 ||
                std::abs(last - playheadColumn) < 4)
                continue;
            ++looked;
            QColor const lane = image.pixelColor(first - 2, y);
            EXPECT_NE(image.pixelColor(first + 1, y), lane) << "clip " << i << " at column " << first;
            EXPECT_NE(image.pixelColor(last - 1, y), lane) << "clip " << i << " at column " << last;
            // Nothing stands in the gap up to the next clip, as far as the screen shows it.
            int const next = std::min(columnOf(start + kClipSpacingTicks) - 2, right - 1);
            for (int column = last + 2; column <= next; ++column)
                if (std::abs(column - playheadColumn) > 2)
                    EXPECT_EQ(image.pixelColor(column, y), lane)
                        << "after clip " << i << " at column " << column;
        }
        EXPECT_GT(looked, 2);
        return looked;
    }

    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject p;
    std::unique_ptr<VtEditorCocoaTest::CocoaTimelineWindow> window;
    VtEditor::TimelineController* hub = nullptr;
    VtEditor::TimelineWidget* timelineWidget = nullptr;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead;
};

TEST_F(CocoaClipLayoutAfterZoomTest, ClipsStayDrawnWhereTheirTimesPutThemThroughWheelZoomsAndFarScrolls) {
    expectClipsDrawnWhereTheirTimesPutThem("opened");
    // The playhead a third into the timeline, in the middle of the view.
    long long const third = kSpacedClips * kClipSpacingTicks / 3;
    playhead->setPlayheadTime(third);
    hub->scrollToTime(third - hub->durationForLength(450));
    expectClipsDrawnWhereTheirTimesPutThem("playhead a third in");
    QWidget* const view = window->view();
    QPoint const overTracks(500, clipRow());
    for (int i = 0; i < 2; ++i) {
        VtEditorCocoaTest::wheel(view, overTracks, QPoint(0, 120), Qt::ControlModifier);
        expectClipsDrawnWhereTheirTimesPutThem("wheel up " + std::to_string(i + 1));
    }
    hub->scrollBy(3000);
    expectClipsDrawnWhereTheirTimesPutThem("scrolled far right");
    for (int i = 0; i < 3; ++i) {
        VtEditorCocoaTest::wheel(view, overTracks, QPoint(0, -120), Qt::ControlModifier);
        expectClipsDrawnWhereTheirTimesPutThem("wheel down " + std::to_string(i + 1));
    }
    hub->scrollToTime(0);
    expectClipsDrawnWhereTheirTimesPutThem("at the start");
}

} // namespace
