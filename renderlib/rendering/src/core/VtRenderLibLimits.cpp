/*
 * Finds the largest texture side by probing the driver, halves it and keeps the result in
 * process-wide variables where 0 means not yet known. renderTextureSize starts from
 * maxTextureSize, setRenderTextureSize can change it within the limits, and fitsRenderTexture
 * compares against it. A context should be current at the first query, since its result is kept
 * even when it is the 2048 fallback.
 */
#include "rendering/core/VtRenderLibLimits.h"

#include "rendering/core/KryGlErrorLogger.h"
#include "rendering/gl/CGL.h"
#include "rendering/gl/OpenGL.h"
#include "vtlog/Log.h"

#include <cstdio>

namespace VtRenderLib {

namespace {
constexpr unsigned kStaticMaxTextureSize = 2048;
unsigned g_renderTextureSize = 0;
unsigned g_maxTextureSize = 0;

// A deferred context not yet made is current on this thread.
bool unmadeContextIsCurrent() {
    CGLContextObj const current = cgl::currentContext();
    return current != nullptr && !cgl::contextMade(current);
}
} // namespace

bool VtRenderLibLimits::fitsRenderTexture(float side) {
    // The shortcut holds only while no size is stored: after setRenderTextureSize(1024) has
    // succeeded, a side of 1500 is compared with 1024 and refused.
    if (g_renderTextureSize == 0 && side <= float(kStaticMaxTextureSize) && unmadeContextIsCurrent())
        return true;
    return side <= float(renderTextureSize());
}

unsigned VtRenderLibLimits::renderTextureSize() {
    if (g_renderTextureSize == 0)
        g_renderTextureSize = maxTextureSize();
    return g_renderTextureSize;
}

bool VtRenderLibLimits::setRenderTextureSize(unsigned size) {
    if (size < minTextureSize() || size > maxTextureSize())
        return false;
    g_renderTextureSize = size;
    return true;
}

unsigned VtRenderLibLimits::maxTextureSize() {
    if (g_maxTextureSize != 0)
        return g_maxTextureSize;
    // Its driver is what is asked; a context that cannot be made leaves none current to ask.
    if (unmadeContextIsCurrent())
        cgl::makeContext(cgl::currentContext());
    // An error left by earlier calls is taken out first; otherwise the check after the probe would
    // blame the probe for it and fall back to 2048.
    if (GLenum const pending = glGetError(); pending != GL_NO_ERROR)
        KryGlErrorLogger::handleGlError("Clearing glError hides error", pending,
                                        "VtRenderLib/src/VtRenderLibLimits", __LINE__);
    unsigned const gpuSize = getGPUMaxTextureSize();
    GLenum const after = glGetError();
    if (after != GL_NO_ERROR)
        KryGlErrorLogger::handleGlError("Clearing glError", after, "VtRenderLib/src/VtRenderLibLimits",
                                        __LINE__);
    // Without a current context no call reports an error, and no side is accepted either.
    if (after != GL_NO_ERROR || gpuSize == 0) {
        g_maxTextureSize = kStaticMaxTextureSize;
        VtLog::error(
            "Error querying the maximum texture size Returning VTRENDERLIB_STATIC_MAX_TEXTURE_SIZE (",
            kStaticMaxTextureSize, ")");
    } else {
        // A driver that accepts 16384 gives 8192.
        g_maxTextureSize = gpuSize / 2;
    }
    return g_maxTextureSize;
}

unsigned VtRenderLibLimits::getGPUMaxTextureSize() {
    GLint candidate = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &candidate);
    while (candidate > 0) {
        // A proxy target allocates no picture memory: the driver only records whether such a
        // texture would be possible, and the width reads back as 0 if it would not.
        glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, candidate, candidate, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        GLint width = 0;
        glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        if (width != 0)
            return static_cast<unsigned>(candidate);
        if (candidate < 128) {
            VtLog::error(
                "FAILED to query the maximum GPU texture size. Did you forget to set the CLG context "
                "before calling getGPUMaxTextureSize?");
        }
        // From 16384 the next sides are 8192, 4096 and so on; halving 1 gives 0, which ends the
        // loop.
        candidate /= 2;
    }
    return 0;
}

} // namespace VtRenderLib
