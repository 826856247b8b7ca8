/*
 * Paints one marker entry, a title and a framed thumbnail, and fetches the thumbnail from inside
 * painting. A wanted refresh or a changed marker time is acted on at the next paint, which puts a
 * request on the render queue; the frame comes back through receiveImageInfo, is kept and causes
 * another paint. The widget forwards its calls to the view, which holds a bare pointer back to it,
 * set when the widget is built and cleared when it is destroyed.
 */
#include "editor/qt/widgets/CocoaTOCEntryWidget.h"

#include "editor/core/widgets/MainEditorWindow.h"
#include "editor/qt/util/FrameImages.h"
#include "editor/qt/util/ViewFrameReceiver.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "editor/qt/widgets/decorations/MediaWidgetThumbnailer.h"
#include "engine/playback/PORenderRequest.h"
#include "engine/playback/PORenderedFrame.h"
#include "engine/playback/Preview.h"
#include "engine/playback/RenderQueue.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace VtEditor {

namespace {

constexpr double kTitleX = 4.0;
constexpr double kTitleBottomGap = 2.0;
constexpr int kTitleFontPixels = 15;
constexpr double kFrameY = 2.0;
constexpr double kThumbnailY = 6.0;

QImage const& frameImage(bool selected) {
    return namedImage(selected ? "MarkerframeON" : "Markerframe");
}

} // namespace

CocoaTOCEntryView::CocoaTOCEntryView(QRect const& frame)
    : CocoaPlainView(frame, [this](QPainter& painter) { draw(painter); }),
      m_receiver(std::make_shared<ViewFrameReceiver<CocoaTOCEntryView>>(this)) {}

QFont const& CocoaTOCEntryView::titleFont() {
    // Built on first use and shared by every entry, so titleRect measures with the same font that
    // draw paints with.
    static QFont const s_font = [] {
        QFont font;
        font.setPixelSize(kTitleFontPixels);
        return font;
    }();
    return s_font;
}

// The rail sets every entry's opacity as it lays the entries out: only a change is redrawn.
void CocoaTOCEntryView::setTextOpacity(double opacity) {
    if (opacity == m_textOpacity)
        return;
    // Kept as given and limited only in draw: 1.5 is stored as 1.5 and painted as 1.0.
    m_textOpacity = opacity;
    update();
}

void CocoaTOCEntryView::refreshThumbnail() {
    // Only marks the wish: drawThumbnail asks and clears the flag, so several calls before one
    // paint cost one request. While thumbnail updates are off the flag stays set.
    m_refreshThumbnail = true;
    update();
}

QRectF CocoaTOCEntryView::titleRect() const {
    if (!m_entry)
        return QRectF();
    QFontMetricsF const metrics(titleFont());
    QString const title = QString::fromStdString(m_entry->title());
    double const height = metrics.height();
    // Measured up from the bottom edge: a view 80 high and a text height of 18 give y = 80 - 2 -
    // 18 = 60.
    return QRectF(kTitleX, height > 0 ? rect().height() - kTitleBottomGap - height : 0.0,
                  metrics.horizontalAdvance(title), height);
}

QRectF CocoaTOCEntryView::thumbnailRect() const {
    QImage const& frame = frameImage(false);
    return QRectF(0, 0, frame.width(), frame.height());
}

void CocoaTOCEntryView::receiveImageInfo(std::shared_ptr<VtRenderLib::PORenderedFrame const> const& frame) {
    if (!frame || !frame->bitmap())
        return;
    QImage const image = imageFromBitmap(*frame->bitmap());
    if (image.isNull())
        return;
    // The previous picture stays on show until this point. The paint that follows asks for nothing
    // more unless a refresh is pending or the marker has moved.
    m_thumbnail = image;
    update();
}

void CocoaTOCEntryView::draw(QPainter& painter) {
    // An entry that is out of sight stops here, so it asks for no thumbnail either.
    if (!m_entry || visibleRegion().isEmpty())
        return;
    QRectF const title = titleRect();
    QColor white(255, 255, 255);
    white.setAlphaF(static_cast<float>(std::clamp(m_textOpacity, 0.0, 1.0)));
    painter.setPen(white);
    painter.setFont(titleFont());
    QFontMetricsF const metrics(titleFont());
    // drawText takes the baseline, not the top of the text, hence the added ascent.
    painter.drawText(QPointF(title.x(), title.y() + metrics.ascent()),
                     QString::fromStdString(m_entry->title()));
    drawThumbnail(painter);
}

