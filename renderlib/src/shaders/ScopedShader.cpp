/*
 * Binds a shader for the guard's lifetime; the pointer must stay valid that long.
 */
#include "renderlib/shaders/ScopedShader.h"

#include "renderlib/shaders/Shader.h"

namespace VtRenderLib {

ScopedShader::ScopedShader(Shader* shader) : m_shader(shader) {
    m_shader->bind();
}

ScopedShader::~ScopedShader() {
    m_shader->unbind();
}

} // namespace VtRenderLib
