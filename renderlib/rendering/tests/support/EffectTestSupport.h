// Running a shader effect as the effect renderer does: the drawing context's shared data with its
// framebuffer sized to the picture and cleared to transparent black between passes, an
// orthographic projection of the picture's size, a real model effect of the catalogue whose
// parameters the test sets, and a read-back of the texture the effect returns.
#pragma once

#include "ShaderTestSupport.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/Parameter.h"
#include "rendering/core/MultiTextureFBO.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/TextureEffectParams.h"
#include "rendering/effects/POShaderEffect.h"
#include "rendering/effects/VisualEffectCursorSideEffect.h"
#include "rendering/shaders/SharedCGLData.h"
#include "support/TestLockOwner.h"

#include <memory>
#include <string>
#include <vector>

namespace VtRenderLibTest {

class EffectTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        m_shared = std::make_shared<VtRenderLib::SharedCGLData>(context(), pixelFormat());
        VtMediaLib::Color const transparent(0, 0, 0, 0);
        m_shared->multiTextureFBO()->setClearColor(&transparent);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
    }
    void TearDown() override {
        glDisable(GL_BLEND);
        m_shared.reset();
        GlTest::TearDown();
    }

    // A catalogue effect with the given values set on its parameters.
    std::shared_ptr<VtMediaLib::GenericEffect>
    modelEffect(std::string const& name, std::vector<std::pair<std::string, double>> const& values) {
        auto effect = std::make_shared<VtMediaLib::GenericEffect>(name, m_lock);
        for (auto const& [parameter, value] : values)
            setValue(*effect, parameter, value);
        return effect;
    }

    static void setValue(VtMediaLib::GenericEffect& effect, std::string const& name, double value) {
        auto parameter =
            std::dynamic_pointer_cast<VtMediaLib::Parameter<double>>(effect.parameterWithName(name));
        ASSERT_NE(parameter, nullptr) << name;
        parameter->changeKeyFrame(parameter->firstKeyFrameTime(), value);
    }

    // Runs the effect over the picture; the result's pixels, bottom row first.
    std::vector<Rgbaf> run(VtRenderLib::POShaderEffect& effect, TestPicture const& picture,
                           std::shared_ptr<VtMediaLib::GenericEffect const> const& model,
                           VtRenderLib::TextureEffectParams* params = nullptr) {
        auto const& fbo = m_shared->multiTextureFBO();
        fbo->updateTextures(picture.width(), picture.height());
        VtRenderLib::TextureEffectParams defaults;
        defaults.setCoordinatesAsBox(static_cast<float>(picture.width()),
                                     static_cast<float>(picture.height()));
        VtRenderLib::VisualEffectCursorSideEffect side;
        GLuint result = 0;
        {
            VtRenderLib::ScopedBasicOrthoState ortho(picture.width(), picture.height());
            result = effect.applyEffect(picture.texture(), fbo, nullptr, nullptr, params ? params : &defaults,
                                        0, model, &side);
        }
        m_resultWidth = static_cast<int>(fbo->width());
        m_resultHeight = static_cast<int>(fbo->height());
        return readTexture(result, m_resultWidth, m_resultHeight);
    }

    // The lower left width x height texels; the texture's storage may be larger.
    static std::vector<Rgbaf> readTexture(GLuint texture, int width, int height) {
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture);
        GLint storageWidth = 0, storageHeight = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_WIDTH, &storageWidth);
        glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_HEIGHT, &storageHeight);
        EXPECT_GE(storageWidth, width);
        EXPECT_GE(storageHeight, height);
        std::vector<unsigned char> bytes(static_cast<size_t>(storageWidth) * storageHeight * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
        std::vector<Rgbaf> pixels(static_cast<size_t>(width) * height);
        for (int y = 0; y < std::min(height, storageHeight); ++y) {
            for (int x = 0; x < std::min(width, storageWidth); ++x) {
                unsigned char const* p = &bytes[(static_cast<size_t>(y) * storageWidth + x) * 4];
                pixels[static_cast<size_t>(y) * width + x] = {fromByte(p[0]), fromByte(p[1]), fromByte(p[2]),
                                                              fromByte(p[3])};
            }
        }
        return pixels;
    }

    Rgbaf at(std::vector<Rgbaf> const& pixels, int x, int y) const {
        return pixels[static_cast<size_t>(y) * m_resultWidth + x];
    }

    std::shared_ptr<VtTest::TestLockOwner> m_lock = VtTest::TestLockOwner::create();
    std::shared_ptr<VtRenderLib::SharedCGLData> m_shared;
    int m_resultWidth = 0;
    int m_resultHeight = 0;
};

} // namespace VtRenderLibTest
