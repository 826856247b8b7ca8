/*
 * Supplies the small widgets and the name cell that item views are assembled from. The image views
 * share one base that paints the picture fitted, and differ in which events they let through. An
 * event reaches the holder in one of two ways: the widget is transparent to the mouse and never
 * gets it, or it gets the event and ignores it, whereupon Qt offers it to the parent.
 */
#include "editor/qt/assetBin/AssetBinSmallViews.h"

#include "editor/qt/assetBin/AssetBinPreviewController.h"
#include "editor/qt/mediabin/MediaDescriptor.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace VtEditor {

void AssetBinFittedImageView::setImage(QImage const& image) {
    m_image = image;
    update();
}

void AssetBinFittedImageView::paintEvent(QPaintEvent*) {
    AssetBinImagePreviewController::paintFitted(*this, m_image);
}

void AssetBinFittedImageView::contextMenuEvent(QContextMenuEvent* event) {
    if (m_menu) {
        // popup returns at once, and the event stays accepted, so the holder does not open its
        // menu as well.
        m_menu->popup(event->globalPos());
        return;
    }
    // Qt hands an ignored menu request on to the holder.
    event->ignore();
}

// --- the scrubbing thumbnail

ScrubbingImageView::ScrubbingImageView(QWidget* parent) : AssetBinFittedImageView(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ScrubbingImageView::paintEvent(QPaintEvent* event) {
    AssetBinFittedImageView::paintEvent(event);
    if (!m_scrubbing || m_percentage <= -1 || m_percentage > 100)
        return;
    // The base's painter has ended by now; a widget can have just one active painter. Drawing
    // after the base puts the line on top of the picture.
    QPainter painter(this);
    double const x = width() * static_cast<double>(m_percentage);
    QPen pen(QColor(255, 255, 0));
    pen.setWidthF(1.5);
    painter.setPen(pen);
    painter.drawLine(QPointF(x, 0), QPointF(x, height()));
}

// --- the renaming label

TextFieldHitTestToSuperViewWhenNotEditble::TextFieldHitTestToSuperViewWhenNotEditble(QWidget* parent)
    : QLineEdit(parent) {
    // Drops over the label are the holder's.
    setAcceptDrops(false);
    setEditable(false);
}

// Read-only alone would still let the field take clicks and focus, so all three settings change
// together. Making it editable does not give it the focus.
void TextFieldHitTestToSuperViewWhenNotEditble::setEditable(bool editable) {
    setReadOnly(!editable);
    setAttribute(Qt::WA_TransparentForMouseEvents, !editable);
    setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
}

// --- the dragging picture

DraggingNSImageView::DraggingNSImageView(QWidget* parent) : AssetBinFittedImageView(parent) {
    setAcceptDrops(false);
}

void DraggingNSImageView::mousePressEvent(QMouseEvent* event) {
    // Ignored, the press (and the moves of the drag after it) go to the holder.
    event->ignore();
}

void DraggingNSImageView::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}

// Accepting the event keeps it from reaching a scrolling view behind.
void DraggingNSImageView::wheelEvent(QWheelEvent* event) {
    event->accept();
}

// --- the better picture

BetterImageView::BetterImageView(QWidget* parent) : AssetBinFittedImageView(parent) {
    setAcceptDrops(false);
}

void BetterImageView::mousePressEvent(QMouseEvent* event) {
    event->ignore();
}

// --- the media name cell

void MediaInfoCell::drawWithFrame(QPainter& painter, QRect const& frame, QWidget const* view) const {
    // The lock keeps the descriptor alive while drawing; once it is gone the cell stays blank.
    std::shared_ptr<MediaDescriptor> const media = m_media.lock();
    if (!media || frame.isEmpty())
        return;
    painter.save();
    // Narrows the caller's clip instead of replacing it, and restore() brings back the caller's
    // clip, font and pen. A name too long for the frame is cut off at its edge, not wrapped.
    painter.setClipRect(frame, Qt::IntersectClip);
    painter.setFont(view ? view->font() : QApplication::font());
    painter.setPen((view ? view->palette() : QApplication::palette()).color(QPalette::Text));
    painter.drawText(frame, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, media->name());
    painter.restore();
}

} // namespace VtEditor
