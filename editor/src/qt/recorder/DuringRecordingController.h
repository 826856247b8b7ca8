// The thin frame around a region while it is recorded: four bars 5 points thick lying just outside the
// region (left, right, bottom, top), above every window, letting clicks through to what lies below,
// pulsing slowly between blue and green while recording runs and steady blue while paused. Without a
// compositing manager the bars are opaque. The region is given in global bottom-up coordinates (origin
// at the lower left of the first display). Made by the application shell when recording of a region
// starts, dropped when it ends. Main thread only.
#pragma once

#include "editor/qt/widgets/BorderlessWindow.h"

#include <QColor>
#include <QRectF>
#include <QVariantAnimation>
#include <array>
#include <memory>

namespace VtEditor {

class DuringRecordingController {
public:
    static constexpr double kBarThickness = 5.0;
    static QColor pulseStartColor() { return QColor(110, 171, 255); }
    static QColor pulseEndColor() { return QColor(0, 255, 0); }

    explicit DuringRecordingController(QRectF regionFrame);
    ~DuringRecordingController();
    DuringRecordingController(DuringRecordingController const&) = delete;
    DuringRecordingController& operator=(DuringRecordingController const&) = delete;

    void showWindow();
    void closeWindow();
    void doAnimation(bool on);

    // The bars in bottom-up global coordinates, in the order left, right, bottom, top.
    static std::array<QRectF, 4> barFrames(QRectF regionFrame);
    // The bar windows, in the same order.
    std::array<QWidget*, 4> windows() const;
    QColor currentColor() const { return m_colour; }

private:
    class Bar;
    void setColour(QColor const& colour);

    std::array<std::unique_ptr<Bar>, 4> m_windows;
    QVariantAnimation m_animation;
    QColor m_colour = pulseStartColor();
};

} // namespace VtEditor
