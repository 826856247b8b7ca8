// A zoom lays out only the clip widgets near what the timeline shows. These tests zoom and scroll a
// real project's long timeline through the real timeline controller and check, after every step,
// each clip widget that can be drawn or hit: one whose clip's place, or whose own rectangle, meets
// the columns its track shows. It stands where its clip's times put it at the scale, a press at its
// middle lands on it, and the last visible part it was told of is the part in view.
#include "ClipTimeline.h"
#include "actionlib/TransitionDescription.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/AddTransitionCmd.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TransitionController.h"
#include "editor/core/widgets/EdgeTransitionWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/ClipWidgetScene.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using VtEditorTest::EditorProject;
using VtEditorTest::TimelineWindow;
using VtTest::ClipKind;

namespace {

constexpr int kLongTracks = 3;
constexpr int kClipsPerLongTrack = 300;
constexpr long long kLongClipTicks = 30;

// Three tracks of clips laid end to end: about 4,300 pixels at the window's first zoom, three views.
EditorProject& longTimeline(EditorProject& p) {
    p.addUnifiedMixer(kLongTracks);
    for (int track = 0; track < kLongTracks; ++track)
        for (int i = 0; i < kClipsPerLongTrack; ++i)
            p.placeOnUnified(track < 2 ? ClipKind::Video : ClipKind::Audio, track, i * kLongClipTicks,
                             kLongClipTicks);
    return p;
}

constexpr int kShortClips = 240;
constexpr long long kLongHeadTicks = 24000;

// On the first track a long picture, then 240 movie clips of a tick each; the second track holds
// a picture as long as both. At the window's first zoom the short clips stand far out of view; seen
// whole, a dozen or more of them stand at their least width in each column.
EditorProject& denseEnd(EditorProject& p) {
    p.addUnifiedMixer(2);
    p.placeOnUnified(ClipKind::Image, 0, 0, kLongHeadTicks);
    for (int i = 0; i < kShortClips; ++i)
        p.placeOnUnified(ClipKind::Video, 0, kLongHeadTicks + i, 1);
    p.placeOnUnified(ClipKind::Image, 1, 0, kLongHeadTicks + kShortClips);
    return p;
}

struct LongTimeline {
    explicit LongTimeline(EditorProject& (*build)(EditorProject&) = longTimeline) : window{build(p)} {}
    VtEditorTest::InstalledTestFactory services;
    EditorProject p;
    TimelineWindow window;
    VtEditor::TimelineController& hub = *window.hub;
};

// Where a clip's widget belongs at the scale, in its track: x and width.
std::pair<double, double> placeOf(LongTimeline& t, VtMediaLib::Media const& clip) {
    auto const range = clip.trackRange();
    return {
        t.hub.lengthForDuration(range.start(), 0),
        std::max<double>(VtEditor::MediaWidget::minimumWidth, t.hub.lengthForDuration(range.duration(), 2))};
}

// Whether the widget of a later clip of the track stands over the whole columns the clip's widget
// would take, rounded to the pixel as a view's frame is: then it needs no widget of its own.
bool standsUnderALaterWidget(LongTimeline& t, VtMediaLib::Track::MediaList const& clips,
                             VtMediaLib::Track::MediaList::const_iterator clip) {
    auto const [x, width] = placeOf(t, **clip);
    long const left = std::lround(x);
    long const right = std::lround(x + width);
    for (auto later = std::next(clip); later != clips.end(); ++later) {
        auto const [laterX, laterWidth] = placeOf(t, **later);
        if (std::lround(laterX) != left)
            return false;
        VtEditor::MediaWidget* const widget = t.hub.mediaController()->existingMediaWidgetForMedia(*later);
        if (!widget)
            continue;
        VtEditor::Rect const stands = widget->geometry();
        return std::lround(stands.left()) == left && std::lround(stands.right()) >= right;
    }
    return false;
}

// Whether the track's lane draws the clip's box itself, at the columns its widget would take.
bool drawnByItsLane(LongTimeline& t, VtEditor::TrackWidget const& trackWidget,
                    VtMediaLib::Media const& clip) {
    auto const place = placeOf(t, clip);
    double const x = place.first;
    double const width = place.second;
    bool drawn = false;
    auto const column = static_cast<double>(std::lround(x));
    trackWidget.forEachLaneBox(column, column, [&](VtEditor::TrackWidget::LaneBox const& box) {
        if (box.clip.get() == &clip) {
            EXPECT_EQ(box.left, std::lround(x));
            EXPECT_EQ(box.right, std::lround(x + width));
            drawn = true;
        }
    });
    return drawn;
}

// The top-most clip widget of the track whose rectangle holds the point (track coordinates), those
// whose lane draws them left out: their views stand out of sight.
VtEditor::MediaWidget* clipWidgetAt(VtEditor::TrackWidget& track, VtEditor::Point const& point) {
    auto const children = track.findChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* const clip = dynamic_cast<VtEditor::MediaWidget*>(*child);
        if (clip && !clip->isDrawnByLane() && clip->geometry().contains(point))
            return clip;
    }
    return nullptr;
}

