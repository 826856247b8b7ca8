// The timeline's scale between ticks and pixels, set by the window's zoom value: the conversions the
// timeline controller answers for every widget that places something in time, and the arithmetic of
// its zoom steps. The scale follows the shared zoom value on every call, so a zoom set anywhere
// (slider, menu, wheel) holds at once. The timeline controller owns one; main thread only.
#pragma once

#include "editor/core/widgets/SharedValue.h"

#include <limits>
#include <memory>
#include <optional>

namespace VtEditor {

class TimelineScale {
public:
    // The window's zoom value; its maximum (50) is the window's.
    explicit TimelineScale(std::shared_ptr<LimitedSharedValue<double>> zoom);

    // Pixels per tick for a zoom value, and the zoom value of a scale.
    static double pixelsPerTickForZoom(double zoom);
    static double zoomForPixelsPerTick(double pixelsPerTick);

    double zoom() const { return m_zoom->value; }
    double pixelsPerTick() const;

    // --- ticks to pixels --------------------------------------------------------------------------------
    double lengthForTime(long long ticks) const;
    // Raised to `minimumPixels` when that is not 0 and the length is smaller.
    double lengthForDuration(long long durationTicks, int minimumPixels) const;
    // x in the visible track area, with the view scrolled by `scrollPixels`.
    double positionForTime(long long ticks, int scrollPixels) const;

    // --- pixels to ticks --------------------------------------------------------------------------------
    // Truncated toward zero: the tick the pixel lies in.
    long long timeForPosition(double x, int scrollPixels) const;
    // The nearest whole duration, halves away from zero, so that a drag to the left moves as far as
    // the same drag to the right.
    long long durationForLength(double pixels) const;
    // The nearest tick for x in the timeline widget, whose track area starts after the side bar.
    long long timeForTimelineX(double x, int scrollPixels, double sideBarWidth) const;

    // --- zoom steps --------------------------------------------------------------------------------------
    // The scale one step in: a third more, at least 0.01 pixels per tick.
    double zoomInScale() const;
    // The scale one step out: a quarter less; there is no lower limit.
    double zoomOutScale() const;
    // The scale that shows `endTicks` in the track area with 100 pixels to spare; none for an empty
    // timeline.
    static std::optional<double> scaleToFit(long long endTicks, double timelineWidth, double headerWidth);
    // Sets the zoom value that gives the scale.
    void setScale(double pixelsPerTick);
    // By a wheel or gesture delta: half of it is added, and the zoom never falls below 0.
    void zoomBy(double delta);

private:
    std::shared_ptr<LimitedSharedValue<double>> m_zoom;
    // The scale of the zoom value it was last worked out for: a layout converts several times for
    // every widget it places, and the power is dear next to the rest.
    mutable double m_scaleZoom = std::numeric_limits<double>::quiet_NaN();
    mutable double m_scale = 0.0;
};

// After a zoom the view scrolls so that the playhead is back where it was on screen. The timeline
// controller answers for its playhead and horizontal scroll bar.
class ZoomScrollTarget {
public:
    virtual ~ZoomScrollTarget() = default;
    // The playhead's x in the timeline widget.
    virtual double playheadX() const = 0;
    virtual int scrollMaximum() const = 0;
    virtual int scrollPosition() const = 0;
    virtual void scrollBy(int pixels) = 0;
};

// Scrolls by the playhead's displacement from `playheadXBefore` (whole pixels), at most ten times,
// until the playhead is within a pixel of it or the view cannot scroll further that way.
void scrollToKeepPlayheadAt(int playheadXBefore, ZoomScrollTarget& target);

} // namespace VtEditor
