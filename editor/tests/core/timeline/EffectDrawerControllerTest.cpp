// A clip's effect drawer on a real timeline: its heights and rows, the bars it makes and removes as
// effects come and go, the bars' trim handles, the drawer opening above its track (with the mixer's
// padding given and given back), a new row growing in, the selection handed back to the clip on
// closing, and the cases without a clip widget or without bars from the factory.
#include "DrawerTimeline.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "editor/core/timeline/EffectUtil.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/TrimEffectState.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/RemoveEffectCmd.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/Media.h"
#include "support/HeadlessWidget.h"
#include "support/HeadlessWidgetFactory.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorTest::DrawerTimeline;
using VtTest::ClipKind;
using Def = VtMediaLib::EffectDef;

namespace {

constexpr long long kOpen = EffectUtil::kOpenStart;

// The tests use the result as a map key and compare it with the object of a bar, so what is
// returned for one clip has to compare equal from call to call.
std::shared_ptr<ClipSpeedEffect const> speedOf(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    return ClipSpeedEffect::create(clip);
}

} // namespace

// The three clips have no effects, two glows, and two glows with the clip speed. Effects of the
// same name share a row, so the glows give 20; the clip speed's own row of 17 brings the third
// clip to 37.
TEST(EffectDrawerControllerTest, HeightsCountOneRowPerNameAndOneForTheClipSpeed) {
    DrawerTimeline t;
    auto const bare = t.place(ClipKind::Image, 0, 0, 300);
    auto const glows = t.place(ClipKind::Image, 1, 0, 300);
    auto const sped = t.place(ClipKind::Image, 2, 0, 300);
    for (auto const& clip : {glows, sped}) {
        t.addEffect(clip, Def::glowEffectName, 0, 100);
        t.addEffect(clip, Def::glowEffectName, 150, 100);
    }
    t.addClipSpeed(sped);
    EXPECT_EQ(EffectDrawerController::fullDrawerHeightForMedia(bare), 0);
    EXPECT_FALSE(t.drawer(bare).shouldShowEffectDrawer());
    EXPECT_EQ(EffectDrawerController::fullDrawerHeightForMedia(glows), 20);
    EXPECT_EQ(EffectDrawerController::fullDrawerHeightForMedia(sped), 37);
    EXPECT_TRUE(t.drawer(sped).shouldShowEffectDrawer());
    // Closed drawers report no height; open ones their full height.
    EXPECT_EQ(t.clips().drawerHeightForMedia(glows), 0);
    t.clips().toggleEffectDrawer(glows);
    EXPECT_EQ(t.clips().drawerHeightForMedia(glows), 20);
    // One row but two bars: rows go by name, bars by effect.
    EXPECT_EQ(t.drawer(glows).effectWidgets().size(), 2U);
}

// The effects are added as glow, sepia, glow. The first glow gives its name row 1, sepia gets 2,
// and the second glow goes back to 1. Row 0 belongs to the clip speed, which makes 3 rows.
TEST(EffectDrawerControllerTest, RowsFollowTheFirstOccurrenceOfEachNameAboveTheClipSpeed) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 300);
    auto const a1 = t.addEffect(clip, Def::glowEffectName, 0, 50);
    auto const b = t.addEffect(clip, Def::sepiaEffectName, 0, 300);
    auto const a2 = t.addEffect(clip, Def::glowEffectName, 100, 50);
    t.addClipSpeed(clip);
    EXPECT_EQ(EffectDrawerController::rowForEffectOnMedia(a1, clip), 1);
    EXPECT_EQ(EffectDrawerController::rowForEffectOnMedia(b, clip), 2);
    EXPECT_EQ(EffectDrawerController::rowForEffectOnMedia(a2, clip), 1);
    EXPECT_EQ(t.drawer(clip).numEffectRows(), 3);
    t.drawer(clip).resetAnimationState();
    auto const& rows = t.drawer(clip).rowInfo().rowOfEffect;
    // A key has two places, one of them null: an ordinary effect stands in the first, the clip
    // speed in the second.
    EXPECT_EQ(rows.at({nullptr, speedOf(clip)}), 0);
    EXPECT_EQ(rows.at({a1, nullptr}), 1);
    EXPECT_EQ(rows.at({b, nullptr}), 2);
    // A closed drawer has its bars stacked for the next opening, the lowest row at the bottom.
    EXPECT_EQ(t.bar(clip, b)->geometry().y(), 0);
    // y counts from the top, so the highest row comes first: sepia's row 2 at 0, then glow's row 1
    // lower by one bar height of 16.
    EXPECT_EQ(t.bar(clip, a1)->geometry().y(), 16);
}