// The clip seen and hit at the point: that of the top-most widget there, or else of the lane's box
// on top there; null: none.
std::shared_ptr<VtMediaLib::Media const> clipShownAt(VtEditor::TrackWidget& track,
                                                     VtEditor::Point const& point) {
    if (VtEditor::MediaWidget* const widget = clipWidgetAt(track, point))
        return widget->media();
    std::shared_ptr<VtMediaLib::Media const> onTop;
    double const column = std::floor(point.x());
    track.forEachLaneBox(column, column, [&](VtEditor::TrackWidget::LaneBox const& box) {
        if (box.left <= column && column < box.right)
            onTop = box.clip;
    });
    return onTop;
}

// Checks every clip widget that can be drawn or hit and every box its lane draws; gives how many
// clips there were.
int expectClipsInViewInPlace(LongTimeline& t, std::string const& step) {
    SCOPED_TRACE(step);
    auto const mixer = t.p.unifiedMixer();
    int checked = 0;
    for (int i = 0; i < mixer->numTracks(); ++i) {
        auto const track = mixer->trackAtIndex(static_cast<unsigned>(i));
        VtEditor::TrackWidget* const trackWidget = t.hub.mixerController()->trackWidget(track);
        if (!trackWidget) {
            ADD_FAILURE() << "no widget for track " << i;
            continue;
        }
        VtEditor::Rect const shown = trackWidget->visibleRect();
        EXPECT_GT(shown.width(), 0.0);
        auto const clips = track->allMedias();
        for (auto each = clips.begin(); each != clips.end(); ++each) {
            auto const& clip = *each;
            auto const range = clip->trackRange();
            double const x = t.hub.lengthForDuration(range.start(), 0);
            double const width = std::max<double>(VtEditor::MediaWidget::minimumWidth,
                                                  t.hub.lengthForDuration(range.duration(), 2));
            bool const belongsInView = x <= shown.right() && x + width >= shown.left();
            // Not made on demand: a clip the view shows has its widget already, unless a later clip's
            // widget stands over it whole or its lane draws it; one far from the view may have none yet.
            VtEditor::MediaWidget* const widget = t.hub.mediaController()->existingMediaWidgetForMedia(clip);
            if (!widget) {
                if (!belongsInView || standsUnderALaterWidget(t, clips, each))
                    continue;
                if (drawnByItsLane(t, *trackWidget, *clip))
                    ++checked;
                else
                    ADD_FAILURE() << "no widget for a clip in view at " << range.start();
                continue;
            }
            VtEditor::Rect const stands = widget->geometry();
            bool const standsInView = stands.left() <= shown.right() && stands.right() >= shown.left();
            if (!belongsInView && !standsInView)
                continue;
            ++checked;
            EXPECT_DOUBLE_EQ(stands.x(), x) << "clip at " << range.start();
            EXPECT_DOUBLE_EQ(stands.width(), width) << "clip at " << range.start();
            // A clip shorter than a widget's least width lies partly under the next one.
            VtEditor::Point const middle(x + width / 2, stands.y() + stands.height() / 2);
            bool const ownsItsMiddle = t.hub.lengthForDuration(range.duration(), 0) >= width;
            if (ownsItsMiddle && middle.x() >= shown.left() && middle.x() <= shown.right())
                EXPECT_EQ(clipWidgetAt(*trackWidget, middle), widget) << "clip at " << range.start();
            if (widget->visibleRect().width() > 0) {
                auto const& told = VtEditorTest::ClipWidgetScene::drawing(widget).rangesRedrawn;
                EXPECT_FALSE(told.empty()) << "clip at " << range.start();
                if (!told.empty())
                    EXPECT_EQ(told.back(), widget->visibleMediaRange()) << "clip at " << range.start();
            }
        }
    }
    EXPECT_GT(checked, 0);
    return checked;
}

