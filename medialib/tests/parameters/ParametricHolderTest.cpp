/*
 * Checks that a ParametricHolder shares ownership of what it was built from, given as a Media or a
 * Parametric pointer, and hands it out as a Parametric pointer. The ownership tests drop their own
 * strong references first, so that the holders alone keep the object alive. A weak pointer then
 * shows whether it still exists.
 */
#include "medialib/parameters/ParametricHolder.h"

#include "support/FakeTimelineModel.h"

#include <gtest/gtest.h>

using namespace VtMediaLibTest;
using VtMediaLib::ParametricHolder;

TEST(ParametricHolder, EmptyHolderConvertsToFalse) {
    ParametricHolder const holder;
    EXPECT_FALSE(holder);
    EXPECT_EQ(holder.get(), nullptr);
    EXPECT_FALSE(ParametricHolder(std::shared_ptr<Media const>()));
}

TEST(ParametricHolder, CopiesKeepTheOwnerAlive) {
    auto project = std::make_shared<FakeProject>();
    auto media = std::make_shared<FakeMedia>(project);
    std::weak_ptr<FakeMedia> const watch = media;
    Parametric const* const asParametric = media.get();

    auto first = std::make_unique<ParametricHolder>(std::shared_ptr<Media const>(media));
    media.reset();
    ParametricHolder const copy(*first);
    // With media and the first holder gone, the copy is the only owner left; a copy that merely
    // borrowed the pointer would let watch expire.
    first.reset();

    EXPECT_FALSE(watch.expired());
    EXPECT_TRUE(copy);
    EXPECT_EQ(copy.get(), asParametric);
    EXPECT_EQ(copy.operator->(), asParametric);
}

TEST(ParametricHolder, AssignmentReplacesTheHeldOwner) {
    auto project = std::make_shared<FakeProject>();
    auto a = std::make_shared<FakeMedia>(project);
    auto b = std::make_shared<FakeMedia>(project);
    std::weak_ptr<FakeMedia> const watchA = a;

    ParametricHolder holder{std::shared_ptr<Parametric const>(a)};
    ParametricHolder const other{std::shared_ptr<Media const>(b)};
    // From here holder alone keeps the object alive, so a self-assignment that released before
    // taking would destroy it and show in watchA.
    a.reset();
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wself-assign-overloaded"
#endif
    holder = holder; // NOLINT: assigning a holder to itself changes nothing
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    EXPECT_FALSE(watchA.expired());

    holder = other;
    EXPECT_TRUE(watchA.expired());
    EXPECT_EQ(holder.get(), static_cast<Parametric const*>(b.get()));
}
