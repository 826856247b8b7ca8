// The caption strip over a real project's timeline on the headless half (the timeline controller at
// zoom 25): range widgets for the stretches in which clips' captions show, kept in step with
// commands; presses that select captions and open the caption editor window; boundary drags as one
// undo step; the cursor zones of the range widgets.
#include "editor/core/timeline/CaptionTimelineEditor.h"

#include "ClipTimeline.h"
#include "editor/core/commands/ClearCaptionsOnMixerCmd.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/MultiCaptionController.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/MainEditorWindowInterfaces.h"
#include "editor/core/widgets/MediaCaptionRangeWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/Timeline.h"
#include "support/CaptionClips.h"
#include "support/HeadlessCaptionWidgets.h"
#include "support/HeadlessChoiceDialog.h"
#include "support/HeadlessControls.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

using VtEditor::CaptionTimelineEditor;
using VtEditor::MediaCaptionRangeWidget;
using VtEditor::MouseEvent;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditorTest::captionAt;
using VtEditorTest::captionsOf;
using VtEditorTest::ClipTimeline;
using VtEditorTest::HeadlessMediaCaptionRangeWidget;
using VtEditorTest::HeadlessWidgetFactory;
using VtEditorTest::setCaptions;
using VtTest::ClipKind;

namespace {

// The editor asks this interface where the caption window goes. A constant point lets a test
// compare a recorded opening with it, as the press test does with Point(700, 40).
struct FixedPositioner : VtEditor::CaptionEditorPositioner {
    Point locationOfPlayButton() override { return Point(700, 40); }
};

// A new timeline and a new editor are built for each test. What outlives a test is the state of
// the headless singletons, so the constructor below and the dialog test clear the records they
// count.
class CaptionTimelineEditorTest : public ::testing::Test {
protected:
    CaptionTimelineEditorTest() {
        // The factory is one instance for the whole process. Openings left by an earlier test
        // would break the checks that expect exactly one.
        HeadlessWidgetFactory::instance().captionEditorOpenings.clear();
        editor = std::make_unique<CaptionTimelineEditor>(
            t.p.zu, t.p.selection, t.hub, t.playhead, std::make_shared<VtRenderLib::SharedPlayState>(),
            t.p.zu->timeline()->captionAttributes()->enabledAttr(), t.window.timelineWidget, kHeader,
            &positioner, &HeadlessWidgetFactory::instance(),
            std::make_shared<VtEditor::SharedValue<bool>>(true));
    }
    // The editor holds the address of positioner and works on objects from t, so it has to go
    // first. The explicit reset says so and does not rely on the order of the members.
    ~CaptionTimelineEditorTest() override { editor.reset(); }

    // Gives a copy of the list of pointers, empty if the clip has no entry. A copy taken before a
    // command does not follow it, so call this again after a change and do not use an old pointer
    // without knowing that its widget still lives.
    std::vector<MediaCaptionRangeWidget*>
    widgetsOf(std::shared_ptr<VtMediaLib::Media const> const& clip) const {
        auto const found = editor->rangeWidgets().find(VtEditorTest::captionable(clip));
        return found == editor->rangeWidgets().end() ? std::vector<MediaCaptionRangeWidget*>()
                                                     : found->second;
    }
    // Pixels for a duration at the zoom of the moment: after a zoom the same ticks give another
    // value. Expected geometry is computed with this and not written as fixed numbers.
    double x(long long ticks) const { return t.hub->lengthForDuration(ticks, 0); }
    // A press at x inside the widget (with the menu button: 2), a drag to each x, the release.
    void press(MediaCaptionRangeWidget* widget, double at, int button = 1) {
        // The position is in the widget's own coordinates, not the strip's. A y of 10 lies well
        // inside the height of 79, so x alone decides which caption or boundary is hit.
        MouseEvent event(Point(at, 10), 0, 0, 1, button);
        EXPECT_TRUE(widget->mouseDown(&event));
    }
    // Takes the absolute position in the widget, not a distance from the last one. Nothing is
    // expected here, so whether a drag was refused has to be read from the captions afterwards.
    void drag(MediaCaptionRangeWidget* widget, double to) {
        MouseEvent event(Point(to, 10), 0, 0, 1, 1);
        widget->mouseDragged(&event);
    }
    auto const& openings() const { return HeadlessWidgetFactory::instance().captionEditorOpenings; }

