/*
 * Counts the widgets at each layout scale, in step with the scale each widget stores itself.
 * Placing a widget moves it from one count to another, and a count that falls to zero is erased,
 * so the scale queries see only scales in use. A stored scale of 0.0 marks a widget that is not
 * counted. The near list is separate, but forgetting a widget clears it from both.
 */
#include "editor/core/timeline/ClipWidgetScales.h"

#include "editor/core/widgets/MediaWidget.h"

#include <algorithm>
#include <functional>

namespace VtEditor {

void ClipWidgetScales::placed(MediaWidget* widget, double pixelsPerTick) {
    ++m_revision;
    double const before = widget->layoutScale();
    if (before == pixelsPerTick)
        return;
    // Example: the only widget at 0.5 is placed at 2.0; the 0.5 entry is erased and the count at
    // 2.0 grows by one.
    if (before != 0.0) {
        auto const at = m_widgetsAt.find(before);
        if (at != m_widgetsAt.end() && --at->second == 0)
            m_widgetsAt.erase(at);
    }
    widget->setLayoutScale(pixelsPerTick);
    ++m_widgetsAt[pixelsPerTick];
}

void ClipWidgetScales::forget(MediaWidget* widget) {
    ++m_revision;
    auto const near = std::lower_bound(m_near.begin(), m_near.end(), widget, std::less<MediaWidget const*>());
    if (near != m_near.end() && *near == widget)
        m_near.erase(near);
    double const scale = widget->layoutScale();
    if (scale == 0.0)
        return;
    auto const at = m_widgetsAt.find(scale);
    if (at != m_widgetsAt.end() && --at->second == 0)
        m_widgetsAt.erase(at);
    widget->setLayoutScale(0.0);
}

bool ClipWidgetScales::isPlacedAt(MediaWidget const* widget, double pixelsPerTick) {
    // Without the second test, a widget never laid out would pass as placed at 0.0.
    return widget->layoutScale() == pixelsPerTick && pixelsPerTick != 0.0;
}

std::vector<double> ClipWidgetScales::otherScales(double pixelsPerTick) const {
    std::vector<double> scales;
    for (auto const& [scale, widgets] : m_widgetsAt) {
        if (scale != pixelsPerTick)
            scales.push_back(scale);
    }
    return scales;
}

std::vector<double> ClipWidgetScales::scarcestOtherScales(double pixelsPerTick, std::size_t kept) const {
    std::vector<std::pair<std::size_t, double>> byWidgets;
    for (auto const& [scale, widgets] : m_widgetsAt) {
        if (scale != pixelsPerTick)
            byWidgets.emplace_back(widgets, scale);
    }
    if (byWidgets.size() <= kept)
        return {};
    // Pairs sort by count, then by scale. With counts 3 at 0.5, 1 at 1.0 and 7 at 2.0, and one
    // kept, the result is 1.0, 0.5.
    std::sort(byWidgets.begin(), byWidgets.end());
    std::vector<double> scarcest;
    for (std::size_t i = 0; i + kept < byWidgets.size(); ++i)
        scarcest.push_back(byWidgets[i].second);
    return scarcest;
}

std::vector<MediaWidget*> ClipWidgetScales::sortedWidgets(std::vector<MediaWidget*> widgets) {
    if (!std::is_sorted(widgets.begin(), widgets.end(), std::less<MediaWidget*>()))
        std::sort(widgets.begin(), widgets.end(), std::less<MediaWidget*>());
    // std::unique drops only neighbouring repeats, so the sort must come first.
    widgets.erase(std::unique(widgets.begin(), widgets.end()), widgets.end());
    return widgets;
}

// The vector must be in sortedWidgets order, or the binary search can miss.
bool ClipWidgetScales::holds(std::vector<MediaWidget*> const& sorted, MediaWidget const* widget) {
    return std::binary_search(sorted.begin(), sorted.end(), widget, std::less<MediaWidget const*>());
}

void ClipWidgetScales::setNearWidgets(std::vector<MediaWidget*> near) {
    m_near = sortedWidgets(std::move(near));
}

void ClipWidgetScales::addNearWidgets(std::vector<MediaWidget*> const& widgets) {
    std::vector<MediaWidget*> all = m_near;
    all.insert(all.end(), widgets.begin(), widgets.end());
    m_near = sortedWidgets(std::move(all));
}

} // namespace VtEditor
