/*
 * Draws the clip widgets and answers geometry questions about them. The look struct holds flags
 * set by the widget template, and draw combines them with the state it asks of the widget at each
 * paint. Its helpers are static, so drawing and hit testing use the same rectangles.
 */
#include "editor/cocoa/widgets/CocoaMediaWidget.h"

#include "editor/cocoa/widgets/PlainLook.h"
#include "editor/core/dispatchers/MediaNameDispatcher.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "medialib/timeline/Media.h"

#include <QPainter>

namespace VtEditor {

template class CocoaMediaWidget<VideoMediaWidget>;
template class CocoaMediaWidget<AudioMediaWidget>;
template class CocoaMediaWidget<CalloutWidget>;
template class CocoaMediaWidget<UnifiedMediaWidget>;
template class CocoaMediaWidget<TextBoxWidget>;

// Inset by 4 at each side: content 100 wide leaves 92 for the name. Content narrower than 8 gives
// width 0 instead of a negative one.
Rect CocoaMediaLook::nameRect(MediaWidget const& widget) {
    Rect const content = widget.contentRect();
    return Rect(content.x() + 4, content.y() + 2, std::max(0.0, content.width() - 8), 14);
}

// The point is compared with the drawer's geometry as it stands, so both must be in the same
// coordinates. Without a drawer the answer is false.
bool CocoaMediaLook::inEffectDrawerHandle(MediaWidget const& widget, Point const& point) {
    DecoratedWidget const* drawer = widget.effectDrawerWidget();
    if (!drawer)
        return false;
    Rect const place = drawer->geometry();
    return Rect(place.x(), place.y(), place.width(), 4).contains(point);
}

// The fill (grey while the clip's file is offline, paler while dragged), the name, the trim strips,
// then the highlight and the selection outlines on top.
void CocoaMediaLook::draw(QPainter& painter, MediaWidget& widget, QRect const& bounds) const {
    QColor colour = widget.isMediaOffline() ? PlainLook::offlineClip : fill;
    // Applied after the offline choice, so a dragged offline clip gets a paler grey.
    if (beingDragged)
        colour = colour.lighter(130);
    painter.fillRect(bounds, colour);

    painter.setPen(PlainLook::clipName);
    painter.drawText(CocoaWidget::frameFromRect(nameRect(widget)), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString(widget.label()));

    if (widget.trimmingHandleWidth() > 0) {
        painter.fillRect(CocoaWidget::frameFromRect(widget.leftTrimRect()), PlainLook::trimStrip);
        painter.fillRect(CocoaWidget::frameFromRect(widget.rightTrimRect()), PlainLook::trimStrip);
    }
    // Inset by 2 so that the highlight and the selection outline along the edge do not share a
    // rectangle when both are drawn.
    if (highlighted)
        PlainLook::outline(painter, bounds.adjusted(2, 2, -2, -2), PlainLook::highlightOutline);
    if (widget.isSelected())
        PlainLook::outline(painter, bounds, PlainLook::selectionOutline);
}

// The media calls back into the dispatcher, which then holds the label to return. The media must
// not be null here.
std::string CocoaTextBoxWidget::impText() const {
    MediaNameDispatcher names;
    media()->receiveDispatcher(&names);
    return names.label();
}

} // namespace VtEditor
