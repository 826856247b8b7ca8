/*
 * Reports OpenGL errors on standard output and then, depending on the entry point, returns, stops
 * the process or throws. Every entry point goes through the same trace, so the message is printed
 * before the process stops or the exception leaves.
 */
#include "renderlib/core/KryGlErrorLogger.h"

#include "renderlib/core/VtRenderLibException.h"
#include "renderlib/gl/CGL.h"

#include <cinttypes>
#include <csignal>
#include <cstdint>
#include <cstdio>

namespace VtRenderLib {

void KryGlErrorLogger::traceExtraGlState() {
    std::printf("***   currentContext = 0x%08" PRIXPTR "\n",
                reinterpret_cast<std::uintptr_t>(cgl::currentContext()));
    // The flush also pushes out the error line printed just before by the trace, which would
    // otherwise sit in the buffer while the process is stopped.
    std::fflush(stdout);
}

void KryGlErrorLogger::traceOnGlError(std::string const& message, GLenum glError, char const* sourceFile,
                                      int line) {
    auto const* text = reinterpret_cast<char const*>(gluErrorString(glError));
    std::printf("***%s:glError=\"%s\"(0x%08X), %s - %d\n", message.c_str(), text != nullptr ? text : "",
                static_cast<unsigned>(glError), sourceFile != nullptr ? sourceFile : "", line);
    traceExtraGlState();
}

void KryGlErrorLogger::breakOnGlError(std::string const& message, GLenum glError, char const* sourceFile,
                                      int line) {
    traceOnGlError(message, glError, sourceFile, line);
    // SIGSTOP cannot be caught or ignored; once the process is continued, the call returns
    // normally.
    std::raise(SIGSTOP);
}

void KryGlErrorLogger::thowOnGlError(std::string const& message, GLenum glError, char const* sourceFile,
                                     int line) {
    traceOnGlError(message, glError, sourceFile, line);
    // The code is decimal here but hexadecimal in the trace: 1282 matches 0x00000502.
    throw VtRenderLibException("***" + message + ":glError=" + std::to_string(glError) + ", " +
                               (sourceFile != nullptr ? sourceFile : "") + " - " + std::to_string(line) +
                               "\n");
}

void KryGlErrorLogger::handleGlError(std::string const& message, GLenum glError, char const* sourceFile,
                                     int line) {
    traceOnGlError(message, glError, sourceFile, line);
}

} // namespace VtRenderLib
