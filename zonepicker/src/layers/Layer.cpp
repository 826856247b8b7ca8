#include "zonepicker/layers/Layer.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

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

QRectF Layer::visualExtentInRoot() const {
    QRectF extent = frameInRoot();
    if (m_masksToBounds)
        return extent;
    for (auto const& layer : m_sublayers)
        extent |= layer->visualExtentInRoot();
    return extent;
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

void Layer::renderAt(QPainter& painter, QPointF superOrigin, double rootHeight, double opacity) const {
    if (m_hidden || m_opacity <= 0)
        return;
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
