/*
 * Pins down when a cursor side effect counts as present, how two of them compare, and how the list
 * that collects them filters and orders its entries. Two helpers each build a side effect through
 * one setter, and the tests pass the results to the flags, to the comparison operators and to the
 * list. These are plain values, so the tests use no fixture.
 */
#include "rendering/effects/VisualEffectCursorSideEffects.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace VtRenderLib;
using VtMediaLib::Rect;

VisualEffectCursorSideEffect offsetOf(double dx, double dy, double scale) {
    VisualEffectCursorSideEffect s;
    s.setCenterOffsetAndScale(dx, dy, scale);
    return s;
}

VisualEffectCursorSideEffect rectOf(Rect<float> const& r, double scale) {
    VisualEffectCursorSideEffect s;
    s.setRectAndScale(r, scale);
    return s;
}

TEST(VisualEffectCursorSideEffect, CarriesSomethingOnlyWhenItChangesTheGeometry) {
    struct Case {
        char const* what;
        VisualEffectCursorSideEffect sideEffect;
        bool hasEffect, hasRect, hasOffset;
    };
    // An offset is present as soon as a shift or the scale departs from 0, 0, 1; a NaN scale
    // departs too. A rectangle is judged by its size and not by its scale: 0 by 0 at scale 2
    // carries nothing, while 10 by 0 does.
    Case const cases[] = {
        {"nothing", VisualEffectCursorSideEffect(), false, false, false},
        {"offset 0, 0, scale 1", offsetOf(0, 0, 1), false, false, false},
        {"scale 0.5", offsetOf(0, 0, 0.5), true, false, true},
        {"shift", offsetOf(3, 0, 1), true, false, true},
        {"NaN scale", offsetOf(0, 0, NAN), true, false, true},
        {"empty rectangle", rectOf(Rect<float>(5, 5, 0, 0), 2), false, false, false},
        {"rectangle", rectOf(Rect<float>(5, 5, 10, 0), 2), true, true, false},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.sideEffect.hasEfffect(), c.hasEffect) << c.what;
        EXPECT_EQ(c.sideEffect.hasRect(), c.hasRect) << c.what;
        EXPECT_EQ(c.sideEffect.hasCenterOffset(), c.hasOffset) << c.what;
    }
    // A rectangle after an offset starts from a reset side effect.
    VisualEffectCursorSideEffect s = offsetOf(3, 4, 2);
    s.setRectAndScale(Rect<float>(1, 2, 3, 4), 1.5);
    EXPECT_FALSE(s.hasCenterOffset());
    EXPECT_EQ(s.centerOffsetX(), 0.0);
}

TEST(VisualEffectCursorSideEffect, EqualityIgnoresTheFlagAndNeverMatchesNaN) {
    VisualEffectCursorSideEffect flagged = offsetOf(0, 0, 0.5);
    // The empty rectangle sets no flag but keeps its scale of 0.5, so only the flag tells it from
    // the offset above.
    VisualEffectCursorSideEffect plain = rectOf(Rect<float>(0, 0, 0, 0), 0.5);
    EXPECT_TRUE(flagged == plain);
    EXPECT_FALSE(offsetOf(1, 0, 1) == offsetOf(2, 0, 1));
    VisualEffectCursorSideEffect nan = offsetOf(0, 0, NAN);
    // An object equals itself even with NaN inside, whereas two separate objects holding NaN
    // differ, as NaN is unequal to NaN.
    EXPECT_TRUE(nan == nan);
    EXPECT_TRUE(nan != offsetOf(0, 0, NAN));
}

TEST(VisualEffectCursorSideEffects, KeepsOnlySideEffectsThatCarrySomethingInOrder) {
    VisualEffectCursorSideEffects list;
    list.addSideEffect(offsetOf(0, 0, 1));
    EXPECT_EQ(list.sideEffectCount(), 0u);
    list.addSideEffect(offsetOf(1, 0, 1));
    list.addSideEffect(rectOf(Rect<float>(0, 0, 4, 4), 2));
    EXPECT_EQ(list.sideEffectCount(), 2u);
    EXPECT_EQ(list.sideEffectAtIndex(1), rectOf(Rect<float>(0, 0, 4, 4), 2));
    // An index past the two entries gives a default side effect instead of failing.
    EXPECT_EQ(list.sideEffectAtIndex(5), VisualEffectCursorSideEffect());

    VisualEffectCursorSideEffects reversed;
    reversed.addSideEffect(rectOf(Rect<float>(0, 0, 4, 4), 2));
    reversed.addSideEffect(offsetOf(1, 0, 1));
    EXPECT_NE(list, reversed);
    VisualEffectCursorSideEffects copy;
    copy = list;
    EXPECT_EQ(copy, list);
    // Assigning a list to itself is the case under test.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wself-assign-overloaded"
#endif
    copy = copy;
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    // Both entries must survive, so assignment may not empty the target before it has read the
    // source.
    EXPECT_EQ(copy.sideEffectCount(), 2u);
    copy.clearEffects();
    EXPECT_EQ(copy.sideEffectCount(), 0u);
}

} // namespace
