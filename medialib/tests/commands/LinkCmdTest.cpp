/*
 * Runs link and unlink commands through the history of a four-track fixture and compares both the
 * link lists of the clips and the written form of the whole project. Links are held per clip and
 * in order, so a link between two clips is two entries, one on each side. The tests therefore
 * check order as well as membership, and that a refused or failed command leaves the written
 * project unchanged.
 */
#include "medialib/commands/LinkCmd.h"

#include "CommandTestSupport.h"
#include "medialib/commands/UnlinkCmd.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::CommandFixture;

namespace {

using Clips = std::vector<std::shared_ptr<Media const>>;

// Keeps the stored order, which the comparisons rely on. A linked clip that no longer exists would
// appear as a null entry.
Clips linksOf(std::shared_ptr<Media> const& media) {
    Clips result;
    for (auto link = std::as_const(*media).linkBegin(); link != std::as_const(*media).linkEnd(); ++link)
        result.push_back(link->lock());
    return result;
}

class LinkCmdTest : public ::testing::Test {
protected:
    std::shared_ptr<Media> on(int track) { return f.place(track, 100, 300); }

    // Declared before the clips because members are initialised in declaration order and on() uses
    // the fixture.
    CommandFixture f{4};
    std::shared_ptr<Media> a = on(0), b = on(1), e = on(2), g = on(3);
};

TEST_F(LinkCmdTest, LinksTwoLoneClipsBothWays) {
    auto const link = LinkCmd::create(a, b);
    f.history.execute(link);
    EXPECT_EQ(link->numUndoCommands(), 2u);
    EXPECT_EQ(linksOf(a), Clips{b});
    EXPECT_EQ(linksOf(b), Clips{a});
    f.history.undo();
    EXPECT_TRUE(linksOf(a).empty());
    EXPECT_TRUE(linksOf(b).empty());
}

TEST_F(LinkCmdTest, JoinsTwoGroupsIntoOne) {
    CommandFixture::link(a, b);
    CommandFixture::link(e, g);
    std::string const before = f.written();
    auto const link = LinkCmd::create(a, e);
    f.history.execute(link);
    // Two clips on one side times two on the other make four new pairs, and each pair needs a link
    // in both directions: 2 * 2 * 2 = 8.
    EXPECT_EQ(link->numUndoCommands(), 8u);
    EXPECT_EQ(linksOf(a), (Clips{b, e, g}));
    EXPECT_EQ(linksOf(b), (Clips{a, e, g}));
    // Existing partners stay in front and the joined group is appended in its own order, hence g
    // before a and b.
    EXPECT_EQ(linksOf(e), (Clips{g, a, b}));
    EXPECT_EQ(linksOf(g), (Clips{e, a, b}));
    std::string const after = f.written();
    f.history.undo();
    EXPECT_EQ(f.written(), before);
    f.history.redo();
    EXPECT_EQ(f.written(), after);
}

TEST_F(LinkCmdTest, RefusedLinksChangeNothing) {
    CommandFixture::link(a, b);
    auto const shorter = f.place(2, 500, 100);
    std::string const before = f.written();
    // An already linked pair, a clip with itself, and two clips placed with different numbers
    // (100, 300 against 500, 100).
    for (auto const& [first, second] : {std::pair{a, b}, std::pair{a, a}, std::pair{e, shorter}}) {
        try {
            f.history.execute(LinkCmd::create(first, second));
            FAIL();
        } catch (VtMediaLibException const& error) {
            EXPECT_STREQ(error.what(), "unable to link media");
        }
        EXPECT_EQ(f.written(), before);
    }
}

TEST_F(LinkCmdTest, UnlinkTakesOneClipOutAndUndoRestoresTheOrder) {
    f.history.execute(LinkCmd::create(a, b));
    f.history.execute(LinkCmd::create(a, e));
    std::string const before = f.written();
    // Linking a with e also linked b with e, since b was already in the group of a.
    EXPECT_EQ(linksOf(b), (Clips{a, e}));
    auto const unlink = UnlinkCmd::create(a);
    f.history.execute(unlink);
    EXPECT_TRUE(linksOf(a).empty());
    EXPECT_EQ(linksOf(b), Clips{e});
    EXPECT_EQ(linksOf(e), Clips{b});
    std::string const after = f.written();
    f.history.undo();
    // Undo has to put a back ahead of e; appending it would give e, a and alter the written
    // project.
    EXPECT_EQ(linksOf(b), (Clips{a, e}));
    EXPECT_EQ(f.written(), before);
    f.history.redo();
    EXPECT_EQ(f.written(), after);

    auto const lone = UnlinkCmd::create(g);
    EXPECT_TRUE(f.history.execute(lone));
    // A clip without links counts as success with no steps, not as an error.
    EXPECT_EQ(lone->numUndoCommands(), 0u);
}

TEST_F(LinkCmdTest, UnlinkOfAOneWayLinkFailsAndRestoresWhatItRemoved) {
    CommandFixture::link(a, b);
    // Adds the link on the side of a only, so removing the opposite entry from e has nothing to
    // find.
    a->addLink(e);
    std::string const before = f.written();
    try {
        f.history.execute(UnlinkCmd::create(a));
        FAIL();
    } catch (VtMediaLibException const& error) {
        EXPECT_STREQ(error.what(), "unable to remove media link where none exists");
    }
    EXPECT_EQ(linksOf(a), (Clips{b, e}));
    EXPECT_EQ(f.written(), before);
}

TEST_F(LinkCmdTest, GoneLinkedClipIsReportedBeforeAnyChange) {
    {
        // The links hold clips weakly, so this clip is gone at the end of the block while its
        // entry in a remains.
        auto gone = f.clip(300);
        TrackMediaOps::setTrackStart(*gone, 100);
        a->addLink(gone);
    }
    CommandFixture::link(b, e);
    EXPECT_THROW(f.history.execute(LinkCmd::create(b, a)), DanglingWeakPtrException<Media const>);
    EXPECT_THROW(f.history.execute(UnlinkCmd::create(a)), DanglingWeakPtrException<Media const>);
    EXPECT_EQ(linksOf(b), Clips{e});
}

} // namespace
