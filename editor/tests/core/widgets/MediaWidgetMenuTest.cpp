// The clip widget's context menu on real clips: its items in order for each kind of clip, the items
// that come and go before it opens (split, effects, titles), and what choosing them does to the
// project through the test controller's real edits.
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/timeline/EffectNameLocalizer.h"
#include "editor/core/widgets/MediaWidget.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/commands/RemoveEffectCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "support/ClipWidgetScene.h"

#include <gtest/gtest.h>

using VtEditor::MediaWidget;
using VtEditor::MouseEvent;
using VtEditor::Point;
using VtEditorTest::ClipWidgetScene;
using VtEditorTest::HeadlessWidget;
using VtTest::ClipKind;
using Titles = std::vector<std::string>;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media>;

// Opens the menu as a click at (5, 5) would and returns the titles it then shows. Items that
// depend on the clip or the controller are brought up to date by the opening, so a test must open
// the menu again after a change before it looks for them.
Titles openMenu(MediaWidget* widget) {
    MouseEvent click(Point(5, 5), 0, 0.0, 1, 2);
    return ClipWidgetScene::headless(widget).openMenu(&click);
}

// Gives access to the menu as the last opening left it, without opening it again. Whether an item
// is enabled is still asked at the moment it is chosen, as the Paste FX steps further down show.
HeadlessWidget& menu(MediaWidget* widget) {
    return ClipWidgetScene::headless(widget);
}

// The expected title goes through the localizer, so the tests name effects by their internal names
// and don't spell out the displayed ones.
std::string removeTitle(std::string const& effectName) {
    return "Remove " + VtEditor::EffectNameLocalizer::localizedEffectName(effectName);
}

// Counts the effects on the clip itself, independently of what the menu shows. The clip must be
// Effectable, as the cast is not checked.
int numEffects(MediaPtr const& clip) {
    return std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip)->numEffects();
}

// The items that open the menu of every kind tested here. Tests rely on positions in this list:
// index 2 is the marker item, index 3 is where the split item goes in, and index 4 is the
// properties item while no split item is offered.
Titles const kStart{"Delete", "Ripple Delete",   "Add Marker at Playhead",
                    "-",      "Show Properties", "Bring Media Online"};

