#include "medialib/commands/StretchCmd.h"

#include "CommandTestSupport.h"
#include "medialib/commands/CommandPair.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/StretchTrimEndCmd.h"
#include "medialib/commands/StretchTrimStartCmd.h"

#include <functional>
#include <gtest/gtest.h>

using namespace VtMediaLib;
using VtTest::CommandFixture;

namespace {

struct StretchCase {
    std::string name;
    std::function<std::shared_ptr<Command>(std::shared_ptr<Media const>)> make;
    Range<long long> expected;
    SafeRational scalar;
};

class StretchCommands : public ::testing::TestWithParam<StretchCase> {};

// A clip covering 100 to 400 at speed 1, linked with one of the same range on another track.
TEST_P(StretchCommands, ChangeRangeAndSpeedAndUndoRestoresEverything) {
    CommandFixture f;
    auto const media = f.place(0, 100, 300);
    auto const linked = f.place(1, 100, 300);
    CommandFixture::link(media, linked);
    f.place(0, 600, 100);
    std::string const before = f.written();
    f.history.execute(GetParam().make(media));
    EXPECT_EQ(media->trackRange(), GetParam().expected);
    EXPECT_EQ(media->rationalScalar(), GetParam().scalar);
    EXPECT_EQ(linked->trackRange(), GetParam().expected);
    std::string const after = f.written();
    f.history.undo();
    EXPECT_EQ(f.written(), before);
    f.history.redo();
    EXPECT_EQ(f.written(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Stretches, StretchCommands,
    ::testing::Values(StretchCase{"TrimEndShorter",
                                  [](auto m) { return StretchTrimEndCmd::create(m, 100); },
                                  {100, 200},
                                  SafeRational(2, 3)},
                      StretchCase{"TrimEndByNothing",
                                  [](auto m) { return StretchTrimEndCmd::create(m, 0); },
                                  {100, 300},
                                  SafeRational(1)},
                      StretchCase{"TrimStartShorter",
                                  [](auto m) { return StretchTrimStartCmd::create(m, 100); },
                                  {200, 200},
                                  SafeRational(2, 3)},
                      StretchCase{"TrimStartLonger",
                                  [](auto m) { return StretchTrimStartCmd::create(m, -50); },
                                  {50, 350},
                                  SafeRational(7, 6)},
                      StretchCase{"RationalSlower",
                                  [](auto m) { return StretchCmd::create(m, SafeRational(3, 2)); },
                                  {100, 450},
                                  SafeRational(3, 2)},
                      StretchCase{"DoubleFaster",
                                  [](auto m) { return StretchCmd::create(m, 0.5); },
                                  {100, 150},
                                  SafeRational(1, 2)}),
    [](auto const& info) { return info.param.name; });

TEST(StretchCmdTest, SuccessiveStretchesOfOneClipMerge) {
    CommandFixture f;
    auto const media = f.place(0, 100, 300);
    std::string const before = f.written();
    f.history.execute(StretchCmd::create(media, 2.0));
    auto const second = StretchCmd::create(media, 0.5);
    f.history.execute(second);
    f.history.combineLastCommands();
    ASSERT_EQ(f.history.numUndoCommands(), 1u);
    EXPECT_EQ(f.history.getCurrentUndoStackTop(), second);
    EXPECT_EQ(media->trackRange(), Range<long long>(100, 150));
    f.history.undo();
    EXPECT_EQ(f.written(), before);
    f.history.redo();
    EXPECT_EQ(media->trackRange(), Range<long long>(100, 150));
    EXPECT_DOUBLE_EQ(second->actualScalar(), 0.5);
}

TEST(StretchCmdTest, OtherClipsAndKindsPair) {
    CommandFixture f;
    auto const a = f.place(0, 100, 300);
    auto const b = f.place(1, 100, 300);
    auto const stretch = StretchCmd::create(a, 2.0);
    EXPECT_TRUE(std::dynamic_pointer_cast<CommandPair>(stretch->combine(StretchCmd::create(b, 2.0))));
    EXPECT_TRUE(std::dynamic_pointer_cast<CommandPair>(stretch->combine(MoveCmd::create(f.tracks[0], a, 1))));
}

TEST(StretchCmdTest, CollidingStretchChangesNothing) {
    CommandFixture f;
    auto const media = f.place(0, 100, 300);
    f.place(0, 450, 100);
    std::string const before = f.written();
    EXPECT_THROW(f.history.execute(StretchTrimEndCmd::create(media, -100)), CollisionException);
    EXPECT_THROW(f.history.execute(StretchCmd::create(media, 2.0)), CollisionException);
    EXPECT_EQ(f.written(), before);
}

} // namespace