// Scrolls to the timeline's start and then to its end, checking the clips in view at each.
void expectClipsInPlaceAtStartAndEnd(LongTimeline& t) {
    t.hub.scrollToTime(0);
    expectClipsInViewInPlace(t, "at the start");
    t.hub.scrollToTime(kClipsPerLongTrack * kLongClipTicks - t.hub.durationForLength(800));
    expectClipsInViewInPlace(t, "at the end");
}

// The clips of the project that have a widget.
int clipsWithWidgets(LongTimeline& t) {
    int made = 0;
    auto const mixer = t.p.unifiedMixer();
    for (int i = 0; i < mixer->numTracks(); ++i)
        for (auto const& clip : mixer->trackAtIndex(static_cast<unsigned>(i))->allMedias())
            made += t.hub.mediaController()->existingMediaWidgetForMedia(clip) ? 1 : 0;
    return made;
}

// At the middle of each column the track shows, the top-most widget is that of the last clip whose
// place holds the point: later clips are drawn, and hit, over earlier ones, whenever their widgets
// were made, and a clip without a widget is never the one that should be seen there.
void expectLaterClipsOnTop(LongTimeline& t, int trackIndex, std::string const& step) {
    SCOPED_TRACE(step);
    auto const track = t.p.unifiedTrack(trackIndex);
    VtEditor::TrackWidget* const trackWidget = t.hub.mixerController()->trackWidget(track);
    ASSERT_NE(trackWidget, nullptr);
    auto const clips = track->allMedias();
    VtEditor::Rect const shown = trackWidget->visibleRect();
    double const y = trackWidget->mediaYPositionInTrack() + trackWidget->mediaHeight() / 2;
    auto first = clips.begin();
    int columns = 0;
    for (double column = std::floor(shown.left()); column < shown.right(); ++column, ++columns) {
        double const x = column + 0.5;
        while (first != clips.end() && placeOf(t, **first).first + placeOf(t, **first).second < x - 100)
            ++first;
        std::shared_ptr<VtMediaLib::Media const> expected;
        for (auto clip = first; clip != clips.end(); ++clip) {
            auto const [left, width] = placeOf(t, **clip);
            if (left > x)
                break;
            if (x <= left + width)
                expected = *clip;
        }
        auto const top = clipShownAt(*trackWidget, VtEditor::Point(x, y));
        if (!expected) {
            EXPECT_EQ(top, nullptr) << "at x " << x;
            continue;
        }
        ASSERT_NE(top, nullptr) << "at x " << x;
        EXPECT_EQ(top, expected) << "at x " << x << ": the clip at " << top->trackRange().start()
                                 << " instead of the one at " << expected->trackRange().start();
    }
    EXPECT_GT(columns, 0);
}

// The short clips at the end of the dense timeline that have a widget.
int shortClipsWithWidgets(LongTimeline& t) {
    int made = 0;
    for (auto const& clip : t.p.unifiedTrack(0)->allMedias())
        if (clip->trackRange().start() >= kLongHeadTicks)
            made += t.hub.mediaController()->existingMediaWidgetForMedia(clip) ? 1 : 0;
    return made;
}

// The timeline seen whole, and the lane of its first track.
VtEditor::TrackWidget* firstLaneSeenWhole(LongTimeline& t) {
    t.hub.zoomToFit();
    return t.hub.mixerController()->trackWidget(t.p.unifiedTrack(0));
}

// The playhead on the first short clip and the view on the short clips, as a zoom leaves them.
void viewShortClips(LongTimeline& t) {
    t.window.playhead->setPlayheadTime(kLongHeadTicks);
    t.hub.scrollToTime(kLongHeadTicks - t.hub.durationForLength(200));
}

void centrePlayheadAt(LongTimeline& t, long long ticks) {
    t.window.playhead->setPlayheadTime(ticks);
    t.hub.scrollToTime(std::max(0LL, ticks - t.hub.durationForLength(600)));
}

} // namespace

