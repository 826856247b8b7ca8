// The edit menu's delegate on real projects: what each edit leaves, one undo step per call that
// brings project and selection back, the menu tests, selecting to the end or the beginning of the
// clips under the playhead, and an edit whose command fails taking back what it had done.
#include "editor/core/widgets/EditDelegate.h"

#include "actionlib/ActionBin.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/Modifier.h"
#include "actionlib/TransitionDescription.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/AddActionCmd.h"
#include "actionlib/commands/AddTransitionCmd.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/selection/SelectedRegion.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "support/CommandWatch.h"
#include "support/EditorProject.h"
#include "support/HeadlessErrorDialog.h"
#include "support/HeadlessWidgetFactory.h"
#include "support/TestEditorObjectFactory.h"
#include "support/TestTimelineController.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace VtEditor;
using VtEditorTest::CommandWatch;
using VtEditorTest::EditorProject;
using VtEditorTest::TestTimelineController;
using VtTest::ClipKind;

namespace {

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

// The window's object factory, whose widgets (and dialogs) are the headless half's.
class HeadlessObjectFactory : public VtEditorTest::TestEditorObjectFactory {
public:
    // Returns a pointer to the shared instance, so the caller gets no ownership. Dialogs shown by
    // the delegate end up in the headless half, where a test can read them.
    AbstractWidgetFactory* createWidgetFactory() const override {
        return &VtEditorTest::HeadlessWidgetFactory::instance();
    }
};

// Everything one delegate needs, on a project of its own. Tests with a table of cases build a new
// one per case, so no selection or undo history carries over.
struct Window {
    // The timeline and the delegate work on the same project and selection. A test can therefore
    // set things up through p and see the delegate's effect there without any syncing.
    Window()
        : timeline(p.zu, p.selection),
          delegate(EditDelegate::create(&timeline, p.selection, p.zu, &objectFactory)) {}

    // Names come in the order the clip lists its effects. A test that expects more than one name
    // and does not care about order has to sort them first.
    std::vector<std::string> effectNames(MediaPtr const& clip) const {
        std::vector<std::string> names;
        for (auto const& effect : std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip)->allEffects())
            names.push_back(effect->name());
        return names;
    }

    // An action over [start, start + duration) of the clip's time animating the parameter, in the bin.
    void addAction(MediaPtr const& clip, std::shared_ptr<ZuMediaLib::ActionBin const> const& bin,
                   std::string const& parameter) {
        // The action starts at 10 and lasts 20, so it covers 10 to 30 of the clip's time. The clip
        // passed in should be longer than that; the caller here uses 100.
        ZuMediaLib::ActionDescription description;
        description.addParameterRange(
            ZuMediaLib::ActionDescription::RangeDescription(parameter, ZuMediaLib::OrigToModified(), "0.25"));
        p.zu->zuExecute(ZuMediaLib::AddActionCmd::create(
            clip, bin, description, VtMediaLib::SafeRational(10, 1), VtMediaLib::SafeRational(20, 1)));
    }

    // Both edges of the clip fade the parameter, entered in the group's bin as the timeline does.
    void addEdgeTransitions(MediaPtr const& clip, std::string const& group, std::string const& parameter,
                            std::shared_ptr<ZuMediaLib::EdgeTransitionBin> const& bin) {
        ZuMediaLib::TransitionDescription fade;
        fade.addModifier(ZuMediaLib::TransitionDescription::ModifierDescription(
            parameter, VtMediaLib::FadeInFunc(), VtMediaLib::FadeOutFunc()));
        // The tests hold clips as pointers to const, while the transition commands take a mutable
        // clip, so the const is cast away here once.
        auto const owned = std::const_pointer_cast<VtMediaLib::Media>(clip);
        p.zu->execute(ZuMediaLib::AddLeftTransitionCmd::create(owned, group, fade, 20));
        p.zu->execute(ZuMediaLib::AddRightTransitionCmd::create(owned, group, fade, 20));
        // The two commands are not given the bin, so entering the new pair in it takes this extra
        // call, made after both edges exist on the clip.
        bin->createEdgeTransitionsForMedia(clip);
    }

