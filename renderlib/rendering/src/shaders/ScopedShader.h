// Binds a shader for the length of a scope, so that a throw while drawing still unbinds it.
#pragma once

namespace VtRenderLib {

class Shader;

class ScopedShader {
public:
    // The shader must not be null.
    explicit ScopedShader(Shader* shader);
    ScopedShader(ScopedShader const&) = delete;
    ScopedShader& operator=(ScopedShader const&) = delete;
    ~ScopedShader();

private:
    Shader* m_shader;
};

} // namespace VtRenderLib
