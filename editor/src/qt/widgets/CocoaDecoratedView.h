// The view of a decorated widget (and of others drawn as a stack of decorations: the disabled
// shield): it owns its decorations and paints those that are not hidden in the order added, inside
// its clipping rectangle, then what every view paints over them. Its drags let an enclosing scroll
// view scroll. Main thread only.
#pragma once

#include "editor/qt/widgets/CocoaWidgetView.h"

#include <QRectF>
#include <memory>
#include <vector>

namespace VtEditor {

class Decoration;

class CocoaDecoratedView : public CocoaWidgetView {
public:
    explicit CocoaDecoratedView(QRect const& frame);
    ~CocoaDecoratedView() override;

    // Owned from here on. Decorations that are not the Qt half's are kept and never drawn.
    void addDecoration(Decoration* decoration);
    // Null outside the list.
    Decoration* decorationAtIndex(int index) const;
    int numberOfDecorations() const { return static_cast<int>(m_decorations.size()); }
    // Deletes every decoration.
    void removeAllDecorations();
    // In the parent view's coordinates; a rectangle without width or height clips nothing.
    void setClipRect(QRectF const& rect);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::unique_ptr<Decoration>> m_decorations;
    QRectF m_clipRect;
};

} // namespace VtEditor
