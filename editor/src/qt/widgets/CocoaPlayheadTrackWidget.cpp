/*
 * Paints the timeline ruler from a plain view's paint callback, using the steps, pixel offset and
 * time scale that the setters store. Painting runs back to front: the bands, then the marks and
 * stamps, then the left cap that hides whatever ran under it, and last the boundary lines. Marks
 * and stamps place a time t with the same sum, lengthForDuration(t, 0) + leftCap + m_offset, which
 * keeps them aligned. Without a time scale the bands, cap and lines are still painted.
 */
#include "editor/qt/widgets/CocoaPlayheadTrackWidget.h"

#include "editor/core/application/EditorColorManager.h"
#include "editor/core/timeline/TimeCode.h"
#include "editor/core/widgets/TimeScaleControllerInterface.h"
#include "editor/qt/util/CocoaFrameUtil.h"
#include "editor/qt/widgets/CocoaPlainView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace VtEditor {

namespace {

// Marks and stamps start this far down the ruler.
constexpr int kRulerMarkTop = 18;
constexpr int kRulerStampTop = 28;
constexpr int kRulerStampFontPixels = 9;
QColor const kRulerEdgeGrey(57, 57, 57);
QColor const kRulerCapEdgeGrey(39, 39, 39);

// Built on first use instead of during static initialisation, because a default QFont takes its
// family from the running application.
QFont const& rulerStampFont() {
    static QFont const s_font = [] {
        QFont font;
        font.setPixelSize(kRulerStampFontPixels);
        return font;
    }();
    return s_font;
}

QColor rulerColour(VtMediaLib::Color const& colour) {
    return colorWithVtMediaLibColor(colour);
}

} // namespace

CocoaPlayheadTrackWidget::CocoaPlayheadTrackWidget(Rect const& geometry, Widget* parent)
    : CocoaWidget(geometry, parent, [this](QRect const& frame) {
          // The view is made while the base is being constructed, before this class's members have
          // their values, so the callback holds only the pointer and reads the members when it
          // paints.
          return new CocoaPlainView(frame, [this](QPainter& painter) { draw(painter); });
      }) {}

void CocoaPlayheadTrackWidget::setTickMarkStepSize(int ticks) {
    m_tickMarkStep = ticks;
    update();
}

void CocoaPlayheadTrackWidget::setTimeStampStepSize(int ticks) {
    m_timeStampStep = ticks;
    update();
}

// The offset is added to every x, so scrolling 100 pixels into the timeline means -100, which puts
// time 0 at 25 - 100 = -75, left of the view.
void CocoaPlayheadTrackWidget::setOffset(int pixels) {
    m_offset = pixels;
    update();
}

// The controller is borrowed and must outlive its use in draw. Setting it asks for no repaint; the
// new scale shows with the next one.
void CocoaPlayheadTrackWidget::setImpTimeScaleController(TimeScaleControllerInterface* controller) {
    m_timeScale = controller;
}

QString CocoaPlayheadTrackWidget::timeStamp(long long ticks, VtMediaLib::ProjectEditRate::EditRate editRate) {
    return QString::fromStdString(TimeCode::format(ticks, editRate));
}

void CocoaPlayheadTrackWidget::draw(QPainter& painter) const {
    QRect const b = view()->rect();
    int const P = playheadHeight;
    int const T = tickTrackHeight;
    painter.fillRect(QRect(0, 0, b.width(), P), Qt::black);
    painter.fillRect(QRect(0, P, b.width(), T), rulerColour(EditorColorManager::timelineRulerTopColor()));
    painter.fillRect(QRect(0, P + T, b.width(), b.height() - (P + T)),
                     rulerColour(EditorColorManager::timelineRulerBottomColor()));
    // The top edge of the tick band.
    painter.fillRect(QRect(leftCap, P, b.width() - leftCap, 1), kRulerEdgeGrey);
    if (m_timeScale && m_tickMarkStep != 0)
        drawTickMarks(painter, b);
    if (m_timeScale && m_timeStampStep != 0)
        drawTimeStamps(painter, b);
    drawLeftCap(painter, b);
    QColor const boundary = rulerColour(EditorColorManager::timelineRulerBoundaryColor());
    painter.fillRect(QRect(0, b.height() - 1, b.width(), 1), boundary);
    painter.fillRect(QRect(b.width() - 1, 0, 1, b.height()), boundary);
}