void CocoaTOCEntryView::drawThumbnail(QPainter& painter) {
    QImage const& frame = frameImage(m_entry->isSelected());
    if (frame.isNull())
        return;
    // The shadow: the frame's outline in translucent black, offset; only the frame casts it.
    QImage shadow(frame.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, so it is cleared before anything is blended into
    // it.
    shadow.fill(Qt::transparent);
    {
        QPainter shade(&shadow);
        shade.drawImage(0, 0, frame);
        // SourceIn keeps the fill only where the frame has alpha: an opaque pixel ends with alpha
        // 110, a half-transparent one with about 55.
        shade.setCompositionMode(QPainter::CompositionMode_SourceIn);
        shade.fillRect(shadow.rect(), QColor(0, 0, 0, 110));
    }
    painter.drawImage(QPointF(shadowOffset, kFrameY + shadowOffset), shadow);
    painter.drawImage(QPointF(0, kFrameY), frame);

    long long const time = m_entry->globalTime();
    if (m_entry->thumbnailUpdatesEnabled() &&
        (m_thumbnail.isNull() || m_refreshThumbnail || time != m_previousTOCEntryTime)) {
        m_previousTOCEntryTime = time;
        // The picture fits inside the frame's border. A frame of 100 by 70 asks for 92 by 61; a
        // picture of that size is drawn at x = (100 - 92) / 2 = 4 and y = 6, 4 below the frame's
        // top edge and 5 above its bottom.
        getThumbnailWithSize(frame.width() - 8, frame.height() - 9);
        m_refreshThumbnail = false;
    }
    if (!m_thumbnail.isNull())
        painter.drawImage(QPointF((frame.width() - m_thumbnail.width()) / 2.0, kThumbnailY), m_thumbnail);
}

void CocoaTOCEntryView::getThumbnailWithSize(int width, int height) {
    MainEditorWindow* const window = MediaWidgetThumbnailer::mainEditorWindowOf(this);
    std::shared_ptr<VtRenderLib::Preview> const preview = window ? window->preview() : nullptr;
    std::shared_ptr<VtRenderLib::RenderQueue> const queue = preview ? preview->renderQueue() : nullptr;
    // Without a window, a preview or a queue nothing is sent or counted.
    if (!queue)
        return;
    ++m_requests;
    queue->addRequest(std::make_shared<VtRenderLib::PORenderFrameRequest>(width, height, true, true,
                                                                          m_entry->globalTime(), m_receiver));
}

CocoaTOCEntryWidget::CocoaTOCEntryWidget(Rect const& geometry, Widget* parent, KeyFramePtr keyFrame,
                                         std::shared_ptr<VtMediaLib::Parametric const> owner,
                                         std::shared_ptr<VtMediaLib::Parameter<std::string> const> parameter)
    : CocoaWidget(geometry, parent, [](QRect const& frame) { return new CocoaTOCEntryView(frame); }),
      TOCEntryWidget(std::move(keyFrame), std::move(owner), std::move(parameter)) {
    // The entry half is constructed after the CocoaWidget base, so the link is made here; a view
    // without it has an empty title rectangle and draws nothing.
    entryView()->setEntryWidget(this);
}

CocoaTOCEntryWidget::~CocoaTOCEntryWidget() {
    // From here on the view finds a null entry, and draw and titleRect return early instead of
    // reaching into a destroyed object.
    if (entryView())
        entryView()->setEntryWidget(nullptr);
}

void CocoaTOCEntryWidget::setTextOpacity(double opacity) {
    if (entryView())
        entryView()->setTextOpacity(opacity);
}

void CocoaTOCEntryWidget::refreshThumbnail() {
    if (entryView())
        entryView()->refreshThumbnail();
}

Rect CocoaTOCEntryWidget::titleRect() const {
    return entryView() ? MakeRectFromNSRect(entryView()->titleRect()) : Rect(0, 0, 0, 0);
}

Rect CocoaTOCEntryWidget::thumbnailRect() const {
    return entryView() ? MakeRectFromNSRect(entryView()->thumbnailRect()) : Rect(0, 0, 0, 0);
}

} // namespace VtEditor
