/*
 * Runs cursor action codes through three CursorActionUtil predicates and compares the modifier,
 * primary and secondary answers for each code.
 */
#include "rendering/core/CursorActionUtil.h"

#include <gtest/gtest.h>

using VtMediaLib::CursorActionUtil;

namespace {

TEST(CursorActionUtilTest, ClicksAndModifiers) {
    struct Case {
        int action;
        bool modifiers, primary, secondary;
    };
    // A modifier turns a primary click into a secondary one: 0x01 is primary, 0x11 is secondary.
    // Without a modifier 0x05 counts as both, and a modifier alone (0x10) is no click.
    for (Case const& c :
         {Case{0x00, false, false, false}, Case{0x01, false, true, false}, Case{0x11, true, false, true},
          Case{0x81, true, false, true}, Case{0x04, false, false, true}, Case{0x05, false, true, true},
          Case{0x14, true, false, true}, Case{0x10, true, false, false}, Case{0x02, false, false, false},
          Case{0x100, false, false, false}}) {
        EXPECT_EQ(CursorActionUtil::anyModifiersPressed(c.action), c.modifiers) << c.action;
        EXPECT_EQ(CursorActionUtil::cursorActionIsPrimaryClick(c.action), c.primary) << c.action;
        EXPECT_EQ(CursorActionUtil::cursorActionIsSecondaryClick(c.action), c.secondary) << c.action;
    }
}

} // namespace
