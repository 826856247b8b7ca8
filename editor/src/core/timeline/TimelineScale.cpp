#include "editor/core/timeline/TimelineScale.h"

#include <algorithm>
#include <cmath>

namespace VtEditor {

namespace {

// Each zoom unit multiplies the scale by 2^0.226…: the slider's 50 units run from about 105 ticks a
// pixel to 24 pixels a tick.
constexpr double kZoomExponent = 0.22605746116430267;
constexpr double kTicksPerPixelAtZoomZero = 105.26708236843938;
constexpr double kFitMarginPixels = 100.0;
constexpr double kMinimumZoomInScale = 0.01;

} // namespace

TimelineScale::TimelineScale(std::shared_ptr<LimitedSharedValue<double>> zoom) : m_zoom(std::move(zoom)) {}

double TimelineScale::pixelsPerTickForZoom(double zoom) {
    return std::exp2(zoom * kZoomExponent) / kTicksPerPixelAtZoomZero;
}

double TimelineScale::zoomForPixelsPerTick(double pixelsPerTick) {
    double const zoom = std::log2(pixelsPerTick * kTicksPerPixelAtZoomZero) / kZoomExponent;
    // A scale read back from a saved document comes a rounding error off the whole zoom unit it was
    // saved at; the slider's maximum must come back as the maximum, not a hair below it.
    double const whole = std::round(zoom);
    return std::abs(zoom - whole) < 1e-9 ? whole : zoom;
}

double TimelineScale::pixelsPerTick() const {
    double const value = zoom();
    // A zoom value that is not a number matches none and is worked out every time.
    if (value != m_scaleZoom) {
        m_scale = pixelsPerTickForZoom(value);
        m_scaleZoom = value;
    }
    return m_scale;
}

double TimelineScale::lengthForTime(long long ticks) const {
    return pixelsPerTick() * static_cast<double>(ticks);
}

double TimelineScale::lengthForDuration(long long durationTicks, int minimumPixels) const {
    double const length = lengthForTime(durationTicks);
    if (minimumPixels != 0 && length < minimumPixels)
        return minimumPixels;
    return length;
}

double TimelineScale::positionForTime(long long ticks, int scrollPixels) const {
    return lengthForTime(ticks) - scrollPixels;
}

long long TimelineScale::timeForPosition(double x, int scrollPixels) const {
    return static_cast<long long>((x + scrollPixels) / pixelsPerTick());
}

long long TimelineScale::durationForLength(double pixels) const {
    return std::llround(pixels / pixelsPerTick());
}

long long TimelineScale::timeForTimelineX(double x, int scrollPixels, double sideBarWidth) const {
    return durationForLength(scrollPixels + x - sideBarWidth);
}

double TimelineScale::zoomInScale() const {
    return std::max(kMinimumZoomInScale, pixelsPerTick() * 4.0 / 3.0);
}

double TimelineScale::zoomOutScale() const {
    return pixelsPerTick() * 3.0 * 0.25;
}

std::optional<double> TimelineScale::scaleToFit(long long endTicks, double timelineWidth,
                                                double headerWidth) {
    if (endTicks <= 0)
        return std::nullopt;
    return (timelineWidth - headerWidth - kFitMarginPixels) / static_cast<double>(endTicks);
}

void TimelineScale::setScale(double pixelsPerTick) {
    m_zoom->setValue(zoomForPixelsPerTick(pixelsPerTick));
}

void TimelineScale::zoomBy(double delta) {
    m_zoom->setValue(std::max(0.0, zoom() + delta * 0.5));
}

void scrollToKeepPlayheadAt(int playheadXBefore, ZoomScrollTarget& target) {
    constexpr int kMaximumPasses = 10;
    for (int pass = 1;; ++pass) {
        int const displacement =
            std::min(static_cast<int>(target.playheadX()) - playheadXBefore, target.scrollMaximum());
        target.scrollBy(displacement);
        if (displacement >= -1 && displacement <= 1)
            return;
        if (pass >= kMaximumPasses)
            return;
        int const position = target.scrollPosition();
        if (position == target.scrollMaximum() || position == 0)
            return;
    }
}

} // namespace VtEditor
