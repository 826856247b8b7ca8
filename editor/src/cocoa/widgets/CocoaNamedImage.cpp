#include "editor/cocoa/widgets/CocoaNamedImage.h"

#include "vtbase/platform/ResourceDirectory.h"

#include <map>

namespace VtEditor {

QImage const& namedImage(std::string const& name) {
    // Never destroyed: the images live as long as the process.
    static auto* images = new std::map<std::string, QImage>();
    auto found = images->find(name);
    if (found == images->end()) {
        std::filesystem::path const path =
            VtBase::platform::resourcesDirectory() / "images" / (name + ".png");
        found = images->emplace(name, QImage(QString::fromStdString(path.string()))).first;
    }
    return found->second;
}

} // namespace VtEditor
