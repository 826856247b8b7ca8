// Removing a source's clips from the timeline on a real project: every clip of the source leaves, one
// step per linked group, clips of other sources stay, and undo puts all back with their links.
#include "editor/core/commands/RemoveSourceInstancesFromTimelineCmd.h"

#include "ReplayCheck.h"
#include "medialib/clipbin/SourceForMediaDispatcher.h"
#include "medialib/commands/LinkCmd.h"
#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace VtEditor;
using namespace VtMediaLib;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;
using VtTest::TrackFamily;

namespace {

std::shared_ptr<Source const> sourceOf(Media const& media) {
    SourceForMediaDispatcher dispatcher;
    media.receiveDispatcher(&dispatcher);
    return dispatcher.source();
}

std::shared_ptr<RemoveSourceInstancesFromTimelineCmd> removal(EditorProject& p, Media const& media) {
    return RemoveSourceInstancesFromTimelineCmd::create(sourceOf(media), p.zu->timeline());
}

TEST(RemoveSourceInstancesFromTimelineCmd, RemovesEachLinkedGroupInOneStep) {
    EditorProject p;
    auto const first = p.kinds.place(ClipKind::Video, 0, 0, 30);
    auto const second = p.kinds.place(ClipKind::Video, 1, 0, 30);
    auto const third = p.kinds.place(ClipKind::Video, 0, 50, 30);
    p.zu->execute(LinkCmd::create(first, second));
    auto const image = p.kinds.place(ClipKind::Image, 2, 0, 30);
    auto const before = p.snapshot();

    auto const command = removal(p, *first);
    ASSERT_TRUE(p.zu->execute(command));
    EXPECT_EQ(2u, command->numUndoCommands());
    EXPECT_EQ("[][][0..30 ]", p.kinds.layout(TrackFamily::Visual));
    VtEditorTest::expectReplays(p, before);
    p.zu->undo();
    EXPECT_EQ("[0..30 50..80 ][0..30 ][0..30 ]", p.kinds.layout(TrackFamily::Visual));
    EXPECT_TRUE(first->isLinkedWith(second));
    EXPECT_TRUE(second->isLinkedWith(first));
    (void)third;
    (void)image;
}

TEST(RemoveSourceInstancesFromTimelineCmd, ASourceWithoutClipsChangesNothing) {
    EditorProject p;
    auto const movie = p.kinds.place(ClipKind::Video, 0, 0, 30);
    p.removeFromItsTrack(movie);
    p.kinds.place(ClipKind::Image, 0, 0, 30);
    auto const before = p.snapshot();

    auto const command = removal(p, *movie);
    ASSERT_TRUE(p.zu->execute(command));
    EXPECT_EQ(0u, command->numUndoCommands());
    EXPECT_EQ(before.document, p.document());
    VtEditorTest::expectReplays(p, before);
}

// A sound of a sound file linked with the movie comes from another source: it stays on its track,
// unlinked, and undo links the two again.
TEST(RemoveSourceInstancesFromTimelineCmd, LeavesALinkedClipOfAnotherSource) {
    EditorProject p;
    auto const movie = p.kinds.place(ClipKind::Video, 0, 0, 30);
    auto const sameSource = p.kinds.place(ClipKind::Video, 1, 0, 30);
    auto const sound = p.kinds.place(ClipKind::Audio, 0, 0, 30);
    p.zu->execute(LinkCmd::create(movie, sameSource));
    p.zu->execute(LinkCmd::create(movie, sound));
    ASSERT_TRUE(sound->isLinkedWith(sameSource));
    auto const before = p.snapshot();

    ASSERT_TRUE(p.zu->execute(removal(p, *movie)));
    EXPECT_EQ("[][][]", p.kinds.layout(TrackFamily::Visual));
    EXPECT_EQ("[0..30 ][][]", p.kinds.layout(TrackFamily::Audio));
    EXPECT_FALSE(sound->isLinkedWith(movie));
    EXPECT_FALSE(sound->isLinkedWith(sameSource));
    EXPECT_TRUE(movie->isLinkedWith(sameSource));
    VtEditorTest::expectReplays(p, before);
    p.zu->undo();
    EXPECT_TRUE(sound->isLinkedWith(movie));
    EXPECT_TRUE(movie->isLinkedWith(sound));
    EXPECT_TRUE(sameSource->isLinkedWith(sound));
}

// A clip whose linked clip no longer exists cannot be put back together: the model's exception
// reaches the caller, the clips already removed are back and nothing is recorded.
TEST(RemoveSourceInstancesFromTimelineCmd, ADeadLinkChangesNothing) {
    EditorProject p;
    auto const movie = p.kinds.place(ClipKind::Video, 0, 0, 30);
    p.kinds.place(ClipKind::Video, 1, 0, 30);
    p.kinds.place(ClipKind::Video, 2, 0, 30);
    {
        std::shared_ptr<Media const> const gone = p.kinds.detached(ClipKind::Video, 30);
        p.kinds.edit([&](CommandHandler& handler) { handler.addLink(movie, gone); });
    }
    auto const before = p.snapshot();

    EXPECT_THROW(p.zu->execute(removal(p, *movie)), DanglingWeakPtrException<Media const>);
    p.expectUnchanged(before);
    EXPECT_EQ("[0..30 ][0..30 ][0..30 ]", p.kinds.layout(TrackFamily::Visual));
}

TEST(RemoveSourceInstancesFromTimelineCmd, NamesItself) {
    EditorProject p;
    auto const command = removal(p, *p.kinds.place(ClipKind::Video, 0, 0, 30));
    EXPECT_EQ("RemoveSourceInstancesFromTimelineCmd", command->description());
    std::ostringstream out;
    command->toXML(out);
    EXPECT_EQ(0u, out.str().find("<RemoveSourceInstancesFromTimelineCmd id="));
}

} // namespace
