// A compiled per-pixel program with its parameters. Shaders belong to the shader factory of one
// drawing context (Shaders) and are used only on the thread that holds that context's lock.
// Setters of the effect interfaces store values; they reach the program at the next bind().
#pragma once

namespace VtRenderLib {

class Shader {
public:
    virtual ~Shader() = default;

    virtual void bind() = 0;
    virtual void unbind() = 0;
    virtual bool hasVertexProgram() const = 0;
    virtual bool hasFragmentProgram() const = 0;
    virtual void restoreDefaultParameters() = 0;
};

} // namespace VtRenderLib
