/*
 * Exercises an iterator that combines an owner pointer with an index and fetches each element
 * through an accessor function. Shelf and shelfAt supply a small owner and its accessor, while
 * TestLockOwner reports how many read holds exist at a given moment. The tests cover a full walk,
 * steps in both directions, the lifetime of the shared hold, and equality.
 */
#include "medialib/datatypes/IndexingIterator.h"

#include "support/TestLockOwner.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using VtMediaLib::IndexingIterator;
using VtTest::TestLockOwner;

// An owner of an ordered list reached by index, as an effect list is.
struct Shelf {
    std::vector<std::string> items{"blur", "glow", "tint"};
    int count() const { return static_cast<int>(items.size()); }
    std::string at(int index) const { return items.at(static_cast<size_t>(index)); }
};

using ConstShelfIterator = IndexingIterator<const Shelf, std::string>;

std::string shelfAt(Shelf const* shelf, int index) {
    return shelf->at(index);
}

TEST(IndexingIteratorTest, WalksFromIndexZeroToTheCountThroughTheAccessor) {
    Shelf shelf;
    std::vector<std::string> seen;
    for (ConstShelfIterator it(&shelf, 0, shelfAt), end(&shelf, shelf.count(), shelfAt); it != end; ++it)
        seen.push_back(*it);
    EXPECT_EQ(seen, shelf.items);
}

TEST(IndexingIteratorTest, SteppingBothWays) {
    Shelf shelf;
    ConstShelfIterator it(&shelf, 1, shelfAt);
    // The postfix form yields the old position: "glow" at index 1 is read while the iterator
    // itself moves on to index 2.
    EXPECT_EQ(*it++, "glow");
    EXPECT_EQ(*it, "tint");
    EXPECT_EQ(*it--, "tint");
    EXPECT_EQ(*--it, "blur");
    EXPECT_EQ(it.index(), 0);
}

TEST(IndexingIteratorTest, OnlyTheConstantFormHoldsTheReadLockSharedByItsCopies) {
    auto owner = std::make_shared<TestLockOwner>();
    Shelf shelf;
    {
        ConstShelfIterator unlocked(&shelf, 0, shelfAt);
        EXPECT_EQ(owner->readHolds(), 0);
    }
    std::optional<ConstShelfIterator> locked;
    locked.emplace(owner, &shelf, 0, shelfAt);
    EXPECT_EQ(owner->readHolds(), 1);
    // The copy joins the existing hold instead of taking a second one, so the count stays at 1
    // until both iterators are gone.
    std::optional<ConstShelfIterator> copy(*locked);
    EXPECT_EQ(owner->readHolds(), 1);
    EXPECT_EQ(**copy, "blur");
    locked.reset();
    EXPECT_EQ(owner->readHolds(), 1);
    copy.reset();
    EXPECT_EQ(owner->readHolds(), 0);
}

TEST(IndexingIteratorTest, IteratorsOverDifferentOwnersDiffer) {
    Shelf a, b;
    // Equality looks at the owner as well as the index: these two shelves have the same contents,
    // yet their iterators differ.
    EXPECT_NE(ConstShelfIterator(&a, 0, shelfAt), ConstShelfIterator(&b, 0, shelfAt));
    EXPECT_EQ(ConstShelfIterator(&a, 2, shelfAt), ConstShelfIterator(&a, 2, shelfAt));
}

} // namespace
