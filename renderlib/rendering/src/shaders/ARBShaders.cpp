/*
 * Hands out effect shaders from a cache that belongs to one factory. Shaders::createARBShaders()
 * checks the driver's extension string, then ARBShaders::create() builds the factory and runs
 * init(). The cached accessors go through fetch(), so parameters must be set after the accessor
 * call that returns the shader. Those pointers stay owned by the factory and die with it, while
 * genericShader() bypasses the cache and passes ownership to the caller.
 */
#include "rendering/shaders/ARBShaders.h"

#include "rendering/core/VtRenderLibException.h"
#include "rendering/gl/GLExtensions.h"
#include "rendering/gl/OpenGL.h"
#include "rendering/shaders/AlphaMultiplyShaderARB.h"
#include "rendering/shaders/AntialiasingShaderARB.h"
#include "rendering/shaders/BloomShaderARB.h"
#include "rendering/shaders/BlurShaderARB.h"
#include "rendering/shaders/ChromaKeyShaderARB.h"
#include "rendering/shaders/ClickRingsShaderARB.h"
#include "rendering/shaders/ClickRippleShaderARB.h"
#include "rendering/shaders/ClickScopeShaderARB.h"
#include "rendering/shaders/ClickTargetShaderARB.h"
#include "rendering/shaders/ClickWarpShaderARB.h"
#include "rendering/shaders/ColorAdjustmentShaderARB.h"
#include "rendering/shaders/ColorMatrixShaderARB.h"
#include "rendering/shaders/ColorizeShaderARB.h"
#include "rendering/shaders/CursorHighlightShaderARB.h"
#include "rendering/shaders/CursorMagnifyShaderARB.h"
#include "rendering/shaders/CursorSpotlightShaderARB.h"
#include "rendering/shaders/GenericShaderARB.h"
#include "rendering/shaders/LuminanceFilterShaderARB.h"
#include "rendering/shaders/SepiaShaderARB.h"

#include <string>

