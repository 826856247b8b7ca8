// The interface's named images: PNG files of the resources' "images" folder, drawn at build time
// by our image tool. Each is read once and kept for the life of the process; a name without file
// gives a null image. Main thread only.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <string>

namespace VtEditor {

QImage const& namedImage(std::string const& name);
// The most device pixels to a point among the application's screens (1 without a GUI application):
// pictures made for the screen are made at this many pixels to a point.
qreal applicationDevicePixelRatio();
// The named image for a screen of the device pixel ratio: above 1, its drawing at twice the size
// where there is one, marked so that it paints in the points of the named image (its
// deviceIndependentSize), and sharp on the screen. Null when the name has no image.
QPixmap namedPixmap(std::string const& name, qreal devicePixelRatio);
// The named image for the application's screens: its drawing at twice the size (marked so that it
// paints in the points of the named image) when a screen has more than one device pixel to a point
// and there is such a drawing, else the named image. Null when the name has no image.
QImage namedImageForScreens(std::string const& name);
// The named image and its drawing at twice the size as one icon, which paints the one that suits
// the screen it is on. Null when the name has no image.
QIcon namedIcon(std::string const& name);

} // namespace VtEditor