    static constexpr int kHeader = 120;
    // The editor is declared after t and positioner because it is built from them and must not
    // outlive them.
    ClipTimeline t;
    FixedPositioner positioner;
    std::unique_ptr<CaptionTimelineEditor> editor;
};

TEST_F(CaptionTimelineEditorTest, TheStripShowsItsHintUntilACaptionShows) {
    // A top of -80 and a height of 80 put the strip's lower edge at y 0. The caption track inside
    // it starts after the header, at x 120, and is 1400 - 120 = 1280 wide.
    EXPECT_EQ(editor->editorWidget()->geometry(), Rect(0, -80, 1400, 80));
    EXPECT_EQ(editor->captionTrackWidget()->geometry(), Rect(kHeader, 0, 1400 - kHeader, 80));
    EXPECT_EQ(dynamic_cast<VtEditorTest::HeadlessDecoratedWidget*>(editor->captionTrackWidget())
                  ->numberOfDecorations(),
              2);
    EXPECT_TRUE(editor->hintShown());
    // The numbers after the clip kind are the track's index, the start on the track and the
    // duration, both in ticks.
    auto const audio = t.p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    setCaptions(t.p, audio, {{0, "Hello"}});
    EXPECT_FALSE(editor->hintShown());
    ASSERT_EQ(widgetsOf(audio).size(), 1u);
    EXPECT_EQ(widgetsOf(audio)[0]->geometry(), Rect(0, 0, x(90), 79));
    // One undo takes back the captions, and with the last caption gone the hint has to return and
    // the range widget has to go.
    t.p.kinds.undo();
    EXPECT_TRUE(editor->hintShown());
    EXPECT_TRUE(widgetsOf(audio).empty());

    editor->scroll(120);
    EXPECT_EQ(editor->contentWidget()->geometry().x(), -120);
    // The content moves left by the scroll offset and grows by the same amount, so its right edge
    // stays on the track's: -120 + (1280 + 120) = 1280.
    EXPECT_EQ(editor->contentWidget()->geometry().width(), editor->captionTrackWidget()->width() + 120);
}

TEST_F(CaptionTimelineEditorTest, AClipShownInTwoStretchesHasTwoWidgetsUntilOneGoes) {
    auto const below = t.p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    setCaptions(t.p, below, {{0, "below"}});
    auto const above = t.p.placeOnUnified(ClipKind::Audio, 1, 30, 30);
    setCaptions(t.p, above, {{0, "above"}});
    auto widgets = widgetsOf(below);
    // The upper clip covers ticks 30 to 60 of the lower one, whose captions therefore show in two
    // stretches, 0 to 30 and 60 to 90.
    ASSERT_EQ(widgets.size(), 2u);
    EXPECT_EQ(widgets[0]->mediaCaptionRange().start(), 0);
    EXPECT_EQ(widgets[0]->mediaCaptionRange().duration(), 30);
    // The start of a range is counted from the clip's start. It can be compared with x(60) on the
    // next line because this clip begins at tick 0 of its track.
    EXPECT_EQ(widgets[1]->mediaCaptionRange().start(), 60);
    EXPECT_EQ(widgets[1]->geometry().x(), x(60));
    // Both pointers are kept to follow the widgets' identity. After the removal the second may
    // point to a destroyed widget, so it is just handed to isLiveWidget and not dereferenced here.
    VtEditor::Widget* const second = widgets[1];
    MediaCaptionRangeWidget* const first = widgets[0];
    t.p.removeFromItsTrack(above);
    widgets = widgetsOf(below);
    ASSERT_EQ(widgets.size(), 1u);
    // When the stretches join to 0 to 90, the first widget is kept and widened, not replaced.
    // Pointers to it stay good through the change.
    EXPECT_EQ(widgets[0], first);
    EXPECT_EQ(first->mediaCaptionRange().duration(), 90);
    EXPECT_EQ(first->geometry().width(), x(90));
    EXPECT_FALSE(VtEditor::Widget::isLiveWidget(second));
}

// The range widgets stand in the scrolled content: a scroll moves only the content and does not lay
// them out again, however many clips are selected. At each step (a zoom, another selection, a caption
// command and its undo, each followed by scrolls) every stretch has one live widget where the stretch
// lies at the scale of the moment, and no other widget is left.
TEST_F(CaptionTimelineEditorTest, RangeWidgetsStayRightThroughScrollsZoomsSelectionsAndCommands) {
    auto const below = t.p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    auto const above = t.p.placeOnUnified(ClipKind::Audio, 1, 30, 30);
    auto const later = t.p.placeOnUnified(ClipKind::Audio, 0, 120, 60);
    // The upper clip gets no captions yet. Without them it covers nothing, so the lower clip shows
    // as one stretch of 90 although the two overlap.
    setCaptions(t.p, below, {{0, "below"}});
    setCaptions(t.p, later, {{0, "later"}});
    struct Stretch {
        std::shared_ptr<VtMediaLib::Media const> clip;
        long long start; // in the clip
        long long duration;
    };
    // Compares the widgets with a full list of stretches. Stretches of the same clip must be
    // listed in the order of its widgets, since they are matched by index.
    auto const expectShown = [&](std::vector<Stretch> const& stretches) {
        std::map<VtMediaLib::Media const*, std::size_t> seen;
        for (Stretch const& stretch : stretches) {
            auto const widgets = widgetsOf(stretch.clip);
            // Counts the stretches already met for this clip. In the covered list below, the lower
            // clip comes twice and takes index 0, then 1.
            std::size_t const index = seen[stretch.clip.get()]++;
            // A failed ASSERT in a lambda leaves the lambda alone. The test goes on with its next
            // step, which is why the traces name the step.
            ASSERT_LT(index, widgets.size());
            MediaCaptionRangeWidget* const widget = widgets[index];
            EXPECT_TRUE(VtEditor::Widget::isLiveWidget(widget));
            EXPECT_EQ(widget->mediaCaptionRange().start(), stretch.start);
            EXPECT_EQ(widget->mediaCaptionRange().duration(), stretch.duration);
            // The widget stands at the clip's place on the track plus the stretch's start in the
            // clip: 120 + 0 for the later clip, 0 + 60 for the second stretch of the lower one.
            long long const onTrack = VtMediaLib::RationalUtil::toVtTime(stretch.clip->trackRange().start());
            EXPECT_EQ(widget->geometry(), Rect(x(onTrack + stretch.start), 0, x(stretch.duration), 79));
        }
        // The loop above looks just at the listed stretches. The total also catches a widget left
        // over for a clip that is not listed or a surplus one for a clip that is.
        std::size_t shown = 0;
        for (auto const& [clip, widgets] : editor->rangeWidgets())
            shown += widgets.size();
        EXPECT_EQ(shown, stretches.size());
    };
    auto const scrollsKeep = [&](std::vector<Stretch> const& stretches) {
        int const synchronisations = editor->synchronisations();
        // The offsets go both ways and end at 0, so the next step starts with unscrolled content.
        for (double const offset : {200.0, 35.0, 0.0}) {
            editor->scroll(offset);
            EXPECT_EQ(editor->contentWidget()->geometry().x(), -offset);
            expectShown(stretches);
        }
        // The counter must stand still: a scroll that laid the widgets out again could leave the
        // same geometry and would be noticed here alone.
        EXPECT_EQ(editor->synchronisations(), synchronisations);
    };
    std::vector<Stretch> const apart = {{below, 0, 90}, {later, 0, 60}};
    {
        SCOPED_TRACE("all selected");
        t.p.selection->setSelectedMedia({below, above, later});
        expectShown(apart);
        scrollsKeep(apart);
    }
    {
        SCOPED_TRACE("zoomed");
        double const before = x(90);
        t.hub->zoom(40);
        // If the zoom left the scale as it was, the checks after it would pass without showing
        // anything.
        ASSERT_NE(x(90), before);
        // The zoom is made on the timeline controller, and the test then tells the editor itself
        // to fit its widgets to the new scale.
        editor->resizeWidgets();
        expectShown(apart);
        scrollsKeep(apart);
    }
    {
        SCOPED_TRACE("another selection");
        t.p.selection->setSelectedMedia({later});
        scrollsKeep(apart);
    }
    // With its caption the upper clip, at ticks 30 to 60, takes the middle out of the lower one.
    // That makes four widgets for three clips; the later clip, from 120 on, is untouched.
    std::vector<Stretch> const covered = {{below, 0, 30}, {below, 60, 30}, {above, 0, 30}, {later, 0, 60}};
    {
        SCOPED_TRACE("a caption on the upper clip");
        setCaptions(t.p, above, {{0, "above"}});
        expectShown(covered);
        scrollsKeep(covered);
    }
    {
        SCOPED_TRACE("undone");
        // Taking back the upper caption uncovers the middle again, so the two stretches of the
        // lower clip have to become one of 90.
        t.p.kinds.undo();
        expectShown(apart);
        scrollsKeep(apart);
    }
    {
        SCOPED_TRACE("redone");
        t.p.kinds.redo();
        expectShown(covered);
        scrollsKeep(covered);
    }
}

TEST_F(CaptionTimelineEditorTest, OneCommandChangingTwoClipsSynchronisesOnce) {
    auto const a = t.p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    // Ticks 100 to 190 do not touch the first clip's 0 to 90, so neither clip covers the other and
    // both have a widget before the command.
    auto const b = t.p.placeOnUnified(ClipKind::Audio, 1, 100, 90);
    setCaptions(t.p, a, {{0, "a"}});
    setCaptions(t.p, b, {{0, "b"}});
    int const before = editor->synchronisations();
    t.p.zu->execute(VtEditor::ClearCaptionsOnMixerCmd::create(t.p.unifiedMixer()));
    // The command changes two clips. Synchronising once per changed clip would give before + 2.
    EXPECT_EQ(editor->synchronisations(), before + 1);
    EXPECT_TRUE(widgetsOf(a).empty());
    EXPECT_TRUE(widgetsOf(b).empty());
}

TEST_F(CaptionTimelineEditorTest, BoundariesInsideTheWidgetGetResizeCursorZones) {
    // The clip's captions show from 90 ticks into it on: a captioned clip above covers its start.
    auto const clip = t.p.placeOnUnified(ClipKind::Caption, 0, 0, 300);
    setCaptions(t.p, clip, {{0, "zero"}, {120, "one"}, {240, "two"}});
    auto const above = t.p.placeOnUnified(ClipKind::Audio, 1, 0, 90);
    setCaptions(t.p, above, {{0, "above"}});
    auto const widgets = widgetsOf(clip);
    ASSERT_EQ(widgets.size(), 1u);
    auto* const widget = dynamic_cast<HeadlessMediaCaptionRangeWidget*>(widgets[0]);
    ASSERT_EQ(widget->mediaCaptionRange().start(), 90);
    // The boundary at 240 lies 150 ticks into the widget. If it fell outside, the second zone
    // could not be expected.
    ASSERT_GT(widget->width(), x(150));
    widget->setCursorsForKeyframes();
    auto const zones = widget->cursorRects();
    // The widget begins at tick 90 of the clip, so the captions at 120 and 240 start 30 and 150
    // ticks into it. The one at 0 is covered and gets no zone, and neither does the clip's end.
    ASSERT_EQ(zones.size(), 2u);
    // A zone is 5 pixels wide and centred on its boundary, from 2 pixels left of it to 2 pixels
    // right.
    EXPECT_EQ(zones[0].second, Rect(x(30) - 2, 0, 5, 79));
    EXPECT_EQ(zones[1].second, Rect(x(150) - 2, 0, 5, 79));
    EXPECT_EQ(zones[0].first, "ActionResize");
    EXPECT_EQ(widget->impTimeScale, t.hub);
}

TEST_F(CaptionTimelineEditorTest, APressSelectsTheCaptionAndOpensTheEditorWindow) {
    auto const clip = t.p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    setCaptions(t.p, clip, {{0, "a"}, {30, "b"}, {60, "c"}});
    auto* const widget = widgetsOf(clip)[0];
    // Tick 45 lies in b, which lasts from 30 to 60, and is far from both boundaries, so this is a
    // plain selection.
    press(widget, x(45));
    EXPECT_EQ(t.p.selection->selectedCaptionKeyFrame(), captionAt(clip, 30));
    ASSERT_EQ(openings().size(), 1u);
    EXPECT_TRUE(openings()[0].play);
    EXPECT_EQ(openings()[0].where, Point(700, 40));
    // On the boundary where the selected caption ends: its end is grabbed, the selection stays.
    press(widget, x(60) + 1);
    EXPECT_EQ(t.p.selection->selectedCaptionKeyFrame(), captionAt(clip, 30));
    EXPECT_EQ(openings().size(), 1u);
    // On another boundary: the caption that starts there.
    press(widget, x(30) + 1);
    EXPECT_EQ(t.p.selection->selectedCaptionKeyFrame(), captionAt(clip, 30)) << "b's own start is no end";
    // The menu button selects without playing.
    MouseEvent menu(Point(x(5), 10), 0, 0, 1, 1);
    // The selection is made by the call that prepares the menu, without a mouseDown before it.
    // Tick 5 lies in a, which lasts from 0 to 30.
    widget->updateMenuBeforeOpening(&menu);
    EXPECT_EQ(t.p.selection->selectedCaptionKeyFrame(), captionAt(clip, 0));
    EXPECT_FALSE(openings().back().play);
}

TEST_F(CaptionTimelineEditorTest, ABoundaryDragIsOneUndoStepAndStopsAtItsNeighbours) {
    auto const clip = t.p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    setCaptions(t.p, clip, {{0, "a"}, {30, "b"}, {60, "c"}});
    auto* const widget = widgetsOf(clip)[0];
    // Needed before the grab: with b not selected, a press at tick 60 would select c. The snapshot
    // follows it, so that it holds the state right before the drag.
    press(widget, x(45)); // selects b
    auto const before = t.p.snapshot();
    press(widget, x(60) + 1); // grabs b's end
    // Eight small moves, the last one at exactly 75. If each made its own undo entry, the check at
    // the end would fail.
    for (long long tick = 61; tick <= 75; tick += 2)
        drag(widget, x(tick));
    // A caption lasts until the next one starts, so dragging b's end is moving c's keyframe, here
    // from 60 to 75.
    EXPECT_EQ(captionsOf(*clip), "0:a 30:b 75:c");
    // Tick 30 is b's own start, and b would be left with no duration. A refused move keeps the
    // last good place, 75, and does not jump back to 60.
    drag(widget, x(30)); // onto the neighbour: refused
    drag(widget, x(95)); // past the clip's end: refused
    EXPECT_EQ(captionsOf(*clip), "0:a 30:b 75:c");
    t.p.expectOneUndoStep(before);
}

TEST_F(CaptionTimelineEditorTest, TheComplianceFlagRedrawsOnlyWhenItChanges) {
    auto const clip = t.p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    setCaptions(t.p, clip, {{0, "a"}});
    auto* const widget = dynamic_cast<HeadlessMediaCaptionRangeWidget*>(widgetsOf(clip)[0]);
    ASSERT_FALSE(widget->showsCompliance()) << "the project has no compliance entry";
    // Placing the clip and setting its captions may have repainted the widget already, so the test
    // compares with this count and not with zero.
    int const repaints = widget->repaintCount();
    widget->setShowsCompliance(false);
    EXPECT_EQ(widget->repaintCount(), repaints);
    widget->setShowsCompliance(true);
    EXPECT_EQ(widget->repaintCount(), repaints + 1);
    EXPECT_TRUE(widget->showsCompliance());
}

// ----- the menus ------------------------------------------------------------------------------------------

TEST_F(CaptionTimelineEditorTest, TheDropDownSwitchesCaptionsOffBehindAShieldAndOnAgain) {
    auto* const button = dynamic_cast<VtEditorTest::HeadlessPopUpButtonWidget*>(editor->dropDownButton());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isPullDown);
    EXPECT_EQ(button->itemTitles,
              (std::vector<std::string>{"", "Disable Captions", "Remove Captions", "-",
                                        "Show non-compliant duration", "-", "Set Caption Language", "-",
                                        "Caption Settings..."}));
    EXPECT_EQ(editor->disabledShield(), nullptr);
    auto const before = t.p.snapshot();
    // Items are chosen by their title, and this one changes its title with the state: it is found
    // as "Enable Captions" next, and under its first title again at the end.
    EXPECT_TRUE(button->chooseItem("Disable Captions"));
    ASSERT_NE(editor->disabledShield(), nullptr);
    // The shield covers the caption track and leaves the header beside it free.
    EXPECT_EQ(editor->disabledShield()->geometry(), editor->captionTrackWidget()->geometry());
    // The switch is an attribute of the project's timeline, not a state of the editor, which is
    // why it can be undone.
    EXPECT_FALSE(t.p.zu->timeline()->captionAttributes()->enabledAttr()->value());
    t.p.expectOneUndoStep(before);
    EXPECT_TRUE(button->chooseItem("Enable Captions"));
    EXPECT_EQ(editor->disabledShield(), nullptr);
    EXPECT_TRUE(button->chooseItem("Disable Captions"));
}

