// Capability guards: each enables or disables an OpenGL capability for one scope and puts it back
// at the end, also when drawing throws. Context current; one scope on one thread.
#pragma once

#include "rendering/gl/OpenGL.h"

namespace VtRenderLib {

// Enables a disabled capability for the scope; one already on stays on.
class ScopedEnableRestore {
public:
    explicit ScopedEnableRestore(GLenum capability)
        : m_capability(capability), m_wasOff(!glIsEnabled(capability)) {
        if (m_wasOff)
            glEnable(m_capability);
    }
    ~ScopedEnableRestore() {
        if (m_wasOff)
            glDisable(m_capability);
    }
    ScopedEnableRestore(ScopedEnableRestore const&) = delete;
    ScopedEnableRestore& operator=(ScopedEnableRestore const&) = delete;

private:
    GLenum m_capability;
    bool m_wasOff;
};

// Disables an enabled capability for the scope; one already off stays off.
class ScopedDisableRestore {
public:
    explicit ScopedDisableRestore(GLenum capability)
        : m_capability(capability), m_wasOn(glIsEnabled(capability)) {
        if (m_wasOn)
            glDisable(m_capability);
    }
    ~ScopedDisableRestore() {
        if (m_wasOn)
            glEnable(m_capability);
    }
    ScopedDisableRestore(ScopedDisableRestore const&) = delete;
    ScopedDisableRestore& operator=(ScopedDisableRestore const&) = delete;

private:
    GLenum m_capability;
    bool m_wasOn;
};

// Enables for the scope and disables at its end in any case.
class ScopedEnableDisable {
public:
    explicit ScopedEnableDisable(GLenum capability) : m_capability(capability) { glEnable(m_capability); }
    ~ScopedEnableDisable() { glDisable(m_capability); }
    ScopedEnableDisable(ScopedEnableDisable const&) = delete;
    ScopedEnableDisable& operator=(ScopedEnableDisable const&) = delete;

private:
    GLenum m_capability;
};

} // namespace VtRenderLib
