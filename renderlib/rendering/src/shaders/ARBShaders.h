// The shader factory on ARB assembly programs. Programs are compiled in the context current when
// a shader is first fetched and deleted, with that context current, when the factory goes.
#pragma once

#include "rendering/shaders/Shaders.h"

#include <memory>

namespace VtRenderLib {

class ARBShadersImpl;

class ARBShaders : public Shaders {
public:
    // A factory with an empty cache whose init() has run.
    static std::unique_ptr<ARBShaders> create();
    ~ARBShaders() override;

    AntialiasingShader* antialiasingShader() override;
    AlphaMultiplyShader* alphaMultiplyShader() override;
    CursorHighlightShader* cursorHighlightShader() override;
    CursorSpotlightShader* cursorSpotlightShader() override;
    CursorMagnifyShader* cursorMagnifyShader() override;
    ClickRingsShader* clickRingsShader() override;
    ClickRippleShader* clickRippleShader() override;
    ClickScopeShader* clickScopeShader() override;
    ClickTargetShader* clickTargetShader() override;
    ClickWarpShader* clickWarpShader() override;
    BlurShader* blurHorzShader() override;
    BlurShader* blurVertShader() override;
    LuminanceFilterShader* luminanceFilterShader() override;
    ColorAdjustmentShader* colorAdjustmentShader() override;
    ColorMatrixShader* colorMatrixShader() override;
    ColorizeShader* colorizeShader() override;
    ChromaKeyShader* chromaKeyShader() override;
    BloomShader* bloomShader() override;
    SepiaShader* sepiaShader() override;
    std::unique_ptr<GenericShader> genericShader(std::string const& name) override;

    // Builds the antialiasing shader at once; the others are built on first use.
    void init();

private:
    ARBShaders();

    std::unique_ptr<ARBShadersImpl> m_impl;
};

} // namespace VtRenderLib