// From one step before the tick at the visible left edge, so the marks only walk what is in view.
void CocoaPlayheadTrackWidget::drawTickMarks(QPainter& painter, QRect const& b) const {
    QColor const colour = rulerColour(EditorColorManager::tickMarkColor());
    double const origin = leftCap + m_offset;
    long long const step = m_tickMarkStep;
    // Length -m_offset is the time at the cap's right edge. If that is tick 57 with a step of 10,
    // q is 5 and the walk starts at 40; the extra marks end up under the cap, which is painted
    // later.
    long long const q = m_timeScale->durationForLength(-m_offset) / step;
    for (long long t = (q - 1) * step;; t += step) {
        double const x = m_timeScale->lengthForDuration(t, 0) + origin;
        if (!(x < b.width()))
            break;
        // Since t is a multiple of the step, t / step is the mark's exact number, and marks 0, 5
        // and 10 are tall. A short mark covers rows 18 to 26 and ends with the tick band; a tall
        // one goes on to row 29, in the stamp band.
        int const length = (t / step) % 5 == 0 ? tickTrackHeight + 2 : tickTrackHeight - 1;
        painter.fillRect(QRect(static_cast<int>(std::floor(x)), kRulerMarkTop, 1, length), colour);
    }
}

// Stamps stand at every multiple of the step from time 0; the walk starts at the last one whose
// text can still reach into the view, which draws what walking from 0 would.
void CocoaPlayheadTrackWidget::drawTimeStamps(QPainter& painter, QRect const& b) const {
    auto const rate = m_timeScale->editRate();
    long long const fps = static_cast<long long>(static_cast<unsigned long long>(rate.numerator()) /
                                                 static_cast<unsigned long long>(rate.denominator()));
    // A rate below one tick a second has no frames to count.
    if (fps <= 0)
        return;
    painter.setFont(rulerStampFont());
    painter.setPen(Qt::white);
    static QFontMetricsF const metrics(rulerStampFont());
    double const origin = leftCap + m_offset;
    long long const step = m_timeStampStep;
    // A stamp's text starts 2 pixels right of its tick, so it still shows while its length exceeds
    // this value. With an offset of -1025 and a text width of 60, origin is -1000 and reach is
    // 938; if that is tick 938 and the step is 100, the walk starts at 800.
    double const reach = -origin - 2.0 - metrics.horizontalAdvance(QStringLiteral("0000:00:00:00"));
    long long first = 0;
    if (reach > 0.0 && step > 0)
        first = std::max(0LL, (m_timeScale->durationForLength(reach) / step - 1) * step);
    int const ascent = static_cast<int>(std::ceil(metrics.ascent()));
    for (long long t = first;; t += step) {
        double const x = m_timeScale->lengthForDuration(t, 0) + origin;
        if (!(x < b.width()))
            break;
        painter.drawText(QPointF(x + 2.0, kRulerStampTop + ascent), timeStamp(t, rate));
        // A step that does not advance would never leave the view, so only the stamp at time 0 is
        // drawn.
        if (step <= 0)
            break;
    }
}

// The part of the ruler above the track headers, with a rounded top-left corner on its tick band.
void CocoaPlayheadTrackWidget::drawLeftCap(QPainter& painter, QRect const& b) const {
    int const P = playheadHeight;
    int const T = tickTrackHeight;
    int const L = leftCap;
    painter.fillRect(QRect(0, 0, L, P + T), Qt::black);
    painter.fillRect(QRect(0, P + T, L, b.height() - (P + T)),
                     rulerColour(EditorColorManager::timelineRulerBottomColor()));
    QPainterPath rounded;
    // Twice the cap's width and height, so that only the top-left corner falls inside the cap; the
    // clip below cuts off the other three along with the right and bottom edges. Outside the curve
    // the black fill stays visible.
    rounded.addRoundedRect(QRectF(0, P, 2 * L, 2 * T), 4, 4);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(rounded);
    painter.fillRect(QRect(0, P, L, T), rulerColour(EditorColorManager::timelineRulerTopColor()));
    painter.setClipRect(QRect(0, P, L, T), Qt::IntersectClip);
    painter.setPen(QPen(kRulerEdgeGrey, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(rounded);
    // Drops the clip, pen and antialiasing, which would otherwise cut off the full-height edge
    // line below and the boundary lines that draw adds afterwards.
    painter.restore();
    painter.fillRect(QRect(L - 1, 0, 1, b.height()), kRulerCapEdgeGrey);
}

} // namespace VtEditor