TEST_F(CaptionTimelineEditorTest, RemoveCaptionsAsksAndOnlyOKRemoves) {
    auto* const button = dynamic_cast<VtEditorTest::HeadlessPopUpButtonWidget*>(editor->dropDownButton());
    auto const caption = t.p.placeOnUnified(ClipKind::Caption, 1, 0, 60);
    auto const audio = t.p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    EXPECT_EQ(captionsOf(*audio), "");
    // A caption clip counts for nothing here until it has keyframes, yet the command further down
    // removes it all the same.
    EXPECT_FALSE(editor->hasCaptions()) << "a caption clip and a clip without caption keyframes";
    setCaptions(t.p, audio, {{0, "a"}, {30, "b"}});
    EXPECT_TRUE(editor->hasCaptions());

    VtEditorTest::HeadlessChoiceDialog::asked().clear();
    // The answer is the index of the button: 0 is the first, "OK", and 1 the second, "Cancel". It
    // is static like the list of questions and stays set until it is changed.
    VtEditorTest::HeadlessChoiceDialog::answer() = 1; // Cancel
    std::string const kept = t.p.document();
    button->chooseItem("Remove Captions");
    // The whole document is compared as text, so a cancelled removal may not change anything that
    // is written there.
    EXPECT_EQ(t.p.document(), kept);
    ASSERT_EQ(VtEditorTest::HeadlessChoiceDialog::asked().size(), 1u);
    EXPECT_EQ(VtEditorTest::HeadlessChoiceDialog::asked()[0].message, "Do you want to remove all captions?");
    EXPECT_EQ(VtEditorTest::HeadlessChoiceDialog::asked()[0].first, "OK");
    EXPECT_EQ(VtEditorTest::HeadlessChoiceDialog::asked()[0].second, "Cancel");

    VtEditorTest::HeadlessChoiceDialog::answer() = 0;
    auto const before = t.p.snapshot();
    button->chooseItem("Remove Captions");
    VtEditorTest::HeadlessChoiceDialog::answer() = 0;
    EXPECT_EQ(captionsOf(*audio), "");
    // The track pointer is weak. Expired means that the clip itself was taken off its track, while
    // the audio clip just loses its keyframes.
    EXPECT_TRUE(caption->parentTrack().expired());
    // Removing the keyframes and removing the caption clip share one undo entry, so the single
    // undo below has to bring both back.
    EXPECT_EQ(t.p.undoEntries(), before.undoEntries + 1);
    t.p.kinds.undo();
    EXPECT_EQ(t.p.document(), before.document);
}