TEST(ClipLayoutAfterZoomTest, ZoomsAndScrollsLeaveEveryClipThatCanBeSeenWhereItsTimesPutIt) {
    LongTimeline t;
    expectClipsInViewInPlace(t, "opened");
    long long const end = kClipsPerLongTrack * kLongClipTicks;
    centrePlayheadAt(t, end / 3);
    expectClipsInViewInPlace(t, "playhead a third in");
    t.hub.zoomIn();
    expectClipsInViewInPlace(t, "zoomed in");
    t.hub.zoomIn();
    expectClipsInViewInPlace(t, "zoomed in twice");
    // Where the first scale had put clips the view now holds others.
    t.hub.scrollBy(2500);
    expectClipsInViewInPlace(t, "scrolled right");
    for (int i = 0; i < 3; ++i) {
        t.hub.zoomOut();
        expectClipsInViewInPlace(t, "zoomed out " + std::to_string(i + 1));
    }
    expectClipsInPlaceAtStartAndEnd(t);
    t.hub.zoomToFit();
    EXPECT_EQ(expectClipsInViewInPlace(t, "fitted"), kLongTracks * kClipsPerLongTrack);
}

// Only the clips near what the timeline shows have widgets: a scroll or a zoom makes those of the
// clips it brings near the view, and a select all or a playhead move makes none.
TEST(ClipLayoutAfterZoomTest, OnlyClipsNearTheViewHaveWidgetsUntilAScrollOrAZoomBringsTheOthersNear) {
    LongTimeline t;
    int const all = kLongTracks * kClipsPerLongTrack;
    int const opened = clipsWithWidgets(t);
    EXPECT_GT(opened, 0);
    EXPECT_LT(opened, all / 2);
    auto const last = t.p.unifiedTrack(0)->allMedias().back();
    EXPECT_EQ(t.hub.mediaController()->existingMediaWidgetForMedia(last), nullptr);
    t.hub.selectAll();
    EXPECT_EQ(clipsWithWidgets(t), opened) << "after a select all";
    t.window.playhead->setPlayheadTime(t.hub.durationForLength(300));
    EXPECT_EQ(clipsWithWidgets(t), opened) << "after a playhead move in the view";
    t.hub.scrollToTime(kClipsPerLongTrack * kLongClipTicks - t.hub.durationForLength(800));
    EXPECT_NE(t.hub.mediaController()->existingMediaWidgetForMedia(last), nullptr);
    int const scrolled = expectClipsInViewInPlace(t, "at the end");
    EXPECT_LT(clipsWithWidgets(t), all) << "the middle of the timeline was never near the view";
    EXPECT_GT(scrolled, 0);
    // A widget made for a clip selected before it came into view draws the selection.
    EXPECT_TRUE(t.hub.mediaController()->isMediaSelected(last));
    // Seen whole, the clips stand at their least width, each under the next but for a few columns:
    // their lanes draw the boxes of those that have no widget yet, and every clip is seen.
    t.hub.zoomToFit();
    EXPECT_LT(clipsWithWidgets(t), all);
    EXPECT_EQ(expectClipsInViewInPlace(t, "fitted"), all);
}

TEST(ClipLayoutAfterZoomTest, ManyZoomStepsInARowKeepTheClipsInViewInPlace) {
    LongTimeline t;
    centrePlayheadAt(t, kClipsPerLongTrack * kLongClipTicks / 2);
    // More scales than the controller keeps track of, each leaving clips behind far from the view.
    for (int i = 0; i < 12; ++i) {
        t.hub.zoomIn();
        expectClipsInViewInPlace(t, "zoom in " + std::to_string(i + 1));
    }
    for (int i = 0; i < 14; ++i) {
        t.hub.zoomOut();
        expectClipsInViewInPlace(t, "zoom out " + std::to_string(i + 1));
    }
    t.hub.scrollToTime(0);
    expectClipsInViewInPlace(t, "at the start");
}

TEST(ClipLayoutAfterZoomTest, ClipsLeftFarFromTheViewFollowARippleDeleteAndItsUndo) {
    LongTimeline t;
    t.hub.zoomIn();
    t.hub.zoomIn();
    expectClipsInViewInPlace(t, "zoomed in at the start");
    // Every later clip of the track moves 30 ticks to the left, those far from the view too.
    auto const first = t.p.unifiedTrack(0)->allMedias().front();
    t.hub.mediaController()->selectMedia(first);
    t.hub.mediaController()->deleteMedia(first, true);
    ASSERT_FALSE(t.p.unifiedTrack(0)->hasMedia(first));
    expectClipsInViewInPlace(t, "after the ripple delete");
    t.hub.scrollToTime(kClipsPerLongTrack * kLongClipTicks - t.hub.durationForLength(800));
    expectClipsInViewInPlace(t, "at the end after the ripple delete");
    t.p.zu->undo();
    EXPECT_EQ(t.p.unifiedTrack(0)->numMedias(), kClipsPerLongTrack);
    expectClipsInViewInPlace(t, "at the end after the undo");
    t.hub.zoomOut();
    t.hub.scrollToTime(0);
    expectClipsInViewInPlace(t, "at the start after the undo");
}

