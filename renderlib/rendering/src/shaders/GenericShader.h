// A shader whose parameters are discovered from its program text: every "#semantic name : Cn"
// line names one parameter 0 to 1 (default 0.5), uploaded as local parameter k in the
// alphabetical order of the names.
#pragma once

#include "rendering/shaders/Shader.h"

#include <map>
#include <string>

namespace VtRenderLib {

class GenericShader : public Shader {
public:
    using ParameterMap = std::map<std::string, float>;

    // False when the text has no usable "#program generic<Name>Fragment" line.
    virtual bool loadGenericEffect(std::string const& text) = 0;
    virtual std::string const& shaderName() const = 0;
    virtual ParameterMap const& fragmentParameters() const = 0;
    virtual bool setFragmentParamValue(std::string const& name, float value) = 0;
};

} // namespace VtRenderLib
