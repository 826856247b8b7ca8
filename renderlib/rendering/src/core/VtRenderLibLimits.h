// The largest texture side that renderers may use, found once per process from the graphics
// processor with a current OpenGL context (half of what the driver accepts), or set by the caller.
// Process-wide values without a lock: the first use, on the render thread, fixes them.
#pragma once

namespace VtRenderLib {

class VtRenderLibLimits {
public:
    // What every renderer sizes its textures by; maxTextureSize() until set.
    static unsigned renderTextureSize();
    // Whether a texture of the side fits renderTextureSize(). With a deferred context not yet made
    // current (cgl::createDeferredContext), sides up to 2048, which every driver takes, are answered
    // without asking the driver, which would load it; larger ones make the context and ask.
    static bool fitsRenderTexture(float side);
    // Refused (false, nothing stored) below minTextureSize() or above maxTextureSize().
    static bool setRenderTextureSize(unsigned size);
    static unsigned minTextureSize() { return 64; }
    // Half the processor's largest accepted texture side; 2048 when it cannot be asked. A deferred
    // context not yet made that is current is made first.
    static unsigned maxTextureSize();
    // The largest square RGBA texture side the driver accepts; needs a current context. 0 when
    // no side is accepted (no context).
    static unsigned getGPUMaxTextureSize();
};

} // namespace VtRenderLib
