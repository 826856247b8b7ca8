/*
 * Checks that copying linked clips links the copies with one another and leaves the sources' links
 * alone. Links are compared as sets of clips, read from both the sources and the copies. The tests
 * cover a full group through undo and redo, links whose partner has no copy, and linked sources
 * whose ranges have drifted apart.
 */
#include "medialib/commands/CloneAddLinkMediasCmd.h"

#include "CommandTestSupport.h"
#include "medialib/exceptions/ValueException.h"

#include <gtest/gtest.h>
#include <set>

using namespace VtMediaLib;
using VtTest::CommandFixture;
using VtTest::Runner;

namespace {

using ClipSet = std::set<std::shared_ptr<Media const>>;

ClipSet linksOf(std::shared_ptr<Media> const& media) {
    ClipSet result;
    // Links are weak pointers: one whose clip has died would add a null entry, so an empty result
    // means no links at all, dead ones included.
    for (auto link = std::as_const(*media).linkBegin(); link != std::as_const(*media).linkEnd(); ++link)
        result.insert(link->lock());
    return result;
}

// Source clips live on tracks 0 to 2; tracks 3 to 5 are the targets.
class CloneAddLinkMediasCmdTest : public ::testing::Test {
protected:
    CommandFixture f{6, Runner::Project};
};

TEST_F(CloneAddLinkMediasCmdTest, CopiesOfALinkGroupFormTheirOwnGroup) {
    auto const a = f.place(0, 100, 50), b = f.place(1, 100, 50), c = f.place(2, 100, 50);
    CommandFixture::link(a, b);
    CommandFixture::link(a, c);
    CommandFixture::link(b, c);
    std::string const before = f.written();

    auto const cmd = CloneAddLinkMediasCmd::create(400);
    cmd->addMapping(f.tracks[3], a);
    cmd->addMapping(f.tracks[4], b);
    cmd->addMapping(f.tracks[5], c);
    ASSERT_TRUE(f.execute(cmd));
    auto const ca = cmd->cloneMap().at(a), cb = cmd->cloneMap().at(b), cc = cmd->cloneMap().at(c);
    EXPECT_EQ(linksOf(ca), (ClipSet{cb, cc}));
    EXPECT_EQ(linksOf(cb), (ClipSet{ca, cc}));
    EXPECT_EQ(linksOf(cc), (ClipSet{ca, cb}));
    EXPECT_EQ(linksOf(a), (ClipSet{b, c})); // the sources keep their own group
    std::string const after = f.written();

    f.undo(); // one undo removes the links and the copies
    EXPECT_EQ(f.written(), before);
    // The local pointer keeps the copy alive after undo, so its links can still be read.
    EXPECT_TRUE(linksOf(ca).empty());
    f.redo();
    EXPECT_EQ(f.written(), after);
    EXPECT_EQ(cmd->cloneMap().at(a), ca);
    EXPECT_EQ(linksOf(ca), (ClipSet{cb, cc}));
    f.undo();
    EXPECT_EQ(f.written(), before);
}

TEST_F(CloneAddLinkMediasCmdTest, LinksToClipsNotCopiedOrGoneAreNotReproduced) {
    auto const a = f.place(0, 100, 50), b = f.place(1, 100, 50);
    CommandFixture::link(a, b);
    {
        // The block ends the test's hold on this clip before the command is created; its range
        // matches a's, as it does for the other linked clips here.
        auto const gone = f.clip(50);
        gone->setTrackStart(100);
        CommandFixture::link(a, gone);
    }
    auto const cmd = CloneAddLinkMediasCmd::create(400);
    cmd->addMapping(f.tracks[3], a);
    ASSERT_TRUE(f.execute(cmd));
    EXPECT_TRUE(linksOf(cmd->cloneMap().at(a)).empty());
    // Both steps belong to the one copy; no link step is added.
    EXPECT_EQ(cmd->numUndoCommands(), 2u);
}

TEST_F(CloneAddLinkMediasCmdTest, LinkedSourcesWhoseRangesNoLongerAgreeLeaveTheProjectUnchanged) {
    auto const a = f.clip(50), b = f.clip(50);
    a->setTrackStart(100);
    b->setTrackStart(100);
    CommandFixture::link(a, b);
    // Moved after linking, so the copies would cover [400, 450) and [410, 460). Linking them is
    // refused, and the copies already placed must be removed again.
    b->setTrackStart(110);
    std::string const before = f.written();
    auto const cmd = CloneAddLinkMediasCmd::create(400);
    cmd->addMapping(f.tracks[3], a);
    cmd->addMapping(f.tracks[4], b);
    EXPECT_THROW(f.execute(cmd), ValueException<std::shared_ptr<Media const>>);
    EXPECT_EQ(f.written(), before);
}

} // namespace
