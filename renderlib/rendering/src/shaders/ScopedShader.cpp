/*
 * Pairs bind() with unbind(); the shader is not owned and must outlive this object.
 */
#include "rendering/shaders/ScopedShader.h"

#include "rendering/shaders/Shader.h"

namespace VtRenderLib {

ScopedShader::ScopedShader(Shader* shader) : m_shader(shader) {
    m_shader->bind();
}

ScopedShader::~ScopedShader() {
    m_shader->unbind();
}

} // namespace VtRenderLib