TEST(EffectDrawerControllerTest, BarsComeAndGoWithTheirEffects) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 300);
    auto const glow = t.addEffect(clip, Def::glowEffectName, 0, 50);
    // Remembered to show that the bar stays the same widget while another effect is added and
    // removed.
    auto* const first = t.bar(clip, glow);
    ASSERT_NE(first, nullptr);
    auto const sepia = t.addEffect(clip, Def::sepiaEffectName, 0, 300);
    EXPECT_EQ(t.bar(clip, glow), first);
    ASSERT_NE(t.bar(clip, sepia), nullptr);
    t.p.zu->execute(VtMediaLib::RemoveEffectCmd::create(
        std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), sepia));
    EXPECT_EQ(t.bar(clip, sepia), nullptr);
    EXPECT_EQ(t.bar(clip, glow), first);
    t.p.zu->undo();
    // Undo brings the effect back, and a bar with it. Whether it is the same widget as before is
    // left open, so the check is for null alone.
    EXPECT_NE(t.bar(clip, sepia), nullptr);
    // The clip speed's bar follows the flag.
    EXPECT_EQ(t.drawer(clip).clipSpeedWidget(), nullptr);
    t.addClipSpeed(clip);
    ASSERT_NE(t.drawer(clip).clipSpeedWidget(), nullptr);
    EXPECT_EQ(t.drawer(clip).clipSpeedWidget()->object(), speedOf(clip));
    // Made while the drawer is closed, it has its row's height for the next opening.
    EXPECT_EQ(t.drawer(clip).clipSpeedWidget()->height(), 17);
    // The flag was set by the last command, so this undo takes it back and the bar has to go with
    // it.
    t.p.zu->undo();
    EXPECT_EQ(t.drawer(clip).clipSpeedWidget(), nullptr);
}

TEST(EffectDrawerControllerTest, TrimHandlesGrowWithTheBarAndAPressNearAnEndTrimsIt) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 3000);
    auto const glow = t.addEffect(clip, Def::glowEffectName, 0, 1000);
    auto* const bar = t.bar(clip, glow);
    ASSERT_NE(bar, nullptr);
    struct Case {
        double width;
        int handle;
    };
    // The widths stand on both sides of the two limits: at 11 there is no handle, from 12 it is 4
    // pixels, and from 24 it is 8, with no further growth at 200.
    for (Case const& c : {Case{11, 0}, Case{12, 4}, Case{23, 4}, Case{24, 8}, Case{200, 8}}) {
        bar->setGeometry(Rect(0, 0, c.width, 16));
        EXPECT_EQ(bar->trimHandleWidth(), c.handle) << c.width;
    }
    // A 100-pixel bar: handle 8, the trim zones its first and last 9 pixels.
    bar->setGeometry(Rect(0, 0, 100, 16));
    t.p.selection->selectObject(SelectedObject(glow));
    enum Kind { Left, Right, Move };
    struct Press {
        double x;
        Kind kind;
    };
    // The trim zone reaches one pixel past the handle: 0 to 9 trims the left end, 10 to 90 moves,
    // and 91, which is 100 - 9, up to 100 trims the right end.
    for (Press const& p : {Press{0, Left}, Press{9, Left}, Press{10, Move}, Press{90, Move}, Press{91, Right},
                           Press{100, Right}}) {
        MouseEvent press(p.x, 8, 0, 0.0, 1, 1);
        // The state handed back belongs to the caller, so it goes straight into a unique_ptr. No
        // drag is run; the type of the state is all that is looked at.
        std::unique_ptr<TrimEffectState> state(MediaUEController::createStateForMousePressEvent(
            bar, bar->trimHandleWidth(), &press, clip, t.p.zu, t.p.selection, t.hub, &t.clips(), true));
        // Move here stands for neither of the two trim states; the last check of the test asks for
        // MoveEffectState by its type.
        Kind const made = dynamic_cast<TrimEffectLeftEndState*>(state.get())    ? Left
                          : dynamic_cast<TrimEffectRightEndState*>(state.get()) ? Right
                                                                                : Move;
        EXPECT_EQ(made, p.kind) << p.x;
    }
    // Below 12 pixels every press moves.
    bar->setGeometry(Rect(0, 0, 11, 16));
    // On the 100-pixel bar a press at 3 would trim the left end; at width 11 the handle is 0 and
    // the same press moves.
    MouseEvent middle(3, 8, 0, 0.0, 1, 1);
    std::unique_ptr<TrimEffectState> state(MediaUEController::createStateForMousePressEvent(
        bar, bar->trimHandleWidth(), &middle, clip, t.p.zu, t.p.selection, t.hub, &t.clips(), true));
    EXPECT_NE(dynamic_cast<MoveEffectState*>(state.get()), nullptr);
}

