#include "zonepicker/layers/Layer.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace Zonepicker {

template <typename Change> void Layer::changeGeometry(Change change) {
    QRectF const before = visualExtentInRoot();
    change();
    layoutSublayers();
    invalidate(before | visualExtentInRoot());
}

void Layer::setPosition(QPointF position) {
    changeGeometry([&] { m_position = position; });
}

void Layer::setBounds(QRectF bounds) {
    changeGeometry([&] { m_bounds = bounds; });
}

void Layer::setLayoutHook(std::function<void(Layer&)> hook) {
    m_layoutHook = std::move(hook);
    layoutSublayers();
}

void Layer::layoutSublayers() {
    if (m_layoutHook)
        m_layoutHook(*this);
}

void Layer::setAnchorPoint(QPointF anchor) {
    changeGeometry([&] { m_anchorPoint = anchor; });
}

QRectF Layer::frame() const {
    double const width = m_bounds.width();
    double const height = m_bounds.height();
    return {m_position.x() - m_anchorPoint.x() * width, m_position.y() - m_anchorPoint.y() * height, width,
            height};
}

void Layer::setFrame(QRectF frame) {
    changeGeometry([&] {
        m_bounds.setSize(frame.size());
        m_position = QPointF(frame.x() + m_anchorPoint.x() * frame.width(),
                             frame.y() + m_anchorPoint.y() * frame.height());
    });
}

QRectF Layer::frameInRoot() const {
    QRectF frame = this->frame();
    for (Layer const* super = m_superlayer; super != nullptr; super = super->m_superlayer)
        frame.translate(super->frame().topLeft() - super->m_bounds.topLeft());
    return frame;
}

void Layer::setHidden(bool hidden) {
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    setNeedsDisplay();
}

void Layer::setOpacity(double opacity) {
    m_opacity = opacity;
    setNeedsDisplay();
}

void Layer::setZPosition(double z) {
    m_zPosition = z;
    setNeedsDisplay();
}

void Layer::setContents(QImage contents) {
    m_contents = std::move(contents);
    setNeedsDisplay();
}

void Layer::setContentsRect(QRectF rect) {
    m_contentsRect = rect;
    setNeedsDisplay();
}

void Layer::setBackgroundColor(QColor colour) {
    m_backgroundColor = colour;
    setNeedsDisplay();
}

void Layer::setBorderColor(QColor colour) {
    m_borderColor = colour;
    setNeedsDisplay();
}

void Layer::setBorderWidth(double width) {
    m_borderWidth = width;
    setNeedsDisplay();
}

void Layer::setCornerRadius(double radius) {
    m_cornerRadius = radius;
    setNeedsDisplay();
}

void Layer::setMasksToBounds(bool masks) {
    m_masksToBounds = masks;
    setNeedsDisplay();
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) {
    layer->removeFromSuperlayer();
    layer->m_superlayer = this;
    m_sublayers.push_back(layer);
    layer->setNeedsDisplay();
}

void Layer::removeFromSuperlayer() {
    Layer* super = m_superlayer;
    if (super == nullptr)
        return;
    auto keep = shared_from_this();
    QRectF const was = visualExtentInRoot();
    std::erase_if(super->m_sublayers, [this](auto const& layer) { return layer.get() == this; });
    m_superlayer = nullptr;
    super->invalidate(was);
}

bool Layer::hitTest(QPointF point) const {
    if (m_hidden)
        return false;
    QRectF const frame = this->frame();
    return point.x() >= frame.left() && point.x() < frame.right() && point.y() >= frame.top() &&
           point.y() < frame.bottom();
}

QRectF Layer::drawnExtentInRoot() const {
    QRectF extent = frameInRoot();
    if (m_masksToBounds)
        return extent;
    for (auto const& layer : m_sublayers)
        extent |= layer->visualExtentInRoot();
    return extent;
}

namespace {

// Half the width of the box the blur averages over; its three passes reach three times as far.
int blurHalfWidth(double radius) {
    return std::max(1, static_cast<int>(std::lround(radius / 2.0)));
}

int shadowReach(double radius) {
    return radius > 0 ? 3 * blurHalfWidth(radius) : 0;
}

} // namespace

QRectF Layer::visualExtentInRoot() const {
    QRectF const drawn = drawnExtentInRoot();
    if (m_shadowOpacity <= 0 || drawn.isEmpty())
        return drawn;
    double const r = shadowReach(m_shadowRadius);
    return drawn | drawn.translated(m_shadowOffset).adjusted(-r, -r, r, r);
}

void Layer::setShadow(QColor colour, double opacity, QPointF offset, double radius) {
    QRectF const before = visualExtentInRoot();
    m_shadowColor = colour;
    m_shadowOpacity = std::clamp(opacity, 0.0, 1.0);
    m_shadowOffset = offset;
    m_shadowRadius = std::max(0.0, radius);
    invalidate(before | visualExtentInRoot());
}

