// The effect drawers of all clips of a real timeline: one drawer open at a time (or several with the
// setting off), defaults for clips it does not know, drawers kept across a removal while the clip is
// still on a track or dragged, and a clip removed while its drawer is open giving back the mixer's
// padding and leaving the open drawers.
#include "DrawerTimeline.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/widgets/MediaWidget.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/timeline/Media.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorTest::DrawerTimeline;
using VtTest::ClipKind;
using Def = VtMediaLib::EffectDef;

namespace {
using Clips = std::set<std::shared_ptr<VtMediaLib::Media const>>;
} // namespace

// Both passes run the same steps and differ only in the setting. With it on, opening b's drawer
// closes a's, so the open set is {b}; with it off, both stay open and the set is {a, b}.
TEST(UniversalEffectsControllerTest, OneDrawerIsOpenAtATimeUnlessTheSettingIsOff) {
    for (bool const single : {true, false}) {
        DrawerTimeline t;
        // Set through the class rather than through t's controller, and before any drawer is
        // toggled, so both toggles below run under the value of this pass.
        UniversalEffectsController::setSingleDrawer(single);
        auto const a = t.place(ClipKind::Image, 0, 0, 300);
        auto const b = t.place(ClipKind::Image, 1, 400, 300);
        t.addEffect(a, Def::glowEffectName, 0, 100);
        t.addEffect(b, Def::glowEffectName, 0, 100);
        t.clips().toggleEffectDrawer(a);
        t.clips().toggleEffectDrawer(b);
        // a was opened first, so it is the drawer that b's toggle has to close when only one may
        // be open.
        EXPECT_EQ(t.effects().isEffectDrawerOpen(a), !single);
        EXPECT_TRUE(t.effects().isEffectDrawerOpen(b));
        EXPECT_EQ(t.clips().mediasWithOpenEffectDrawer(), (single ? Clips{b} : Clips{a, b}));
        t.clips().closeDrawers();
        EXPECT_TRUE(t.clips().mediasWithOpenEffectDrawer().empty());
        EXPECT_TRUE(t.effects().isEffectDrawerClosed(a));
        EXPECT_TRUE(t.effects().isEffectDrawerClosed(b));
        // Nothing open: nothing to do.
        t.clips().closeDrawers();
        EXPECT_TRUE(t.clips().mediasWithOpenEffectDrawer().empty());
    }
}

namespace {

// Closes the timeline's drawers whenever the selection changes, as any part of the editor might.
class ClosingOnSelection : public VtMediaLib::Observer {
public:
    // Attaching here and detaching in the destructor ties the subscription to this object's life.
    // The timeline is held by reference, so it has to outlive the observer; the test declares the
    // observer after the timeline, and it is therefore destroyed first.
    explicit ClosingOnSelection(DrawerTimeline& t) : m_t(t) { m_t.p.selection->attach(this); }
    ~ClosingOnSelection() override { m_t.p.selection->detach(this); }
    void observerUpdate() override {
        // Counted before the nested call, so the count shows that the callback ran whatever
        // closeDrawers does.
        ++calls;
        m_t.clips().closeDrawers();
    }
    int calls = 0;

private:
    DrawerTimeline& m_t;
};

} // namespace

// Closing a drawer hands a selected bar's selection to its clip; a closeDrawers reached from there
// returns at once instead of toggling the drawer being closed open again.
TEST(UniversalEffectsControllerTest, ACloseDrawersCalledWhileDrawersCloseReturnsAtOnce) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 300);
    auto const glow = t.addEffect(clip, Def::glowEffectName, 0, 100);
    t.clips().toggleEffectDrawer(clip);
    // The bar is selected before the observer is attached. With the observer already listening,
    // this change would close the drawer ahead of the call being tested.
    t.p.selection->selectObject(SelectedObject(glow));
    ClosingOnSelection closer(t);
    t.clips().closeDrawers();
    // Shows that the selection did change during the close, so closeDrawers was really entered a
    // second time; without this check the ones below could pass with no nested call at all.
    EXPECT_GT(closer.calls, 0);
    EXPECT_TRUE(t.effects().isEffectDrawerClosed(clip));
    EXPECT_TRUE(t.clips().mediasWithOpenEffectDrawer().empty());
    // The selection has moved from the glow bar to the clip that owns it.
    EXPECT_TRUE(t.p.selection->isMediaSelected(clip));
}

TEST(UniversalEffectsControllerTest, AClipItDoesNotKnowHasAClosedEmptyDrawer) {
    DrawerTimeline t;
    // The clip is created but placed on no track, so the controller holds nothing for it and each
    // query has to fall back on a default: null, closed, 0 or false.
    auto const loose = t.p.kinds.detached(ClipKind::Image, 300);
    EXPECT_EQ(t.effects().controllerForMedia(loose), nullptr);
    EXPECT_TRUE(t.effects().isEffectDrawerClosed(loose));
    EXPECT_FALSE(t.effects().isEffectDrawerOpen(loose));
    EXPECT_EQ(t.effects().drawerHeightForMedia(loose), 0);
    EXPECT_FALSE(t.effects().shouldShowEffectDrawerForMedia(loose));
    EXPECT_FALSE(t.effects().areEffectsHiddenForMedia(loose));
    // A toggle for an unknown clip must not create an entry, so the set of open drawers stays
    // empty.
    t.effects().toggleEffectDrawer(loose);
    EXPECT_TRUE(t.effects().mediasWithOpenEffectDrawer().empty());
}

