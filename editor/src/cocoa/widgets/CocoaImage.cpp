/*
 * Turns an image name into a file path and a pixmap, keeping loaded pixmaps in a map.
 */
#include "editor/cocoa/widgets/CocoaImage.h"

#include "vtbase/platform/ResourceDirectory.h"

#include <map>

namespace VtEditor::CocoaImage {

std::filesystem::path pathOf(std::string const& name) {
    return VtBase::platform::resourcesDirectory() / "images" / (name + ".png");
}

QPixmap named(std::string const& name) {
    static std::map<std::string, QPixmap> found;
    if (name.empty())
        return {};
    if (auto const known = found.find(name); known != found.end())
        return known->second;
    QPixmap const image(QString::fromStdString(pathOf(name).string()));
    // Only successful loads are kept, so a name whose file was missing is tried again at the next
    // call.
    if (!image.isNull())
        found.emplace(name, image);
    return image;
}

} // namespace VtEditor::CocoaImage