// Zooms about a playhead at places whose pixels round differently at each scale, so that keeping the
// playhead in place takes a second scroll of a pixel or so after the first: every clip that can be
// seen stands where its times put it and was told its part in view after each step, and the clips
// left far off by the zooms stand in place when the view reaches them.
TEST(ClipLayoutAfterZoomTest,
     ZoomsAboutThePlayheadAnywhereLeaveTheClipsInViewInPlaceAndFarOnesFollowWhenReached) {
    long long const end = kClipsPerLongTrack * kLongClipTicks;
    long long const playheads[] = {end / 3, end / 2 + 7, 2 * end / 3 + 13, end - 1000};
    for (long long const playhead : playheads) {
        SCOPED_TRACE("playhead at " + std::to_string(playhead));
        LongTimeline t;
        centrePlayheadAt(t, playhead);
        expectClipsInViewInPlace(t, "playhead placed");
        for (int i = 0; i < 6; ++i) {
            if (i % 3 == 2)
                t.hub.zoomOut();
            else
                t.hub.zoomIn();
            expectClipsInViewInPlace(t, "zoom step " + std::to_string(i + 1));
        }
        expectClipsInPlaceAtStartAndEnd(t);
    }
}

// After more zoom steps in a row than the controller keeps scales of, each page of the timeline
// scrolled to from the start to the end shows its clips where their times put them: those left at
// the scales let go of were laid out then, the others when the view reaches them.
TEST(ClipLayoutAfterZoomTest, AfterManyZoomStepsEveryPageScrolledToShowsItsClipsInPlace) {
    LongTimeline t;
    centrePlayheadAt(t, kClipsPerLongTrack * kLongClipTicks / 2);
    for (int i = 0; i < 11; ++i)
        t.hub.zoomOut();
    for (int i = 0; i < 12; ++i)
        t.hub.zoomIn();
    long long const end = kClipsPerLongTrack * kLongClipTicks;
    long long const page = t.hub.durationForLength(1000);
    ASSERT_GT(page, 0);
    int pages = 0;
    for (long long start = 0; start < end; start += page, ++pages) {
        t.hub.scrollToTime(start);
        expectClipsInViewInPlace(t, "page from " + std::to_string(start));
    }
    EXPECT_GT(pages, 3);
}

// A transition added by a command while zoomed in: its widget stays over its clip's right end at every
// later scale, goes with the undo and comes back with the redo, and the clips in view stay in place.
TEST(ClipLayoutAfterZoomTest, ATransitionAddedWhileZoomedFollowsItsClipThroughZoomsUndoAndRedo) {
    LongTimeline t;
    long long const playhead = kClipsPerLongTrack * kLongClipTicks / 2;
    centrePlayheadAt(t, playhead);
    t.hub.zoomIn();
    auto const clips = t.p.unifiedTrack(0)->allMedias();
    auto const clip = *std::find_if(clips.begin(), clips.end(), [&](auto const& each) {
        return each->trackRange().start() <= playhead && playhead < each->trackRange().end();
    });
    ZuMediaLib::TransitionDescription fade;
    fade.addModifier(ZuMediaLib::TransitionDescription::ModifierDescription(
        "opacity", VtMediaLib::FadeInFunc(), VtMediaLib::FadeOutFunc()));
    constexpr long long kTransitionTicks = 10;
    t.p.zu->execute(ZuMediaLib::AddRightTransitionCmd::create(
        std::const_pointer_cast<VtMediaLib::Media>(clip), "Visual", fade, kTransitionTicks));
    VtEditor::TransitionController& transitions = *t.hub.mediaController()->transitionController();
    enum class Step { None, ZoomIn, ZoomOut, Undo, Redo };
    struct Case {
        char const* name;
        Step step;
        bool shown;
    };
    Case const cases[] = {
        {"added", Step::None, true},
        {"zoomed in", Step::ZoomIn, true},
        {"zoomed in again", Step::ZoomIn, true},
        {"zoomed out", Step::ZoomOut, true},
        {"undone", Step::Undo, false},
        {"zoomed in after the undo", Step::ZoomIn, false},
        {"redone", Step::Redo, true},
        {"zoomed out after the redo", Step::ZoomOut, true},
        {"zoomed out again", Step::ZoomOut, true},
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(each.name);
        if (each.step == Step::ZoomIn)
            t.hub.zoomIn();
        else if (each.step == Step::ZoomOut)
            t.hub.zoomOut();
        else if (each.step == Step::Undo)
            t.p.zu->undo();
        else if (each.step == Step::Redo)
            t.p.zu->redo();
        expectClipsInViewInPlace(t, each.name);
        VtEditor::EdgeTransitionWidget* const right = transitions.rightEdgeTransitionWidgetForMedia(clip);
        ASSERT_EQ(right != nullptr, each.shown);
        if (!right)
            continue;
        VtEditor::MediaWidget* const widget = t.hub.mediaController()->mediaWidgetForMedia(clip);
        ASSERT_EQ(right->parent(), widget);
        double const width = t.hub.lengthForDuration(kTransitionTicks, 0);
        EXPECT_DOUBLE_EQ(right->width(), width);
        EXPECT_DOUBLE_EQ(right->geometry().x(), widget->width() - width);
        EXPECT_EQ(transitions.leftEdgeTransitionWidgetForMedia(clip), nullptr);
    }
}

