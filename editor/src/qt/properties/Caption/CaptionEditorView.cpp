#include "editor/qt/properties/Caption/CaptionEditorView.h"

#include <QPainter>
#include <QPen>
#include <cmath>
#include <stdexcept>

namespace VtEditor {

namespace {

constexpr double kRadius = 7.0;

// A rectangle in y-up coordinates: left, bottom, right, top.
struct UpRect {
    double l;
    double b;
    double r;
    double t;
};

// Made integral as the window system does: the smallest whole rectangle that holds it.
UpRect integral(UpRect const& rect) {
    return {std::floor(rect.l), std::floor(rect.b), std::ceil(rect.r), std::ceil(rect.t)};
}

// 1.5 right and up, 2 narrower and shorter.
UpRect inset(UpRect const& rect) {
    return {rect.l + 1.5, rect.b + 1.5, rect.r - 0.5, rect.t - 0.5};
}

// Draws the outline in Qt's coordinates from points given with y upwards.
class FlippedPath {
public:
    explicit FlippedPath(double height) : m_height(height) {}
    void moveTo(double x, double y) { m_path.moveTo(flip(x, y)); }
    void lineTo(double x, double y) { m_path.lineTo(flip(x, y)); }
    // An arc of the radius tangent to the line arriving at the corner and to the line from the corner
    // towards the point.
    void corner(double px, double py, double qx, double qy) {
        QPointF const p = flip(px, py);
        QPointF const q = flip(qx, qy);
        QPointF const current = m_path.currentPosition();
        QPointF const in = unit(p - current);
        QPointF const out = unit(q - p);
        QPointF const start = p - in * kRadius;
        QPointF const end = p + out * kRadius;
        QPointF const centre = start + out * kRadius;
        m_path.lineTo(start);
        double const from = angleOf(start - centre);
        double sweep = angleOf(end - centre) - from;
        while (sweep > 180.0)
            sweep -= 360.0;
        while (sweep < -180.0)
            sweep += 360.0;
        m_path.arcTo(QRectF(centre.x() - kRadius, centre.y() - kRadius, 2 * kRadius, 2 * kRadius), from,
                     sweep);
    }
    QPainterPath path() {
        m_path.closeSubpath();
        return m_path;
    }

private:
    QPointF flip(double x, double y) const { return QPointF(x, m_height - y); }
    static QPointF unit(QPointF const& v) {
        double const length = std::hypot(v.x(), v.y());
        return length > 0.0 ? v / length : QPointF(0.0, 0.0);
    }
    // Qt's arc angles: counter-clockwise on screen, y downwards.
    static double angleOf(QPointF const& v) { return std::atan2(-v.y(), v.x()) * 180.0 / M_PI; }

    double m_height;
    QPainterPath m_path;
};

} // namespace

CaptionEditorView::CaptionEditorView(QWidget* parent) : QWidget(parent) {
    setObjectName("CaptionEditorView");
}

void CaptionEditorView::paintEvent(QPaintEvent*) {}

CaptionEditorBorder::CaptionEditorBorder(QWidget* parent) : QWidget(parent) {
    setObjectName("CaptionEditorBorder");
    setFocusPolicy(Qt::NoFocus);
}

void CaptionEditorBorder::awakeFromNib() {
    m_curvyBorder = curvyBorderPath();
    if (m_curvyBorder.isEmpty())
        throw std::logic_error("m_curvyBorder is nil");
    update();
}

QPainterPath CaptionEditorBorder::curvyBorderPath() const {
    double const h = height();
    UpRect const body = inset(integral({0.0, 0.0, double(width()), h}));
    double const bl = body.l;
    double const br = body.r;
    double const bt = body.t;
    // The control area's frame in y-up coordinates, grown by 2 on every side.
    QRect const area = m_controlAreaView ? m_controlAreaView->geometry() : QRect();
    UpRect const grown{area.left() - 2.0, h - (area.y() + area.height()) - 2.0, area.x() + area.width() + 2.0,
                       h - area.y() + 2.0};
    UpRect const tab = inset(integral(grown));
    double const cl = tab.l;
    double const cr = tab.r;
    double const cb = tab.b;
    double const ct = tab.t;

    FlippedPath path(h);
    path.moveTo(bl, ct + kRadius);
    path.corner(bl, ct, bl + kRadius, ct);
    path.lineTo(cl, ct);
    path.lineTo(cl, cb + kRadius);
    path.corner(cl, cb, cl + kRadius, cb);
    path.lineTo(cr - kRadius, cb);
    path.corner(cr, cb, cr, cb + kRadius);
    path.lineTo(cr, ct);
    path.lineTo(br - kRadius, ct);
    path.corner(br, ct, br, ct + kRadius);
    path.lineTo(br, bt - kRadius);
    path.corner(br, bt, br - kRadius, bt);
    path.lineTo(bl + kRadius, bt);
    path.corner(bl, bt, bl, bt - kRadius);
    return path.path();
}

void CaptionEditorBorder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill;
    fill.setRgbF(0.0, 0.0, 0.0, 0.85);
    painter.fillPath(m_curvyBorder, fill);
    QColor line;
    line.setRgbF(76.0 / 255.0, 76.0 / 255.0, 76.0 / 255.0, 1.0);
    // Mitred joins and butt ends: the corners where the tab meets the panel stay sharp.
    painter.strokePath(m_curvyBorder, QPen(line, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

} // namespace VtEditor
