/*
 * Shows that the mode is on while at least one mode object exists, nested ones included, and off
 * once the last is gone.
 */
#include "medialib/datatypes/ExecutingUpdateCommandsMode.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using VtMediaLib::ExecutingUpdateCommandsMode;

TEST(ExecutingUpdateCommandsModeTest, IsOnWhileAnyModeObjectLives) {
    EXPECT_FALSE(ExecutingUpdateCommandsMode::isExecutingUpdateCommands());
    std::optional<ExecutingUpdateCommandsMode> outer;
    outer.emplace();
    {
        ExecutingUpdateCommandsMode inner;
        EXPECT_TRUE(ExecutingUpdateCommandsMode::isExecutingUpdateCommands());
    }
    // The end of the inner object must not switch the mode off under the outer one.
    EXPECT_TRUE(ExecutingUpdateCommandsMode::isExecutingUpdateCommands());
    outer.reset();
    EXPECT_FALSE(ExecutingUpdateCommandsMode::isExecutingUpdateCommands());
}

} // namespace