    // Counts what is on the clip itself, not what a bin has recorded: one left and one right
    // transition give 2. The cast is to a reference, so a clip without edges to modify throws
    // std::bad_cast instead of counting as 0.
    static std::size_t edgeCount(MediaPtr const& clip, std::string const& group) {
        auto const& modifiable = dynamic_cast<VtMediaLib::EdgeModifiable const&>(*clip);
        return modifiable.leftEdgeModifications(group).size() +
               modifiable.rightEdgeModifications(group).size();
    }

    // Order matters. The factory, project and timeline are built before the delegate that is given
    // them, and since destruction runs in reverse, the delegate goes first, while the objects
    // behind its raw pointers still exist.
    HeadlessObjectFactory objectFactory;
    EditorProject p;
    TestTimelineController timeline;
    std::unique_ptr<EditDelegate> delegate;
};

} // namespace

// Three selected video clips, one with actions: a command for each, one undo step.
TEST(EditDelegateTest, RemovingVideoActionsGivesEveryClipItsCommandInOneStep) {
    Window w;
    MediaPtr first = w.p.movie(0, 0, 100);
    MediaPtr second = w.p.movie(1, 0, 100);
    MediaPtr third = w.p.movie(2, 0, 100);
    w.p.addAction(second, 10, 20);
    w.p.addAction(second, 50, 20);
    w.p.selection->selectMedias({first, second, third});
    EXPECT_TRUE(w.delegate->canRemoveVideoAllActions());
    // Taken after the clips are selected, so the later comparison covers the selection as well as
    // the project.
    auto const before = w.p.snapshot();

    // Created after the set-up, so it counts only the commands of the removal and not those that
    // placed clips and actions.
    CommandWatch watch(w.p.zu);
    w.delegate->removeVideoAllActions();

    // Three clips give three commands, although only the second clip has actions. The removal of
    // actions does not pass over clips that have none.
    EXPECT_EQ(watch.executed, 3);
    EXPECT_TRUE(w.p.zu->actionBin()->mediasActions(second)->empty());
    EXPECT_FALSE(w.delegate->canRemoveVideoAllActions());
    w.p.expectOneUndoStep(before);
}

