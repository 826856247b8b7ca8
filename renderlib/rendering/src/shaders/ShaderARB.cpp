/*
 * Loads ARB assembly text into GL program objects and wraps one such object for drawing. The
 * ARBProgram constructor gets its name from setupARBProgram(); bind() and unbind() bracket the
 * drawing, and the destructor gives the name back.
 */
#include "rendering/shaders/ShaderARB.h"

#include "rendering/core/KryGlErrorLogger.h"
#include "vtlog/Log.h"

#include <cstdio>

namespace VtRenderLib {

void ShaderARB::setupARBProgram(GLuint& programID, GLenum target, std::string const& text) {
    programID = 0;
    // An error left by earlier GL calls is taken out first; otherwise the check after
    // glGenProgramsARB would blame it on the name generation and give up the program.
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        KryGlErrorLogger::handleGlError("Clearing glError", error, __FILE__, __LINE__);
        VtLog::warn("Shader::setupARBProgram found lingering glerror: ", error);
    }
    glGenProgramsARB(1, &programID);
    error = glGetError();
    if (error != GL_NO_ERROR) {
        KryGlErrorLogger::handleGlError("Clearing glError", error, __FILE__, __LINE__);
        VtLog::error("Shader::setupARBProgram::glGenProgramsARB failed: ", error);
        programID = 0;
        return;
    }
    glBindProgramARB(target, programID);
    glProgramStringARB(target, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(text.size()), text.data());
    // GL reports position -1 for a text that loaded without error.
    GLint position = -1;
    glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &position);
    if (position != -1) {
        char const* message = reinterpret_cast<char const*>(glGetString(GL_PROGRAM_ERROR_STRING_ARB));
        VtLog::error("Program error at position: ", position, ": ", message ? message : "");
    }
    glBindProgramARB(target, 0);
}

ARBProgram::ARBProgram(GLenum target, char const* text) : m_target(target) {
    ShaderARB::setupARBProgram(m_id, target, text);
}

ARBProgram::~ARBProgram() {
    if (m_id != 0)
        glDeleteProgramsARB(1, &m_id);
}

void ARBProgram::bind(std::initializer_list<ProgramVector> locals) const {
    if (m_id == 0)
        return;
    glEnable(m_target);
    glBindProgramARB(m_target, m_id);
    // Local parameters go to the program currently bound to the target, so the upload follows the
    // bind.
    GLuint index = 0;
    for (ProgramVector const& v : locals)
        glProgramLocalParameter4fvARB(m_target, index++, v.data());
}

void ARBProgram::unbind() const {
    glDisable(m_target);
    glBindProgramARB(m_target, 0);
}

} // namespace VtRenderLib
