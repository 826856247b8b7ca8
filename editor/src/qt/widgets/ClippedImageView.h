// A view that draws one image over its bounds, clipped to a rectangle (given in the parent view's
// coordinates) and, when widgets obscure parts of it, to the horizontal bands between them (the
// playhead bar's line between the tracks' headers). The obscuring widgets are not owned: whoever
// adds one removes it before it goes. Main thread only.
#pragma once

#include "editor/qt/widgets/CocoaWidgetView.h"

#include <QImage>
#include <vector>

namespace VtEditor {

class Widget;

class ClippedImageView : public CocoaWidgetView {
public:
    explicit ClippedImageView(QRect const& frame);

    void setClipRect(QRectF const& rect);
    void setImage(QImage const& image);
    // Kept in order of the widgets' tops on the screen, each once.
    void addObscuringWidget(Widget* widget);
    // Nothing when the widget is not listed.
    void removeObscuringWidget(Widget* widget);
    std::vector<Widget*> const& obscuringWidgets() const { return m_obscuringWidgets; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF m_clipRect;
    QImage m_image;
    std::vector<Widget*> m_obscuringWidgets;
};

} // namespace VtEditor
