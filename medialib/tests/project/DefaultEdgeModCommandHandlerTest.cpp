/*
 * Runs the edge modification handler against a plain effect and reads the outcome back from that
 * effect. The handler gets the effect as a pointer to a const EdgeModifiable, while the checks go
 * through the non-const pointer to the same object, so an edit made by way of the one shows in the
 * other. The tests add, remove and re-add modifications, set the two lengths and watch which
 * errors come out of refused edits.
 */
#include "medialib/project/DefaultEdgeModCommandHandler.h"

#include "effects/EffectTestSupport.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;
using EffectsTest::FakeClip;
using EffectsTest::PlainEffect;

namespace {

class DefaultEdgeModCommandHandlerTest : public ::testing::Test {
protected:
    DefaultEdgeModCommandHandlerTest() { m_clip->addEffect(m_effect); }

    // Declared first because the clip, the effect and the parameter are built from it, and members
    // are initialized in declaration order.
    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
    std::shared_ptr<FakeClip> m_clip = std::make_shared<FakeClip>(m_lock);
    std::shared_ptr<PlainEffect> m_effect = std::make_shared<PlainEffect>("Plain", m_lock);
    std::shared_ptr<EdgeModifiable const> m_target = m_effect;
    std::shared_ptr<InterpolatingParam<double>> m_level =
        std::make_shared<InterpolatingParam<double>>(m_lock, "level", nullptr);
    DefaultEdgeModCommandHandler m_handler;
};

TEST_F(DefaultEdgeModCommandHandlerTest, RemovedModificationPutsTheGroupBackWhenAddedAgain) {
    m_handler.addLeftEdgeModification("Video", m_target, EdgeModification(m_level, FadeInFunc()));

    // Removal is keyed by the parameter alone and hands back the whole modification, which is what
    // the second add needs to restore it.
    EdgeModification const removed = m_handler.removeLeftEdgeModification("Video", m_target, m_level);
    EXPECT_EQ(removed.parameter(), m_level);
    EXPECT_TRUE(m_effect->leftEdgeModifications("Video").empty());

    m_handler.addLeftEdgeModification("Video", m_target, removed);
    auto const restored = m_effect->leftEdgeModifications("Video");
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored.front().parameter(), m_level);
}

TEST_F(DefaultEdgeModCommandHandlerTest, RemovingFromTheWrongSideIsRefusedAndLeavesTheOtherSide) {
    m_handler.addLeftEdgeModification("Video", m_target, EdgeModification(m_level, FadeInFunc()));

    try {
        // Group, target and parameter all match the left edge, so only the side can make this
        // lookup miss.
        m_handler.removeRightEdgeModification("Video", m_target, m_level);
        ADD_FAILURE() << "removed a modification that only the left side has";
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ(e.what(), "trying to remove nonexistent right edge mod");
    }
    EXPECT_EQ(m_effect->leftEdgeModifications("Video").size(), 1u);
}

TEST_F(DefaultEdgeModCommandHandlerTest, LengthsChangeOnATargetHeldAsConst) {
    m_handler.setLeftEdgeModificationLength("Video", m_target, 12);
    m_handler.setRightEdgeModificationLength("Video", m_target, 7);
    EXPECT_EQ(m_effect->leftEdgeModificationLength("Video"), SafeRational(12));
    EXPECT_EQ(m_effect->rightEdgeModificationLength("Video"), SafeRational(7));
}

TEST_F(DefaultEdgeModCommandHandlerTest, TargetRefusalsPassThrough) {
    EXPECT_THROW(m_handler.addRightEdgeModification("Video", m_target, EdgeModification()),
                 VtMediaLibException);
    m_handler.addRightEdgeModification("Video", m_target, EdgeModification(m_level, FadeInFunc()));
    EXPECT_THROW(
        m_handler.addRightEdgeModification("Video", m_target, EdgeModification(m_level, FadeInFunc())),
        VtMediaLibException);
    // The 1 comes from the accepted add between the two refusals: neither the empty modification
    // nor the repeated parameter left anything behind.
    EXPECT_EQ(m_effect->rightEdgeModifications("Video").size(), 1u);
}

} // namespace
