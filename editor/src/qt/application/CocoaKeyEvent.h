// The core's view of one Qt key event: the key as the character code the editor's key tests compare
// (Backspace 0x7F, forward Delete 0xF728, Return 0x0D, keypad Enter 0x03, Escape 0x1B, Tab 0x09, back
// tab 0x19, the arrows and other function keys in the private-use codes 0xF700 and up) and the held
// modifiers as core flags (Qt's Control is Command, Alt is Option, Meta is Control). The project
// window makes one on the stack for each key event it offers the core; the Qt event must outlive it.
// Main thread only.
#pragma once

#include "editor/core/eventhandlers/KeyEvent.h"

#include <cstdint>

class QKeyEvent;

namespace VtEditor {

class CocoaKeyEvent : public KeyEvent {
public:
    explicit CocoaKeyEvent(QKeyEvent const& event);

    bool hasCharacter() const override;
    // 0 for a key without characters (a modifier key alone, a dead key).
    std::uint16_t character() const override;
    long modifiers() const override;

    bool isDeleteKey() const override;
    bool isReturnKey() const override;
    bool isEscapeKey() const override;
    // The frame-step and nudge keys count only while Command is up: with it they belong to the menus.
    bool isForwardFrameKey() const override;
    bool isBackwardFrameKey() const override;
    bool isNudgeLeftKey() const override;
    bool isNudgeRightKey() const override;
    bool isNudgeUpKey() const override;
    bool isNudgeDownKey() const override;
    bool isTabKey() const override;
    bool isSpaceKey() const override;

    bool commandKeyDown() const;

    // The character code of a Qt key event, as above: Shift applies, Control, Alt and Meta do not.
    static std::uint16_t characterOf(QKeyEvent const& event);

private:
    bool isFreeOfCommand(std::uint16_t code) const { return m_character == code && !commandKeyDown(); }

    std::uint16_t m_character;
    long m_modifiers;
};

} // namespace VtEditor