// Joins the parts in the order given; an empty part adds nothing.
Titles concat(std::initializer_list<Titles> parts) {
    Titles all;
    for (Titles const& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A clip kind with the complete list of titles expected for it, separators included as "-".
struct KindMenuCase {
    ClipKind kind;
    Titles titles;
};

} // namespace

TEST(MediaWidgetMenuTest, EachKindOfClipHasItsItemsInOrder) {
    Titles const plain = concat({kStart, {"-", "Add Clip Speed", "-", "Paste FX"}});
    // Differs from the plain menu by one item, Add Captions, which sits in the same section as the
    // clip speed item.
    Titles const captioned = concat({kStart, {"-", "Add Clip Speed", "Add Captions", "-", "Paste FX"}});
    std::vector<KindMenuCase> const cases{
        {ClipKind::Video, plain},
        {ClipKind::Image, plain},
        {ClipKind::Callout, plain},
        {ClipKind::TextBox, plain},
        {ClipKind::Audio, captioned},
        {ClipKind::ScreenRecording,
         concat({kStart, {"-", "Apply Autoframe", "-", "Add Clip Speed", "-", "Paste FX"}})},
        {ClipKind::Unified,
         concat({kStart,
                 {"-", "Separate Video and Audio", "-", "Add Clip Speed", "Add Captions", "-", "Paste FX"}})},
    };
    // The kinds share one scene, so the menu of a later clip is also checked with the earlier
    // clips and their widgets present.
    ClipWidgetScene scene;
    long long start = 100;
    for (KindMenuCase const& c : cases) {
        SCOPED_TRACE(VtTest::kindName(c.kind));
        MediaWidget* widget = scene.show(scene.p.kinds.place(c.kind, 0, start, 60));
        start += 100;
        EXPECT_EQ(openMenu(widget), c.titles);
        // The counter is set back to zero after each kind, so the value 1 means one update for
        // each opening and not a running total.
        EXPECT_EQ(scene.controller.menuUpdates, 1) << "the controller has the last word";
        scene.controller.menuUpdates = 0;
    }
}

// The clip covers 100..160. Both of its edges and the ticks just outside them must offer no split,
// because a cut there would leave one side empty or miss the clip.
TEST(MediaWidgetMenuTest, SplitAtPlayheadIsOfferedOnlyStrictlyInsideTheClip) {
    ClipWidgetScene scene;
    MediaPtr clip = scene.p.movie(0, 100, 60);
    MediaWidget* widget = scene.show(clip);
    for (long long playhead : {100LL, 160LL, 99LL, 161LL}) {
        scene.controller.playhead = playhead;
        // Looked up before and after the opening: the item is not part of the menu as first built,
        // and the opening must not add it either.
        EXPECT_EQ(menu(widget).menuItemWithTitle("Split at Playhead"), nullptr) << playhead;
        openMenu(widget);
        EXPECT_EQ(menu(widget).menuItemWithTitle("Split at Playhead"), nullptr) << playhead;
    }
    scene.controller.playhead = 130;
    Titles titles = openMenu(widget);
    // Stops the test before the indexing below if the menu is too short to have a fourth item.
    ASSERT_GT(titles.size(), 3u);
    EXPECT_EQ(titles[2], "Add Marker at Playhead");
    EXPECT_EQ(titles[3], "Split at Playhead");
    // Opens the menu twice more without moving the playhead. An opening that added the item
    // without looking for an existing one would make the list longer each time.
    openMenu(widget);
    EXPECT_EQ(openMenu(widget).size(), titles.size()) << "offered once";

    // The state has to be taken before the choice, since it is what the single undo step is
    // measured against.
    auto const before = scene.p.snapshot();
    EXPECT_TRUE(menu(widget).chooseMenuItem("Split at Playhead"));
    // Each pair of brackets is a track, and each entry is a clip's start and end. The cut at 130
    // leaves 100..130 and 130..160 on the first track, and the other two tracks stay empty.
    EXPECT_EQ(scene.p.kinds.layout(ClipKind::Video), "[100..130 130..160 ][][]");
    scene.p.expectOneUndoStep(before);

    // Tick 160 is not strictly inside the clip, whether it ends at 130 or at 160. The item added
    // by the earlier openings must therefore be taken out again.
    scene.controller.playhead = 160;
    openMenu(widget);
    EXPECT_EQ(menu(widget).menuItemWithTitle("Split at Playhead"), nullptr);
}

TEST(MediaWidgetMenuTest, ARightClickSelectsAnUnselectedClipAloneAndKeepsAMultipleSelection) {
    ClipWidgetScene scene;
    MediaPtr first = scene.p.movie(0, 0, 60);
    MediaPtr second = scene.p.movie(0, 100, 60);
    MediaPtr third = scene.p.movie(0, 200, 60);
    MediaWidget* secondWidget = scene.show(second);
    MediaWidget* thirdWidget = scene.show(third);

    // The clicked clip is part of this selection, so the click must leave both clips selected and
    // the menu can act on the group.
    scene.p.selection->selectMedias({first, second});
    openMenu(secondWidget);
    EXPECT_TRUE(scene.p.selection->isMediaSelected(first));
    EXPECT_TRUE(scene.p.selection->isMediaSelected(second));

    // The third clip is outside the selection, so the click replaces the selection instead of
    // adding to it.
    openMenu(thirdWidget);
    EXPECT_FALSE(scene.p.selection->isMediaSelected(first));
    EXPECT_FALSE(scene.p.selection->isMediaSelected(second));
    EXPECT_TRUE(scene.p.selection->isMediaSelected(third));
}

// Adds and removes effects between openings and compares the whole list each time, so an item left
// over, doubled or out of place shows up.
TEST(MediaWidgetMenuTest, TheEffectSectionFollowsTheClipsEffectsBetweenOpenings) {
    ClipWidgetScene scene;
    MediaPtr clip = scene.p.movie(0, 100, 60);
    MediaWidget* widget = scene.show(clip);
    Titles const base = openMenu(widget);
    // The menu without its last item, Paste FX, ending in the separator before it. Copy FX goes in
    // front of Paste FX once there is an effect, so the expected lists are built from this shorter
    // head: 9 titles plus 6 make the 15 of the one-effect menu.
    Titles const head(base.begin(), base.end() - 1);

    auto colorize = scene.p.addEffect(clip, VtMediaLib::EffectDef::colorizeEffectName);
    Titles const one = concat({head,
                               {"Copy FX", "Paste FX", "-", "Edit FX", "Remove All FX",
                                removeTitle(VtMediaLib::EffectDef::colorizeEffectName)}});
    EXPECT_EQ(openMenu(widget), one);

    auto sepia = scene.p.addEffect(clip, VtMediaLib::EffectDef::sepiaEffectName);
    // A second effect adds only its own remove item, at the end; the rest of the section is shared
    // by the effects.
    Titles two = one;
    two.push_back(removeTitle(VtMediaLib::EffectDef::sepiaEffectName));
    EXPECT_EQ(openMenu(widget), two);

    // An open drawer takes out Edit FX alone. When the drawer closes, the item must return to its
    // old place between the separator and Remove All FX, not to the end of the menu.
    scene.controller.drawerOpen = true;
    Titles withoutEdit = two;
    withoutEdit.erase(std::find(withoutEdit.begin(), withoutEdit.end(), "Edit FX"));
    EXPECT_EQ(openMenu(widget), withoutEdit);
    scene.controller.drawerOpen = false;
    EXPECT_EQ(openMenu(widget), two);

    // Chosen from the menu as last opened. The effect goes from the clip at once, while the list
    // of items is checked after the next opening.
    EXPECT_TRUE(menu(widget).chooseMenuItem(removeTitle(VtMediaLib::EffectDef::colorizeEffectName)));
    EXPECT_EQ(numEffects(clip), 1);
    Titles onlySepia = one;
    onlySepia.back() = removeTitle(VtMediaLib::EffectDef::sepiaEffectName);
    EXPECT_EQ(openMenu(widget), onlySepia);

    // The last effect is removed by a command and not through the menu, so the menu can only find
    // out by looking at the clip when it opens. Copy FX and the separator must go too, which
    // brings back exactly the first list.
    scene.p.zu->execute(VtMediaLib::RemoveEffectCmd::create(
        std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), sepia));
    EXPECT_EQ(openMenu(widget), base) << "the last effect takes the whole section along";
}

