// A mouse press, drag, release or move as the core sees it: built by the platform views from their
// native event, in the coordinates of the widget that receives it. Modifier keys travel as the core
// modifier flags (below). A plain value, made and read on the main thread.
#pragma once

#include "editor/core/datatypes/Point.h"

namespace VtEditor {

// The core modifier flags, combined by OR.
enum ModifierFlag : long {
    ShiftModifier = 1,
    ControlModifier = 2,
    CommandModifier = 4,
    OptionModifier = 8,
};

class MouseEvent {
public:
    MouseEvent(Point const& pos, long modifiers, double time, int clickCount, int button)
        : m_pos(pos), m_modifiers(modifiers), m_time(time), m_clickCount(clickCount), m_button(button) {}
    MouseEvent(double x, double y, long modifiers, double time, int clickCount, int button)
        : MouseEvent(Point(x, y), modifiers, time, clickCount, button) {}

    Point pos() const { return m_pos; }
    long modifiers() const { return m_modifiers; }
    // Seconds, as the platform stamps its events.
    double time() const { return m_time; }
    int clickCount() const { return m_clickCount; }
    // 1 for the primary button.
    int button() const { return m_button; }
    int buttons() const { return m_button; }

    // The platform's key-modifier word (Shift, Control, Option and Command at bits 17, 18, 19 and
    // 20) as core modifier flags; every other bit is dropped.
    static long convertCocoaModifierFlags(long platformFlags);

private:
    Point m_pos;
    long m_modifiers;
    double m_time;
    int m_clickCount;
    int m_button;
};

} // namespace VtEditor
