// What a scriptable object that owns animated parameters gives the objects under it (its markers):
// the model object that owns the parameters, the project that executes their commands and its own
// path. Main thread only.
#pragma once

#include <QString>
#include <memory>

namespace VtMediaLib {
class Parametric;
}

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class AppleScriptParametric {
public:
    virtual ~AppleScriptParametric() = default;
    virtual std::shared_ptr<VtMediaLib::Parametric const> parametric() const = 0;
    virtual std::shared_ptr<ZuMediaLib::ZuProject> zuProject() const = 0;
    // The object path ("objectSpecifier").
    virtual QString objectPath() const = 0;
};

} // namespace VtEditor
