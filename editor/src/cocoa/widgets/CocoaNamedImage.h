// The interface's named images: PNG files of the resources' "images" folder, drawn at build time
// by our image tool. Each is read once and kept for the life of the process; a name without file
// gives a null image. Main thread only.
#pragma once

#include <QImage>
#include <string>

namespace VtEditor {

QImage const& namedImage(std::string const& name);

} // namespace VtEditor
