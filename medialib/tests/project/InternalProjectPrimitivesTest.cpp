// The command handler's primitive edits, run inside commands of a real project.
#include "effects/EffectTestSupport.h"
#include "medialib/commands/Command.h"
#include "medialib/exceptions/AddRemoveException.h"
#include "medialib/exceptions/CollisionException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/GenericMixer.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/MediaState.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/timeline/VisualTrack.h"
#include "medialib/vector/VectorNode.h"
#include "support/FunctionCommand.h"
#include "timeline/TimelineTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace VtMediaLib;

namespace {

using VtTest::FunctionCommand;

// Returns the message of the E that run throws. An exception of an unrelated type is not caught
// here and fails the test, and a run without any exception yields a text that differs from the
// expected messages, so one EXPECT_EQ checks both the type and the wording.
template <class E> std::string messageOf(std::function<void()> const& run) {
    try {
        run();
    } catch (E const& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

class PrimitivesTest : public ::testing::Test {
protected:
    // Runs the edit as a command of the project, the way commands reach the primitives.
    void edit(std::function<void(CommandHandler&)> run) {
        // The function has run by the time execute returns, and its exceptions come out of
        // execute. That is why the lambdas may capture locals by reference, hand results out
        // through them and stand inside EXPECT_THROW.
        project->execute(std::make_shared<FunctionCommand>(std::move(run)));
    }
    std::shared_ptr<VtTimelineTest::KindImage> image(long long duration) {
        // Clips are made outside the project, on a lock of their own, and sit on no track until a
        // test calls addMedia.
        return VtTimelineTest::KindImage::create(clipLock, duration);
    }
    std::shared_ptr<Track> visualTrack() {
        std::shared_ptr<Track> track;
        // Index -1 puts the new track behind the existing ones, so repeated calls give tracks in
        // the order of the calls. The tests give the project a visual mixer before they call this.
        edit([&](CommandHandler& h) { track = h.newVisualTrack(-1); });
        return track;
    }
    // Collects the keys under which the track files its clips, not the starts the clips report
    // themselves. Comparing these keys shows whether the track's own bookkeeping followed an edit.
    std::vector<long long> startsOn(std::shared_ptr<Track const> const& track) {
        std::vector<long long> starts;
        for (auto it = track->mediaBegin(); it != track->mediaEnd(); ++it)
            starts.push_back(it->first);
        return starts;
    }

    std::shared_ptr<InternalProject> project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    std::shared_ptr<VtTest::TestLockOwner> clipLock = VtTest::TestLockOwner::create();
    // Refers to the project itself, which is its own command handler, so project has to be
    // declared before it.
    CommandHandler& handler = *project;
};

// --- mixers and tracks ---------------------------------------------------------------------------------

TEST_F(PrimitivesTest, NewTrackTakesItsKindFromTheMixer) {
    std::shared_ptr<Mixer> named;
    edit([&](CommandHandler& h) {
        h.newVisualMixer(640, 480);
        h.newAudioMixer(48000, 16, 2);
        named = h.newMixer("extra");
    });
    std::shared_ptr<Track> visual, audio, generic;
    edit([&](CommandHandler& h) {
        visual = h.newTrack(h.visualMixer(), -1);
        audio = h.newTrack(h.audioMixer(), -1);
        generic = h.newTrack(named, -1);
    });
    // newTrack returns a plain Track pointer in all three cases, so the casts are what reveals the
    // class that each mixer led to.
    EXPECT_TRUE(std::dynamic_pointer_cast<VisualTrack>(visual));
    EXPECT_TRUE(std::dynamic_pointer_cast<AudioTrack>(audio));
    EXPECT_TRUE(std::dynamic_pointer_cast<GenericTrack>(generic));
    // The name passed to newMixer is the key under which the timeline finds the mixer again.
    EXPECT_EQ(project->timeline()->mixer("extra"), named);
}

TEST_F(PrimitivesTest, AMixerOfAnotherProjectIsRefused) {
    auto const other = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    std::shared_ptr<Mixer> foreign;
    // The mixer is made by a command of the other project, so it is a complete, usable mixer and
    // only its owner is wrong for the call below.
    other->execute(std::make_shared<FunctionCommand>([&](CommandHandler& h) { foreign = h.newMixer("m"); }));
    EXPECT_THROW(edit([&](CommandHandler& h) { h.newTrack(foreign, -1); }), VtMediaLibException);
    // The refusal has to come before the foreign mixer is touched, or the other project would end
    // up with a track that none of its commands made.
    EXPECT_EQ(foreign->numTracks(), 0);
}

TEST_F(PrimitivesTest, TrackIndexes) {
    edit([](CommandHandler& h) { h.newVisualMixer(640, 480); });
    auto const first = visualTrack();
    auto const second = visualTrack();
    std::shared_ptr<Track> inserted;
    // Inserting at 0 pushes the existing tracks back by one: first goes from 0 to 1 and second
    // from 1 to 2.
    edit([&](CommandHandler& h) { inserted = h.newVisualTrack(0); });
    auto const mixer = project->timeline()->visualMixer();
    EXPECT_EQ(mixer->indexForTrack(inserted), 0);
    EXPECT_EQ(mixer->indexForTrack(first), 1);
    // The mixer holds three tracks at 0, 1 and 2, so 4 lies beyond even the place behind the last
    // one. The count of 3 below shows that no track was left over from the refused call.
    EXPECT_EQ(messageOf<ValueException<int>>([&] { edit([](CommandHandler& h) { h.newVisualTrack(4); }); }),
              "invalid index");
    EXPECT_EQ(mixer->numTracks(), 3);

    // The same swap done twice cancels out: first and second go from 1 and 2 to 2 and 1, and then
    // back.
    edit([&](CommandHandler& h) { h.swapTrackOrder(mixer, first, second); });
    edit([&](CommandHandler& h) { h.swapTrackOrder(mixer, first, second); });
    EXPECT_EQ(mixer->indexForTrack(first), 1);
    EXPECT_EQ(mixer->indexForTrack(second), 2);
}

TEST_F(PrimitivesTest, ARemovedTrackComesBackWithItsClipsAndLinks) {
    std::shared_ptr<Mixer> named;
    edit([&](CommandHandler& h) {
        h.newVisualMixer(640, 480);
        named = h.newMixer("other");
    });
    auto const above = visualTrack();
    // The track to be removed lies between two others, so its index 1 can be confused neither with
    // the front nor with the end of the mixer.
    auto const track = visualTrack();
    auto const below = visualTrack();
    auto const a = image(50);
    auto const b = image(50);
    // The link joins a clip on the removed track with one on a track that stays, and it takes two
    // calls because each call links in one direction only.
    edit([&](CommandHandler& h) {
        h.addMedia(track, a, 10);
        h.addMedia(above, b, 10);
        h.addLink(a, b);
        h.addLink(b, a);
    });

    RemoveTrackInfo info;
    // The mixer given is not the track's; the track leaves the mixer that holds it.
    edit([&](CommandHandler& h) { info = h.removeTrack(named, track); });
    auto const mixer = project->timeline()->visualMixer();
    EXPECT_EQ(mixer->numTracks(), 2);
    EXPECT_EQ(info.index(), 1);
    EXPECT_EQ(info.track(), track);

    // The removal info carries the mixer that really held the track, the track and its old index.
    // Feeding all three back makes room at 1, so below returns from 1 to 2.
    edit([&](CommandHandler& h) { h.addTrack(info.mixer(), info.track(), info.index()); });
    EXPECT_EQ(mixer->indexForTrack(track), 1);
    EXPECT_EQ(startsOn(track), (std::vector<long long>{10}));
    // The link was not added again, so it must have outlasted the time the track was off the
    // mixer.
    EXPECT_TRUE(a->isLinkedWith(b));
    EXPECT_EQ(mixer->indexForTrack(below), 2);
}

TEST_F(PrimitivesTest, ARemovedMixerComesBackWithItsTracks) {
    edit([](CommandHandler& h) { h.newVisualMixer(640, 480); });
    // The returned track is not needed; it is there so that the restored mixer has one to count.
    visualTrack();
    EXPECT_FALSE(project->visualMixer() == nullptr);
    std::shared_ptr<VisualMixer> removed;
    edit([&](CommandHandler& h) { removed = h.removeVisualMixer(); });
    EXPECT_EQ(project->visualMixer(), nullptr);
    // This overload takes an existing mixer instead of a size, so the same object returns with its
    // track still in it.
    edit([&](CommandHandler& h) { h.newVisualMixer(removed); });
    EXPECT_EQ(project->visualMixer(), removed);
    EXPECT_EQ(removed->numTracks(), 1);
    // With the mixer back in place, creating another by size is refused. It has to be removed
    // first, as was done above.
    EXPECT_EQ(
        messageOf<AddRemoveException>([&] { edit([](CommandHandler& h) { h.newVisualMixer(10, 10); }); }),
        "Can't create a new video mixer if we already have one");
}

TEST_F(PrimitivesTest, NewMixerUnderAUsedNameReplacesTheStoredOne) {
    std::shared_ptr<Mixer> first;
    // Made directly rather than by the handler, but with the mutex of this project's timeline.
    auto const second = std::make_shared<GenericMixer>(project->timeline()->projectMutex());
    edit([&](CommandHandler& h) {
        first = h.newMixer("m");
        // The name already belongs to first, yet no error is raised and the later mixer wins,
        // unlike the visual mixer, where a second one is refused.
        h.newMixer("m", second);
    });
    EXPECT_EQ(project->timeline()->mixer("m"), second);
}

// --- clips and links -----------------------------------------------------------------------------------

class ClipPrimitivesTest : public PrimitivesTest {
protected:
    // The mixer must exist before the tracks. Each track is added at the end, so top, middle and
    // bottom get the indexes 0, 1 and 2. Three tracks let linked clips share the same start
    // without colliding.
    ClipPrimitivesTest() {
        edit([](CommandHandler& h) { h.newVisualMixer(640, 480); });
        top = visualTrack();
        middle = visualTrack();
        bottom = visualTrack();
    }
    std::shared_ptr<Track> top, middle, bottom;
};

TEST_F(ClipPrimitivesTest, RemovingALinkedClipTakesItsLinksAlongAndTheListPutsThemBack) {
    auto const clip = image(40);
    auto const up = image(40);
    auto const down = image(40);
    edit([&](CommandHandler& h) {
        h.addMedia(middle, clip, 100);
        h.addMedia(top, up, 100);
        h.addMedia(bottom, down, 100);
        // Both directions are linked for each pair. The clips up and down are not linked with each
        // other, only with clip, which is the one to be removed.
        for (auto const& [a, b] :
             {std::pair(clip, up), std::pair(clip, down), std::pair(up, clip), std::pair(down, clip)})
            h.addLink(a, b);
    });

    std::shared_ptr<CommandHandler::RemovedMedia> removed;
    // The track given is not the clip's: the clip leaves the track that holds it.
    edit([&](CommandHandler& h) { removed = h.removeMedia(top, clip); });
    // One request removes three clips. The list names the linked clips first and the requested one
    // last, each paired with the track that held it.
    ASSERT_EQ(removed->size(), 3u);
    auto it = removed->begin();
    EXPECT_EQ(it->first, up);
    EXPECT_EQ(it->second, top);
    ++it;
    EXPECT_EQ(it->first, down);
    EXPECT_EQ(it->second, bottom);
    ++it;
    EXPECT_EQ(it->first, clip);
    EXPECT_EQ(it->second, middle);
    for (auto const& track : {top, middle, bottom})
        EXPECT_EQ(track->numMedias(), 0);
    // Links belong to the clips and are not cut by the removal, so putting the clips back on their
    // tracks is enough to restore everything.
    EXPECT_TRUE(clip->isLinkedWith(up));

    // A removed clip still knows its track range, so its old start of 100 is read from the clip
    // and does not have to be stored in the list.
    edit([&](CommandHandler& h) {
        for (auto const& [media, track] : *removed)
            h.addMedia(track, media, media->trackRange().start());
    });
    for (auto const& track : {top, middle, bottom})
        EXPECT_EQ(startsOn(track), (std::vector<long long>{100}));
}

TEST_F(ClipPrimitivesTest, RemovalChecksEveryClipBeforeRemovingAny) {
    auto const clip = image(40);
    auto const loose = image(40);
    edit([&](CommandHandler& h) {
        h.addMedia(middle, clip, 0);
        // The clip loose is on no track, so the set to be removed contains one clip that cannot be
        // taken from anywhere.
        h.addLink(clip, loose);
    });
    // A null track is refused even though a non-null one need not be the track that holds the
    // clip.
    EXPECT_EQ(messageOf<VtMediaLibException>(
                  [&] { edit([&](CommandHandler& h) { h.removeMedia(nullptr, clip); }); }),
              "attempting to remove a media with a null track");
    EXPECT_EQ(messageOf<VtMediaLibException>(
                  [&] { edit([&](CommandHandler& h) { h.removeMedia(middle, clip); }); }),
              "attempting to remove with null parent");
    // The clip on the middle track could have been removed by itself. It is still there because
    // the missing parent of loose was found before anything was taken off.
    EXPECT_EQ(middle->numMedias(), 1);
}

TEST_F(ClipPrimitivesTest, RemovingOneClipAloneKeepsItsLinksAndSetsItsStart) {
    auto const clip = image(40);
    auto const other = image(40);
    edit([&](CommandHandler& h) {
        h.addMedia(middle, clip, 100);
        h.addMedia(top, other, 100);
        h.addLink(clip, other);
        // The overload with a start takes off this clip alone. Without the third argument, other
        // would leave its track too, and clip would keep its start of 100 instead of getting 7.
        h.removeMedia(middle, clip, 7);
    });
    EXPECT_TRUE(clip->parentTrack().expired());
    EXPECT_EQ(clip->trackRange().start(), 7);
    EXPECT_TRUE(clip->isLinkedWith(other));
    EXPECT_EQ(top->numMedias(), 1);
}

TEST_F(ClipPrimitivesTest, AddingOverAnotherClipIsRefused) {
    edit([&](CommandHandler& h) { h.addMedia(middle, image(40), 0); });
    // The first clip covers 40 ticks from 0 and the second would cover 40 from 20, so they would
    // share the stretch from 20 up to 40.
    EXPECT_THROW(edit([&](CommandHandler& h) { h.addMedia(middle, image(40), 20); }), CollisionException);
    EXPECT_EQ(middle->numMedias(), 1);
}

TEST_F(ClipPrimitivesTest, MovingTakesLinkedClipsAlongOrNothingMoves) {
    auto const clip = image(40);
    auto const linked = image(40);
    auto const blocker = image(40);
    edit([&](CommandHandler& h) {
        h.addMedia(middle, clip, 0);
        h.addMedia(top, linked, 0);
        h.addMedia(top, blocker, 200);
        h.addLink(clip, linked);
        h.addLink(linked, clip);
    });
    // The last argument is a distance, not a position. From 0 both give 100, and the second move
    // below tells them apart.
    edit([&](CommandHandler& h) { h.move(middle, clip, 100); });
    EXPECT_EQ(clip->trackRange().start(), 100);
    EXPECT_EQ(linked->trackRange().start(), 100);

    // Moving by 80 would bring both clips from 100 to 180. That is free on the middle track, but
    // on the top one linked would reach 220 and run into blocker at 200. So clip has to stay as
    // well, or the pair would drift apart.
    EXPECT_THROW(edit([&](CommandHandler& h) { h.move(middle, clip, 80); }), CollisionException);
    EXPECT_EQ(clip->trackRange().start(), 100);
    EXPECT_EQ(linked->trackRange().start(), 100);
}

TEST_F(ClipPrimitivesTest, TrimmingWithoutATrackIsForClipsOnNoTrack) {
    auto const loose = image(40);
    auto const placed = image(40);
    edit([&](CommandHandler& h) { h.addMedia(middle, placed, 0); });
    // Records the range before the trim; the check afterwards asks only that the range changed,
    // not in which way.
    MediaState const before(loose.get());
    edit([&](CommandHandler& h) { h.trimEnd(nullptr, loose, -10); });
    EXPECT_NE(loose->trackRange(), before.trackRange);
    // Passing a null track states that the clip has none. For a clip that does sit on a track this
    // is refused, since the track files its clips by their start and would not learn of the
    // change.
    EXPECT_EQ(messageOf<ValueException<std::shared_ptr<Media>>>(
                  [&] { edit([&](CommandHandler& h) { h.trimStart(nullptr, placed, 10); }); }),
              "trying to edit parented media like a parentless media");
}

TEST_F(ClipPrimitivesTest, ASavedStateIsRestoredOnATrackAndOffAnyTrack) {
    auto const placed = image(40);
    auto const loose = image(40);
    edit([&](CommandHandler& h) { h.addMedia(middle, placed, 100); });
    // The second row pairs the clip with a null track, the form that the trim calls expect for a
    // clip on no track.
    for (auto const& row : {std::pair(placed, middle), std::pair(loose, std::shared_ptr<Track>())}) {
        auto const& clip = row.first;
        auto const& track = row.second;
        std::shared_ptr<MediaState> saved;
        edit([&](CommandHandler& h) {
            // The state is taken before the trim in the same command, and it must be a snapshot:
            // if it followed the clip, the inequality check below would fail.
            saved = h.mediaState(clip);
            h.trimStart(track, clip, 10);
        });
        EXPECT_NE(clip->trackRange(), saved->trackRange);
        edit([&](CommandHandler& h) { h.restoreMediaState(clip, saved); });
        EXPECT_EQ(clip->trackRange(), saved->trackRange);
        EXPECT_EQ(clip->rationalMediaRange(), saved->mediaRange);
        // An empty state gives nothing back.
        edit([&](CommandHandler& h) { h.restoreMediaState(clip, nullptr); });
        EXPECT_EQ(clip->trackRange(), saved->trackRange);
    }
    // The track files the clip under its restored first tick.
    EXPECT_EQ(startsOn(middle), (std::vector<long long>{100}));
    EXPECT_TRUE(middle->hasMedia(placed));
}

TEST_F(ClipPrimitivesTest, RestoringOverAnotherClipIsRefused) {
    auto const clip = image(40);
    auto const neighbour = image(40);
    std::shared_ptr<MediaState> saved;
    edit([&](CommandHandler& h) {
        h.addMedia(middle, clip, 0);
        // The saved place is 0 to 40. The clip then moves on to 100 and neighbour takes 10 to 50,
        // so going back would overlap it from 10 to 40.
        saved = h.mediaState(clip);
        h.move(middle, clip, 100);
        h.addMedia(middle, neighbour, 10);
    });
    EXPECT_THROW(edit([&](CommandHandler& h) { h.restoreMediaState(clip, saved); }), CollisionException);
    // The failed restore must not change the clip halfway; it stays where the move had put it.
    EXPECT_EQ(clip->trackRange().start(), 100);
}

TEST_F(ClipPrimitivesTest, ALinkGoesOneWay) {
    auto const a = image(40);
    auto const b = image(40);
    edit([&](CommandHandler& h) {
        h.addMedia(middle, a, 0);
        h.addMedia(top, b, 0);
        // Only a to b is linked. Tests that need clips to refer to each other therefore call
        // addLink twice, with the arguments exchanged.
        h.addLink(a, b);
    });
    EXPECT_TRUE(a->isLinkedWith(b));
    EXPECT_FALSE(b->isLinkedWith(a));
}

// --- effects ---------------------------------------------------------------------------------------------

TEST_F(PrimitivesTest, EffectListEdits) {
    auto const owner = std::make_shared<EffectsTest::FakeClip>(clipLock);
    std::vector<std::shared_ptr<EffectsTest::PlainEffect>> effects;
    for (char const* name : {"a", "b", "c"})
        effects.push_back(std::make_shared<EffectsTest::PlainEffect>(name, clipLock));
    edit([&](CommandHandler& h) {
        for (auto const& effect : effects)
            h.addEffect(owner, effect);
    });
    std::pair<std::shared_ptr<Effect>, int> removed;
    // Removal returns the effect with its former index. Taking the middle one matters: a
    // reinsertion that merely appended would put it at 2 instead of 1, and the loop below would
    // fail.
    edit([&](CommandHandler& h) { removed = h.removeEffect(owner, effects[1]); });
    EXPECT_EQ(removed.first, effects[1]);
    EXPECT_EQ(removed.second, 1);
    EXPECT_EQ(owner->numEffects(), 2);
    edit([&](CommandHandler& h) { h.insertEffect(owner, removed.first, removed.second); });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(owner->effectAtIndex(i), effects[static_cast<std::size_t>(i)]);

    // Swapping the same two positions twice in one command restores the order, so the first effect
    // is at 0 again.
    edit([&](CommandHandler& h) {
        h.swapEffectOrder(owner, 0, 2);
        h.swapEffectOrder(owner, 0, 2);
    });
    EXPECT_EQ(owner->effectAtIndex(0), effects[0]);

    // Held as a copy, so the change that follows cannot alter it, and the same call with this
    // value undoes the change.
    Range<RationalTime> const before = effects[0]->parameterRange();
    edit([&](CommandHandler& h) { h.changeEffectParameterRange(effects[0], Range<RationalTime>(5, 20)); });
    EXPECT_EQ(effects[0]->parameterRange(), Range<RationalTime>(5, 20));
    edit([&](CommandHandler& h) { h.changeEffectParameterRange(effects[0], before); });
    EXPECT_EQ(effects[0]->parameterRange(), before);
}

TEST_F(PrimitivesTest, AKeyFrameMovesInTheOwnersTime) {
    auto const owner = std::make_shared<EffectsTest::FakeClip>(clipLock);
    // With a scalar of 1 or a media start of 0 the test could not tell whether that part of the
    // conversion is applied, so both get other values.
    owner->scalar = SafeRational(2);
    owner->mediaStart = SafeRational(10);
    auto const level = std::make_shared<InterpolatingParam<double>>(clipLock, "level", nullptr);
    // Added on the parameter itself, so this 20 is already parameter time. Owner time 20 happens
    // to map to the same number; the move to 40 is what shows the conversion, because it lands on
    // 30.
    level->addKeyFrame(RationalTime(20), 1.0, RationalTime(0));
    // Owner time 20 is parameter time 10 + 20 / 2 = 20; owner time 40 is parameter time 30.
    edit([&](CommandHandler& h) {
        h.moveParameterKeyFrame(owner, level, SafeRational(20), SafeRational(40));
    });
    EXPECT_TRUE(level->hasKeyFrameAtTime(RationalTime(30)));
    EXPECT_FALSE(level->hasKeyFrameAtTime(RationalTime(20)));
    edit([&](CommandHandler& h) {
        // The way back is also given in owner time: 40 finds the key frame at 30, and 20 puts it
        // at 20.
        h.moveParameterKeyFrame(owner, level, SafeRational(40), SafeRational(20));
    });
    EXPECT_TRUE(level->hasKeyFrameAtTime(RationalTime(20)));
}

TEST_F(PrimitivesTest, ARemovedVectorNodeComesBackAsTheLastChild) {
    refcount_ptr<VectorNode> const parent(VectorNode::create(clipLock, "group", "parent"));
    refcount_ptr<VectorNode> const first(VectorNode::create(clipLock, "rect", "first"));
    refcount_ptr<VectorNode> const second(VectorNode::create(clipLock, "rect", "second"));
    edit([&](CommandHandler& h) {
        h.addVectorNodeChild(parent, first);
        h.addVectorNodeChild(parent, second);
    });

    refcount_ptr<VectorNode> removed;
    edit([&](CommandHandler& h) { removed = h.removeVectorNodeChild(parent, first); });
    EXPECT_EQ(removed.get(), first.get());
    EXPECT_EQ(std::as_const(*parent.get()).children().size(), 1u);

    // No position is passed or remembered, so the order first, second turns into second, first.
    edit([&](CommandHandler& h) { h.addVectorNodeChild(parent, removed); });
    auto const children = std::as_const(*parent.get()).children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children.back().get(), first.get());

    // The parent is not among its own children, so there is nothing to remove. This raises an
    // error instead of returning an empty pointer, and both children stay.
    EXPECT_THROW(edit([&](CommandHandler& h) { h.removeVectorNodeChild(parent, parent); }),
                 std::runtime_error);
    EXPECT_EQ(std::as_const(*parent.get()).children().size(), 2u);
}

TEST_F(PrimitivesTest, TheEdgeModificationHandlerLivesWithTheProject) {
    // Two calls give the same pointer, so the handler is not made anew for each request.
    EXPECT_EQ(handler.edgeModCommandHandler(), handler.edgeModCommandHandler());
    EXPECT_NE(handler.edgeModCommandHandler(), nullptr);
}

} // namespace