// Both remove items carry the same title, so a title can't tell which effect an item belongs to.
// The menu has to tie each item to its effect object.
TEST(MediaWidgetMenuTest, OfTwoEffectsOfOneNameTheRemoveItemLeftIsTheOneOfTheEffectStillThere) {
    ClipWidgetScene scene;
    MediaPtr clip = scene.p.movie(0, 100, 60);
    MediaWidget* widget = scene.show(clip);
    auto first = scene.p.addEffect(clip, VtMediaLib::EffectDef::colorizeEffectName);
    auto second = scene.p.addEffect(clip, VtMediaLib::EffectDef::colorizeEffectName);
    Titles const titles = openMenu(widget);
    std::string const remove = removeTitle(VtMediaLib::EffectDef::colorizeEffectName);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), remove), 2);

    // The second effect is the one removed, so the remaining item has to be the first effect's. If
    // the wrong item stayed, choosing it would ask for the removal of an effect that is no longer
    // on the clip.
    scene.p.zu->execute(VtMediaLib::RemoveEffectCmd::create(
        std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), second));
    Titles const left = openMenu(widget);
    EXPECT_EQ(std::count(left.begin(), left.end(), remove), 1);

    EXPECT_NO_THROW(menu(widget).chooseMenuItem(remove));
    EXPECT_EQ(numEffects(clip), 0) << "the item removed the effect still on the clip";
}

// The clip carries colorize, sepia and colorize again. The second colorize is skipped, and the two
// copied effects keep the order they have on the clip.
TEST(MediaWidgetMenuTest, CopyFXCopiesTheFirstEffectOfEachName) {
    ClipWidgetScene scene;
    MediaPtr clip = scene.p.movie(0, 100, 60);
    MediaWidget* widget = scene.show(clip);
    auto first = scene.p.addEffect(clip, VtMediaLib::EffectDef::colorizeEffectName);
    auto sepia = scene.p.addEffect(clip, VtMediaLib::EffectDef::sepiaEffectName);
    scene.p.addEffect(clip, VtMediaLib::EffectDef::colorizeEffectName);
    openMenu(widget);
    EXPECT_TRUE(menu(widget).chooseMenuItem("Copy FX"));
    // The list holds pointers, so this asks for the same effect objects and not for equal copies,
    // and it also fixes their order.
    EXPECT_EQ(scene.controller.copiedEffects,
              (std::list<std::shared_ptr<VtMediaLib::Effect const>>{first, sepia}));
}

TEST(MediaWidgetMenuTest, ItemsAreEnabledByTheirTests) {
    ClipWidgetScene scene;
    MediaWidget* movie = scene.show(scene.p.movie(0, 100, 60));
    MediaWidget* callout = scene.show(scene.p.kinds.place(ClipKind::Callout, 1, 100, 60));
    // The item is disabled for two different reasons: the movie's media is online already, and the
    // callout has no source to bring online.
    for (MediaWidget* widget : {movie, callout}) {
        openMenu(widget);
        EXPECT_FALSE(menu(widget).menuItemWithTitle("Bring Media Online")->isEnabled())
            << "online, or without a source";
        // Choosing a disabled item returns false and runs nothing.
        EXPECT_FALSE(menu(widget).chooseMenuItem("Bring Media Online"));
    }

    EXPECT_FALSE(menu(movie).menuItemWithTitle("Paste FX")->isEnabled());
    // The menu is not opened again after this change, so the item's test must ask the controller
    // when the item is chosen. The marker item is checked in the same way below.
    scene.controller.canPaste = true;
    EXPECT_TRUE(menu(movie).chooseMenuItem("Paste FX"));
    scene.controller.canAddMarker = false;
    EXPECT_FALSE(menu(movie).chooseMenuItem("Add Marker at Playhead"));
    scene.controller.canAddMarker = true;
    EXPECT_TRUE(menu(movie).chooseMenuItem("Add Marker at Playhead"));
    // Only the two accepted choices appear; the refused ones left no call behind.
    EXPECT_EQ(scene.controller.calls, (std::vector<std::string>{"pasteFilters", "addTOCEntryToMedia"}));
}

