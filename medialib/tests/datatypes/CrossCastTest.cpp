/*
 * Compares crossCast, crossCastRef and crossPointerCast with dynamic_cast, whose answers they must
 * match while they remember earlier ones. The classes below vary what such a memory could get
 * wrong: the offset between two virtual bases, the same base twice in one object, a missing
 * target, and an object still under construction. The layout tests go through one helper that asks
 * twice, and the others cover concurrent casts, shared ownership and failed reference casts.
 */
#include "medialib/datatypes/CrossCast.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using VtMediaLib::crossCast;
using VtMediaLib::crossCastRef;
using VtMediaLib::crossPointerCast;

// Interfaces joined as the model's clips join theirs: through virtual bases, at offsets that differ
// from one most-derived class to the next.
struct CastFace {
    // A virtual member makes the type polymorphic, which dynamic_cast requires of its source.
    virtual ~CastFace() = default;
    long faceData = 1;
};
struct CastOther {
    virtual ~CastOther() = default;
    long otherData = 2;
};
// Both bases are virtual, so the distance from CastFace to CastOther is set by the most derived
// class and not by this one.
struct CastJoined : virtual CastFace, virtual CastOther {
    CastJoined() {
        // Built as a CastJoined: a class derived from it is not yet there.
        CastOther* const other = crossCast<CastOther>(static_cast<CastFace*>(this));
        // Keeps the answers of crossCast and dynamic_cast side by side, because the tests can
        // compare them only after construction, when the dynamic type has changed.
        seenWhileBuilt = {other, dynamic_cast<CastOther*>(static_cast<CastFace*>(this))};
    }
    std::pair<CastOther*, CastOther*> seenWhileBuilt;
};
// Each N is a type of its own with a different size: the array takes 9 bytes for N = 1 and 57 for
// N = 7, which moves virtual bases laid out after it.
template <int N> struct CastPadded : CastJoined { char padding[N * 8 + 1] = {}; };
// Naming CastFace again as a virtual base adds no second one; it is shared with the one in
// CastJoined.
struct CastPadded2 : CastPadded<3>, virtual CastFace {};
struct CastLone : CastFace {};

// The same interface twice in one object, at two places.
struct CastLeftFace : CastFace {};
struct CastRightFace : CastFace {};
// Holds two CastFace parts, as neither side inherits it virtually. A direct conversion to CastFace
// would be ambiguous, so the tests name the side first.
struct CastTwice : CastLeftFace, CastRightFace, CastOther {};

template <class To, class From> void expectCrossCastAsDynamicCast(From* from) {
    // The first answer is found, the second remembered: both must be dynamic_cast's.
    EXPECT_EQ(crossCast<To>(from), dynamic_cast<To*>(from));
    EXPECT_EQ(crossCast<To>(from), dynamic_cast<To*>(from));
}

TEST(CrossCastTest, AnswersAsDynamicCastForEachLayoutAndEachPlaceOfTheInterface) {
    CastJoined joined;
    CastPadded<1> one;
    CastPadded<7> seven;
    CastPadded2 padded2;
    CastLone lone;
    CastTwice twice;
    // Alternating layouts: an answer kept for one must not be handed to another.
    for (int round = 0; round < 2; ++round) {
        expectCrossCastAsDynamicCast<CastOther>(static_cast<CastFace*>(&joined));
        expectCrossCastAsDynamicCast<CastOther>(static_cast<CastFace*>(&one));
        expectCrossCastAsDynamicCast<CastOther>(static_cast<CastFace*>(&seven));
        expectCrossCastAsDynamicCast<CastOther>(static_cast<CastFace*>(&padded2));
        expectCrossCastAsDynamicCast<CastOther>(static_cast<CastFace*>(&lone));
        // Both sides must reach the same CastOther, though it lies at a different distance from
        // each. An answer remembered by dynamic type alone would be wrong for one of them.
        expectCrossCastAsDynamicCast<CastOther>(static_cast<CastFace*>(static_cast<CastLeftFace*>(&twice)));
        expectCrossCastAsDynamicCast<CastOther>(static_cast<CastFace*>(static_cast<CastRightFace*>(&twice)));
        // A cast sideways, from the right half of the object to its left half.
        expectCrossCastAsDynamicCast<CastLeftFace>(
            static_cast<CastFace*>(static_cast<CastRightFace*>(&twice)));
        expectCrossCastAsDynamicCast<CastFace const>(static_cast<CastOther const*>(&seven));
    }
    EXPECT_EQ(crossCast<CastOther>(static_cast<CastFace*>(&lone)), nullptr);
    EXPECT_EQ(crossCast<CastOther>(static_cast<CastFace*>(nullptr)), nullptr);
}