// Seen whole, the dense timeline's short clips stand a dozen and more to a column, each under the
// next but for a few columns: the lane draws their boxes and only the last of the run gets a widget.
// Zooms in give widgets to the clips they uncover as far as a widget's least width, drawn under the
// later clips' widgets made before them, until every short clip has its own; seen whole again,
// every widget stays, its lane draws it, and later clips are still on top in every column.
TEST(ClipLayoutAfterZoomTest, ClipsUnderALaterClipsWidgetGetWidgetsAsZoomsUncoverThemAndStayUnderIt) {
    LongTimeline t(denseEnd);
    EXPECT_EQ(shortClipsWithWidgets(t), 0) << "far out of view at the first zoom";
    t.hub.zoomToFit();
    int made = shortClipsWithWidgets(t);
    EXPECT_GT(made, 0);
    EXPECT_LT(made, kShortClips / 4);
    expectClipsInViewInPlace(t, "fitted");
    expectLaterClipsOnTop(t, 0, "fitted");
    expectLaterClipsOnTop(t, 1, "the sound track, fitted");
    int steps = 0;
    while (t.hub.lengthForDuration(1, 0) < VtEditor::MediaWidget::minimumWidth && steps < 40) {
        ++steps;
        t.hub.zoomIn();
        viewShortClips(t);
        std::string const step = "zoomed in " + std::to_string(steps);
        expectClipsInViewInPlace(t, step);
        expectLaterClipsOnTop(t, 0, step);
        int const now = shortClipsWithWidgets(t);
        EXPECT_GE(now, made) << step;
        made = now;
    }
    ASSERT_GE(t.hub.lengthForDuration(1, 0), VtEditor::MediaWidget::minimumWidth);
    // That wide, the short clips take more than the view: the rest come into it page by page.
    long long const page = std::max(1LL, t.hub.durationForLength(600));
    for (long long time = kLongHeadTicks; time < kLongHeadTicks + kShortClips; time += page) {
        t.hub.scrollToTime(time);
        expectClipsInViewInPlace(t, "scrolled to " + std::to_string(time));
        expectLaterClipsOnTop(t, 0, "scrolled to " + std::to_string(time));
    }
    made = shortClipsWithWidgets(t);
    EXPECT_EQ(made, kShortClips) << "a tick a widget's least width or more apart, every short clip has one";
    t.hub.zoomToFit();
    EXPECT_EQ(shortClipsWithWidgets(t), kShortClips);
    expectClipsInViewInPlace(t, "fitted again");
    expectLaterClipsOnTop(t, 0, "fitted again");
}

