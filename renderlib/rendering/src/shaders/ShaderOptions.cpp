/*
 * Stores the names for a vertex and a fragment program. Each setter replaces its three names
 * before it notifies, so observers read a complete set; setting equal names notifies as well.
 */
#include "rendering/shaders/ShaderOptions.h"

namespace VtRenderLib {

void ShaderOptions::setVertexShader(std::string const& filename, std::string const& entry,
                                    std::string const& modelViewProjName) {
    m_vertexFilename = filename;
    m_vertexEntry = entry;
    m_vertexModelViewProjName = modelViewProjName;
    notify();
}

void ShaderOptions::setFragmentShader(std::string const& filename, std::string const& entry,
                                      std::string const& textureParamName) {
    m_fragmentFilename = filename;
    m_fragmentEntry = entry;
    m_fragmentTextureParamName = textureParamName;
    notify();
}

} // namespace VtRenderLib
