// The caption editor's duration slider: `CaptionSlider`, a QSlider over seconds that tells its
// delegate when a press begins and ends, drawn by its `DurationSliderCell` in the dark heads-up look:
// a rounded track in the colours of a theme of the dark control set, a red fill from the start of the
// bar to 2 pixels past the knob's left edge, and a knob picture for rest, pressed and disabled.
// Qt has no cells: the slider owns its cell and hands it the bar and knob rectangles when it paints.
// Main thread only.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSlider>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class QPainter;

namespace VtEditor {

class DurationSliderCell {
public:
    // The control sizes the bar's placement knows.
    enum ControlSize { RegularControlSize = 0, SmallControlSize = 1, MiniControlSize = 2 };

    // The gradient theme of the dark control set.
    DurationSliderCell();
    // From an archive: its "themeKey", else the gradient theme's key.
    explicit DurationSliderCell(QVariantMap const& coder);
    void encodeWithCoder(QVariantMap& coder) const;

    // The key under which the gradient theme is registered with the dark control set's theme manager
    // (registered on first use).
    static QString gradientThemeKey();

    QString const& themeKey() const { return m_themeKey; }
    void setThemeKey(QString key) { m_themeKey = std::move(key); }
    QImage const& knobImage() const { return m_knobImage; }
    void setKnobImage(QImage image) { m_knobImage = std::move(image); }
    QImage const& knobDownImage() const { return m_knobDownImage; }
    void setKnobDownImage(QImage image) { m_knobDownImage = std::move(image); }
    QImage const& knobDisabledImage() const { return m_knobDisabledImage; }
    void setKnobDisabledImage(QImage image) { m_knobDisabledImage = std::move(image); }

    // What the drawing depends on besides the rectangles; the slider sets them before it paints.
    ControlSize controlSize = RegularControlSize;
    int numberOfTickMarks = 0;
    // 0: below the bar; anything else: above.
    int tickMarkPosition = 0;
    bool enabled = true;
    bool highlighted = false;
    // The knob's rectangle in the slider, which the fill runs to.
    QRectF knobRect;

    // The bar as it is drawn for the rectangle the slider gives.
    QRectF barRectangle(QRectF const& rect) const;
    void drawBarInside(QPainter& painter, QRectF const& rect, bool flipped) const;
    void drawKnob(QPainter& painter, QRectF const& knob) const;
    // The track is always this cell's own drawing.
    static bool usesCustomTrackImage() { return true; }

private:
    void commonInit();

    QString m_themeKey;
    QImage m_knobImage;
    QImage m_knobDownImage;
    QImage m_knobDisabledImage;
};

class CaptionSlider;

// Told around every mouse gesture on the slider.
class CaptionSliderDelegate {
public:
    virtual ~CaptionSliderDelegate() = default;
    virtual void didBeginMovingSlider(CaptionSlider* slider) = 0;
    virtual void didEndMovingSlider(CaptionSlider* slider) = 0;
};

// Seconds as a horizontal slider; QSlider's integer steps are thousandths of a second.
class CaptionSlider : public QSlider {
public:
    explicit CaptionSlider(QWidget* parent = nullptr);
    ~CaptionSlider() override;

    void setDelegate(CaptionSliderDelegate* delegate) { m_delegate = delegate; }
    CaptionSliderDelegate* delegate() const { return m_delegate; }
    // The slider takes over the old cell's tick settings.
    void setCell(std::unique_ptr<DurationSliderCell> cell);
    DurationSliderCell* cell() const { return m_cell.get(); }

    double doubleValue() const;
    void setDoubleValue(double seconds);
    double minValue() const;
    void setMinValue(double seconds);
    double maxValue() const;
    void setMaxValue(double seconds);
    // Where the knob is drawn now.
    QRectF knobRect() const;
    QRectF barRect() const;

    // Told of each value a mouse gesture moves the knob to.
    std::function<void(double seconds)> valueMovedByUser;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followMouse(QMouseEvent* event);

    static constexpr double kStepsPerSecond = 1000.0;

    CaptionSliderDelegate* m_delegate = nullptr;
    std::unique_ptr<DurationSliderCell> m_cell;
    bool m_tracking = false;
    // Where in the knob the pointer holds it.
    double m_grabOffset = 0.0;
};

} // namespace VtEditor
