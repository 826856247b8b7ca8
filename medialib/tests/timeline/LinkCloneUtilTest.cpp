/*
 * Checks that clones of linked clips are linked with each other as their originals are, given a
 * map from original to clone. A link is made only if both originals are in the map, and the
 * originals' own links are left alone. The reverse map, from clone to original, is checked as
 * well.
 */
#include "medialib/timeline/LinkCloneUtil.h"

#include "support/FakeTimelineModel.h"

#include <gtest/gtest.h>

using namespace VtMediaLibTest;
using VtMediaLib::LinkCloneUtil::CloneMap;

namespace {

class LinkCloneUtilTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeMedia> clip() { return std::make_shared<FakeMedia>(m_project); }

    std::shared_ptr<FakeProject> m_project = std::make_shared<FakeProject>();
};

} // namespace

TEST_F(LinkCloneUtilTest, ClonesAreLinkedWhereTheirOriginalsWere) {
    auto p = clip(), q = clip(), r = clip();
    p->link(q);
    auto p2 = clip(), q2 = clip(), r2 = clip();

    LinkCloneUtil::linkClones(CloneMap{{p, p2}, {q, q2}, {r, r2}});
    EXPECT_TRUE(p2->isLinkedWith(q2));
    EXPECT_TRUE(q2->isLinkedWith(p2));
    EXPECT_FALSE(r2->isLinkedWith(p2));
    // The originals are untouched, and no clone is linked with an original.
    EXPECT_FALSE(p2->isLinkedWith(q));
    EXPECT_FALSE(p->isLinkedWith(p2));
}

TEST_F(LinkCloneUtilTest, AloneClonedClipGetsNoLink) {
    auto p = clip(), q = clip();
    p->link(q);
    auto p2 = clip();
    // q is linked with p but has no clone in the map, so p2 must stay without links and not be
    // linked with q itself.
    LinkCloneUtil::linkClones(CloneMap{{p, p2}});
    EXPECT_EQ(p2->linkBegin(), p2->linkEnd());
}

TEST_F(LinkCloneUtilTest, LinkingTwiceMakesNoSecondLink) {
    auto p = clip(), q = clip();
    p->link(q);
    auto p2 = clip(), q2 = clip();
    CloneMap const clones{{p, p2}, {q, q2}};
    LinkCloneUtil::linkClones(clones);
    // The second run finds the pair already linked. One link() call on one clone serves both
    // sides, so the two counters add up to 1.
    LinkCloneUtil::linkClones(clones);

    int links = 0;
    for (auto it = p2->linkBegin(); it != p2->linkEnd(); ++it)
        ++links;
    EXPECT_EQ(links, 1);
    // Once linked, the clones are not asked to link again.
    EXPECT_EQ(p2->linkCalls + q2->linkCalls, 1);
}

TEST_F(LinkCloneUtilTest, ReverseMapPointsClonesBackAtOriginals) {
    auto p = clip(), q = clip();
    auto p2 = clip(), q2 = clip();
    auto reverse = LinkCloneUtil::reverseCloneMap(CloneMap{{p, p2}, {q, q2}});
    ASSERT_EQ(reverse->size(), 2u);
    EXPECT_EQ(reverse->at(p2), p);
    EXPECT_EQ(reverse->at(q2), q);

    // A clone shared by two originals maps to the later one in map order.
    CloneMap const shared{{p, p2}, {q, p2}};
    // The order of p and q in the map isn't known beforehand, so the expected original is read
    // from the last entry.
    auto const later = std::prev(shared.end())->first;
    EXPECT_EQ(LinkCloneUtil::reverseCloneMap(shared)->at(p2), later);

    EXPECT_TRUE(LinkCloneUtil::reverseCloneMap(CloneMap())->empty());
}
