/*
 * Formats an OpenGL error and logs it together with the current context. The stop, throw and
 * handle variants all trace first, so the log entry exists before the process halts or the
 * exception leaves.
 */
#include "rendering/core/KryGlErrorLogger.h"

#include "rendering/core/VtRenderLibException.h"
#include "rendering/gl/CGL.h"
#include "vtlog/Log.h"

#include <cinttypes>
#include <csignal>
#include <cstdint>
#include <cstdio>

namespace VtRenderLib {

void KryGlErrorLogger::traceExtraGlState() {
    // Room enough for a 64-bit pointer: "0x", 16 digits and the terminator take 19 characters.
    char context[32];
    std::snprintf(context, sizeof context, "0x%08" PRIXPTR,
                  reinterpret_cast<std::uintptr_t>(cgl::currentContext()));
    VtLog::error("***   currentContext = ", context);
}

void KryGlErrorLogger::traceOnGlError(std::string const& message, GLenum glError, char const* sourceFile,
                                      int line) {
    // gluErrorString returns null for a code it does not know; the hexadecimal code still
    // identifies the error then.
    auto const* text = reinterpret_cast<char const*>(gluErrorString(glError));
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(glError));
    VtLog::error("***", message, ":glError=\"", text != nullptr ? text : "", "\"(", code, "), ",
                 sourceFile != nullptr ? sourceFile : "", " - ", line);
    traceExtraGlState();
}

void KryGlErrorLogger::breakOnGlError(std::string const& message, GLenum glError, char const* sourceFile,
                                      int line) {
    traceOnGlError(message, glError, sourceFile, line);
    // SIGSTOP cannot be caught or ignored; the process stands still until it is continued.
    std::raise(SIGSTOP);
}

void KryGlErrorLogger::thowOnGlError(std::string const& message, GLenum glError, char const* sourceFile,
                                     int line) {
    traceOnGlError(message, glError, sourceFile, line);
    // The code is decimal here but hexadecimal in the log: GL_INVALID_ENUM reads 1280 here and
    // 0x00000500 there.
    throw VtRenderLibException("***" + message + ":glError=" + std::to_string(glError) + ", " +
                               (sourceFile != nullptr ? sourceFile : "") + " - " + std::to_string(line) +
                               "\n");
}

void KryGlErrorLogger::handleGlError(std::string const& message, GLenum glError, char const* sourceFile,
                                     int line) {
    traceOnGlError(message, glError, sourceFile, line);
}

} // namespace VtRenderLib