namespace VtRenderLib {

// One cached shader per accessor, in accessor order.
class ARBShadersImpl {
public:
    std::unique_ptr<AntialiasingShaderARB> antialiasing;
    std::unique_ptr<AlphaMultiplyShaderARB> alphaMultiply;
    std::unique_ptr<CursorHighlightShaderARB> cursorHighlight;
    std::unique_ptr<CursorSpotlightShaderARB> cursorSpotlight;
    std::unique_ptr<CursorMagnifyShaderARB> cursorMagnify;
    std::unique_ptr<ClickRingsShaderARB> clickRings;
    std::unique_ptr<ClickRippleShaderARB> clickRipple;
    std::unique_ptr<ClickScopeShaderARB> clickScope;
    std::unique_ptr<ClickTargetShaderARB> clickTarget;
    std::unique_ptr<ClickWarpShaderARB> clickWarp;
    std::unique_ptr<BlurHShaderARB> blurHorz;
    std::unique_ptr<BlurVShaderARB> blurVert;
    std::unique_ptr<LuminanceFilterShaderARB> luminanceFilter;
    std::unique_ptr<ColorAdjustmentShaderARB> colorAdjustment;
    std::unique_ptr<ColorMatrixShaderARB> colorMatrix;
    std::unique_ptr<ColorizeShaderARB> colorize;
    std::unique_ptr<ChromaKeyShaderARB> chromaKey;
    std::unique_ptr<BloomShaderARB> bloom;
    std::unique_ptr<SepiaShaderARB> sepia;
};

namespace {

// Made on first use, reset at every fetch.
template <class T> T* fetch(std::unique_ptr<T>& slot) {
    // If construction throws, the slot stays null and the next fetch tries again.
    if (!slot)
        slot = std::make_unique<T>();
    // Callers of one accessor share one object, so fetching it again also wipes the parameters set
    // through an earlier pointer.
    slot->restoreDefaultParameters();
    return slot.get();
}

} // namespace

std::unique_ptr<Shaders> Shaders::createARBShaders() {
    // glGetString gives null when no context is current; the empty string then fails the extension
    // test and ends in the exception instead of a null read.
    auto const* text = reinterpret_cast<char const*>(glGetString(GL_EXTENSIONS));
    std::string const extensions = text ? text : "";
    // The shading-language pair marks a driver with programmable stages; the programs we build
    // are the assembly kind, which needs its own pair.
    if (!hasExtension(extensions, "GL_ARB_vertex_shader") ||
        !hasExtension(extensions, "GL_ARB_fragment_shader") ||
        !hasExtension(extensions, "GL_ARB_vertex_program") ||
        !hasExtension(extensions, "GL_ARB_fragment_program"))
        throw VtRenderLibException("ARB shaders not supported");
    return ARBShaders::create();
}

// Reports the lack of a Cg factory with null, unlike createARBShaders(), which throws, so callers
// have to test the result.
std::unique_ptr<Shaders> Shaders::createCgShaders() {
    return nullptr;
}

ARBShaders::ARBShaders() : m_impl(std::make_unique<ARBShadersImpl>()) {}

// Defaulted here because destroying m_impl needs the complete ARBShadersImpl, which the header
// only declares.
ARBShaders::~ARBShaders() = default;

std::unique_ptr<ARBShaders> ARBShaders::create() {
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<ARBShaders> shaders(new ARBShaders());
    shaders->init();
    return shaders;
}

void ARBShaders::init() {
    // The result is dropped on purpose: the call fills the slot, and antialiasingShader() later
    // returns that same object.
    fetch(m_impl->antialiasing);
}

AntialiasingShader* ARBShaders::antialiasingShader() {
    return fetch(m_impl->antialiasing);
}
// The pointer is not null even when the program has no id; hasFragmentProgram() on the shader
// tells whether it can be used.
AlphaMultiplyShader* ARBShaders::alphaMultiplyShader() {
    return fetch(m_impl->alphaMultiply);
}
CursorHighlightShader* ARBShaders::cursorHighlightShader() {
    return fetch(m_impl->cursorHighlight);
}
CursorSpotlightShader* ARBShaders::cursorSpotlightShader() {
    return fetch(m_impl->cursorSpotlight);
}
CursorMagnifyShader* ARBShaders::cursorMagnifyShader() {
    return fetch(m_impl->cursorMagnify);
}
ClickRingsShader* ARBShaders::clickRingsShader() {
    return fetch(m_impl->clickRings);
}
ClickRippleShader* ARBShaders::clickRippleShader() {
    return fetch(m_impl->clickRipple);
}
ClickScopeShader* ARBShaders::clickScopeShader() {
    return fetch(m_impl->clickScope);
}
ClickTargetShader* ARBShaders::clickTargetShader() {
    return fetch(m_impl->clickTarget);
}
ClickWarpShader* ARBShaders::clickWarpShader() {
    return fetch(m_impl->clickWarp);
}
// The two blur accessors return the same interface from separate slots, so fetching one does not
// reset the other and both can be held at once.
BlurShader* ARBShaders::blurHorzShader() {
    return fetch(m_impl->blurHorz);
}
BlurShader* ARBShaders::blurVertShader() {
    return fetch(m_impl->blurVert);
}
LuminanceFilterShader* ARBShaders::luminanceFilterShader() {
    return fetch(m_impl->luminanceFilter);
}
ColorAdjustmentShader* ARBShaders::colorAdjustmentShader() {
    return fetch(m_impl->colorAdjustment);
}
ColorMatrixShader* ARBShaders::colorMatrixShader() {
    return fetch(m_impl->colorMatrix);
}
ColorizeShader* ARBShaders::colorizeShader() {
    return fetch(m_impl->colorize);
}
ChromaKeyShader* ARBShaders::chromaKeyShader() {
    return fetch(m_impl->chromaKey);
}
BloomShader* ARBShaders::bloomShader() {
    return fetch(m_impl->bloom);
}
SepiaShader* ARBShaders::sepiaShader() {
    return fetch(m_impl->sepia);
}

// Each call loads sketchProgramText() into a new shader, so two callers do not share parameters. A
// failed load gives null, and the half-made shader is destroyed on return. No
// restoreDefaultParameters() is run here, unlike in fetch().
std::unique_ptr<GenericShader> ARBShaders::genericShader(std::string const& name) {
    auto shader = std::make_unique<GenericShaderARB>();
    if (!shader->loadGenericEffect(GenericShaderARB::sketchProgramText()))
        return nullptr;
    return shader;
}

} // namespace VtRenderLib