TEST(MediaWidgetMenuTest, TitlesFollowThePropertiesPanelAndTheClipSpeed) {
    ClipWidgetScene scene;
    MediaPtr clip = scene.p.movie(0, 100, 60);
    MediaWidget* widget = scene.show(clip);
    scene.controller.propertiesVisible = true;
    Titles titles = openMenu(widget);
    // With the playhead at its starting place no split item is in the way, so the properties item
    // is at index 4.
    EXPECT_EQ(titles[4], "Hide Properties");
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Add Clip Speed"), titles.end());

    EXPECT_TRUE(menu(widget).chooseMenuItem("Add Clip Speed"));
    EXPECT_EQ(scene.controller.calls, std::vector<std::string>{"toggleClipSpeed"})
        << "the drawer opens only when clip speed is on";

    // With the attribute on, the item is titled Remove Clip Speed, and choosing it makes two calls
    // in a fixed order: the toggle first, then the opening of the drawer.
    scene.p.zu->execute(VtMediaLib::SetAttributeValueCmd<bool>::create(
        VtEditor::ClipSpeedUtil::clipSpeedAttributeForMedia(clip), true));
    scene.controller.propertiesVisible = false;
    titles = openMenu(widget);
    EXPECT_EQ(titles[4], "Show Properties");
    EXPECT_TRUE(menu(widget).chooseMenuItem("Remove Clip Speed"));
    EXPECT_EQ(scene.controller.calls,
              (std::vector<std::string>{"toggleClipSpeed", "toggleClipSpeed", "openEffectDrawer"}));
    EXPECT_TRUE(menu(widget).chooseMenuItem("Show Properties"));
    EXPECT_EQ(scene.controller.calls.back(), "toggleMediaProperties");
}

// The clips cover 0..50 and 100..160. Ripple Delete moves the second by the length removed, 50,
// and not up to the start of the gap, so it lands on 50..110 and its widget at 100 pixels.
TEST(MediaWidgetMenuTest, RippleDeleteRemovesTheClipAndMovesTheNextOneUntilUndo) {
    ClipWidgetScene scene;
    MediaPtr first = scene.p.movie(0, 0, 50);
    MediaPtr second = scene.p.movie(0, 100, 60);
    MediaWidget* firstWidget = scene.show(first);
    MediaWidget* secondWidget = scene.show(second);
    openMenu(firstWidget);
    // Taken before the edit, so that the undo can be held against the whole document and not only
    // against the layout of the clips.
    auto const before = scene.p.snapshot();

    EXPECT_TRUE(menu(firstWidget).chooseMenuItem("Ripple Delete"));
    EXPECT_EQ(scene.p.kinds.layout(ClipKind::Video), "[50..110 ][][]");
    EXPECT_EQ(secondWidget->geometry().x(), 100);
    scene.p.zu->undo();
    EXPECT_EQ(scene.p.kinds.layout(ClipKind::Video), "[0..50 100..160 ][][]");
    EXPECT_EQ(secondWidget->geometry().x(), 200);
    // The widget of the deleted clip is still there after the undo, so deleting a clip does not by
    // itself destroy the widget the scene made for it.
    EXPECT_EQ(firstWidget->geometry().x(), 0);
    EXPECT_EQ(scene.p.document(), before.document);

    // This widget's menu was never opened. Delete is among the items the menu is built with, so it
    // can be chosen anyway, unlike items that only an opening adds. A plain delete leaves the
    // other clip where it is.
    EXPECT_TRUE(menu(secondWidget).chooseMenuItem("Delete"));
    EXPECT_EQ(scene.p.kinds.layout(ClipKind::Video), "[0..50 ][][]");
}

// Checks that the items reach the controller with the right call; the separation itself is not
// looked at here.
TEST(MediaWidgetMenuTest, TheJoinedClipsOwnItemSeparatesItsVideoAndAudio) {
    ClipWidgetScene scene;
    MediaWidget* joined = scene.show(scene.p.kinds.place(ClipKind::Unified, 0, 100, 60));
    openMenu(joined);
    EXPECT_TRUE(menu(joined).chooseMenuItem("Separate Video and Audio"));
    EXPECT_EQ(scene.controller.calls, std::vector<std::string>{"separateVideoAudio"});
    EXPECT_TRUE(menu(joined).chooseMenuItem("Add Captions"));
    EXPECT_EQ(scene.controller.calls.back(), "modifyCaptions");
}
