// The editor's named interface images (button images, decorations, patterns, cursor images): PNG
// files of the resources' "images" folder, drawn at build time. An image found is kept for the
// life of the process; a name that finds no image gives a null pixmap, without an error. Main
// thread only.
#pragma once

#include <QPixmap>
#include <filesystem>
#include <string>

namespace VtEditor::CocoaImage {

std::filesystem::path pathOf(std::string const& name);
QPixmap named(std::string const& name);

} // namespace VtEditor::CocoaImage