TEST(UniversalEffectsControllerTest, AskingForTheStateADrawerHasChangesNothing) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 300);
    t.addEffect(clip, Def::glowEffectName, 0, 100);
    // The drawer is closed already. A setter that toggled without comparing states would open it
    // here.
    t.clips().setIsEffectDrawerOpenForMedia(clip, false);
    EXPECT_TRUE(t.effects().isEffectDrawerClosed(clip));
    t.clips().setIsEffectDrawerOpenForMedia(clip, true);
    EXPECT_TRUE(t.effects().isEffectDrawerOpen(clip));
    // Measured with the drawer open, so that a repeated request which added the drawer's height a
    // second time would show up as a taller widget.
    double const height = t.widget(clip)->height();
    t.clips().setIsEffectDrawerOpenForMedia(clip, true);
    EXPECT_TRUE(t.effects().isEffectDrawerOpen(clip));
    EXPECT_EQ(t.widget(clip)->height(), height);
}

TEST(UniversalEffectsControllerTest, HiddenEffectsReportNoHeightToTheClipWhileTheDrawerKeepsItsOwn) {
    DrawerTimeline t;
    auto const clip = t.place(ClipKind::Image, 0, 0, 300);
    t.addEffect(clip, Def::glowEffectName, 0, 100);
    t.clips().toggleEffectDrawer(clip);
    t.clips().setAreEffectsHiddenForMedia(clip, true);
    EXPECT_TRUE(t.clips().areEffectsHiddenForMedia(clip));
    // Two height queries with similar names are compared here. heightOfEffectDrawer drops to 0
    // while the effects are hidden, whereas effectDrawerHeight still answers 20 for the same
    // drawer.
    MediaUEController* const controller = t.effects().controllerForMedia(clip);
    EXPECT_EQ(controller->heightOfEffectDrawer(), 0);
    EXPECT_EQ(controller->effectDrawerHeight(), 20);
    // Showing the effects again brings the 20 back without another toggle, so hiding did not close
    // the drawer.
    t.clips().setAreEffectsHiddenForMedia(clip, false);
    EXPECT_EQ(controller->heightOfEffectDrawer(), 20);
}

TEST(UniversalEffectsControllerTest, AClipLeavingEveryTrackLosesItsDrawerAndGivesThePaddingBack) {
    DrawerTimeline t(12);
    // Index 11 is the last of the twelve tracks, and opening a drawer there makes the mixer need
    // extra padding.
    auto const clip = t.place(ClipKind::Image, 11, 0, 300);
    t.addEffect(clip, Def::glowEffectName, 0, 100);
    t.addEffect(clip, Def::sepiaEffectName, 0, 100);
    MixerController* const mixer = t.hub->mixerController();
    int const padding = mixer->padding();
    t.clips().toggleEffectDrawer(clip);
    // Read while the clip still has a controller; after the removal controllerForMedia answers
    // null and the amount could no longer be asked for.
    int const added = t.effects().controllerForMedia(clip)->effectDrawerController().appliedPadding();
    // If nothing had been added, the later comparisons with the original padding would pass
    // without any padding having been given back.
    ASSERT_GT(added, 0);
    ASSERT_EQ(mixer->padding(), padding + added);

    t.p.removeFromItsTrack(clip);
    EXPECT_EQ(t.effects().controllerForMedia(clip), nullptr);
    EXPECT_TRUE(t.clips().mediasWithOpenEffectDrawer().empty());
    EXPECT_EQ(mixer->padding(), padding);
    // Back on its track, the clip starts with a closed drawer.
    t.p.zu->undo();
    // The undo restores the clip to its track; the widgets are then brought up to date before the
    // clip's controller is looked up.
    t.hub->updateMediaWidgets();
    ASSERT_NE(t.effects().controllerForMedia(clip), nullptr);
    EXPECT_TRUE(t.effects().isEffectDrawerClosed(clip));
    // A drawer that comes back closed claims no padding, so the mixer stays at the value read at
    // the start.
    EXPECT_EQ(mixer->padding(), padding);
}

TEST(UniversalEffectsControllerTest, AClipWhoseWidgetIsDraggedKeepsItsDrawerThroughARemoval) {
    DrawerTimeline t;
    UniversalEffectsController::setSingleDrawer(false);
    auto const clip = t.place(ClipKind::Image, 0, 0, 300);
    t.addEffect(clip, Def::glowEffectName, 0, 100);
    t.clips().toggleEffectDrawer(clip);
    // Kept for comparing addresses later: the same controller has to survive, not a new one that
    // merely reports an open drawer.
    MediaUEController* const controller = t.effects().controllerForMedia(clip);
    // Marked before the removal, as this is what sets the clip apart from the one in the previous
    // test, which loses its controller on leaving its track.
    t.widget(clip)->setBeingDragged(true);
    t.p.removeFromItsTrack(clip);
    EXPECT_EQ(t.effects().controllerForMedia(clip), controller);
    EXPECT_TRUE(t.effects().isEffectDrawerOpen(clip));
}

TEST(UniversalEffectsControllerTest, ClipsWithAnOpenDrawerAreFoundWhereTheyStandAboveTheirTrack) {
    DrawerTimeline t(2);
    auto const clip = t.place(ClipKind::Image, 0, 0, 300);
    t.addEffect(clip, Def::glowEffectName, 0, 100);
    t.clips().toggleEffectDrawer(clip);
    MediaWidget* const widget = t.widget(clip);
    // A copy of the widget's rectangle, so reducing its height to 10 narrows the search area and
    // leaves the widget as it is.
    Rect drawer = widget->globalRect();
    drawer.setHeight(10);
    MixerController::MediaList found;
    t.hub->mixerController()->mediaIntersectingGlobalRect(drawer, found);
    EXPECT_NE(std::find(found.begin(), found.end(), clip), found.end());
}
