// Reports OpenGL errors. Callers read glGetError() before a call whose failure matters (reporting
// a pending error as "Clearing glError hides error") and after it ("Clearing glError"), pass their
// source file and line, and then handle the failure themselves: errors never throw on their own.
// Stateless; any thread may call it.
#pragma once

#include "rendering/gl/OpenGL.h"

#include <string>

namespace VtRenderLib {

class KryGlErrorLogger {
public:
    // The context current on the calling thread, on standard output.
    static void traceExtraGlState();
    static void traceOnGlError(std::string const& message, GLenum glError, char const* sourceFile, int line);
    // Traces, then stops the process with SIGSTOP so that an attached debugger halts there.
    static void breakOnGlError(std::string const& message, GLenum glError, char const* sourceFile, int line);
    // Traces, then throws VtRenderLibException.
    static void thowOnGlError(std::string const& message, GLenum glError, char const* sourceFile, int line);
    // The policy every caller uses: trace only.
    static void handleGlError(std::string const& message, GLenum glError, char const* sourceFile, int line);
};

} // namespace VtRenderLib