// An edit that takes away the clip whose widget stood over others gives them widgets of their own
// at once, under the later clips' widgets; its undo brings the clip's widget back over them.
TEST(ClipLayoutAfterZoomTest, ClipsUncoveredByADeleteGetWidgetsAndItsUndoPutsTheClipBackOverThem) {
    LongTimeline t(denseEnd);
    t.hub.zoomToFit();
    auto const clips = t.p.unifiedTrack(0)->allMedias();
    VtEditor::MediaController& controller = *t.hub.mediaController();
    // The first short clip with a widget whose clip before it has none.
    auto over = std::next(clips.begin(), 2);
    while (over != clips.end() && !(controller.existingMediaWidgetForMedia(*over) &&
                                    !controller.existingMediaWidgetForMedia(*std::prev(over))))
        ++over;
    ASSERT_NE(over, clips.end());
    auto const coverer = *over;
    auto const under = *std::prev(over);
    controller.selectMedia(coverer);
    controller.deleteMedia(coverer, false);
    ASSERT_FALSE(t.p.unifiedTrack(0)->hasMedia(coverer));
    EXPECT_NE(controller.existingMediaWidgetForMedia(under), nullptr);
    expectClipsInViewInPlace(t, "after the delete");
    expectLaterClipsOnTop(t, 0, "after the delete");
    t.p.zu->undo();
    ASSERT_TRUE(t.p.unifiedTrack(0)->hasMedia(coverer));
    expectClipsInViewInPlace(t, "after the undo");
    expectLaterClipsOnTop(t, 0, "after the undo");
}

// A rectangle dragged over a lane meets the clips whose boxes the lane draws as it meets those with
// widgets: seen whole, a rectangle over the dense run gives every short clip, once.
TEST(ClipLayoutAfterZoomTest, ARectangleOverALaneMeetsTheClipsItsLaneDraws) {
    LongTimeline t(denseEnd);
    VtEditor::TrackWidget* const trackWidget = firstLaneSeenWhole(t);
    ASSERT_NE(trackWidget, nullptr);
    ASSERT_LT(shortClipsWithWidgets(t), kShortClips / 4);
    double const left = t.hub.lengthForDuration(kLongHeadTicks, 0) + 1;
    double const right = t.hub.lengthForDuration(kLongHeadTicks + kShortClips, 0) + 1;
    VtEditor::Point const topLeft =
        trackWidget->mapToGlobal(VtEditor::Point(left, trackWidget->mediaYPositionInTrack() + 4));
    VtEditor::TrackWidget::MediaList met;
    trackWidget->mediaIntersectingGlobalRect(VtEditor::Rect(topLeft.x(), topLeft.y(), right - left, 4), met);
    std::set<VtMediaLib::Media const*> shortOnes;
    for (auto const& clip : met)
        if (clip->trackRange().start() >= kLongHeadTicks)
            shortOnes.insert(clip.get());
    EXPECT_EQ(shortOnes.size(), static_cast<std::size_t>(kShortClips));
    EXPECT_EQ(met.size(), shortOnes.size()) << "each once";
}

// The lane keeps what it last found of its clips between the layout and the paint: a change made
// under the project's lock without a command, also one made while a look was taken in the same
// hold, is drawn and hit at the next look.
TEST(ClipLayoutAfterZoomTest, ALaneShowsAChangeMadeOutsideACommandAtItsNextLook) {
    LongTimeline t(denseEnd);
    VtEditor::TrackWidget* const trackWidget = firstLaneSeenWhole(t);
    ASSERT_NE(trackWidget, nullptr);
    auto const track = t.p.unifiedTrack(0);
    VtEditor::MediaController& controller = *t.hub.mediaController();
    // Two short clips in the middle of the dense run that the lane draws.
    std::vector<std::shared_ptr<VtMediaLib::Media>> drawn;
    for (auto const& clip : track->allMedias())
        if (clip->trackRange().start() > kLongHeadTicks + kShortClips / 4 &&
            !controller.existingMediaWidgetForMedia(clip) && drawnByItsLane(t, *trackWidget, *clip))
            drawn.push_back(std::const_pointer_cast<VtMediaLib::Media>(clip));
    ASSERT_GE(drawn.size(), 2u);
    expectLaterClipsOnTop(t, 0, "before");

    auto const editable = std::const_pointer_cast<VtMediaLib::Track>(track);
    {
        VtMediaLib::ReadWriteMutex::ScopedWriteLock const write(track->mutex());
        editable->removeMedia(drawn.front());
    }
    EXPECT_FALSE(drawnByItsLane(t, *trackWidget, *drawn.front()));
    expectLaterClipsOnTop(t, 0, "a clip taken off outside a command");

    {
        VtMediaLib::ReadWriteMutex::ScopedWriteLock const write(track->mutex());
        EXPECT_TRUE(drawnByItsLane(t, *trackWidget, *drawn.back())) << "looked at while the write is held";
        editable->removeMedia(drawn.back());
    }
    EXPECT_FALSE(drawnByItsLane(t, *trackWidget, *drawn.back()));
    expectLaterClipsOnTop(t, 0, "a clip taken off in the hold of a look");
}

