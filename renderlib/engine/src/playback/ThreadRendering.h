// The stop side of a renderer that runs on a thread of its own, for whoever closes its window.
// Nothing is deleted through it.
#pragma once

namespace VtRenderLib {

class ThreadRendering {
public:
    virtual bool isRendering() = 0;
    // True when it stopped a running renderer.
    virtual bool stopRendering() = 0;

protected:
    ~ThreadRendering() = default;
};

} // namespace VtRenderLib