TEST_F(CaptionTimelineEditorTest, TheComplianceDisplayIsTheTimelinesMetadata) {
    auto* const button = dynamic_cast<VtEditorTest::HeadlessPopUpButtonWidget*>(editor->dropDownButton());
    auto const audio = t.p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    setCaptions(t.p, audio, {{0, "a"}});
    EXPECT_FALSE(editor->showsCompliance());
    EXPECT_FALSE(widgetsOf(audio)[0]->showsCompliance());
    button->chooseItem("Show non-compliant duration");
    // The setting is stored as text, and switching it off writes "NO" instead of removing the
    // entry. Before the first choice there was no entry, which counts as off.
    EXPECT_EQ(t.p.zu->timeline()->metaDataValue("ShowsCompliance"), "YES");
    EXPECT_TRUE(widgetsOf(audio)[0]->showsCompliance());
    button->chooseItem("Show non-compliant duration");
    EXPECT_EQ(t.p.zu->timeline()->metaDataValue("ShowsCompliance"), "NO");
    EXPECT_FALSE(widgetsOf(audio)[0]->showsCompliance());
    // A project that says YES: new range widgets show compliance.
    t.p.zu->timeline()->addMetaData("ShowsCompliance", "YES");
    auto const later = t.p.placeOnUnified(ClipKind::Audio, 0, 100, 90);
    setCaptions(t.p, later, {{0, "b"}});
    EXPECT_TRUE(widgetsOf(later)[0]->showsCompliance());
}