TEST(EffectDrawerControllerTest, ADoubleClickPutsThePlayheadAtTheEffectsStartButNeverBeforeTheClip) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 600, 300);
    // Its start is the open value and gives no usable time within the clip, so the playhead has to
    // stop at the clip's own start, 600.
    auto const early = t.addEffect(clip, Def::glowEffectName, kOpen, 100);
    // Starts 40 into a clip that begins at 600, so the playhead goes to 600 + 40 = 640, wherever
    // on the bar the press lands.
    auto const later = t.addEffect(clip, Def::sepiaEffectName, 40, 100);
    t.clips().toggleEffectDrawer(clip);
    // Neither of the expected times, so the first check cannot pass unless the double click has
    // moved the playhead.
    t.playhead->setPlayheadTime(10);
    t.press(t.bar(clip, later), 20, 0, 2);
    t.release(t.bar(clip, later));
    EXPECT_EQ(t.playhead->playheadTime(), 640);
    EXPECT_TRUE(t.p.selection->isObjectSelected(SelectedObject(later)));
    t.press(t.bar(clip, early), 20, 0, 2);
    t.release(t.bar(clip, early));
    EXPECT_EQ(t.playhead->playheadTime(), 600);
}

TEST(EffectDrawerControllerTest, OpeningLiftsTheClipAboveItsTrackAndPadsTheMixerWhileOpen) {
    // Enough tracks to fill the view: the topmost one starts at the top of the track area.
    DrawerTimeline t(12);
    auto const clip = t.place(ClipKind::Image, 11, 0, 300);
    t.addEffect(clip, Def::glowEffectName, 0, 100);
    t.addEffect(clip, Def::sepiaEffectName, 0, 100);
    MixerController* const mixer = t.hub->mixerController();
    MediaWidget* const widget = t.widget(clip);
    auto* const track = dynamic_cast<TrackWidget*>(widget->parent());
    ASSERT_NE(track, nullptr);
    int const full = EffectDrawerController::fullDrawerHeightForMedia(clip);
    ASSERT_EQ(full, 36);
    int const padding = mixer->padding();
    // Read before the drawer opens, because the added padding shifts the tracks.
    double const trackTop = track->geometry().y();
    // The drawer needs its full height above the track, with the old padding still free over it.
    // With the track's top at 30, a padding of 30 and a height of 36, the drawer would start at
    // -6, so 36 + 30 - 30 = 36 pixels are added. Where there is room enough, nothing is.
    int const expected = padding > trackTop - full ? static_cast<int>(full + padding - trackTop) : 0;
    Rect const before = widget->geometry();

    t.clips().toggleEffectDrawer(clip);
    EXPECT_TRUE(t.clips().isEffectDrawerOpen(clip));
    EXPECT_TRUE(t.drawer(clip).isEffectDrawerOpen());
    EXPECT_FALSE(t.drawer(clip).isEffectDrawerClosed());
    // While its drawer is open the clip's widget is a sibling of its track and no longer a child,
    // which lets it stand out above the track's upper edge.
    EXPECT_EQ(widget->parent(), track->parent());
    // Makes sure that this layout really calls for padding; with 0 the next check would prove
    // little.
    EXPECT_GT(expected, 0);
    EXPECT_EQ(mixer->padding(), padding + expected);
    EXPECT_EQ(widget->effectDrawerWidget()->height(), full);
    // The clip's bottom stays on its track's clip area; the drawer stands above it.
    Rect const trackNow = track->geometry();
    EXPECT_EQ(widget->geometry().bottom(),
              trackNow.y() + track->mediaYPositionInTrack() + track->mediaHeight());
    EXPECT_EQ(widget->height(), before.height() + full);

    t.clips().toggleEffectDrawer(clip);
    EXPECT_TRUE(t.drawer(clip).isEffectDrawerClosed());
    // Closing gives back exactly what opening added; otherwise each opening would push the tracks
    // further down.
    EXPECT_EQ(mixer->padding(), padding);
    EXPECT_EQ(widget->parent(), track);
    EXPECT_EQ(widget->geometry().height(), before.height());
    EXPECT_EQ(widget->effectDrawerWidget()->height(), 0);
}

