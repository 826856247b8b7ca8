// The base of every shader effect: one object per model effect of a clip, made by the effect
// generator with the drawing context's shader factory, which turns the clip's picture into a new
// one with one or more passes in the context's MultiTextureFBO. Used only on the thread that
// renders the clip, with the shared context current, the colour opaque white and an orthographic
// projection of the picture's size in force.
#pragma once

#include "medialib/datatypes/Color.h"

#include <limits>
#include <map>
#include <memory>
#include <string>

namespace VtMediaLib {
class GenericEffect;
class Parametric;
class ScreenMetaDataProvider;
} // namespace VtMediaLib

namespace VtRenderLib {

class MultiTextureFBO;
class Shader;
class Shaders;
class TextureEffectParams;
class VisualEffectCursorSideEffect;

class POShaderEffect {
public:
    using ParameterValues = std::map<std::string, double>;

    explicit POShaderEffect(std::shared_ptr<Shaders> shaders);
    virtual ~POShaderEffect() = default;
    POShaderEffect(POShaderEffect const&) = delete;
    POShaderEffect& operator=(POShaderEffect const&) = delete;

    // Draws the effect of the picture in inputTexture (a rectangle texture of the framebuffer's
    // current size) and returns the texture that holds the result; inputTexture itself when the
    // picture is unchanged. time is the clip's own time in ticks. VtRenderLibException when the
    // model effect lacks a parameter the effect reads.
    virtual unsigned int
    applyEffect(unsigned int inputTexture, std::shared_ptr<MultiTextureFBO> const& fbo,
                std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider,
                TextureEffectParams* params, long long time,
                std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                VisualEffectCursorSideEffect* sideEffect) = 0;

    virtual void setOption(unsigned int key, double value);
    // The largest finite double for a key never set.
    virtual double getOption(unsigned int key) const;
    // No effect has a shader or parameter map of its own to show: both are empty.
    virtual Shader* shaderForEffect() const { return nullptr; }
    virtual ParameterValues
    parametersForEffect(std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                        std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider,
                        TextureEffectParams const& params, long long const& time,
                        std::shared_ptr<VtMediaLib::GenericEffect const> const& effect) const {
        return {};
    }

    // The catalogue's maximum of the parameter.
    static double getMaxValueForEffectParameter(std::string const& effectName,
                                                std::string const& parameterName);
    static double easeOut(double x);
    static double easeIn(double x) { return x * x; }
    // Four double parameters 0 to 1, each truncated to x 255.
    static VtMediaLib::Color
    colorWithParameterNames(std::shared_ptr<VtMediaLib::GenericEffect const> const& effect,
                            std::shared_ptr<VtMediaLib::Parametric const> const& parametric, long long time,
                            std::string const& red, std::string const& green, std::string const& blue,
                            std::string const& alpha);

protected:
    Shaders& shaders() const { return *m_shaders; }
    std::shared_ptr<Shaders> const& sharedShaders() const { return m_shaders; }

private:
    std::shared_ptr<Shaders> m_shaders;
    std::map<unsigned int, double> m_options;
};

} // namespace VtRenderLib
