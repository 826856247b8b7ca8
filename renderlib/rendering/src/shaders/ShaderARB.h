// The ARB assembly side of the shaders: building a program object from its text, and ARBProgram,
// which owns one program object of the current context, binds it with its local parameters and
// deletes it. Used on the drawing context's thread with that context current.
#pragma once

#include "rendering/gl/OpenGL.h"

#include <array>
#include <initializer_list>
#include <string>

namespace VtRenderLib {

using ProgramVector = std::array<float, 4>;

// The common side of every ARB shader class: the program object it draws with.
class ShaderARB {
public:
    virtual ~ShaderARB() = default;
    // The fragment program's name; 0 when none could be made.
    virtual GLuint programID() const = 0;

    // Loads the text as a program of the target (GL_VERTEX_PROGRAM_ARB or GL_FRAGMENT_PROGRAM_ARB).
    // programID is 0 only when no name could be generated; a text the driver rejects keeps its
    // name, and its error position and message are printed on standard output.
    static void setupARBProgram(GLuint& programID, GLenum target, std::string const& text);
};

class ARBProgram {
public:
    ARBProgram(GLenum target, char const* text);
    ARBProgram(ARBProgram const&) = delete;
    ARBProgram& operator=(ARBProgram const&) = delete;
    ~ARBProgram();

    GLuint id() const { return m_id; }
    GLenum target() const { return m_target; }

    // Enables the target, binds the program and uploads the vectors as local parameters 0, 1, ...
    // Nothing when there is no program.
    void bind(std::initializer_list<ProgramVector> locals) const;
    // Disables the target and binds program 0.
    void unbind() const;

private:
    GLenum m_target;
    GLuint m_id = 0;
};

} // namespace VtRenderLib