// The clips in view on each track that have no widget of their own: those waiting for one.
std::vector<std::shared_ptr<VtMediaLib::Media const>> clipsInViewWithoutWidgets(LongTimeline& t) {
    std::vector<std::shared_ptr<VtMediaLib::Media const>> without;
    auto const mixer = t.p.unifiedMixer();
    for (int i = 0; i < mixer->numTracks(); ++i) {
        auto const track = mixer->trackAtIndex(static_cast<unsigned>(i));
        VtEditor::Rect const shown = t.hub.mixerController()->trackWidget(track)->visibleRect();
        for (auto const& clip : track->allMedias()) {
            auto const [x, width] = placeOf(t, *clip);
            if (x <= shown.right() && x + width >= shown.left() &&
                !t.hub.mediaController()->existingMediaWidgetForMedia(clip))
                without.push_back(clip);
        }
    }
    return without;
}

// A look that would make hundreds of widgets makes some and leaves the rest for the next turns of
// the event loop; meanwhile the lanes draw their boxes where their widgets will stand, later clips on
// top. Those that leave the view before their turn get none, and a command makes the rest at once.
TEST(ClipLayoutAfterZoomTest,
     ClipsUncoveredByTheHundredGetTheirWidgetsOverTurnsAndTheirLanesDrawThemMeanwhile) {
    LongTimeline t;
    VtEditor::MediaController& controller = *t.hub.mediaController();
    // Zoomed out, the lanes draw the clips narrower than a widget; zoomed in again onto the middle,
    // about a hundred clips a track stand in view, wide enough for widgets of their own.
    long long const end = kClipsPerLongTrack * kLongClipTicks;
    t.hub.zoomOut();
    t.hub.zoomOut();
    centrePlayheadAt(t, end / 2);
    while (controller.widgetsDue())
        controller.makeWidgetsDue();
    t.hub.zoomIn();
    t.hub.zoomIn();
    ASSERT_TRUE(controller.widgetsDue());
    EXPECT_FALSE(clipsInViewWithoutWidgets(t).empty());
    int turns = 0;
    while (controller.widgetsDue() && turns < 50) {
        expectClipsInViewInPlace(t, "turn " + std::to_string(turns));
        for (int track = 0; track < kLongTracks; ++track)
            expectLaterClipsOnTop(t, track, "turn " + std::to_string(turns));
        controller.makeWidgetsDue();
        ++turns;
    }
    EXPECT_GT(turns, 1);
    EXPECT_FALSE(controller.widgetsDue());
    EXPECT_TRUE(clipsInViewWithoutWidgets(t).empty());
    expectClipsInViewInPlace(t, "every widget made");

    // A scroll to the end, whose clips were never near the view, leaves widgets due there; a scroll
    // back to the start, whose clips have theirs from the opening, before their turn drops them.
    t.hub.scrollToTime(end - t.hub.durationForLength(800));
    ASSERT_TRUE(controller.widgetsDue());
    auto const leftBehind = clipsInViewWithoutWidgets(t);
    ASSERT_FALSE(leftBehind.empty());
    t.hub.scrollToTime(0);
    while (controller.widgetsDue() && turns < 100) {
        controller.makeWidgetsDue();
        ++turns;
    }
    EXPECT_FALSE(controller.widgetsDue());
    for (auto const& clip : leftBehind)
        EXPECT_EQ(controller.existingMediaWidgetForMedia(clip), nullptr)
            << "clip at " << clip->trackRange().start();
    expectClipsInViewInPlace(t, "back at the start");

    // At the end again, a delete makes every widget still due before it ends.
    t.hub.scrollToTime(end - t.hub.durationForLength(800));
    ASSERT_TRUE(controller.widgetsDue());
    auto const victim = clipsInViewWithoutWidgets(t).front();
    auto const clips = t.p.unifiedTrack(0)->allMedias();
    auto const inView = std::find_if(clips.begin(), clips.end(), [&](auto const& clip) {
        return controller.existingMediaWidgetForMedia(clip) && clip != victim &&
               clip->trackRange().start() > victim->trackRange().start();
    });
    ASSERT_NE(inView, clips.end());
    controller.selectMedia(*inView);
    controller.deleteMedia(*inView, false);
    EXPECT_FALSE(controller.widgetsDue());
    EXPECT_TRUE(clipsInViewWithoutWidgets(t).empty());
    expectClipsInViewInPlace(t, "after the delete");
    expectLaterClipsOnTop(t, 0, "after the delete");
}
