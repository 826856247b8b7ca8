/*
 * Checks that an EdgeModification reads its parameter at the given time and passes that value,
 * with the progress, to a function it owns. The fixture's opacity changes over time, so a wrong
 * time shows up in the result as clearly as a wrong progress. The remaining tests destroy the
 * source of a copy, or the copy itself, and then use the survivor.
 */
#include "medialib/edgemods/EdgeModification.h"

#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/edgemods/FadeToValueFunc.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>

using namespace VtMediaLib;

namespace {

class EdgeModificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Opacity falls from 1 at tick 0 to 0 at tick 10.
        m_opacity->addKeyFrame(RationalTime(0), 1.0, RationalTime(0));
        m_opacity->addKeyFrame(RationalTime(10), 0.0, RationalTime(0));
    }

    std::shared_ptr<VtTest::TestLockOwner> m_project = VtTest::TestLockOwner::create();
    std::shared_ptr<InterpolatingParam<double>> m_opacity =
        std::make_shared<InterpolatingParam<double>>(m_project, "opacity", nullptr);
};

} // namespace

TEST_F(EdgeModificationTest, AppliesTheFunctionToTheParameterValueAtTheTime) {
    EdgeModification const fadeIn(m_opacity, FadeInFunc());
    // Opacity at tick 5 is 0.5, and half progress of the fade makes 0.25. The next line has full
    // progress, so the 0.8 of tick 2 comes through unchanged.
    EXPECT_DOUBLE_EQ(fadeIn.execute(SafeRational(1, 2), RationalTime(5)), 0.25);
    EXPECT_DOUBLE_EQ(fadeIn.execute(SafeRational(1), RationalTime(2)), 0.8);
    EXPECT_EQ(fadeIn.parameter(), m_opacity);

    EdgeModification const fadeTo(m_opacity, FadeToValueFunc(0.5));
    // A quarter of the way from 1 to 0.5: 1 - 0.5 / 4 = 0.875.
    EXPECT_DOUBLE_EQ(fadeTo.execute(SafeRational(1, 4), RationalTime(0)), 0.875);
}

TEST_F(EdgeModificationTest, KeepsItsOwnCopyOfTheFunction) {
    auto func = std::make_unique<FadeToValueFunc>(0.3);
    EdgeModification const modification(m_opacity, *func);
    // Destroys the function passed in; a modification that merely referred to it would now be
    // dangling.
    func.reset();
    EXPECT_EQ(modification.func().ident(), "FadeToValueFunc");
    EXPECT_DOUBLE_EQ(modification.execute(SafeRational(1), RationalTime(0)), 0.3);
}

TEST_F(EdgeModificationTest, CopiesAndAssignmentsDoNotShareFunctions) {
    auto original = std::make_unique<EdgeModification>(m_opacity, FadeOutFunc());
    {
        EdgeModification const copy(*original);
        EXPECT_NE(&copy.func(), &original->func());
        EXPECT_EQ(copy.parameter(), original->parameter());
    }
    // The destroyed copy took only its own function with it.
    EXPECT_DOUBLE_EQ(original->execute(SafeRational(1, 4), RationalTime(0)), 0.75);

    // Starts with the placeholder's own function, which the assignment has to replace.
    EdgeModification assigned;
    assigned = *original;
    original.reset();
    EXPECT_EQ(assigned.func().ident(), "FadeOutFunc");
    EXPECT_DOUBLE_EQ(assigned.execute(SafeRational(1, 4), RationalTime(0)), 0.75);

    // Self-assignment must not free the function before copying it. Going through a reference
    // avoids the compiler warning for a plain self-assignment.
    EdgeModification& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.func().ident(), "FadeOutFunc");
}

// The placeholder does hold a function, so func() can be called, but without a parameter there is
// no value to read and execute throws.
TEST_F(EdgeModificationTest, PlaceholderHasNoParameterAndRefusesToExecute) {
    EdgeModification const placeholder;
    EXPECT_EQ(placeholder.parameter(), nullptr);
    EXPECT_EQ(placeholder.func().ident(), "FadeInFunc");
    EXPECT_THROW(placeholder.execute(SafeRational(1, 2), RationalTime(0)), VtMediaLibException);
}
