/*
 * Draws a slider over seconds and turns mouse gestures into values. `CaptionSlider` holds the
 * value and the gesture state; on each paint it copies its enabled and pressed state and the
 * knob's rectangle into the cell, which then draws the bar and, over it, the knob. A gesture runs
 * from press through moves to release: `m_tracking` is set in between, and only then are value
 * changes reported through `valueMovedByUser`. Painting and hit testing share `knobRect`, so the
 * knob is grabbed where it is drawn.
 */
#include "editor/qt/properties/Caption/DurationSliderCell.h"

#include "editor/qt/recorder/RecorderThemes.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <cmath>
#include <stdexcept>

namespace VtEditor {

namespace {

constexpr int kKnobSize = 11;

// The knob pictures of the dark control set: a round knob, darker while pressed, faint when off.
QImage knobPicture(QColor const& face, QColor const& rim) {
    QImage image(kKnobSize, kKnobSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so the area around the circle must be cleared before
    // drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(rim, 1.0));
    painter.setBrush(face);
    // The circle spans 0.5 to 10.5, so its 1 pixel rim reaches exactly 0 and 11 and is not cut off
    // by the image's edge.
    painter.drawEllipse(QRectF(0.5, 0.5, kKnobSize - 1.0, kKnobSize - 1.0));
    return image;
}

QImage applicationImageNamed(QString const& name) {
    if (name == QLatin1String("Knob"))
        return knobPicture(QColor(214, 214, 214), QColor(40, 40, 40));
    if (name == QLatin1String("KnobDown"))
        return knobPicture(QColor(150, 150, 150), QColor(40, 40, 40));
    if (name == QLatin1String("KnobDisabled"))
        return knobPicture(QColor(90, 90, 90), QColor(50, 50, 50));
    // An unknown name gives a null image, which `commonInit` turns into an exception.
    return QImage();
}

GradientTheme const& themeNamed(QString const& key) {
    // Called for its side effect: a cell restored with an archived key may not have registered the
    // gradient theme yet, and the fallback below needs it.
    DurationSliderCell::gradientThemeKey();
    GradientTheme const* theme = ThemeManager::defaultManager().themeForKey(key);
    if (!theme)
        theme = ThemeManager::defaultManager().themeForKey(DurationSliderCell::gradientThemeKey());
    return *theme;
}

} // namespace

QString DurationSliderCell::gradientThemeKey() {
    static QString const key = [] {
        QString const name = QStringLiteral("gradientTheme");
        // A theme already registered under this name is kept. The static initialiser runs this
        // check once per process.
        if (!ThemeManager::defaultManager().themeForKey(name))
            ThemeManager::defaultManager().setTheme(std::make_unique<GradientTheme>(), name);
        return name;
    }();
    return key;
}

DurationSliderCell::DurationSliderCell() : m_themeKey(gradientThemeKey()) {
    commonInit();
}

// The archived key is taken unchecked; if no theme is registered under it, `themeNamed` falls back
// to the gradient theme when the bar is drawn.
DurationSliderCell::DurationSliderCell(QVariantMap const& coder)
    : m_themeKey(coder.contains(QStringLiteral("themeKey"))
                     ? coder.value(QStringLiteral("themeKey")).toString()
                     : gradientThemeKey()) {
    commonInit();
}

void DurationSliderCell::encodeWithCoder(QVariantMap& coder) const {
    coder.insert(QStringLiteral("themeKey"), m_themeKey);
}

void DurationSliderCell::commonInit() {
    m_knobImage = applicationImageNamed(QStringLiteral("Knob"));
    if (m_knobImage.isNull())
        throw std::logic_error("Duration slider - no knob image");
    m_knobDownImage = applicationImageNamed(QStringLiteral("KnobDown"));
    if (m_knobDownImage.isNull())
        throw std::logic_error("Duration slider - no knobDown image");
    m_knobDisabledImage = applicationImageNamed(QStringLiteral("KnobDisabled"));
    if (m_knobDisabledImage.isNull())
        throw std::logic_error("Duration slider - no knobDisabled image");
}

QRectF DurationSliderCell::barRectangle(QRectF const& rect) const {
    double const x = rect.x();
    double const y = rect.y();
    double const w = rect.width();
    double const h = rect.height();
    double top = 0.0;
    switch (controlSize) {
    case RegularControlSize:
        top = numberOfTickMarks == 0  ? (y + h) / 2.0 - 2.5 + y
              : tickMarkPosition != 0 ? y + h - 10.0
                                      : y + 4.0;
        return QRectF(x + 2.5, top + 0.5, w - 5.0, 5.0);
    case SmallControlSize:
        top = numberOfTickMarks == 0  ? (y + h) / 2.0 - 2.5 + y
              : tickMarkPosition != 0 ? y + h - 8.0
                                      : y + 2.0;
        return QRectF(x + 0.5, top + 0.5, w - 1.0, 5.0);
    case MiniControlSize:
        top = numberOfTickMarks == 0  ? (y + h) / 2.0 - 2.0 + y
              : tickMarkPosition != 0 ? y + h - 6.0
                                      : y + 2.0;
        return QRectF(x + 0.5, top + 0.5, w - 1.0, 3.0);
    }
    return rect;
}

void DurationSliderCell::drawBarInside(QPainter& painter, QRectF const& rect, bool) const {
    QRectF const bar = barRectangle(rect);
    QPainterPath track;
    track.addRoundedRect(bar, 2.0, 2.0);
    GradientTheme const& theme = themeNamed(m_themeKey);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (enabled) {
        painter.fillPath(track, theme.sliderTrackColor());
        QPainterPath fill;
        // With the bar starting at 2.5 and the knob at 50, the width is 49.5, so the fill ends at
        // 52, under the knob that is drawn later.
        fill.addRoundedRect(QRectF(bar.x(), bar.y(), knobRect.x() - bar.x() + 2.0, bar.height()), 2.0, 2.0);
        QColor red;
        red.setRgbF(186.0 / 255.0, 0.0, 1.0 / 255.0, 0.6);
        painter.fillPath(fill, red);
        // Stroked last, so that the translucent red does not tint the outline.
        painter.strokePath(track, QPen(theme.strokeColor(), 1.0));
    } else {
        painter.fillPath(track, theme.disabledSliderTrackColor());
        painter.strokePath(track, QPen(theme.disabledStrokeColor(), 1.0));
    }
    painter.restore();
}

void DurationSliderCell::drawKnob(QPainter& painter, QRectF const& knob) const {
    // The pressed picture wins over the disabled one. Pictures are drawn unscaled at the
    // rectangle's top left, so a replacement should match the knob's size.
    QImage const& image = highlighted ? m_knobDownImage : enabled ? m_knobImage : m_knobDisabledImage;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1.0);
    painter.drawImage(knob.topLeft(), image);
    painter.restore();
}

// ----- the slider -----------------------------------------------------------------------------------------

CaptionSlider::CaptionSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    m_cell = std::make_unique<DurationSliderCell>();
    // `valueChanged` also fires for values set by code or the keyboard; the `m_tracking` test
    // keeps those from being reported as mouse moves.
    connect(this, &QSlider::valueChanged, this, [this](int) {
        if (m_tracking && valueMovedByUser)
            valueMovedByUser(doubleValue());
    });
}

