/*
 * Checks how EdgeModUtil turns the modifications in an owner's store into parameter values and
 * into XML. The tests first put modifications and edge lengths into the store, then either
 * transform a value at a chosen time or print to a string stream and compare the text. Two local
 * functions make hidden behaviour visible: one encodes the progress it receives in its result, the
 * other makes freed copies give up their address to the next copy. The owner is 30 ticks long
 * unless a test shortens it, and the range handed to the transform has to match that length.
 */
#include "medialib/edgemods/EdgeModUtil.h"

#include "edgemods/EdgeModTestOwner.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/EdgeModFunc.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/edgemods/FadeOutFunc.h"
#include "medialib/edgemods/RotateFunc.h"
#include "support/TestLockOwner.h"

#include <gtest/gtest.h>
#include <new>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace {

using namespace VtMediaLib;

// Answers the progress it is given, so tests can read it off the result.
class ProgressFunc : public EdgeModFunc {
public:
    // The caller owns the copy and has to delete it.
    EdgeModFunc* clone() const override { return new ProgressFunc(*this); }
    // Multiplying by 1000 keeps the incoming value apart from the progress: value 2 at progress
    // 0.5 gives 2000.5. When two of these run in a row, the result also tells which ran first.
    double execute(SafeRational progress, double value) const override {
        return value * 1000 + progress.asDouble();
    }
    std::string ident() const override { return "ProgressFunc"; }
    void xmlAttributes(XMLOptions&) const override {}
};

// A fade whose copies live in a few fixed slots, the slot freed last handed
// out first (as the system allocator's thread cache does): a freed copy's
// address is taken by the next copy at once, under any allocator or sanitizer.
class SlotFunc : public EdgeModFunc {
public:
    // Serves clone, whose new expression finds this operator in the class; temporaries such as
    // SlotFunc() live on the stack and use no slot. It throws std::bad_alloc when an object is
    // larger than a slot or when all 32 slots are taken, so a leak of copies shows up as an
    // exception.
    static void* operator new(std::size_t size) {
        std::vector<void*>& slots = freeSlots();
        if (size > kSlotBytes || slots.empty())
            throw std::bad_alloc();
        void* slot = slots.back();
        slots.pop_back();
        return slot;
    }
    // The slot goes to the back, which is where operator new takes from, so deleting one copy and
    // cloning again yields the same address. The vector once held all 32 slots and keeps that
    // capacity, so this push_back does not allocate.
    static void operator delete(void* slot) { freeSlots().push_back(slot); }

    EdgeModFunc* clone() const override { return new SlotFunc(*this); }
    double execute(SafeRational progress, double value) const override { return value * progress.asDouble(); }
    std::string ident() const override { return "SlotFunc"; }
    void xmlAttributes(XMLOptions&) const override {}

private:
    // Both the limit for one object and the distance between slots. It should stay a multiple of
    // the strictest alignment, because alignas places just the start of the array and later slots
    // follow at this step.
    static constexpr std::size_t kSlotBytes = 128;
    static std::vector<void*>& freeSlots() {
        alignas(std::max_align_t) static unsigned char storage[32][kSlotBytes];
        // Filled once, on the first call; afterwards the vector lists the slots that are free at
        // the moment.
        static std::vector<void*> slots = [] {
            std::vector<void*> all;
            for (auto& slot : storage)
                all.push_back(slot);
            return all;
        }();
        return slots;
    }
};

// A store that is its own EdgeModifiable, over a 30-tick owner.
class EdgeModUtilTest : public ::testing::Test {
protected:
    // Runs after m_owner is built and replaces its default length of 10, to agree with the range 0
    // to 30 in transform.
    EdgeModUtilTest() { m_owner.length = 30; }

    // Starts from the value 0, so with ProgressFunc the result is the bare progress. A test of
    // functions that scale the value has to pass its own start value, since 0 would stay 0.
    double transform(std::shared_ptr<ParameterInterface const> p, SafeRational t) const {
        return EdgeModUtil::doubleParametricTransform(m_owner.store.get(), Range<long long>(0, 30), p, 0.0,
                                                      t);
    }

    // Declared before m_owner because the owner's constructor takes it; the owner keeps just a
    // weak_ptr, so this member is what holds the lock object alive.
    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
    EdgeModsTest::EdgeModTestOwner m_owner{m_lock};
};

