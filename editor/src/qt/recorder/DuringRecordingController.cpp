/*
 * Frames a region of the screen with four borderless windows lying outside its edges, in one
 * colour that pulses. A single animation drives all four: each value it yields goes through
 * setColour to every bar, which then repaints itself. The bars are placed once, in the
 * constructor, so a different region needs a new controller. Visibility and pulse are separate:
 * closeWindow leaves a running animation going, and doAnimation neither shows nor hides a bar.
 */
#include "editor/qt/recorder/DuringRecordingController.h"

#include "zonecommon/geometry/RectHelpers.h"
#include "zonecommon/geometry/ScreenList.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <cmath>

namespace VtEditor {

namespace {

constexpr int kFadeInMs = 250;

} // namespace

// One bar: a borderless window at the top, transparent for input, filled with the pulse's colour.
class DuringRecordingController::Bar : public BorderlessWindow {
public:
    explicit Bar(QRect const& frame) : BorderlessWindow(frame) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                       Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                       Qt::X11BypassWindowManagerHint);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setGeometry(frame);
    }
    void setColour(QColor const& colour) {
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), m_colour);
    }

private:
    QColor m_colour = DuringRecordingController::pulseStartColor();
};

// In bottom-up coordinates, so y - t lies below the region and y + h above it. The side bars fill
// the corners; the other two reach one unit into them, leaving no gap: for x 100 and width 300
// they run from 99 to 401.
std::array<QRectF, 4> DuringRecordingController::barFrames(QRectF region) {
    double const t = kBarThickness;
    double const x = region.x(), y = region.y(), w = region.width(), h = region.height();
    return {QRectF(x - t, y - t, t, h + 2 * t), QRectF(x + w, y - t, t, h + 2 * t),
            QRectF(x - 1, y - t, w + 2, t), QRectF(x - 1, y + h, w + 2, t)};
}

DuringRecordingController::DuringRecordingController(QRectF regionFrame) {
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    std::array<QRectF, 4> const frames = barFrames(regionFrame);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Bottom-up global coordinates to the window server's, then to the root window's.
        QRectF const root = screens.rootFromWindowServer(
            Zonecommon::RectHelpers::flippedRect(frames[i], screens.primaryHeight()));
        // Size is rounded apart from position, so a bar 4 wide at 10.5 stays 4 wide instead of
        // growing to the 5 pixels it touches.
        QRect const pixels(int(std::lround(root.x())), int(std::lround(root.y())),
                           int(std::lround(root.width())), int(std::lround(root.height())));
        m_windows[i] = std::make_unique<Bar>(pixels);
    }
    m_animation.setStartValue(pulseStartColor());
    m_animation.setEndValue(pulseEndColor());
    m_animation.setDuration(2000);
    QObject::connect(&m_animation, &QVariantAnimation::valueChanged,
                     [this](QVariant const& value) { setColour(value.value<QColor>()); });
    // Back and forth without end.
    QObject::connect(&m_animation, &QVariantAnimation::finished, [this] {
        // Qt emits finished only when a run reaches its end, not on stop(), so doAnimation(false)
        // is not undone here. A full cycle takes two runs, 4 seconds.
        m_animation.setDirection(m_animation.direction() == QAbstractAnimation::Forward
                                     ? QAbstractAnimation::Backward
                                     : QAbstractAnimation::Forward);
        m_animation.start();
    });
}

// Disconnected first, so that no late signal reaches bars being destroyed.
DuringRecordingController::~DuringRecordingController() {
    m_animation.disconnect();
    m_animation.stop();
}

// The controller keeps ownership; the pointers die with it.
std::array<QWidget*, 4> DuringRecordingController::windows() const {
    return {m_windows[0].get(), m_windows[1].get(), m_windows[2].get(), m_windows[3].get()};
}

void DuringRecordingController::setColour(QColor const& colour) {
    m_colour = colour;
    for (auto const& bar : m_windows)
        bar->setColour(colour);
}

void DuringRecordingController::showWindow() {
    for (auto const& bar : m_windows) {
        if (!bar->isVisible()) {
            // A bar that was not up fades in.
            bar->setWindowOpacity(0.0);
            // A bar already visible, even in mid-fade, is only raised. The bar is the fade's
            // parent, so the fade cannot outlive it.
            auto* fade = new QPropertyAnimation(bar.get(), "windowOpacity", bar.get());
            fade->setDuration(kFadeInMs);
            fade->setStartValue(0.0);
            fade->setEndValue(1.0);
            fade->start(QAbstractAnimation::DeleteWhenStopped);
        }
        bar->show();
        bar->raise();
    }
}

void DuringRecordingController::closeWindow() {
    for (auto const& bar : m_windows)
        bar->close();
}

void DuringRecordingController::doAnimation(bool on) {
    if (on) {
        m_animation.stop();
        // The last run may have been stopped on its way back.
        m_animation.setDirection(QAbstractAnimation::Forward);
        m_animation.start();
        return;
    }
    m_animation.stop();
    // Stopping leaves the bars at whatever colour the pulse had reached.
    setColour(pulseStartColor());
}

} // namespace VtEditor
