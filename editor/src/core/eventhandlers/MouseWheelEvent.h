// A scroll-wheel or trackpad scroll as the core sees it, built by the platform views. Handlers read
// the deltas directly. A plain value, made and read on the main thread.
#pragma once

namespace VtEditor {

class MouseWheelEvent {
public:
    MouseWheelEvent(double deltaX, double deltaY, double deltaZ, int modifiers)
        : deltaX(deltaX), deltaY(deltaY), deltaZ(deltaZ), m_modifiers(modifiers) {}

    // Core modifier flags (MouseEvent.h).
    int modifiers() const { return m_modifiers; }

    // As the platform reports them.
    double deltaX;
    double deltaY;
    double deltaZ;

private:
    int m_modifiers;
};

} // namespace VtEditor