// Progress on the left is t / length: tick 5 of 10 gives 0.5. The edge covers ticks 0 to 9, so 1
// is not reached; tick 10 already lies outside.
TEST_F(EdgeModUtilTest, LeftEdgeProgressRunsFromZeroTowardsOne) {
    m_owner.store->addLeftEdgeModification("fade", EdgeModification(m_owner.level, ProgressFunc()));
    m_owner.store->setLeftEdgeModificationLength("fade", 10);
    EXPECT_DOUBLE_EQ(transform(m_owner.level, 0), 0.0);
    EXPECT_DOUBLE_EQ(transform(m_owner.level, 5), 0.5);
    EXPECT_DOUBLE_EQ(transform(m_owner.level, 9), 0.9);
    EXPECT_DOUBLE_EQ(transform(m_owner.level, 10), 0.0); // unchanged: the value was 0
    // Starting from 0, a skipped function and one run at progress 0 look the same. Starting from
    // 2, a run would give 2000 or more, so 2 proves that the function was skipped.
    EXPECT_DOUBLE_EQ(EdgeModUtil::doubleParametricTransform(m_owner.store.get(), Range<long long>(0, 30),
                                                            m_owner.level, 2.0, 10),
                     2.0);
}

// Progress on the right counts from the tick before the edge: the last 10 of 30 ticks are 20 to
// 29, and (t - 19) / 10 gives 0.1 at 20 and 1 at 29. Time 30 is not clamped and yields 11/10.
TEST_F(EdgeModUtilTest, RightEdgeProgressReachesOneAtTheLastTick) {
    m_owner.store->addRightEdgeModification("fade", EdgeModification(m_owner.level, ProgressFunc()));
    m_owner.store->setRightEdgeModificationLength("fade", 10);
    EXPECT_DOUBLE_EQ(transform(m_owner.level, 19), 0.0);
    EXPECT_DOUBLE_EQ(transform(m_owner.level, 20), 0.1);
    EXPECT_DOUBLE_EQ(transform(m_owner.level, 29), 1.0);
    EXPECT_DOUBLE_EQ(transform(m_owner.level, 30), 1.1);
}

// The result of one group is the input of the next: at tick 5, group a multiplies by 5/10 and
// group b by 5/20, so 1 becomes 0.125. A left edge without a right one may take 20 of the 30
// ticks.
TEST_F(EdgeModUtilTest, GroupsChainAndOtherParametersPassUnchanged) {
    m_owner.store->addLeftEdgeModification("a", EdgeModification(m_owner.level, FadeInFunc()));
    m_owner.store->setLeftEdgeModificationLength("a", 10);
    m_owner.store->addLeftEdgeModification("b", EdgeModification(m_owner.level, FadeInFunc()));
    m_owner.store->setLeftEdgeModificationLength("b", 20);
    auto at = [&](std::shared_ptr<ParameterInterface const> p, double value, long long t) {
        return EdgeModUtil::doubleParametricTransform(m_owner.store.get(), Range<long long>(0, 30), p, value,
                                                      t);
    };
    EXPECT_DOUBLE_EQ(at(m_owner.level, 1.0, 5), 0.5 * 0.25);
    EXPECT_DOUBLE_EQ(at(m_owner.other, 1.0, 5), 1.0);
}

