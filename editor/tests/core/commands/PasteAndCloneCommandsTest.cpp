// Pasting a clipping onto the editor's mixer, copying a clip from another project, and the
// table-of-contents entries a copied recording's movie gets from its slide titles: real projects and
// sources, through the project, with undo and redo compared byte for byte.
#include "editor/core/commands/CloneMediaFromProjectCmd.h"
#include "editor/core/commands/PasteClippingCmd.h"
#include "editor/core/commands/TOCPropagator.h"
#include "editor/core/dispatchers/MediaParameterTimeFinder.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/VMFile.h"
#include "support/EditorProject.h"
#include "support/MemoryScreenMetaDataLoader.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace VtEditor;
using namespace VtMediaLib;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;

namespace {

// p must be the project that holds the clips, since its timeline goes into the clipping with them,
// even when the paste then goes into another project.
std::shared_ptr<Clipping> clippingOf(EditorProject const& p, Clipping::MediaVector const& clips) {
    return std::make_shared<Clipping>(p.zu->timeline(), clips, "copy");
}

// Works only for a clip that is on a track: parentTrack() is a weak pointer, and for a clip taken
// off by undo lock() gives null. The tests therefore call it while the paste is in place.
int indexOnMixer(EditorProject const& p, std::shared_ptr<Media const> const& clip) {
    return p.unifiedMixer()->indexForTrack(clip->parentTrack().lock());
}

// Each pasted clip as "track:start".
// In track and time order: the clones of one track come in the order of the clone command's set of
// clips, which is by address, so the list's own order changes with the heap.
std::string placesOf(EditorProject const& p, PasteClippingCmd::MediaList const& clones) {
    std::vector<std::pair<int, long long>> places;
    for (auto const& clone : clones)
        places.emplace_back(indexOnMixer(p, clone), clone->trackRange().start());
    // Pairs sort by track first and then by start, so the text is the same on every run: "2:90
    // 2:130 ", with a space after each entry.
    std::sort(places.begin(), places.end());
    std::string text;
    for (auto const& [track, start] : places)
        text += std::to_string(track) + ":" + std::to_string(start) + " ";
    return text;
}

} // namespace

TEST(PasteClippingCmdTest, PlacesEachClippingTrackFromTheIndexItWasCopiedFrom) {
    struct Case {
        char const* name;
        long long blockerStart; // a clip on track 2 of the target, or none when negative
        char const* places;
        int tracks;
    } const cases[] = {
        {"on its own track", -1, "2:90 2:130 ", 3},
        {"a clip in the way moves it and the later ones up", 135, "2:90 3:130 ", 4},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a new project, so a track added by one paste cannot change the
        // track count of the next.
        EditorProject p;
        auto const mixer = p.addUnifiedMixer(3);
        // The two clips start at 0 and 40 on track 2. Pasting at 90 keeps the distance between
        // them, which gives 90 and 130.
        auto const first = p.placeOnUnified(ClipKind::Video, 2, 0, 30);
        auto const second = p.placeOnUnified(ClipKind::Image, 2, 40, 30);
        auto const clipping = clippingOf(p, {first, second});
        // The blocker is placed after the clipping is made, so it is not copied, but before the
        // snapshot, so undo must leave it alone. At 135..140 it lies inside the second clone's
        // 130..160 and clear of the first one's 90..120. Only the second clone therefore moves up,
        // to index 3, which needs a fourth track.
        if (c.blockerStart >= 0)
            p.placeOnUnified(ClipKind::Callout, 2, c.blockerStart, 5);
        auto const before = p.snapshot();
        auto const command = PasteClippingCmd::create(clipping, p.zu->timeline(), 90);
        ASSERT_TRUE(p.zu->execute(command));
        EXPECT_EQ(placesOf(p, *command->clones()), c.places);
        EXPECT_EQ(mixer->numTracks(), c.tracks);
        p.expectReplays(before);
        // The replay check ends with the paste redone, so the clones must be back on the same
        // tracks at the same times.
        EXPECT_EQ(placesOf(p, *command->clones()), c.places);
    }
}

