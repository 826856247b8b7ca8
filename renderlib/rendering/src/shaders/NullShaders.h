// A shader factory that provides none of the factory's shaders: it completes the interface of
// outside program files and is never made (it stays abstract).
#pragma once

#include "rendering/gl/OpenGL.h"
#include "rendering/shaders/Shaders.h"

#include <string>

namespace VtRenderLib {

class NullShaders : public Shaders {
public:
    virtual void setVertexProgramFile(std::string const& file, std::string const& entry) {}
    virtual void setFragmentProgramFile(std::string const& file, std::string const& entry) {}
    virtual void setModelViewProjectionMatrixName(std::string const& name) {}
    virtual void bind() {}
    virtual void unbind() {}
    virtual void setTexture(std::string const& name, GLuint textureID) {}
    virtual bool hasVertexProgram() const { return true; }
    virtual bool hasFragmentProgram() const { return true; }
};

} // namespace VtRenderLib
