// The shader factory of one drawing context: one cached shader per program, reset to its
// defaults at every fetch, so a caller sets every parameter it needs after fetching and before
// binding. The factory owns the shaders it hands out (except genericShader's). Made once per
// context by createARBShaders() and kept in the context's SharedCGLData; used only by the thread
// that holds that context's lock with the context current.
#pragma once

#include <memory>
#include <string>

namespace VtRenderLib {

class AlphaMultiplyShader;
class AntialiasingShader;
class BloomShader;
class BlurShader;
class ChromaKeyShader;
class ClickRingsShader;
class ClickRippleShader;
class ClickScopeShader;
class ClickTargetShader;
class ClickWarpShader;
class ColorAdjustmentShader;
class ColorizeShader;
class ColorMatrixShader;
class CursorHighlightShader;
class CursorMagnifyShader;
class CursorSpotlightShader;
class GenericShader;
class LuminanceFilterShader;
class SepiaShader;

class Shaders {
public:
    virtual ~Shaders() = default;

    virtual AntialiasingShader* antialiasingShader() = 0;
    virtual AlphaMultiplyShader* alphaMultiplyShader() = 0;
    virtual CursorHighlightShader* cursorHighlightShader() = 0;
    virtual CursorSpotlightShader* cursorSpotlightShader() = 0;
    virtual CursorMagnifyShader* cursorMagnifyShader() = 0;
    virtual ClickRingsShader* clickRingsShader() = 0;
    virtual ClickRippleShader* clickRippleShader() = 0;
    virtual ClickScopeShader* clickScopeShader() = 0;
    virtual ClickTargetShader* clickTargetShader() = 0;
    virtual ClickWarpShader* clickWarpShader() = 0;
    virtual BlurShader* blurHorzShader() = 0;
    virtual BlurShader* blurVertShader() = 0;
    virtual LuminanceFilterShader* luminanceFilterShader() = 0;
    virtual ColorAdjustmentShader* colorAdjustmentShader() = 0;
    virtual ColorMatrixShader* colorMatrixShader() = 0;
    virtual ColorizeShader* colorizeShader() = 0;
    virtual ChromaKeyShader* chromaKeyShader() = 0;
    virtual BloomShader* bloomShader() = 0;
    virtual SepiaShader* sepiaShader() = 0;
    // A newly compiled sketch shader on every call (the name is not consulted); the caller owns
    // it. Null when the program text cannot be loaded.
    virtual std::unique_ptr<GenericShader> genericShader(std::string const& name) = 0;

    // The ARB factory for the context current on the calling thread. VtRenderLibException
    // "ARB shaders not supported" without a current context or without the extensions.
    static std::unique_ptr<Shaders> createARBShaders();
    // There is no second implementation: always null.
    static std::unique_ptr<Shaders> createCgShaders();
};

} // namespace VtRenderLib
