// The Qt half of the playhead handle on the ruler: the interface image "playhead", one pixel below
// the top of its view, the widget as wide as the image. Made by the widget factory; main thread
// only.
#pragma once

#include "editor/core/widgets/PlayheadWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <QImage>

namespace VtEditor {

class CocoaPlayheadWidget : public CocoaWidget, public PlayheadWidget {
public:
    CocoaPlayheadWidget(Rect const& geometry, Widget* parent);

    static QImage const& handleImage();
};

} // namespace VtEditor
