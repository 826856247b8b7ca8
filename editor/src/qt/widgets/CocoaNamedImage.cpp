/*
 * All lookups go through one map from name to image, filled on first use. The "@2x" drawings are
 * entries of their own there, and the pixmap, screen and icon functions fall back to the plain
 * name when that entry is null.
 */
#include "editor/qt/widgets/CocoaNamedImage.h"

#include "vtbase/platform/ResourceDirectory.h"

#include <QGuiApplication>
#include <map>

namespace VtEditor {

QImage const& namedImage(std::string const& name) {
    // Never destroyed: the images live as long as the process.
    static auto* images = new std::map<std::string, QImage>();
    auto found = images->find(name);
    if (found == images->end()) {
        std::filesystem::path const path =
            VtBase::platform::resourcesDirectory() / "images" / (name + ".png");
        // A failed load is stored as well, so a missing file is tried once. Map nodes stay put,
        // which keeps returned references valid as more names are added.
        found = images->emplace(name, QImage(QString::fromStdString(path.string()))).first;
    }
    return found->second;
}

QPixmap namedPixmap(std::string const& name, qreal devicePixelRatio) {
    if (devicePixelRatio > 1.0) {
        QImage doubled = namedImage(name + "@2x");
        if (!doubled.isNull()) {
            // Set on a copy, leaving the cached image at ratio 1. A 40-pixel drawing then paints
            // 20 points wide.
            doubled.setDevicePixelRatio(2.0);
            return QPixmap::fromImage(doubled);
        }
    }
    return QPixmap::fromImage(namedImage(name));
}

qreal applicationDevicePixelRatio() {
    auto const* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return application ? application->devicePixelRatio() : 1.0;
}

QImage namedImageForScreens(std::string const& name) {
    if (applicationDevicePixelRatio() > 1.0) {
        QImage doubled = namedImage(name + "@2x");
        if (!doubled.isNull()) {
            doubled.setDevicePixelRatio(2.0);
            return doubled;
        }
    }
    return namedImage(name);
}

QIcon namedIcon(std::string const& name) {
    QIcon icon;
    if (QImage const& image = namedImage(name); !image.isNull()) {
        icon.addPixmap(QPixmap::fromImage(image));
        icon.addPixmap(namedPixmap(name, 2.0));
    }
    return icon;
}

} // namespace VtEditor
