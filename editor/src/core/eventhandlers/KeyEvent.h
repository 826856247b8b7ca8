// A key press as the core sees it: the platform makes one per press and classifies the key; the core
// only reads it. Made and read on the main thread.
#pragma once

#include <cstdint>

namespace VtEditor {

class KeyEvent {
public:
    // The key produced at least one character, ignoring modifiers.
    virtual bool hasCharacter() const = 0;
    // The first character of the key, ignoring modifiers.
    virtual std::uint16_t character() const = 0;
    // Core modifier flags (MouseEvent.h).
    virtual long modifiers() const = 0;

    virtual bool isDeleteKey() const = 0;
    virtual bool isReturnKey() const = 0;
    virtual bool isEscapeKey() const = 0;
    virtual bool isForwardFrameKey() const = 0;
    virtual bool isBackwardFrameKey() const = 0;
    virtual bool isNudgeLeftKey() const = 0;
    virtual bool isNudgeRightKey() const = 0;
    virtual bool isNudgeUpKey() const = 0;
    virtual bool isNudgeDownKey() const = 0;
    virtual bool isTabKey() const = 0;
    virtual bool isSpaceKey() const = 0;

    virtual ~KeyEvent() = default;
};

} // namespace VtEditor
