// The names of program files and entry points that the command-line exporter accepts for outside
// shaders. The built-in programs do not depend on them and no renderer reads them; observers are
// told when they change. Main thread.
#pragma once

#include "medialib/datatypes/Subject.h"

#include <string>

namespace VtRenderLib {

class ShaderOptions : public VtMediaLib::Subject {
public:
    void setVertexShader(std::string const& filename, std::string const& entry,
                         std::string const& modelViewProjName);
    void setFragmentShader(std::string const& filename, std::string const& entry,
                           std::string const& textureParamName);

    bool hasVertexProgram() const { return !m_vertexFilename.empty(); }
    bool hasFragmentProgram() const { return !m_fragmentFilename.empty(); }

    std::string const& vertexFilename() const { return m_vertexFilename; }
    std::string const& vertexEntry() const { return m_vertexEntry; }
    std::string const& vertexModelViewProjName() const { return m_vertexModelViewProjName; }
    std::string const& fragmentFilename() const { return m_fragmentFilename; }
    std::string const& fragmentEntry() const { return m_fragmentEntry; }
    std::string const& fragmentTextureParamName() const { return m_fragmentTextureParamName; }

private:
    std::string m_vertexFilename;
    std::string m_vertexEntry;
    std::string m_vertexModelViewProjName;
    std::string m_fragmentFilename;
    std::string m_fragmentEntry;
    std::string m_fragmentTextureParamName;
};

} // namespace VtRenderLib