CaptionSlider::~CaptionSlider() = default;

void CaptionSlider::setCell(std::unique_ptr<DurationSliderCell> cell) {
    // The remaining drawing state needs no copying, since `paintEvent` sets it before each
    // drawing.
    if (m_cell && cell) {
        cell->controlSize = m_cell->controlSize;
        cell->numberOfTickMarks = m_cell->numberOfTickMarks;
        cell->tickMarkPosition = m_cell->tickMarkPosition;
    }
    m_cell = std::move(cell);
    update();
}

double CaptionSlider::doubleValue() const {
    return value() / kStepsPerSecond;
}
void CaptionSlider::setDoubleValue(double seconds) {
    // Rounded rather than truncated, because a product such as 1.005 * 1000 can come out just
    // below the whole step.
    setValue(int(std::lround(seconds * kStepsPerSecond)));
}
double CaptionSlider::minValue() const {
    return minimum() / kStepsPerSecond;
}
void CaptionSlider::setMinValue(double seconds) {
    setMinimum(int(std::lround(seconds * kStepsPerSecond)));
}
double CaptionSlider::maxValue() const {
    return maximum() / kStepsPerSecond;
}
void CaptionSlider::setMaxValue(double seconds) {
    setMaximum(int(std::lround(seconds * kStepsPerSecond)));
}

QRectF CaptionSlider::barRect() const {
    return QRectF(rect());
}

// The left edge travels over the width less the knob. At a width of 111 and a range of 0 to 1000
// the span is 100, so value 500 puts the knob at 50. `followMouse` must use the same span to
// invert this.
QRectF CaptionSlider::knobRect() const {
    int const span = width() - kKnobSize;
    int const x = QStyle::sliderPositionFromValue(minimum(), maximum(), value(), span);
    return QRectF(x, (height() - kKnobSize) / 2, kKnobSize, kKnobSize);
}

void CaptionSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    // The delegate hears of the gesture before the press can change the value.
    if (m_delegate)
        m_delegate->didBeginMovingSlider(this);
    m_tracking = true;
    setSliderDown(true);
    // Taken by the knob, it keeps its place under the pointer; elsewhere the knob jumps there.
    QRectF const knob = knobRect();
    bool const onKnob = knob.contains(event->position());
    // Held 3 pixels into a knob at 50, a pointer moved to 63 puts the knob at 60. Off the knob,
    // half its size centres it on the pointer.
    m_grabOffset = onKnob ? event->position().x() - knob.x() : kKnobSize / 2.0;
    if (!onKnob)
        followMouse(event);
    update();
    event->accept();
}

// The knob goes where the pointer is, within the bar.
void CaptionSlider::followMouse(QMouseEvent* event) {
    int const position = int(std::lround(event->position().x() - m_grabOffset));
    // Qt limits positions beyond either end to the minimum or maximum, so dragging outside the
    // slider is harmless.
    setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), position, width() - kKnobSize));
    update();
}

void CaptionSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!m_tracking) {
        event->ignore();
        return;
    }
    followMouse(event);
    event->accept();
}

void CaptionSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_tracking) {
        event->ignore();
        return;
    }
    // The final position is applied while `m_tracking` is still set, so its value is reported
    // before the delegate is told that the gesture ended.
    followMouse(event);
    m_tracking = false;
    setSliderDown(false);
    update();
    if (m_delegate)
        m_delegate->didEndMovingSlider(this);
    event->accept();
}

void CaptionSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_cell->enabled = isEnabled();
    m_cell->highlighted = isSliderDown();
    m_cell->knobRect = knobRect();
    m_cell->drawBarInside(painter, barRect(), false);
    m_cell->drawKnob(painter, m_cell->knobRect);
}

} // namespace VtEditor
