/*
 * Searches the driver's space-separated extension list word by word.
 */
#include "rendering/gl/GLExtensions.h"

#include "rendering/gl/OpenGL.h"

#include <sstream>

namespace VtRenderLib {

bool hasExtension(std::string const& extensions, std::string const& name) {
    std::istringstream words(extensions);
    std::string word;
    while (words >> word) {
        if (word == name)
            return true;
    }
    return false;
}

bool currentContextHasExtension(std::string const& name) {
    auto const* text = reinterpret_cast<char const*>(glGetString(GL_EXTENSIONS));
    // glGetString gives null without a current context, and a std::string must not be built from
    // null.
    return text != nullptr && hasExtension(text, name);
}

} // namespace VtRenderLib
