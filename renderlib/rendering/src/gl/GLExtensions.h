// What the current context's driver offers beyond core OpenGL. Any thread with a current context.
#pragma once

#include <string>

namespace VtRenderLib {

// Whether the extension string names `name` as a whole word ("GL_ARB_fragment_shader" is not found
// inside "GL_ARB_fragment_shader_interlock").
bool hasExtension(std::string const& extensions, std::string const& name);
// The same for the current context's extensions; false without a current context.
bool currentContextHasExtension(std::string const& name);

} // namespace VtRenderLib