TEST(CrossCastTest, AnObjectBeingBuiltIsAnsweredAsItIsThenAndTheFinishedObjectAsItIsAfter) {
    // While its CastJoined part is built, the object's dynamic type is CastJoined, but its bases
    // already stand where CastPadded<2> puts them. An offset learnt from a plain CastJoined need
    // not fit here.
    CastPadded<2> built;
    EXPECT_EQ(built.seenWhileBuilt.first, built.seenWhileBuilt.second);
    CastJoined plain;
    EXPECT_EQ(plain.seenWhileBuilt.first, plain.seenWhileBuilt.second);
    expectCrossCastAsDynamicCast<CastOther>(static_cast<CastFace*>(&built));
    // Built after the finished type has been cast, so an answer for the finished object must not
    // be used during this construction.
    CastPadded<2> again;
    EXPECT_EQ(again.seenWhileBuilt.first, again.seenWhileBuilt.second);
}

template <int... N> void crossCastEachPadded(std::integer_sequence<int, N...>) {
    // More layouts than answers are kept: the later ones are still right.
    std::vector<std::unique_ptr<CastFace>> objects;
    (objects.push_back(std::make_unique<CastPadded<N + 20>>()), ...);
    // The second round asks again once all 24 layouts have been seen, so those with and without a
    // kept answer are both checked.
    for (int round = 0; round < 2; ++round)
        for (auto const& object : objects)
            expectCrossCastAsDynamicCast<CastJoined>(object.get());
}

TEST(CrossCastTest, LayoutsBeyondTheKeptAnswersAreStillCastRight) {
    crossCastEachPadded(std::make_integer_sequence<int, 24>());
}

TEST(CrossCastTest, ThreadsCastingNewLayoutsAtOnceAllGetDynamicCastsAnswers) {
    CastPadded<40> a;
    CastPadded<41> b;
    CastPadded<42> c;
    CastLone d;
    std::vector<CastFace*> const faces{&a, &b, &c, &d};
    std::vector<std::thread> threads;
    // One counter for each thread, so no two threads write the same element and no lock is needed;
    // the counters are read only after the joins.
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                // Each thread starts at another face: thread 2 goes through c, d, a, b and then
                // round again.
                CastFace* const face = faces[static_cast<std::size_t>((i + t) % 4)];
                if (crossCast<CastOther const>(static_cast<CastFace const*>(face)) !=
                    dynamic_cast<CastOther const*>(face))
                    ++wrong[static_cast<std::size_t>(t)];
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST(CrossCastTest, APointerCastSharesOwnershipOrIsEmpty) {
    std::shared_ptr<CastFace> const face = std::make_shared<CastPadded<5>>();
    std::shared_ptr<CastOther> const other = crossPointerCast<CastOther>(face);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other.get(), dynamic_cast<CastOther*>(face.get()));
    EXPECT_EQ(face.use_count(), 2);
    std::shared_ptr<CastFace const> const lone = std::make_shared<CastLone>();
    EXPECT_EQ(crossPointerCast<CastOther const>(lone), nullptr);
    // The failed cast must not keep a share in the object.
    EXPECT_EQ(lone.use_count(), 1);
}

TEST(CrossCastTest, AReferenceCastGivesDynamicCastsObjectOrThrowsBadCast) {
    CastPadded<6> padded;
    CastLone lone;
    // Twice each: the first answer is found, the second remembered.
    for (int round = 0; round < 2; ++round) {
        CastFace const& face = padded;
        EXPECT_EQ(&crossCastRef<CastOther const>(face), &dynamic_cast<CastOther const&>(face));
        EXPECT_THROW(crossCastRef<CastOther const>(static_cast<CastFace const&>(lone)), std::bad_cast);
    }
}

} // namespace
