/*
 * Tests how the edge modifications of one object are carried over to its copy. The groups of the
 * source store are walked side by side for the left and right edge, each parameter is replaced by
 * the one of the same name in the copy, and the group's length is set on the copy's store. A
 * parameter without a counterpart is looked up as null, which the receiving store then refuses.
 */
#include "medialib/edgemods/EdgeModCloneUtil.h"

#include "edgemods/EdgeModTestOwner.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeToValueFunc.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>

namespace {

using namespace VtMediaLib;
using EdgeModsTest::EdgeModTestOwner;

// Source and copy are two owners of the same kind, so their parameters match by name but are
// different objects. Both use the same lock.
class EdgeModCloneUtilTest : public ::testing::Test {
protected:
    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
    EdgeModTestOwner m_source{m_lock};
    EdgeModTestOwner m_copy{m_lock};
};

TEST_F(EdgeModCloneUtilTest, FindsDoubleParametersByName) {
    EXPECT_EQ(EdgeModCloneUtil::findDoubleParamWithName(&m_copy, "other"), m_copy.other);
    // A missing name yields null and no exception; callers have to cope with it or pass it on to
    // something that does.
    EXPECT_EQ(EdgeModCloneUtil::findDoubleParamWithName(&m_copy, "missing"), nullptr);
}

TEST_F(EdgeModCloneUtilTest, SourceWithoutGroupsGivesACopyWithoutGroups) {
    EdgeModCloneUtil::setupLeftMods(m_copy.store.get(), &m_copy, m_source.store.get());
    EdgeModCloneUtil::setupRightMods(m_copy.store.get(), &m_copy, m_source.store.get());
    EXPECT_TRUE(m_copy.store->edgeModGroupNames()->empty());
}

TEST_F(EdgeModCloneUtilTest, ModificationsAreBoundToTheCopysParametersWithEffectiveLengths) {
    m_source.length = 30;
    m_copy.length = 30;
    m_source.store->addLeftEdgeModification("g", EdgeModification(m_source.level, FadeToValueFunc(0.3)));
    m_source.store->addLeftEdgeModification("g", EdgeModification(m_source.other, FadeInFunc()));
    m_source.store->addRightEdgeModification("g", EdgeModification(m_source.level, FadeInFunc()));
    // Together 40 on a duration of 30, so the source answers 15 for either side, although it
    // stores 20.
    m_source.store->setLeftEdgeModificationLength("g", 20);
    m_source.store->setRightEdgeModificationLength("g", 20);

    EdgeModCloneUtil::setupLeftMods(m_copy.store.get(), &m_copy, m_source.store.get());
    EdgeModCloneUtil::setupRightMods(m_copy.store.get(), &m_copy, m_source.store.get());

    auto left = m_copy.store->leftEdgeModifications("g");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left.front().parameter(), m_copy.level);
    EXPECT_EQ(left.front().func().ident(), "FadeToValueFunc");
    EXPECT_EQ(left.back().parameter(), m_copy.other);
    EXPECT_EQ(m_copy.store->rightEdgeModifications("g").front().parameter(), m_copy.level);

    // The copy stores what the source answers: 15 and 15, not 20 and 20.
    m_copy.length = 100;
    EXPECT_EQ(m_copy.store->leftEdgeModificationLength("g"), SafeRational(15));
    EXPECT_EQ(m_copy.store->rightEdgeModificationLength("g"), SafeRational(15));

    // Changing the source afterwards must not reach the copy, which holds its own list.
    m_source.store->removeLeftEdgeModification("g", m_source.level);
    EXPECT_EQ(m_copy.store->leftEdgeModifications("g").size(), 2u);
}

TEST_F(EdgeModCloneUtilTest, ParameterMissingInTheCopyIsRefusedByItsStore) {
    // Has a name that the copy does not know, so the lookup by name finds nothing to bind to.
    auto stray = std::make_shared<InterpolatingParam<double>>(m_lock, "stray", nullptr);
    m_source.store->addLeftEdgeModification("g", EdgeModification(m_source.level, FadeInFunc()));
    m_source.store->addLeftEdgeModification("g", EdgeModification(stray, FadeInFunc()));
    try {
        EdgeModCloneUtil::setupLeftMods(m_copy.store.get(), &m_copy, m_source.store.get());
        ADD_FAILURE() << "a modification without counterpart was accepted";
    } catch (VtMediaLibException const& e) {
        EXPECT_EQ(std::string(e.what()), "trying to add an edge mod with a null parameter ");
    }
    // The modification for level was added before the stray one was refused and stays there: a
    // failed setup is not rolled back, so the copy can be left partly filled.
    EXPECT_EQ(m_copy.store->leftEdgeModifications("g").size(), 1u);
}

} // namespace