TEST(EffectDrawerControllerTest, TheBarOfANewRowHasNoHeightUntilTheDrawerHasGrown) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 300);
    t.addEffect(clip, Def::glowEffectName, 0, 100);
    t.clips().toggleEffectDrawer(clip);
    MediaWidget* const widget = t.widget(clip);
    ASSERT_EQ(widget->effectDrawerWidget()->height(), 20);
    // The drawer's growth is driven here by hand, as an animation would drive it.
    EffectDrawerController::setResizeEffectDrawerAutomatically(false);
    auto const sepia = t.addEffect(clip, Def::sepiaEffectName, 0, 300);
    auto* const bar = t.bar(clip, sepia);
    ASSERT_NE(bar, nullptr);
    // Sepia is a second name and needs a row of 16, but the drawer is still 20 high, so the new
    // bar gets no height yet.
    EXPECT_EQ(bar->height(), 0);
    Rect g = widget->geometry();
    // Setting y moves the top edge and leaves the bottom in place, so the widget grows by 8 and
    // its drawer goes from 20 to 28, still short of the 36 needed.
    g.setY(g.y() - 8);
    widget->setGeometry(g);
    EXPECT_EQ(widget->effectDrawerWidget()->height(), 28);
    EXPECT_EQ(bar->height(), 0);
    // The second step reaches 36, the full height for two rows: the bar takes its 16 pixels and
    // the row no longer counts as new.
    g.setY(g.y() - 8);
    widget->setGeometry(g);
    EXPECT_EQ(widget->effectDrawerWidget()->height(), 36);
    EXPECT_EQ(bar->height(), 16);
    EXPECT_TRUE(t.drawer(clip).rowInfo().addedRows.empty());
}

TEST(EffectDrawerControllerTest, ClosingHandsASelectedBarsSelectionBackToTheClip) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 300);
    auto const other = t.place(ClipKind::Image, 1, 0, 300);
    auto const glow = t.addEffect(clip, Def::glowEffectName, 0, 100);
    t.clips().toggleEffectDrawer(clip);
    t.press(t.bar(clip, glow), 30);
    t.release(t.bar(clip, glow));
    t.p.selection->selectMedia(other);
    ASSERT_TRUE(t.p.selection->isObjectSelected(SelectedObject(glow)));
    t.clips().toggleEffectDrawer(clip);
    // The glow is exchanged for its own clip, and the other clip, selected by itself, must stay as
    // it was.
    SelectedObjectSet const expected{SelectedObject(clip), SelectedObject(other)};
    EXPECT_TRUE(sameSelection(t.p.selection->selectedSet(), expected));
}

