// A drawn layer of the selection's overlays: a rectangle with a picture (through a contents
// rectangle), a fill, a border and rounded corners, and sublayers drawn over it in z order. Geometry
// follows the overlays' convention: origin at the lower left of the superlayer, y upward; a layer's
// place is its position, which its anchor point (in units of its size) sits on. Changes take effect at
// once; what moves smoothly is animated by LayerAnimator. The whole tree is painted with QPainter by
// the view that holds the root. Owned by shared pointers (a superlayer owns its sublayers); main
// thread only.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace Zonepicker {

class Layer : public std::enable_shared_from_this<Layer> {
public:
    static std::shared_ptr<Layer> create() { return std::shared_ptr<Layer>(new Layer); }
    virtual ~Layer() = default;
    Layer(Layer const&) = delete;
    Layer& operator=(Layer const&) = delete;

    // Geometry in the superlayer's coordinates.
    QPointF position() const { return m_position; }
    void setPosition(QPointF position);
    QRectF bounds() const { return m_bounds; }
    void setBounds(QRectF bounds);
    QPointF anchorPoint() const { return m_anchorPoint; }
    void setAnchorPoint(QPointF anchor);
    QRectF frame() const;
    // A kind may adjust what it is given (FixedSizeLayer keeps its size).
    virtual void setFrame(QRectF frame);
    // The frame in the root layer's coordinates.
    QRectF frameInRoot() const;

    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    double zPosition() const { return m_zPosition; }
    void setZPosition(double z);
    QString name() const { return m_name; }
    void setName(QString name) { m_name = std::move(name); }

    // The picture, and the part of it that fills the layer in units of its size (origin at the
    // picture's lower left).
    QImage contents() const { return m_contents; }
    void setContents(QImage contents);
    QRectF contentsRect() const { return m_contentsRect; }
    void setContentsRect(QRectF rect);
    // Enlarged pictures keep their square pixels.
    void setNearestFilter(bool nearest) { m_nearestFilter = nearest; }

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(QColor colour);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(QColor colour);
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool masks);
    // A soft copy of what the layer and its sublayers draw, in the colour at the opacity, moved by the
    // offset (y upward) and blurred by the radius, drawn beneath them. None while the opacity is 0.
    void setShadow(QColor colour, double opacity, QPointF offset, double radius);
    double shadowOpacity() const { return m_shadowOpacity; }

    void addSublayer(std::shared_ptr<Layer> layer);
    void removeFromSuperlayer();
    std::vector<std::shared_ptr<Layer>> const& sublayers() const { return m_sublayers; }
    Layer* superlayer() const { return m_superlayer; }

    // Places the sublayers whenever this layer's size or place changes (what constraints relative to
    // the superlayer do): the hook gets this layer.
    void setLayoutHook(std::function<void(Layer&)> hook);
    void layoutSublayers();

    // Whether the point (in the superlayer's coordinates) lies in this shown layer.
    bool hitTest(QPointF point) const;

    // The root calls this after every change anywhere in its tree with the part of the root that
    // changed (the view repaints that part).
    void setDisplayHook(std::function<void(QRectF)> hook) { m_displayHook = std::move(hook); }
    // This layer and what its sublayers cover need drawing anew.
    void setNeedsDisplay() const;
    // Everything this layer and its sublayers may draw on, in the root layer's coordinates, shown or not.
    QRectF visualExtentInRoot() const;

    // Paints this layer and its sublayers; rootHeight turns the y-up coordinates into the painter's.
    void render(QPainter& painter, double rootHeight) const;

protected:
    Layer() = default;
    // What a layer kind draws over its fill and picture, in the painter's (y-down) rectangle.
    virtual void drawInContext(QPainter& painter, QRectF rect) const {}

private:
    void invalidate(QRectF rootRect) const;
    // Changes the geometry by the function and asks for drawing where the layer was and now is.
    template <typename Change> void changeGeometry(Change change);
    void renderAt(QPainter& painter, QPointF superOrigin, double rootHeight, double opacity,
                  bool withShadow = true) const;
    void renderShadow(QPainter& painter, QPointF superOrigin, double rootHeight, double opacity) const;
    // What this layer and its sublayers draw on, without its own shadow.
    QRectF drawnExtentInRoot() const;

    QPointF m_position;
    QRectF m_bounds;
    QPointF m_anchorPoint{0.5, 0.5};
    bool m_hidden = false;
    double m_opacity = 1.0;
    double m_zPosition = 0;
    QString m_name;
    QImage m_contents;
    QRectF m_contentsRect{0, 0, 1, 1};
    bool m_nearestFilter = false;
    QColor m_backgroundColor;
    QColor m_borderColor;
    double m_borderWidth = 0;
    double m_cornerRadius = 0;
    bool m_masksToBounds = false;
    QColor m_shadowColor{0, 0, 0};
    double m_shadowOpacity = 0;
    QPointF m_shadowOffset;
    double m_shadowRadius = 0;
    std::vector<std::shared_ptr<Layer>> m_sublayers;
    Layer* m_superlayer = nullptr;
    std::function<void(QRectF)> m_displayHook;
    std::function<void(Layer&)> m_layoutHook;
};

} // namespace Zonepicker