TEST(PasteClippingCmdTest, ATrackPositionPastTheTracksAddsOneTrackOnTop) {
    EditorProject from;
    from.addUnifiedMixer(6);
    auto const callout = from.placeOnUnified(ClipKind::Callout, 5, 10, 30);
    auto const clipping = clippingOf(from, {callout});

    EditorProject p;
    auto const mixer = p.addUnifiedMixer(3);
    auto const before = p.snapshot();
    // The callout started at 10 in its own project and lands at 0: the paste time is where the
    // earliest clip goes, not an amount added to every start. Its track index 5 lies past the
    // target's 0 to 2, so it takes the next one, 3, and the tracks between are not created.
    auto const command = PasteClippingCmd::create(clipping, p.zu->timeline(), 0);
    ASSERT_TRUE(p.zu->execute(command));
    EXPECT_EQ(mixer->numTracks(), 4);
    EXPECT_EQ(placesOf(p, *command->clones()), "3:0 ");
    p.expectReplays(before);
    // One undo takes away the added track together with the clone.
    p.zu->undo();
    EXPECT_EQ(mixer->numTracks(), 3);
}

TEST(PasteClippingCmdTest, LinksAcrossTracksAreMadeAgainAmongTheClones) {
    EditorProject p;
    auto const mixer = p.addUnifiedMixer(2);
    auto const picture = p.placeOnUnified(ClipKind::Video, 0, 0, 60);
    auto const sound = p.placeOnUnified(ClipKind::Audio, 1, 0, 60);
    // The link must exist before the clipping is made and pasted, as it is what the clones have to
    // repeat.
    p.link(picture, sound);
    auto const clipping = clippingOf(p, {picture, sound});
    auto const before = p.snapshot();
    auto const command = PasteClippingCmd::create(clipping, p.zu->timeline(), 100);
    ASSERT_TRUE(p.zu->execute(command));
    ASSERT_EQ(command->clones()->size(), 2u);
    // Front and back are dependable here because each track has a single clone; two clones on one
    // track could come in either order.
    auto const pastedPicture = command->clones()->front();
    auto const pastedSound = command->clones()->back();
    EXPECT_EQ(placesOf(p, *command->clones()), "0:100 1:100 ");
    EXPECT_TRUE(pastedPicture->isLinkedWith(pastedSound));
    // Linked with each other only, not with the clips they were copied from.
    EXPECT_FALSE(pastedPicture->isLinkedWith(picture));
    EXPECT_TRUE(picture->isLinkedWith(sound));
    p.expectReplays(before);
    // These are the pointers taken before the replay, so redo has to link the same clones again
    // and not put new ones in their place.
    EXPECT_TRUE(pastedPicture->isLinkedWith(pastedSound));
    p.zu->undo();
    // The clone outlives the undo, held by this test, but it no longer has a track.
    EXPECT_TRUE(pastedPicture->parentTrack().expired());
    EXPECT_EQ(mixer->numTracks(), 2);
}

TEST(PasteClippingCmdTest, AClippingWithoutTheEditorsMixerIsRefused) {
    EditorProject from;
    // Placed through the project's ordinary visual tracks, with no unified mixer added to this
    // project. The target below does have one, so the refusal can only be due to the clipping.
    auto const clip = from.kinds.place(ClipKind::Video, 0, 0, 30);
    auto const clipping = clippingOf(from, {clip});
    EditorProject p;
    p.addUnifiedMixer(1);
    auto const before = p.snapshot();
    // Caught by hand because the message is compared as well; FAIL reports the case where nothing
    // is thrown.
    try {
        p.zu->execute(PasteClippingCmd::create(clipping, p.zu->timeline(), 0));
        FAIL() << "a clipping without a unified mixer was pasted";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "Pasting from clipping with no unified mixer");
    }
    p.expectUnchanged(before);
}

