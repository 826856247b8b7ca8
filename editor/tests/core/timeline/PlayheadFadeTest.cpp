// The playhead fades the thumbnail of every clip widget it stands over (over the thumbnail or the
// name, inside the widget) and no other. These tests step the playhead of a real project's long
// timeline while edits, zooms and scrolls move the widgets, some far from the view left where an
// earlier scale put them, and check after every step each widget's fade against where it stands.
#include "ClipTimeline.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

using VtTest::ClipKind;

namespace {

constexpr int kFadeTracks = 3; // as many as a ClipTimeline has
constexpr int kClipsPerFadeTrack = 300;
constexpr long long kFadeClipTicks = 30;
// The clip controller's bit of the thumbnail fade.
constexpr int kPlayheadFadeBit = 2;

// Three tracks of image clips laid end to end, about three views long at the window's first zoom.
struct FadeTimeline : VtEditorTest::ClipTimeline {
    FadeTimeline() {
        for (int track = 0; track < kFadeTracks; ++track)
            for (int i = 0; i < kClipsPerFadeTrack; ++i)
                p.placeOnUnified(ClipKind::Image, track, i * kFadeClipTicks, kFadeClipTicks);
        clips().updateMediaWidgets();
    }
};

// The track's clip of that index in time order.
std::shared_ptr<VtMediaLib::Media const> nthClip(std::shared_ptr<VtMediaLib::Track const> const& track,
                                                 int index) {
    auto const clips = track->allMedias();
    return *std::next(clips.begin(), index);
}

bool isFaded(VtEditor::MediaWidget const* widget) {
    return (widget->thumbnailFadeFlags() & kPlayheadFadeBit) != 0;
}

// Whether the playhead at x (track coordinates) stands over the widget's thumbnail or name.
bool standsUnder(VtEditor::MediaWidget const* widget, double x) {
    VtEditor::Rect const at = widget->geometry();
    VtEditor::Rect const thumbnail = widget->thumbnailRect();
    VtEditor::Rect const name = widget->nameRect();
    double const textRight = std::max(thumbnail.x() + thumbnail.width(), name.x() + name.width());
    return at.x() + thumbnail.x() <= x && x < at.x() + textRight && x <= at.x() + at.width();
}

// Every widget is faded exactly when the playhead stands over it; gives how many are.
int expectFadesWhereThePlayheadStands(FadeTimeline& t, std::string const& step) {
    SCOPED_TRACE(step);
    double const x = t.hub->lengthForDuration(t.playhead->playheadTime(), 0);
    auto const mixer = t.p.unifiedMixer();
    int faded = 0;
    for (int i = 0; i < mixer->numTracks(); ++i) {
        for (auto const& clip : mixer->trackAtIndex(static_cast<unsigned>(i))->allMedias()) {
            VtEditor::MediaWidget* const widget = t.widget(clip);
            if (!widget) {
                ADD_FAILURE() << "no widget for a clip at " << clip->trackRange().start();
                continue;
            }
            EXPECT_EQ(isFaded(widget), standsUnder(widget, x))
                << "track " << i << ", clip at " << clip->trackRange().start() << ", widget at "
                << widget->geometry().x() << ", playhead at " << x;
            faded += isFaded(widget) ? 1 : 0;
        }
    }
    return faded;
}

// The tick that puts the playhead over the middle of the widget's thumbnail where it stands now.
long long overThumbnailOf(FadeTimeline& t, VtEditor::MediaWidget const* widget) {
    VtEditor::Rect const thumbnail = widget->thumbnailRect();
    return t.hub->durationForLength(widget->geometry().x() + thumbnail.x() + thumbnail.width() / 2) + 1;
}

} // namespace

