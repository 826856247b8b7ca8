// The Qt half of the playhead line over the tracks: a 3-pixel image (a grey column beside a white
// one) stretched over the bar's frame, clipped to the rectangle the core sets and leaving out the
// widgets that lie over it (obscuring widgets). Presses go on through the core's forwarding to the
// widget under the line. Made by the widget factory; main thread only.
#pragma once

#include "editor/core/widgets/PlayheadBarWidget.h"
#include "editor/qt/widgets/CocoaWidget.h"

#include <QImage>

namespace VtEditor {

class ClippedImageView;

class CocoaPlayheadBarWidget : public CocoaWidget, public PlayheadBarWidget {
public:
    // The geometry is not used: the bar starts empty at (3, 2) until the playhead controller places it.
    CocoaPlayheadBarWidget(Rect const& geometry, Widget* parent);

    // In the parent's coordinates, as the playhead controller gives it.
    void setClipRect(Rect const& rect) override;
    void addImpObscuringWidget(Widget* widget) override;
    void removeImpObscuringWidget(Widget* widget) override;

    // Column 1 in the playhead bar colour, column 2 white, column 0 clear; 2 rows.
    static QImage barImage();

private:
    ClippedImageView* imageView() const;
};

} // namespace VtEditor