namespace {

class CloneMediaFromProjectCmdTest : public ::testing::Test {
protected:
    CloneMediaFromProjectCmdTest() {
        VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{480, 64, 48, 30, "libx264"}}, {});
    }

    // Loading runs as a command of p, so a test that wants the source in its starting state must
    // call this before taking the snapshot.
    std::shared_ptr<Source const> load(EditorProject& p, std::string const& path) {
        auto const command = LoadSourceCmd::create(path);
        p.zu->execute(command);
        return command->source();
    }

    // A clip 150 ticks into the movie, 300 ticks long, on unified track 0 of `from`.
    std::shared_ptr<Media const> cutClip() {
        // The first visual clip of the source's own timeline is copied, so the trimming leaves the
        // source's clip untouched. The test must have added the unified mixer to `from` first,
        // since the copy is put on its track 0.
        auto const source = load(from, movie);
        auto const own = std::as_const(*source).timeline();
        auto const clip =
            TrackMediaOps::sharedCopy(*own->visualMixer()->trackAtIndex(0)->mediaBegin()->second);
        // Trimming is done while the copy has no track; only the finished clip is added to the
        // project, by a command.
        ParentlessMedia edit(clip);
        edit.trimStart(150);
        // The duration is read after the start was trimmed. For a movie of 1000 ticks, 850 are
        // left, 550 come off the end and 300 remain. Using the full 1000 would take off 700 and
        // leave 150.
        edit.trimEnd(clip->trackRange().duration() - 300);
        from.zu->execute(AddMediaCmd::create(from.unifiedTrack(0), clip, 0));
        return clip;
    }

    // The finder is asked about time 0 of the clip and answers with the time in the media, so a
    // clip whose first 150 ticks were trimmed gives 150. The cast drops any fraction.
    static long long mediaStartOf(std::shared_ptr<Media const> const& clip) {
        MediaParameterTimeFinder finder(0);
        clip->receiveDispatcher(&finder);
        return static_cast<long long>(finder.parameterTime.asDouble());
    }

    // Must stay declared before `movie`, whose initializer calls it: members are initialized in
    // the order of their declaration, and all of them before the constructor body writes the file.
    VtMediaLibTest::ScratchFolder scratch;
    std::string const movie = scratch.file("long.mov");
    EditorProject from;
    EditorProject to;
};

} // namespace

TEST_F(CloneMediaFromProjectCmdTest, UsesTheSourceTheProjectHas) {
    from.addUnifiedMixer(1);
    auto const clip = cutClip();
    ASSERT_EQ(mediaStartOf(clip), 150);
    // With the source loaded before the snapshot, the command has nothing to add to the project,
    // hence no undo commands and an unchanged document.
    load(to, movie);
    auto const before = to.snapshot();
    auto const command = CloneMediaFromProjectCmd::create(from.zu, clip, to.zu);
    ASSERT_TRUE(to.zu->execute(command));
    EXPECT_EQ(command->numUndoCommands(), 0u);
    auto const cloned = command->clonedMedia();
    ASSERT_NE(cloned, nullptr);
    // The clone is handed over without a track; placing it on the timeline is left to the caller.
    EXPECT_TRUE(cloned->parentTrack().expired());
    EXPECT_EQ(mediaStartOf(cloned), 150);
    EXPECT_EQ(cloned->trackRange().duration(), 300);
    EXPECT_EQ(to.document(), before.document);
}

TEST_F(CloneMediaFromProjectCmdTest, LoadsTheSourceAsAStepUndoRemovesIt) {
    from.addUnifiedMixer(1);
    auto const clip = cutClip();
    auto const before = to.snapshot();
    auto const command = CloneMediaFromProjectCmd::create(from.zu, clip, to.zu);
    ASSERT_TRUE(to.zu->execute(command));
    // The one step is the loading of the source. The clone itself is not on a track and adds none.
    EXPECT_EQ(command->numUndoCommands(), 1u);
    EXPECT_NE(to.zu->sourceBin()->sourceForFile(movie), nullptr);
    auto const cloned = command->clonedMedia();
    EXPECT_EQ(mediaStartOf(cloned), 150);
    EXPECT_EQ(cloned->trackRange().duration(), 300);
    to.expectReplays(before);
    to.zu->undo();
    EXPECT_EQ(to.zu->sourceBin()->sourceForFile(movie), nullptr);
    // Redo loads the file again and makes no new clip.
    to.zu->redo();
    EXPECT_EQ(command->clonedMedia(), cloned);
}