// Each kind reaches its own bin only: the test answers for the bin, the removal empties only it.
TEST(EditDelegateTest, ActionsGoFromTheKindsOwnBin) {
    // One row per kind of clip. The parameter has to suit the kind: opacity for the two picture
    // kinds, volume for sound.
    struct Case {
        char const* name;
        ClipKind clip;
        // A function and not a bin, because each case makes its own project and the bin exists
        // only once that project does.
        std::function<std::shared_ptr<ZuMediaLib::ActionBin>(ZuMediaLib::ZuProject&)> bin;
        char const* parameter;
        std::function<bool(EditDelegate&)> can;
        std::function<void(EditDelegate&)> remove;
    } const cases[] = {
        {"video", ClipKind::Video, [](ZuMediaLib::ZuProject& zu) { return zu.actionBin(); }, "opacity",
         [](EditDelegate& d) { return d.canRemoveVideoAllActions(); },
         [](EditDelegate& d) { d.removeVideoAllActions(); }},
        {"recording", ClipKind::ScreenRecording, [](ZuMediaLib::ZuProject& zu) { return zu.afActionBin(); },
         "opacity", [](EditDelegate& d) { return d.canRemoveRecordingAllActions(); },
         [](EditDelegate& d) { d.removeRecordingAllActions(); }},
        {"audio", ClipKind::Audio, [](ZuMediaLib::ZuProject& zu) { return zu.audioActionBin(); }, "volume",
         [](EditDelegate& d) { return d.canRemoveAudioAllActions(); },
         [](EditDelegate& d) { d.removeAudioAllActions(); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        MediaPtr clip = w.p.kinds.place(c.clip, 0, 0, 100);
        w.p.selection->selectMedia(clip);
        // Asked before there is any action, to show that a selected clip of the right kind is not
        // enough to enable the menu entry.
        EXPECT_FALSE(c.can(*w.delegate));
        w.addAction(clip, c.bin(*w.p.zu), c.parameter);
        // Guards the set-up: had the action not reached this bin, the check for an empty bin after
        // the removal would pass without proving anything.
        ASSERT_FALSE(c.bin(*w.p.zu)->mediasActions(clip)->empty());
        EXPECT_TRUE(c.can(*w.delegate));
        auto const before = w.p.snapshot();

        c.remove(*w.delegate);

        EXPECT_TRUE(c.bin(*w.p.zu)->mediasActions(clip)->empty());
        w.p.expectOneUndoStep(before);
    }
}

// Over three clips, the first with two picture effects (and a sound effect), the second with none and
// the third with one: three removals in one undo step; the sound effect stays.
TEST(EditDelegateTest, RemovingVideoFiltersKeepsOtherKinds) {
    Window w;
    MediaPtr first = w.p.movie(0, 0, 100);
    MediaPtr second = w.p.movie(1, 0, 100);
    MediaPtr third = w.p.movie(2, 0, 100);
    // Glow and sepia are the picture effects and noise reduction the sound effect. The sound
    // effect sits between the other two, so the removal has to skip one and carry on.
    w.p.addEffect(first, VtMediaLib::EffectDef::glowEffectName);
    w.p.addEffect(first, VtMediaLib::EffectDef::noiseReductionEffectName);
    w.p.addEffect(first, VtMediaLib::EffectDef::sepiaEffectName);
    w.p.addEffect(third, VtMediaLib::EffectDef::dropShadowEffectName);
    w.p.selection->selectMedias({first, second, third});
    EXPECT_TRUE(w.delegate->canRemoveVideoAllFilters());
    auto const before = w.p.snapshot();

    CommandWatch watch(w.p.zu);
    w.delegate->removeVideoAllFilters();

    // Two for the first clip, none for the second and one for the third: 2 + 0 + 1 = 3. Unlike the
    // removal of actions, this one executes a command per effect found and none for a clip without
    // any.
    EXPECT_EQ(watch.executed, 3);
    EXPECT_EQ(w.effectNames(first),
              std::vector<std::string>{VtMediaLib::EffectDef::noiseReductionEffectName});
    EXPECT_TRUE(w.effectNames(third).empty());
    // The noise reduction is still on the first clip, so this also shows that a remaining sound
    // effect does not enable the video entry.
    EXPECT_FALSE(w.delegate->canRemoveVideoAllFilters());
    w.p.expectOneUndoStep(before);
}

TEST(EditDelegateTest, RemovingAudioFiltersTakesOnlySoundEffects) {
    Window w;
    MediaPtr sound = w.p.kinds.place(ClipKind::Audio, 0, 0, 100);
    // The mirror image of the video case: two sound effects with a picture effect between them,
    // and only the one in the middle may remain.
    w.p.addEffect(sound, VtMediaLib::EffectDef::noiseReductionEffectName);
    w.p.addEffect(sound, VtMediaLib::EffectDef::glowEffectName);
    w.p.addEffect(sound, VtMediaLib::EffectDef::pitchEffectName);
    w.p.selection->selectMedia(sound);
    EXPECT_TRUE(w.delegate->canRemoveAudioAllFilters());
    auto const before = w.p.snapshot();

    w.delegate->removeAudioAllFilters();

    EXPECT_EQ(w.effectNames(sound), std::vector<std::string>{VtMediaLib::EffectDef::glowEffectName});
    EXPECT_FALSE(w.delegate->canRemoveAudioAllFilters());
    w.p.expectOneUndoStep(before);
}

// Both edges of a clip go, the left one first, in one step; an unselected clip keeps its own.
TEST(EditDelegateTest, RemovingTransitionsTakesBothEdgesOfTheSelectedClips) {
    // The group names the set of edge modifications on the clip, and the parameter is what fades
    // in it. The audio flag picks both the bin and the pair of delegate calls.
    struct Case {
        char const* name;
        ClipKind clip;
        char const* group;
        char const* parameter;
        bool audio;
    } const cases[] = {{"video", ClipKind::Image, "Visual", "opacity", false},
                       {"audio", ClipKind::Audio, "Audio", "volume", true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        // Must be the bin that belongs to the kind of clip, since the transitions are entered in
        // it by the helper below.
        auto const bin = c.audio ? w.p.zu->audioEdgeTransitionBin() : w.p.zu->videoEdgeTransitionBin();
        MediaPtr selected = w.p.kinds.place(c.clip, 0, 0, 100);
        MediaPtr other = w.p.kinds.place(c.clip, 1, 0, 100);
        w.addEdgeTransitions(selected, c.group, c.parameter, bin);
        w.addEdgeTransitions(other, c.group, c.parameter, bin);
        // Confirms that both edges are there, so the count of 0 after the removal is a real
        // change.
        ASSERT_EQ(Window::edgeCount(selected, c.group), 2u);
        w.p.selection->selectMedia(selected);
        // Asked once before and once after the removal. It captures by reference, so each call
        // sees the delegate's current answer.
        auto can = [&] {
            return c.audio ? w.delegate->canRemoveAudioAllTransitions()
                           : w.delegate->canRemoveVideoAllTransitions();
        };
        EXPECT_TRUE(can());
        auto const before = w.p.snapshot();

        CommandWatch watch(w.p.zu);
        if (c.audio)
            w.delegate->removeAudioAllTransitions();
        else
            w.delegate->removeVideoAllTransitions();

        // One command for each edge of the single selected clip. The other clip has two
        // transitions as well, so a removal that ignored the selection would execute four.
        EXPECT_EQ(watch.executed, 2);
        EXPECT_EQ(Window::edgeCount(selected, c.group), 0u);
        EXPECT_EQ(Window::edgeCount(other, c.group), 2u);
        EXPECT_FALSE(can());
        w.p.expectOneUndoStep(before);
    }
}

// Cursor effects go from screen recordings only; a plain movie's stays, as do other effects.
TEST(EditDelegateTest, CursorEffectsGoFromRecordings) {
    Window w;
    MediaPtr recording = w.p.kinds.place(ClipKind::ScreenRecording, 0, 0, 100);
    MediaPtr movie = w.p.movie(1, 0, 100);
    w.p.selection->selectMedias({recording, movie});
    // With both clips selected and no cursor effect on either, the entry is off. It must stay off
    // when only the movie gets one, and come on when the recording does.
    EXPECT_FALSE(w.delegate->canRemoveAllCursorFX());
    w.p.addEffect(movie, VtMediaLib::EffectDef::cursorHilightEffectName);
    EXPECT_FALSE(w.delegate->canRemoveAllCursorFX());
    w.p.addEffect(recording, VtMediaLib::EffectDef::cursorHilightEffectName);
    // Glow goes between the two cursor effects, so the removal has to pick by kind of effect and
    // cannot simply clear the list or stop at the first other effect.
    w.p.addEffect(recording, VtMediaLib::EffectDef::glowEffectName);
    w.p.addEffect(recording, VtMediaLib::EffectDef::cursorSpotlightEffectName);
    EXPECT_TRUE(w.delegate->canRemoveAllCursorFX());
    auto const before = w.p.snapshot();

    w.delegate->removeAllCursorFX();

    EXPECT_EQ(w.effectNames(recording), std::vector<std::string>{VtMediaLib::EffectDef::glowEffectName});
    // The movie was selected together with the recording, so its effect stays because of the kind
    // of clip and not for want of being selected.
    EXPECT_EQ(w.effectNames(movie), std::vector<std::string>{VtMediaLib::EffectDef::cursorHilightEffectName});
    EXPECT_FALSE(w.delegate->canRemoveAllCursorFX());
    w.p.expectOneUndoStep(before);
}

// A removal that changes nothing leaves the history alone.
TEST(EditDelegateTest, RemovingNothingExecutesNothing) {
    Window w;
    MediaPtr clip = w.p.movie(0, 0, 100);
    w.p.selection->selectMedia(clip);
    // The action removal is not among the calls below. It executes a command for each selected
    // clip even when there are no actions, so it would not leave the history alone.
    auto const before = w.p.snapshot();
    w.delegate->removeVideoAllFilters();
    w.delegate->removeVideoAllTransitions();
    w.delegate->removeAllCursorFX();
    w.p.expectUnchanged(before);
}

// When the model refuses a later command of a removal, the commands already executed are taken back:
// project, history and selection are as before, and the caller hears of the failure. (They used to
// stay behind as half an edit, merged into one undo step.)
TEST(EditDelegateTest, AFailingCommandTakesBackTheWholeRemoval) {
    // Each row gives both clips something to remove, so that every removal has at least two
    // commands to execute: two for the actions, four for the filters and four for the transitions.
    struct Case {
        char const* name;
        std::function<void(Window&, MediaPtr const&)> prepare;
        std::function<void(EditDelegate&)> remove;
    } const cases[] = {
        {"actions", [](Window& w, MediaPtr const& clip) { w.p.addAction(clip, 10, 20); },
         [](EditDelegate& d) { d.removeVideoAllActions(); }},
        {"filters",
         [](Window& w, MediaPtr const& clip) {
             w.p.addEffect(clip, VtMediaLib::EffectDef::glowEffectName);
             w.p.addEffect(clip, VtMediaLib::EffectDef::sepiaEffectName);
         },
         [](EditDelegate& d) { d.removeVideoAllFilters(); }},
        {"transitions",
         [](Window& w, MediaPtr const& clip) {
             w.addEdgeTransitions(clip, "Visual", "opacity", w.p.zu->videoEdgeTransitionBin());
         },
         [](EditDelegate& d) { d.removeVideoAllTransitions(); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        MediaPtr first = w.p.movie(0, 0, 100);
        MediaPtr second = w.p.movie(1, 0, 100);
        c.prepare(w, first);
        c.prepare(w, second);
        w.p.selection->selectMedias({first, second});
        auto const before = w.p.snapshot();

        {
            // The 2 makes the second command fail. The first has then already changed the project,
            // which is what has to be taken back. The actions row has just two commands, so a
            // higher number would never be reached there.
            CommandWatch failing(w.p.zu, 2);
            EXPECT_THROW(c.remove(*w.delegate), std::runtime_error);
            // The refused command is counted too, so 2 means one that succeeded and one that
            // failed, with none attempted after the failure.
            EXPECT_EQ(failing.executed, 2);
        }

        // Runs after the failing watch has gone out of scope, so it no longer interferes. Besides
        // the project, this covers the history: a failed edit must not leave a step to undo.
        w.p.expectUnchanged(before);
    }
}

namespace {

// A project with a mixer of joined clips of four tracks, as the editor's timeline has.
struct JoinedTracksWindow : Window {
    // Tracks are stored in the order they are created, so an index into tracks is the track number
    // that place takes and that the regions report as firstTrack.
    JoinedTracksWindow() {
        p.kinds.edit([&](VtMediaLib::CommandHandler& h) {
            auto const mixer = h.newMixer(Veltrano::unifiedMixerName());
            for (int i = 0; i < 4; ++i)
                tracks.push_back(h.newTrack(mixer, -1));
        });
    }

    // The clip is made detached and then added to its track in an edit of its own. A track number
    // outside 0 to 3 throws from at(); a negative one does too, because the cast turns it into a
    // very large index.
    MediaPtr place(int track, long long start, long long duration) {
        auto const clip = p.kinds.detached(ClipKind::Image, duration);
        p.kinds.edit([&](VtMediaLib::CommandHandler& h) {
            h.addMedia(tracks.at(static_cast<std::size_t>(track)), clip, start);
        });
        return clip;
    }

    std::vector<std::shared_ptr<VtMediaLib::Track const>> tracks;
};

} // namespace

TEST(EditDelegateTest, WithNothingUnderThePlayheadNothingIsSelectedToEitherSide) {
    JoinedTracksWindow w;
    w.place(0, 0, 50);
    w.place(2, 100, 50);
    // The first clip covers 0 to 50 and the second 100 to 150. At 50 the first has just ended and
    // the second is still to come, so the playhead stands in the gap.
    w.timeline.setPlayheadTime(50);
    EXPECT_FALSE(w.delegate->canSelectToEndOfMedias());
    EXPECT_FALSE(w.delegate->canSelectToBeginningOfMedias());
    auto const before = w.p.snapshot();
    // Called although the menu tests say no: the edits have to check for themselves and do
    // nothing, and not rely on the caller having asked.
    w.delegate->selectToEndOfMedias();
    w.delegate->selectToBeginningOfMedias();
    EXPECT_TRUE(w.timeline.regions.empty());
    w.p.expectUnchanged(before);
}

// Clips under the playhead on tracks 1 and 3 only: the region spans tracks 1 to 3 (start 1, duration
// 2) from the playhead to the later end, or from the earlier start to the playhead.
TEST(EditDelegateTest, SelectingToEitherSideSpansTheTracksWithClipsUnderThePlayhead) {
    JoinedTracksWindow w;
    // With the playhead at 60, the clips from 20 to 120 on track 1 and 40 to 190 on track 3 are
    // under it. The one on track 0 starts later, at 100, and the one on track 2 ended at 30.
    w.place(1, 20, 100);
    w.place(3, 40, 150);
    w.place(0, 100, 50);
    w.place(2, 0, 30);
    w.timeline.setPlayheadTime(60);
    EXPECT_TRUE(w.delegate->canSelectToEndOfMedias());
    EXPECT_TRUE(w.delegate->canSelectToBeginningOfMedias());

    w.delegate->selectToEndOfMedias();
    ASSERT_EQ(w.timeline.regions.size(), 1u);
    EXPECT_EQ(w.timeline.regions[0].start, 60);
    // The later of the two ends, 120 and 190. The region thus reaches past the end of the clip on
    // track 1.
    EXPECT_EQ(w.timeline.regions[0].end, 190);
    EXPECT_EQ(w.timeline.regions[0].firstTrack, 1);
    // The span is the last track minus the first, 3 - 1 = 2, and not the number of tracks.
    EXPECT_EQ(w.timeline.regions[0].trackSpan, 2);
    SelectedRegion const selected = w.p.selection->selectedRegion();
    EXPECT_EQ(selected.start(), 60);
    EXPECT_EQ(selected.end(), 190);
    // Three tracks for a span of 2: track 2 belongs to the region although it has no clip under
    // the playhead, because a region is one unbroken run of tracks.
    EXPECT_EQ(selected.tracks().size(), 3u);

    w.delegate->selectToBeginningOfMedias();
    ASSERT_EQ(w.timeline.regions.size(), 2u);
    // The earlier of the two starts, 20 and 40. The playhead, which was the region's start in the
    // other direction, is now its end.
    EXPECT_EQ(w.timeline.regions[1].start, 20);
    EXPECT_EQ(w.timeline.regions[1].end, 60);
    EXPECT_EQ(w.timeline.regions[1].firstTrack, 1);
    EXPECT_EQ(w.timeline.regions[1].trackSpan, 2);
    // The second region takes the place of the first; the two do not pile up in the selection.
    EXPECT_EQ(w.p.selection->numSelectedObjects(), 1);
}

// A clip that ends right at the playhead is not under it.
TEST(EditDelegateTest, AClipEndingAtThePlayheadIsNotUnderIt) {
    JoinedTracksWindow w;
    // The first clip covers 0 to 60 and the second 60 to 100. With the playhead at 60, a clip's
    // start counts as under it and its end does not, so only the second qualifies.
    w.place(0, 0, 60);
    w.place(2, 60, 40);
    w.timeline.setPlayheadTime(60);
    w.delegate->selectToBeginningOfMedias();
    ASSERT_EQ(w.timeline.regions.size(), 1u);
    // Had the clip on track 0 counted, the region would start at 0 on track 0 and span 2. As it
    // is, the start is the playhead's own time and the span 0 stands for a single track.
    EXPECT_EQ(w.timeline.regions[0].start, 60);
    EXPECT_EQ(w.timeline.regions[0].firstTrack, 2);
    EXPECT_EQ(w.timeline.regions[0].trackSpan, 0);
}

TEST(EditDelegateTest, SelectingAllNoneAndNeighbours) {
    Window w;
    MediaPtr first = w.p.movie(0, 0, 50);
    MediaPtr second = w.p.movie(0, 50, 50);
    MediaPtr third = w.p.movie(0, 100, 50);
    MediaPtr sound = w.p.kinds.place(ClipKind::Audio, 0, 0, 50);

    w.delegate->selectAllMedia();
    // The three movies and the sound clip: selecting all is not limited to one kind or one track.
    EXPECT_EQ(w.delegate->numSelectedObjects(), 4);
    w.delegate->deselectAllMedia();
    EXPECT_EQ(w.delegate->numSelectedObjects(), 0);

    w.p.selection->selectMedia(second);
    // Adds what comes after the selected clip and keeps that clip selected. The first movie, which
    // lies before it, must stay out.
    w.delegate->selectSucceedingMedia();
    EXPECT_TRUE(w.p.selection->isMediaSelected(third));
    EXPECT_FALSE(w.p.selection->isMediaSelected(first));
    // By now the second and third movies are selected. This adds the first one and drops neither
    // of them, which gives the 3 checked at the end.
    w.delegate->selectPrecedingMedia();
    EXPECT_TRUE(w.p.selection->isMediaSelected(first));
    // The sound clip covers the same time as the first movie, 0 to 50, yet it is not picked up:
    // being earlier is not enough to count as a preceding clip.
    EXPECT_FALSE(w.p.selection->isMediaSelected(sound));
    EXPECT_EQ(w.delegate->numSelectedObjects(), 3);
}

// The neighbour and split tests are the timeline controller's answers.
TEST(EditDelegateTest, MenuTestsFollowTheTimelineController) {
    Window w;
    // The project is empty and the test controller still has its initial values, so every answer
    // starts out as no.
    EXPECT_FALSE(w.delegate->selectablePrecedingMedia());
    EXPECT_FALSE(w.delegate->selectableSucceedingMedia());
    EXPECT_FALSE(w.delegate->splittableMediaAtPlayhead());
    EXPECT_FALSE(w.delegate->splittableSelectedMediaAtPlayhead());
    w.timeline.precedingSelectable = true;
    w.timeline.succeedingSelectable = true;
    // The controller reports numbers of clips here, while the menu only needs yes or no. Both 2
    // and 1 have to come out as true.
    w.timeline.splittable = 2;
    w.timeline.splittableSelected = 1;
    EXPECT_TRUE(w.delegate->selectablePrecedingMedia());
    EXPECT_TRUE(w.delegate->selectableSucceedingMedia());
    EXPECT_TRUE(w.delegate->splittableMediaAtPlayhead());
    EXPECT_TRUE(w.delegate->splittableSelectedMediaAtPlayhead());

    w.delegate->splitAllMediaAtPlayhead();
    w.delegate->splitSelectedMediaAtPlayhead();
    // The controller's log shows that each split went to its own call, once and in the order made.
    EXPECT_EQ(w.timeline.calls,
              (std::vector<std::string>{"splitAllMediaAtPlayhead", "splitSelectedMediaAtPlayhead"}));
}

// The test looks at clips selected themselves; the add also reaches the clip of a selected effect.
TEST(EditDelegateTest, AddingAnEffectByNameReachesIndirectlySelectedClips) {
    Window w;
    MediaPtr clip = w.p.movie(0, 0, 100);
    auto const glow = w.p.addEffect(clip, VtMediaLib::EffectDef::glowEffectName);
    // Only the effect is selected, not the clip it is on. This is the state in which the menu test
    // and the edit give different answers.
    w.p.selection->selectObject(glow);
    w.timeline.setPlayheadTime(10);
    EXPECT_FALSE(w.delegate->canAddEffectWithName(VtMediaLib::EffectDef::sepiaEffectName));
    auto const before = w.p.snapshot();

    w.delegate->addEffectWithName(VtMediaLib::EffectDef::sepiaEffectName);

    std::vector<std::string> names = w.effectNames(clip);
    // Sorted because the test is about which effects the clip has, not about where in the list the
    // new one goes.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{VtMediaLib::EffectDef::glowEffectName,
                                               VtMediaLib::EffectDef::sepiaEffectName}));
    w.p.expectOneUndoStep(before);

    // With the clip itself selected, the test looks at the kind of effect: a picture effect is
    // accepted for this movie and the sound effect is refused.
    w.p.selection->selectMedia(clip);
    EXPECT_TRUE(w.delegate->canAddEffectWithName(VtMediaLib::EffectDef::dropShadowEffectName));
    EXPECT_FALSE(w.delegate->canAddEffectWithName(VtMediaLib::EffectDef::noiseReductionEffectName));
}

// A split that fails is shown, not passed on: "Unexpected Error" over "Unable to split media." with
// the failure's text in brackets, without a help button.
TEST(EditDelegateTest, AFailedSplitIsShownInAnErrorDialog) {
    Window w;
    // The list is shared by all tests in the program, so it is emptied first; dialogs left by an
    // earlier test would spoil the count.
    auto& shown = VtEditorTest::HeadlessErrorDialog::shown();
    shown.clear();
    w.timeline.splitFailure = "the clip is offline";

    // The exception has to end inside the delegate. Both ways of splitting are tried, because each
    // needs that handling.
    EXPECT_NO_THROW(w.delegate->splitSelectedMediaAtPlayhead());
    EXPECT_NO_THROW(w.delegate->splitAllMediaAtPlayhead());

    // One dialog for each failed call, so the second failure is reported like the first and not
    // swallowed.
    ASSERT_EQ(shown.size(), 2u);
    for (auto const& dialog : shown) {
        EXPECT_EQ(dialog.message, "Unexpected Error");
        EXPECT_EQ(dialog.informativeText, "Unable to split media. [the clip is offline]");
        EXPECT_EQ(dialog.helpAnchor, "");
    }
}
