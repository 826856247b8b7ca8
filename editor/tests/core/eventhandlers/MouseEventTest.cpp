/*
 * Checks how platform modifier bits become the editor's own modifier mask, and that mouse and
 * wheel events hand back the values they were built from.
 */
#include "editor/core/eventhandlers/MouseEvent.h"

#include "editor/core/eventhandlers/MouseWheelEvent.h"

#include <gtest/gtest.h>

using VtEditor::MouseEvent;

TEST(MouseEventTest, ConvertsPlatformModifierFlags) {
    struct Case {
        long platform;
        long core;
    };
    // Shift, Control, Command and Option map to 1, 2, 4 and 8, so Shift with Command gives 1 + 4 =
    // 5. Bits 16, 21 and 23 and the low sixteen must add nothing.
    Case const cases[] = {
        {(1L << 17) | (1L << 20), 5}, // Shift and Command
        {1L << 19, 8},                // Option
        {1L << 18, 2},                // Control
        {(1L << 16) | (1L << 21) | 0xffff, 0},
        {(1L << 17) | (1L << 18) | (1L << 19) | (1L << 20) | (1L << 23), 15},
    };
    for (Case const& c : cases)
        EXPECT_EQ(MouseEvent::convertCocoaModifierFlags(c.platform), c.core) << std::hex << c.platform;
}

TEST(MouseEventTest, KeepsWhatItWasMadeWith) {
    MouseEvent const event(3.5, 4, VtEditor::ShiftModifier, 12.25, 2, 1);
    EXPECT_EQ(event.pos(), VtEditor::Point(3.5, 4));
    EXPECT_EQ(event.modifiers(), 1);
    EXPECT_EQ(event.time(), 12.25);
    EXPECT_EQ(event.clickCount(), 2);
    EXPECT_EQ(event.button(), 1);
    // No separate argument is given for buttons(); it must still be 1 here.
    EXPECT_EQ(event.buttons(), 1);

    VtEditor::MouseWheelEvent const wheel(1, -2, 3, VtEditor::CommandModifier);
    EXPECT_EQ(wheel.deltaX, 1);
    EXPECT_EQ(wheel.deltaY, -2);
    EXPECT_EQ(wheel.deltaZ, 3);
    EXPECT_EQ(wheel.modifiers(), 4);
}