TEST(EffectDrawerControllerTest, TheLastEffectLeavingAnOpenDrawerClosesEveryOpenDrawer) {
    DrawerTimeline t;
    // Has to come after the DrawerTimeline is built, as its constructor sets this to true; the
    // test needs two drawers open at once.
    UniversalEffectsController::setSingleDrawer(false);
    auto const a = t.place(ClipKind::Image, 0, 0, 300);
    auto const b = t.place(ClipKind::Image, 1, 0, 300);
    auto const glow = t.addEffect(a, Def::glowEffectName, 0, 100);
    t.addEffect(b, Def::glowEffectName, 0, 100);
    t.clips().toggleEffectDrawer(a);
    t.clips().toggleEffectDrawer(b);
    ASSERT_EQ(t.clips().mediasWithOpenEffectDrawer().size(), 2U);
    // Takes away the one effect of the first clip. The second still has its glow, yet its drawer
    // has to close as well.
    t.p.zu->execute(VtMediaLib::RemoveEffectCmd::create(
        std::dynamic_pointer_cast<VtMediaLib::Effectable const>(a), glow));
    EXPECT_TRUE(t.clips().mediasWithOpenEffectDrawer().empty());
    EXPECT_FALSE(t.clips().isEffectDrawerOpen(b));
}

TEST(EffectDrawerControllerTest, SelectingABarRepaintsOnlyTheBarsWhoseStateChanged) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 300);
    auto const glow = t.addEffect(clip, Def::glowEffectName, 0, 100);
    auto const sepia = t.addEffect(clip, Def::sepiaEffectName, 0, 100);
    auto* const glowBar = dynamic_cast<VtEditorTest::HeadlessWidget*>(t.bar(clip, glow));
    auto* const sepiaBar = dynamic_cast<VtEditorTest::HeadlessWidget*>(t.bar(clip, sepia));
    ASSERT_TRUE(glowBar && sepiaBar);
    t.p.selection->selectObject(SelectedObject(glow));
    // Counted after the glow has been selected, so that its own repaint is not part of the
    // difference measured below.
    int const glowPaints = glowBar->repaintCount();
    int const sepiaPaints = sepiaBar->repaintCount();
    t.p.selection->selectObject(SelectedObject(sepia));
    // Selecting sepia does not change the glow's state, so the glow's bar must not be painted
    // again, while sepia's is painted once.
    EXPECT_EQ(glowBar->repaintCount(), glowPaints);
    EXPECT_EQ(sepiaBar->repaintCount(), sepiaPaints + 1);
}

TEST(EffectDrawerControllerTest, WithoutAClipWidgetOrWithoutBarsFromTheFactoryNothingBreaks) {
    DrawerTimeline t;
    // A clip on no track: no widget, so no bars; the drawer still flips its state.
    auto const loose = t.p.kinds.detached(ClipKind::Image, 300);
    t.addEffect(loose, Def::glowEffectName, 0, 100);
    EffectDrawerController drawer(loose, t.p.zu, &t.clips(), t.hub, t.p.selection, nullptr, nullptr,
                                  t.playhead, false);
    drawer.updateWidgets(16);
    EXPECT_TRUE(drawer.effectWidgets().empty());
    drawer.toggleEffectDrawer(t.hub->mixerController());
    EXPECT_TRUE(drawer.isEffectDrawerOpen());
    // The height comes from the clip's effects, one name and so 20, and not from having bars to
    // show.
    EXPECT_EQ(drawer.heightOfEffectDrawer(), 20);
    drawer.toggleEffectDrawer(t.hub->mixerController());
    EXPECT_FALSE(drawer.isEffectDrawerOpen());

    // A factory that makes no bar: the effect gets one at the next update once the factory does.
    auto const clip = t.place(ClipKind::Image, 0, 0, 300);
    // The flag sits on the shared factory instance. It is cleared again below, and the
    // DrawerTimeline's destructor clears it too.
    VtEditorTest::HeadlessWidgetFactory::instance().refusesClipModifierWidgets = true;
    auto const glow = t.addEffect(clip, Def::glowEffectName, 0, 100);
    t.addClipSpeed(clip);
    EXPECT_EQ(t.bar(clip, glow), nullptr);
    EXPECT_EQ(t.drawer(clip).clipSpeedWidget(), nullptr);
    t.clips().toggleEffectDrawer(clip);
    VtEditorTest::HeadlessWidgetFactory::instance().refusesClipModifierWidgets = false;
    // One update is enough to make up the missing bars of both the effect and the clip speed;
    // neither has to be added anew.
    t.drawer(clip).updateWidgets(16);
    EXPECT_NE(t.bar(clip, glow), nullptr);
    EXPECT_NE(t.drawer(clip).clipSpeedWidget(), nullptr);
}
