// The keyframe store's map against std::map: the same edits, in orders that move its first entry in and
// out of the map itself, leave the same entries, answer the same searches and walk the same both ways.
#include "medialib/parameters/HeadInlineMap.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using VtMediaLib::HeadInlineMap;

namespace {

using Map = HeadInlineMap<int, std::shared_ptr<std::string>>;
using Reference = std::map<int, std::shared_ptr<std::string>>;

std::vector<std::pair<int, std::string>> entries(Map const& map) {
    std::vector<std::pair<int, std::string>> out;
    for (auto const& entry : map)
        out.emplace_back(entry.first, *entry.second);
    return out;
}

std::vector<std::pair<int, std::string>> entries(Reference const& map) {
    std::vector<std::pair<int, std::string>> out;
    for (auto const& entry : map)
        out.emplace_back(entry.first, *entry.second);
    return out;
}

// The key an answer points at, or a mark for the end.
template <class Answer, class End> int keyOf(Answer const& answer, End const& end) {
    return answer == end ? 1000000 : answer->first;
}

// Everything a reader asks of the map, asked of both.
void expectSame(Map const& map, Reference const& reference) {
    ASSERT_EQ(map.size(), reference.size());
    EXPECT_EQ(map.empty(), reference.empty());
    EXPECT_EQ(entries(map), entries(reference));
    std::vector<int> backwards;
    for (auto it = map.rbegin(); it != map.rend(); ++it)
        backwards.push_back(it->first);
    std::vector<int> referenceBackwards;
    for (auto it = reference.rbegin(); it != reference.rend(); ++it)
        referenceBackwards.push_back(it->first);
    EXPECT_EQ(backwards, referenceBackwards);
    for (int key = -3; key <= 43; ++key) {
        EXPECT_EQ(keyOf(map.find(key), map.end()), keyOf(reference.find(key), reference.end())) << key;
        EXPECT_EQ(keyOf(map.lower_bound(key), map.end()), keyOf(reference.lower_bound(key), reference.end()))
            << key;
        EXPECT_EQ(keyOf(map.upper_bound(key), map.end()), keyOf(reference.upper_bound(key), reference.end()))
            << key;
        // What a parameter asks for the keyframe before a time.
        auto const below = map.lower_bound(key);
        auto const referenceBelow = reference.lower_bound(key);
        ASSERT_EQ(below == map.begin(), referenceBelow == reference.begin()) << key;
        if (below != map.begin())
            EXPECT_EQ(std::prev(below)->first, std::prev(referenceBelow)->first) << key;
    }
}

struct Edits {
    char const* label;
    unsigned seed;
    int steps;
    int keys; // keys are drawn from 0 to keys - 1
};

void PrintTo(Edits const& row, std::ostream* out) {
    *out << row.label;
}

class HeadInlineMapTest : public ::testing::TestWithParam<Edits> {};

// Random insertions (before, at and after the first key), insertions with the end as hint, erasures by
// key and by position (of the first entry too), replaced values and clears, each checked against std::map.
TEST_P(HeadInlineMapTest, AnswersAsStdMapAfterEveryEdit) {
    Edits const& row = GetParam();
    std::mt19937 random(row.seed);
    std::uniform_int_distribution<int> key(0, row.keys - 1);
    std::uniform_int_distribution<int> operation(0, 99);
    Map map;
    Reference reference;
    for (int step = 0; step < row.steps; ++step) {
        int const k = key(random);
        auto value = std::make_shared<std::string>(std::to_string(step));
        int const what = operation(random);
        if (what < 40) {
            auto const [at, stored] = map.emplace(k, value);
            auto const [referenceAt, referenceStored] = reference.emplace(k, value);
            EXPECT_EQ(stored, referenceStored);
            EXPECT_EQ(at->first, referenceAt->first);
            EXPECT_EQ(at->second, referenceAt->second);
        } else if (what < 50) {
            // As a copy is made: in order, hinted at the end.
            int const after = reference.empty() ? k : reference.rbegin()->first + 1 + k % 3;
            auto const at = map.emplace_hint(map.end(), after, value);
            reference.emplace_hint(reference.end(), after, value);
            EXPECT_EQ(at->first, after);
        } else if (what < 65) {
            EXPECT_EQ(map.erase(k), reference.erase(k));
        } else if (what < 80) {
            if (reference.empty())
                continue;
            // The first entry half the time, else one further on.
            auto position = map.begin();
            auto referencePosition = reference.begin();
            if (what % 2 == 1) {
                int const steps = k % static_cast<int>(reference.size());
                std::advance(position, steps);
                std::advance(referencePosition, steps);
            }
            auto const next = map.erase(position);
            auto const referenceNext = reference.erase(referencePosition);
            EXPECT_EQ(keyOf(next, map.end()), keyOf(referenceNext, reference.end()));
        } else if (what < 98) {
            auto const found = map.find(k);
            auto const referenceFound = reference.find(k);
            ASSERT_EQ(found == map.end(), referenceFound == reference.end());
            if (found != map.end()) {
                found->second = value;
                referenceFound->second = value;
            }
        } else {
            map.clear();
            reference.clear();
        }
        expectSame(map, reference);
        if (::testing::Test::HasFailure())
            FAIL() << "at step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, HeadInlineMapTest,
                         ::testing::Values(Edits{"FewKeys", 1, 600, 3}, Edits{"SomeKeys", 2, 1500, 12},
                                           Edits{"ManyKeys", 3, 3000, 40},
                                           Edits{"ManyKeysAgain", 4, 3000, 40}),
                         [](auto const& info) { return std::string(info.param.label); });

// A copy holds the same entries and is edited apart from its source, its first entry too; a map moved
// from is left empty and takes entries again.
TEST(HeadInlineMapCopyTest, ACopyIsEditedApartFromItsSource) {
    Map source;
    for (int k : {5, 1, 9})
        source.emplace(k, std::make_shared<std::string>(std::to_string(k)));
    Map copy = source;
    copy.erase(copy.begin());
    copy.emplace(0, std::make_shared<std::string>("0"));
    EXPECT_EQ(entries(source), (std::vector<std::pair<int, std::string>>{{1, "1"}, {5, "5"}, {9, "9"}}));
    EXPECT_EQ(entries(copy), (std::vector<std::pair<int, std::string>>{{0, "0"}, {5, "5"}, {9, "9"}}));

    Map moved = std::move(copy);
    EXPECT_EQ(entries(moved), (std::vector<std::pair<int, std::string>>{{0, "0"}, {5, "5"}, {9, "9"}}));
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(copy.size(), 0u);
    EXPECT_EQ(copy.begin(), copy.end());
    copy.emplace(3, std::make_shared<std::string>("3"));
    EXPECT_EQ(entries(copy), (std::vector<std::pair<int, std::string>>{{3, "3"}}));
    source = std::move(moved);
    EXPECT_EQ(entries(source), (std::vector<std::pair<int, std::string>>{{0, "0"}, {5, "5"}, {9, "9"}}));
    EXPECT_TRUE(moved.empty());
}

} // namespace