TEST_F(CaptionTimelineEditorTest, TheRangeWidgetsMenuSplitsAndMergesTheRightClickedCaption) {
    auto const clip = t.p.placeOnUnified(ClipKind::Audio, 0, 0, 90);
    setCaptions(t.p, clip, {{0, "a"}, {30, "b"}, {60, "c"}});
    auto* const widget = dynamic_cast<HeadlessMediaCaptionRangeWidget*>(widgetsOf(clip)[0]);
    MouseEvent onB(Point(x(45), 10), 0, 0, 1, 1);
    // Opening the menu first selects the caption under the pointer, here b at tick 45. The
    // expected selection below depends on it.
    auto const titles = widget->openMenu(&onB);
    ASSERT_GE(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Split Caption");
    EXPECT_EQ(titles[1], "Merge with next Caption");
    EXPECT_EQ(t.p.selection->selectedCaptionKeyFrame(), captionAt(clip, 30));
    auto const before = t.p.snapshot();
    EXPECT_TRUE(widget->chooseMenuItem("Merge with next Caption"));
    // The merged caption keeps b's start and joins the texts with a space. It now lasts from 30 to
    // the clip's end at 90.
    EXPECT_EQ(captionsOf(*clip), "0:a 30:b c");
    t.p.expectOneUndoStep(before);
    // The merged caption is now the clip's last: it cannot merge, and splits at its middle.
    MouseEvent onMerged(Point(x(75), 10), 0, 0, 1, 1);
    widget->openMenu(&onMerged);
    EXPECT_EQ(t.p.selection->selectedCaptionKeyFrame(), captionAt(clip, 30));
    // False because there is no next caption to merge with. Nothing has changed, so the split that
    // follows still works on the caption from 30 to 90.
    EXPECT_FALSE(widget->chooseMenuItem("Merge with next Caption"));
    EXPECT_TRUE(widget->chooseMenuItem("Split Caption"));
    // The middle of 30 to 90 is 60. Both halves keep the full text; splitting does not divide the
    // words.
    EXPECT_EQ(captionsOf(*clip), "0:a 30:b c 60:b c");
}

TEST_F(CaptionTimelineEditorTest, TheLanguageSubmenuChecksTheTimelinesCaptionLanguage) {
    auto* const menu = editor->languageMenu();
    ASSERT_NE(menu, nullptr);
    // Looks the item up again at each call and reads its state at that moment. It dereferences the
    // result, so ask just for titles that the menu has.
    auto stateOf = [menu](std::string const& name) { return menu->itemWithTitle(name)->state(); };
    ASSERT_NE(menu->itemWithTitle("Deutsch"), nullptr);
    EXPECT_EQ(stateOf("English"), VtEditor::MenuItem::On);
    EXPECT_EQ(stateOf("Deutsch"), VtEditor::MenuItem::Off);
    auto const language = t.p.zu->timeline()->captionAttributes()->languageAttr();
    int const undos = t.p.undoEntries();
    menu->itemWithTitle("Deutsch")->performAction();
    EXPECT_EQ(language->value().code(), "de");
    EXPECT_EQ(t.p.undoEntries(), undos + 1);
    EXPECT_EQ(stateOf("English"), VtEditor::MenuItem::Off);
    EXPECT_EQ(stateOf("Deutsch"), VtEditor::MenuItem::On);
    // The checked language again: the command runs, no check mark moves.
    menu->itemWithTitle("Deutsch")->performAction();
    // Choosing the checked language still adds an undo entry although the value stays the same.
    EXPECT_EQ(t.p.undoEntries(), undos + 2);
    EXPECT_EQ(stateOf("Deutsch"), VtEditor::MenuItem::On);
    // A language without a name in the list: no item is checked, the current one stays.
    t.p.zu->execute(
        VtMediaLib::SetAttributeValueCmd<VtMediaLib::Language>::create(language, VtMediaLib::Language("it")));
    EXPECT_EQ(stateOf("Deutsch"), VtEditor::MenuItem::Off);
    EXPECT_EQ(stateOf("English"), VtEditor::MenuItem::Off);
}

TEST_F(CaptionTimelineEditorTest, CaptionClipsAskTheTimelineWhetherCaptionsShow) {
    VtEditor::MultiCaptionController const captions(t.hub);
    auto const attribute = t.p.zu->timeline()->captionAttributes()->enabledAttr();
    // The controller gives out the timeline's own attribute and not a copy, so the command below
    // is seen through it without any update.
    EXPECT_EQ(captions.captionsEnabledAttribute(), attribute);
    EXPECT_TRUE(captions.captionsEnabled());
    t.p.zu->execute(VtMediaLib::SetAttributeValueCmd<bool>::create(attribute, false));
    EXPECT_FALSE(captions.captionsEnabled());
    // Without a timeline controller there is no attribute to ask, and the answer is false, not the
    // enabled state a new timeline starts with.
    EXPECT_FALSE(VtEditor::MultiCaptionController(nullptr).captionsEnabled());
}

} // namespace