TEST(PlayheadFadeTest, APlayheadStepFadesTheClipsUnderItAndGivesTheFadeBackToThoseItLeft) {
    FadeTimeline t;
    auto const clip = nthClip(t.p.unifiedTrack(0), 40);
    t.playhead->setPlayheadTime(overThumbnailOf(t, t.widget(clip)));
    // The three clips at that time, one on each track.
    EXPECT_EQ(expectFadesWhereThePlayheadStands(t, "over a thumbnail"), kFadeTracks);
    EXPECT_TRUE(isFaded(t.widget(clip)));
    auto const next = nthClip(t.p.unifiedTrack(0), 41);
    t.playhead->setPlayheadTime(overThumbnailOf(t, t.widget(next)));
    EXPECT_EQ(expectFadesWhereThePlayheadStands(t, "over the next one"), kFadeTracks);
    EXPECT_FALSE(isFaded(t.widget(clip)));
    EXPECT_TRUE(isFaded(t.widget(next)));
    // Past every clip.
    t.playhead->setPlayheadTime(kClipsPerFadeTrack * kFadeClipTicks + 100);
    EXPECT_EQ(expectFadesWhereThePlayheadStands(t, "past the clips"), 0);
    EXPECT_FALSE(isFaded(t.widget(next)));
}

TEST(PlayheadFadeTest, ClipsAnEditMovesAwayFromThePlayheadOrUnderItFadeAsTheyStandAtTheNextStep) {
    FadeTimeline t;
    auto const track = t.p.unifiedTrack(1);
    auto const underIt = nthClip(track, 20);
    long long const playhead = overThumbnailOf(t, t.widget(underIt));
    t.playhead->setPlayheadTime(playhead);
    ASSERT_TRUE(isFaded(t.widget(underIt)));
    // Every later clip of the track moves one clip to the left: another comes under the playhead.
    auto const first = track->allMedias().front();
    t.hub->mediaController()->selectMedia(first);
    t.hub->mediaController()->deleteMedia(first, true);
    ASSERT_NE(underIt->trackRange().start(), 20 * kFadeClipTicks);
    // A selection redraws the widgets with their fades as a step would leave them.
    t.hub->selectAll();
    EXPECT_EQ(expectFadesWhereThePlayheadStands(t, "selected after the ripple delete"), kFadeTracks);
    t.playhead->setPlayheadTime(playhead + 1);
    EXPECT_EQ(expectFadesWhereThePlayheadStands(t, "after the ripple delete"), kFadeTracks);
    EXPECT_FALSE(isFaded(t.widget(underIt)));
    EXPECT_TRUE(isFaded(t.widget(nthClip(track, 20))));
    t.p.zu->undo();
    t.playhead->setPlayheadTime(playhead);
    EXPECT_EQ(expectFadesWhereThePlayheadStands(t, "after the undo"), kFadeTracks);
    EXPECT_TRUE(isFaded(t.widget(underIt)));
}

TEST(PlayheadFadeTest, AfterZoomsAndScrollsEveryWidgetFadesWhereItStands) {
    FadeTimeline t;
    t.playhead->setPlayheadTime(overThumbnailOf(t, t.widget(nthClip(t.p.unifiedTrack(2), 3))));
    t.hub->zoomIn();
    t.hub->zoomIn();
    t.playhead->setPlayheadTime(t.playhead->playheadTime() + 1);
    EXPECT_EQ(expectFadesWhereThePlayheadStands(t, "zoomed in"), kFadeTracks);
    // A clip far from the view still stands where the first scale put it.
    auto const far = nthClip(t.p.unifiedTrack(2), 250);
    VtEditor::MediaWidget* const stale = t.widget(far);
    ASSERT_NE(stale->geometry().x(), t.hub->lengthForDuration(far->trackRange().start(), 0));
    // The view follows the playhead there: the widget, laid out at the scale, fades.
    long long const overFar = far->trackRange().start() + t.hub->durationForLength(10) + 1;
    t.playhead->setPlayheadTime(overFar);
    EXPECT_EQ(expectFadesWhereThePlayheadStands(t, "over a clip left far from the view"), kFadeTracks);
    EXPECT_TRUE(isFaded(stale));
    t.hub->scrollBy(-2500);
    t.playhead->setPlayheadTime(overFar + 1);
    EXPECT_EQ(expectFadesWhereThePlayheadStands(t, "scrolled away"), kFadeTracks);
    t.hub->zoomOut();
    t.playhead->setPlayheadTime(overFar);
    EXPECT_EQ(expectFadesWhereThePlayheadStands(t, "zoomed out"), kFadeTracks);
    t.hub->zoomToFit();
    t.playhead->setPlayheadTime(overThumbnailOf(t, t.widget(nthClip(t.p.unifiedTrack(0), 100))));
    EXPECT_GT(expectFadesWhereThePlayheadStands(t, "fitted"), 0);
    EXPECT_FALSE(isFaded(stale));
}
