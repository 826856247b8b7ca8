/*
 * Checks that addEffectablesParameters appends the parameters of the effects in an effect list to
 * a parameter list, following the order of the effects and leaving what the list already holds in
 * front. The effects and the parameter list share the fixture's one lock owner, whose count of
 * read holds also shows whether a call left a hold behind.
 */
#include "medialib/effects/ParametricEffectableUtil.h"

#include "medialib/effects/GenericEffect.h"
#include "medialib/effects/VectorEffectable.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>

namespace {

using namespace VtMediaLib;

class ParametricEffectableUtilTest : public ::testing::Test {
protected:
    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
};

TEST_F(ParametricEffectableUtilTest, AppendsEveryEffectsParametersInListOrderAfterWhatTheListHolds) {
    auto reflection = std::make_shared<GenericEffect>("Reflection", m_lock);
    auto sepia = std::make_shared<GenericEffect>("Sepia", m_lock);
    VectorEffectable effects;
    effects.addEffect(sepia);
    effects.addEffect(reflection);

    auto const before = sepia->parameterWithName("intensity");
    Parametric::ParameterList list(m_lock);
    // The entry put in beforehand is one of sepia's own parameters, so the same pointer is
    // appended again with the rest of sepia's; dropping duplicates would fail the comparison and
    // the size check.
    list.push_back(before);
    ParametricEffectableUtil::addEffectablesParameters(&effects, &list);

    std::vector<std::shared_ptr<ParameterInterface const>> expected{before};
    for (auto const& effect :
         {std::shared_ptr<Effect const>(sepia), std::shared_ptr<Effect const>(reflection)}) {
        auto const own = effect->parameterVector();
        expected.insert(expected.end(), own->begin(), own->end());
    }
    EXPECT_EQ(std::vector<std::shared_ptr<ParameterInterface const>>(list.begin(), list.end()), expected);
    EXPECT_EQ(list.size(),
              1u + std::size_t(sepia->numParameters()) + std::size_t(reflection->numParameters()));
    EXPECT_EQ(list.back(), reflection->parameterWithName("opacity"));
}

TEST_F(ParametricEffectableUtilTest, AnEmptyListOfEffectsOrAnEmptyPositionAddsNothing) {
    VectorEffectable effects;
    Parametric::ParameterList list(m_lock);
    ParametricEffectableUtil::addEffectablesParameters(&effects, &list);
    EXPECT_TRUE(list.empty());

    // A null effect still takes up a position in the list, so the walk has to pass over it instead
    // of asking it for parameters.
    effects.addEffect(nullptr);
    ParametricEffectableUtil::addEffectablesParameters(&effects, &list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(m_lock->readHolds(), 1) << "only the list's own hold is left";
}

} // namespace
