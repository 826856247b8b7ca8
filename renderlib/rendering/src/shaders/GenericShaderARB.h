// A fragment program loaded from text whose name and parameters are read from its comment
// lines. The factory builds one for the sketch effect on every request; its caller owns it.
#pragma once

#include "rendering/shaders/GenericShader.h"
#include "rendering/shaders/ShaderARB.h"

#include <string>

namespace VtRenderLib {

class GenericShaderARB : public GenericShader, public ShaderARB {
public:
    GenericShaderARB() = default;
    GenericShaderARB(GenericShaderARB const&) = delete;
    GenericShaderARB& operator=(GenericShaderARB const&) = delete;
    ~GenericShaderARB() override;

    // The built-in sketch program, with its one parameter "intensity".
    static char const* sketchProgramText();

    bool loadGenericEffect(std::string const& text) override;
    std::string const& shaderName() const override { return m_shaderName; }
    ParameterMap const& fragmentParameters() const override { return m_fragmentParameters; }
    // False for a value outside 0 to 1 or a name that is not a parameter.
    bool setFragmentParamValue(std::string const& name, float value) override;

    void bind() override;
    void unbind() override;
    bool hasVertexProgram() const override { return false; }
    bool hasFragmentProgram() const override { return m_programID != 0; }
    void restoreDefaultParameters() override;

    GLuint programID() const override { return m_programID; }

private:
    bool loadEffectName(std::string const& text);
    void loadEffectParameters(std::string const& text);
    void deleteProgram();

    GLuint m_programID = 0;
    std::string m_programText;
    std::string m_shaderName;
    ParameterMap m_fragmentParameters;
};

} // namespace VtRenderLib