TEST_F(CloneMediaFromProjectCmdTest, AClipWithoutASourceIsNotCopied) {
    from.addUnifiedMixer(1);
    auto const callout = from.placeOnUnified(ClipKind::Callout, 0, 0, 30);
    auto const before = to.snapshot();
    auto const command = CloneMediaFromProjectCmd::create(from.zu, callout, to.zu);
    // Having nothing to copy counts as success, so a caller must check clonedMedia() for null and
    // not rely on the result of execute.
    ASSERT_TRUE(to.zu->execute(command));
    EXPECT_EQ(command->clonedMedia(), nullptr);
    EXPECT_EQ(to.document(), before.document);
    EXPECT_EQ(command->description(), "CloneMediaFromProjectCmd");
    std::unique_ptr<CloneMediaFromProjectCmd> const copy(command->clone());
    EXPECT_EQ(copy->clonedMedia(), nullptr);
    EXPECT_EQ(copy->numUndoCommands(), 0u);
}

TEST_F(CloneMediaFromProjectCmdTest, AFileThatNoLongerLoadsIsRefused) {
    from.addUnifiedMixer(1);
    auto const clip = cutClip();
    // The file is overwritten after the clip was cut. `from` already has its source, while `to`
    // still has to load the file and fails there.
    VtMediaLibTest::writeText(movie, "no movie any more");
    auto const before = to.snapshot();
    EXPECT_ANY_THROW(to.zu->execute(CloneMediaFromProjectCmd::create(from.zu, clip, to.zu)));
    to.expectUnchanged(before);
    EXPECT_EQ(to.zu->sourceBin()->sourceForFile(movie), nullptr);
}

TEST(TOCPropagatorTest, AClonedRecordingGetsItsSlideTitlesOnlyWhenItsContentsAreEmpty) {
    EditorProject p;
    auto const recording = p.kinds.detached(ClipKind::ScreenRecording, 60);
    auto const movie = std::dynamic_pointer_cast<VMFile>(recording);
    ASSERT_NE(movie, nullptr);
    auto const metaData = std::const_pointer_cast<ScreenMetaData>(movie->screenMetaData()->value());
    ASSERT_NE(metaData, nullptr);
    VtTest::MemoryScreenMetaDataLoader loader;
    loader.serve<std::string>("/titles.dat", {{0, "Intro"}, {150, "Intro"}, {360, "End"}});
    // Declared after the loader it points to, so it is destroyed first and never refers to a
    // loader that is gone.
    VtTest::ScopedLazyLoader installed(&loader);
    metaData->setSlideTitles("/titles.dat");

    auto const propagator = TOCPropagator::create();
    auto const titled = TrackMediaOps::sharedCopy(*recording);
    propagator->editClone(titled);
    std::vector<std::pair<double, std::string>> entries;
    auto const toc = std::as_const(*std::dynamic_pointer_cast<VMFile>(titled)).toc();
    for (auto entry = toc->begin(); entry != toc->end(); ++entry)
        entries.emplace_back(entry->first.asDouble(), entry->second);
    // "Intro" comes twice in a row, at 0 and at 150, and both entries are expected: equal
    // neighbouring titles are not merged.
    EXPECT_EQ(entries,
              (std::vector<std::pair<double, std::string>>{{0, "Intro"}, {150, "Intro"}, {360, "End"}}));
    // A copy whose contents already have an entry keeps them as they are.
    propagator->editClone(titled);
    EXPECT_EQ(toc->numKeyFrames(), 3);

    // Without a slide-titles file, and for clips that are not movies, nothing changes.
    metaData->setSlideTitles("");
    auto const untitled = TrackMediaOps::sharedCopy(*recording);
    propagator->editClone(untitled);
    EXPECT_EQ(std::as_const(*std::dynamic_pointer_cast<VMFile>(untitled)).toc()->numKeyFrames(), 0);
    for (ClipKind kind :
         {ClipKind::Video, ClipKind::Image, ClipKind::Callout, ClipKind::Audio, ClipKind::Unified}) {
        auto const clip = p.kinds.detached(kind, 30);
        propagator->editClone(clip);
        // The cast gives null for a clip that is not a VMFile; for those the loop only shows that
        // editClone accepts them.
        if (auto const plainMovie = std::dynamic_pointer_cast<VMFile const>(clip))
            EXPECT_EQ(plainMovie->toc()->numKeyFrames(), 0) << VtTest::kindName(kind);
    }
}