namespace {

// Three passes of a box blur over the alpha of a premultiplied picture, which come close to a Gaussian
// of the radius; the picture becomes black of that alpha, to be tinted afterwards.
void blurAlpha(QImage& picture, double radius) {
    int const half = blurHalfWidth(radius);
    int const width = picture.width();
    int const height = picture.height();
    std::vector<int> alpha(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        auto const* row = reinterpret_cast<QRgb const*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x)
            alpha[static_cast<size_t>(y) * width + x] = qAlpha(row[x]);
    }
    std::vector<int> line;
    auto pass = [&](int count, int stride, int lines, int lineStride) {
        line.resize(static_cast<size_t>(count));
        for (int l = 0; l < lines; ++l) {
            int* base = alpha.data() + static_cast<ptrdiff_t>(l) * lineStride;
            for (int i = 0; i < count; ++i)
                line[static_cast<size_t>(i)] = base[static_cast<ptrdiff_t>(i) * stride];
            int sum = 0;
            for (int i = -half; i <= half; ++i)
                if (i >= 0 && i < count)
                    sum += line[static_cast<size_t>(i)];
            for (int i = 0; i < count; ++i) {
                base[static_cast<ptrdiff_t>(i) * stride] = sum / (2 * half + 1);
                int const leaving = i - half;
                int const entering = i + half + 1;
                if (leaving >= 0)
                    sum -= line[static_cast<size_t>(leaving)];
                if (entering < count)
                    sum += line[static_cast<size_t>(entering)];
            }
        }
    };
    for (int round = 0; round < 3; ++round) {
        pass(width, 1, height, width);
        pass(height, width, width, 1);
    }
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgba(0, 0, 0, alpha[static_cast<size_t>(y) * width + x]);
    }
}

} // namespace

void Layer::renderShadow(QPainter& painter, QPointF superOrigin, double rootHeight, double opacity) const {
    // What the layer draws, in the painter's coordinates (rows downward).
    QRectF const drawn =
        drawnExtentInRoot().translated(superOrigin - frameInRoot().topLeft() + frame().topLeft());
    QRectF const target(drawn.x(), rootHeight - drawn.y() - drawn.height(), drawn.width(), drawn.height());
    int const margin = shadowReach(m_shadowRadius) + 1;
    QRect const area = target.toAlignedRect().adjusted(-margin, -margin, margin, margin);
    if (area.isEmpty())
        return;
    QImage shape(area.size(), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter offscreen(&shape);
        offscreen.translate(-area.topLeft());
        renderAt(offscreen, superOrigin, rootHeight, 1.0, false);
    }
    if (m_shadowRadius > 0)
        blurAlpha(shape, m_shadowRadius);
    {
        // The shape's alpha in the shadow's colour.
        QPainter tint(&shape);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(shape.rect(), m_shadowColor);
    }
    painter.save();
    painter.setOpacity(opacity * m_shadowOpacity);
    painter.drawImage(QPointF(area.x() + m_shadowOffset.x(), area.y() - m_shadowOffset.y()), shape);
    painter.restore();
}

void Layer::setNeedsDisplay() const {
    invalidate(visualExtentInRoot());
}

void Layer::invalidate(QRectF rootRect) const {
    if (rootRect.isEmpty())
        return;
    Layer const* root = this;
    while (root->m_superlayer != nullptr)
        root = root->m_superlayer;
    if (root->m_displayHook)
        root->m_displayHook(rootRect);
}

void Layer::render(QPainter& painter, double rootHeight) const {
    renderAt(painter, QPointF(0, 0), rootHeight, 1.0);
}

void Layer::renderAt(QPainter& painter, QPointF superOrigin, double rootHeight, double opacity,
                     bool withShadow) const {
    if (m_hidden || m_opacity <= 0)
        return;
    if (withShadow && m_shadowOpacity > 0)
        renderShadow(painter, superOrigin, rootHeight, opacity * m_opacity);
    QRectF const frame = this->frame().translated(superOrigin);
    QRectF const target(frame.x(), rootHeight - frame.y() - frame.height(), frame.width(), frame.height());
    double const shown = opacity * m_opacity;
    painter.save();
    painter.setOpacity(shown);
    QPainterPath shape;
    if (m_cornerRadius > 0)
        shape.addRoundedRect(target, m_cornerRadius, m_cornerRadius);
    else
        shape.addRect(target);
    if (m_masksToBounds)
        painter.setClipPath(shape, Qt::IntersectClip);
    if (m_backgroundColor.isValid() && m_backgroundColor.alpha() > 0) {
        if (m_cornerRadius > 0) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.fillPath(shape, m_backgroundColor);
            painter.setRenderHint(QPainter::Antialiasing, false);
        } else {
            painter.fillRect(target, m_backgroundColor);
        }
    }
    if (!m_contents.isNull() && !m_contentsRect.isEmpty()) {
        double const width = m_contents.width();
        double const height = m_contents.height();
        QRectF const source(m_contentsRect.x() * width,
                            (1.0 - m_contentsRect.y() - m_contentsRect.height()) * height,
                            m_contentsRect.width() * width, m_contentsRect.height() * height);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, !m_nearestFilter);
        painter.drawImage(target, m_contents, source);
    }
    drawInContext(painter, target);
    if (!m_sublayers.empty()) {
        std::vector<Layer const*> ordered;
        ordered.reserve(m_sublayers.size());
        for (auto const& layer : m_sublayers)
            ordered.push_back(layer.get());
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](Layer const* a, Layer const* b) { return a->m_zPosition < b->m_zPosition; });
        QPointF const origin = frame.topLeft() - m_bounds.topLeft();
        for (Layer const* layer : ordered)
            layer->renderAt(painter, origin, rootHeight, shown);
    }
    if (m_borderWidth > 0 && m_borderColor.isValid()) {
        QPainterPath ring = shape;
        QRectF const inner = target.adjusted(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
        QPainterPath hole;
        if (inner.isValid())
            hole.addRect(inner);
        painter.fillPath(ring.subtracted(hole), m_borderColor);
    }
    painter.restore();
}

} // namespace Zonepicker
