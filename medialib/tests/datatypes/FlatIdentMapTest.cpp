#include "medialib/datatypes/FlatIdentMap.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using VtMediaLib::FlatIdentMap;

namespace {

// How the keys of a table are chosen: in sequence as a writer numbers objects, at a large power of two
// apart (all alike in their low bits), or scattered.
struct KeyCase {
    char const* name;
    std::uint32_t (*key)(std::uint32_t index);
};

KeyCase const kKeyCases[] = {
    {"in sequence", [](std::uint32_t i) { return i + 1; }},
    {"4096 apart", [](std::uint32_t i) { return i * 4096u; }},
    {"scattered", [](std::uint32_t i) { return i * 2654435761u; }},
};

} // namespace

TEST(FlatIdentMapTest, EveryKeyKeepsItsOwnValueThroughTheTablesGrowth) {
    constexpr std::uint32_t kCount = 50000;
    for (KeyCase const& keys : kKeyCases) {
        SCOPED_TRACE(keys.name);
        FlatIdentMap<std::uint32_t, std::string> table;
        for (std::uint32_t i = 0; i < kCount; ++i) {
            auto const [value, added] = table.tryEmplace(keys.key(i));
            ASSERT_TRUE(added);
            EXPECT_TRUE(value->empty());
            *value = std::to_string(i);
        }
        EXPECT_EQ(table.size(), kCount);
        for (std::uint32_t i = 0; i < kCount; ++i) {
            std::string const* value = table.find(keys.key(i));
            ASSERT_NE(value, nullptr) << i;
            EXPECT_EQ(*value, std::to_string(i));
        }
        // A key never entered is not found, and asking adds nothing.
        EXPECT_EQ(table.find(keys.key(kCount)), nullptr);
        EXPECT_FALSE(table.contains(keys.key(kCount + 1)));
        EXPECT_EQ(table.size(), kCount);
    }
}

TEST(FlatIdentMapTest, AKeyEnteredAgainKeepsOneEntryWithItsLastValue) {
    FlatIdentMap<std::uint32_t, std::shared_ptr<int>> table;
    auto const first = std::make_shared<int>(1);
    table[7] = first;
    auto const [value, added] = table.tryEmplace(7);
    EXPECT_FALSE(added);
    EXPECT_EQ(*value, first);
    table[7] = std::make_shared<int>(2);
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(**table.find(7), 2);
    // The replaced value is let go.
    EXPECT_EQ(first.use_count(), 1);
    // 0 is a key like any other.
    EXPECT_FALSE(table.contains(0));
    table[0] = std::make_shared<int>(3);
    EXPECT_EQ(**table.find(0), 3);
    EXPECT_EQ(table.size(), 2u);
}

TEST(FlatIdentMapTest, AddressesOfObjectsMadeOneAfterAnotherAreKeys) {
    std::vector<std::unique_ptr<long>> objects;
    FlatIdentMap<long const*, std::uint32_t> table;
    for (std::uint32_t i = 0; i < 20000; ++i) {
        objects.push_back(std::make_unique<long>(i));
        table[objects.back().get()] = i + 1;
    }
    for (std::uint32_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(*table.find(objects[i].get()), i + 1);
    long const other = 0;
    EXPECT_EQ(table.find(&other), nullptr);
}