TEST_F(EdgeModUtilTest, OwnerWithoutGroupsWritesNothingAndChangesNothing) {
    std::ostringstream out;
    XMLOptions options(out);
    EdgeModUtil::printEdgeModsXML(m_owner.store.get(), options, 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_DOUBLE_EQ(EdgeModUtil::doubleParametricTransform(m_owner.store.get(), Range<long long>(0, 30),
                                                            m_owner.level, 0.7, 3),
                     0.7);
}

// A length alone writes nothing: Video has no modification on its left and Empty has none at all,
// so a single element appears. The lengths 7 and 6 do not fit together into 10 ticks, and the
// right edge is written with 5, half of the owner, instead of the stored 6.
TEST_F(EdgeModUtilTest, XMLWritesOnlySidesWithModificationsAndEffectiveLengths) {
    m_owner.length = 10;
    m_owner.store->setLeftEdgeModificationLength("Video", 7);
    m_owner.store->setRightEdgeModificationLength("Video", 6);
    m_owner.store->addRightEdgeModification("Video", EdgeModification(m_owner.level, FadeInFunc()));
    m_owner.store->setLeftEdgeModificationLength("Empty", 5);

    std::ostringstream out;
    XMLOptions options(out);
    EdgeModUtil::printEdgeModsXML(m_owner.store.get(), options, 1);
    // Asked after printing, so the number was given out by the printing itself; the same options
    // object returns it again for the same parameter.
    unsigned const levelId = m_owner.level->xmlIdent(options);
    EXPECT_EQ(out.str(), " <RightEdgeMods length=\"5/1\" groupName=\"Video\">\n"
                         "  <EdgeMod parameter=\"" +
                             std::to_string(levelId) +
                             "\">\n"
                             "   <FadeInFunc id=\"2\"  />\n"
                             "  </EdgeMod>\n"
                             " </RightEdgeMods>\n");
}

// Both sides refer to parameter 1, while the functions take 2 and 3 from the same sequence. The
// last argument, 2, is the indent of the outer elements, and nested ones go one space deeper.
TEST_F(EdgeModUtilTest, XMLWritesBothSidesOfAGroupLeftFirstWithTheirFunctions) {
    m_owner.length = 10;
    m_owner.store->setLeftEdgeModificationLength("Video", 7);
    m_owner.store->setRightEdgeModificationLength("Video", 6);
    m_owner.store->addLeftEdgeModification("Video", EdgeModification(m_owner.level, RotateFunc(1)));
    m_owner.store->addRightEdgeModification("Video", EdgeModification(m_owner.level, FadeOutFunc()));

    std::ostringstream out;
    XMLOptions options(out);
    EdgeModUtil::printEdgeModsXML(m_owner.store.get(), options, 2);
    EXPECT_EQ(out.str(), "  <LeftEdgeMods length=\"5/1\" groupName=\"Video\">\n"
                         "   <EdgeMod parameter=\"1\">\n"
                         "    <Rotate id=\"2\" numRotations=\"1\" />\n"
                         "   </EdgeMod>\n"
                         "  </LeftEdgeMods>\n"
                         "  <RightEdgeMods length=\"5/1\" groupName=\"Video\">\n"
                         "   <EdgeMod parameter=\"1\">\n"
                         "    <FadeOutFunc id=\"3\"  />\n"
                         "   </EdgeMod>\n"
                         "  </RightEdgeMods>\n");
}

// Two groups with two sides make four functions to write. If numbers were tied to an address
// alone, a copy placed in the slot of a freed one would repeat that copy's number, which the
// SlotFunc allocator provokes on purpose.
TEST_F(EdgeModUtilTest, EveryFunctionWrittenHasItsOwnIdEvenWhenItsCopyIsFreedAtOnce) {
    m_owner.length = 10;
    for (char const* group : {"Video", "Audio"}) {
        m_owner.store->setLeftEdgeModificationLength(group, 3);
        m_owner.store->setRightEdgeModificationLength(group, 3);
        m_owner.store->addLeftEdgeModification(group, EdgeModification(m_owner.level, SlotFunc()));
        m_owner.store->addRightEdgeModification(group, EdgeModification(m_owner.level, SlotFunc()));
    }

    std::ostringstream out;
    XMLOptions options(out);
    EdgeModUtil::printEdgeModsXML(m_owner.store.get(), options, 1);

    std::string const text = out.str();
    std::regex const idPattern(" id=\"([0-9]+)\"");
    std::vector<std::string> ids;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), idPattern); it != std::sregex_iterator();
         ++it)
        ids.push_back((*it)[1].str());
    // Stops here if an id is absent; otherwise the uniqueness check below could pass on too few
    // ids.
    ASSERT_EQ(ids.size(), 4u) << text;
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << text;
    // The parameter all four modify is one object and keeps one number.
    std::string const levelRef = "parameter=\"" + std::to_string(m_owner.level->xmlIdent(options)) + "\"";
    std::size_t refs = 0;
    // Searching on from at + 1 keeps find from returning the same place forever. The closing quote
    // in levelRef stops number 1 from matching 12.
    for (std::size_t at = text.find(levelRef); at != std::string::npos; at = text.find(levelRef, at + 1))
        ++refs;
    EXPECT_EQ(refs, 4u) << text;
}

TEST_F(EdgeModUtilTest, ZeroLengthSwitchesAnEdgeOffAndOnlyTheFirstMatchingModificationRuns) {
    m_owner.store->addLeftEdgeModification("g", EdgeModification(m_owner.level, ProgressFunc()));
    m_owner.store->addRightEdgeModification("g", EdgeModification(m_owner.level, ProgressFunc()));
    // No length has been set yet, so neither function runs, although both are stored. An active
    // right edge of 10 ticks would give 1.1 at time 30.
    EXPECT_DOUBLE_EQ(transform(m_owner.level, 0), 0.0);
    EXPECT_DOUBLE_EQ(transform(m_owner.level, 30), 0.0);

    // Fractional times within the tick before the right edge's first tick
    // see both edges of the group, the left one first.
    m_owner.store->setLeftEdgeModificationLength("g", 15);
    // 15 + 15 fills the 30 ticks exactly, so neither length is cut.
    m_owner.store->setRightEdgeModificationLength("g", 15);
    // Time 14.5 is still inside the left edge, at 14.5/15, and already past 14, where the right
    // edge starts counting, at 0.5/15. The left result times 1000 plus the right progress makes
    // about 966.7; the other order would give about 34.3.
    SafeRational const t(29, 2);
    double const left = 0.0 * 1000 + (t / SafeRational(15)).asDouble();
    double const expected = left * 1000 + ((t - SafeRational(14)) / SafeRational(15)).asDouble();
    EXPECT_DOUBLE_EQ(transform(m_owner.level, t), expected);
}

} // namespace
