#include "editor/core/timeline/ClipWidgetScales.h"

#include <algorithm>
#include <functional>

namespace VtEditor {

void ClipWidgetScales::placed(MediaWidget const* widget, double pixelsPerTick) {
    ++m_revision;
    auto const [entry, added] = m_scaleOf.try_emplace(widget, pixelsPerTick);
    if (!added) {
        if (entry->second == pixelsPerTick)
            return;
        auto const before = m_widgetsAt.find(entry->second);
        if (before != m_widgetsAt.end() && --before->second == 0)
            m_widgetsAt.erase(before);
        entry->second = pixelsPerTick;
    }
    ++m_widgetsAt[pixelsPerTick];
}

void ClipWidgetScales::forget(MediaWidget const* widget) {
    ++m_revision;
    auto const near = std::lower_bound(m_near.begin(), m_near.end(), widget, std::less<MediaWidget const*>());
    if (near != m_near.end() && *near == widget)
        m_near.erase(near);
    auto const entry = m_scaleOf.find(widget);
    if (entry == m_scaleOf.end())
        return;
    auto const at = m_widgetsAt.find(entry->second);
    if (at != m_widgetsAt.end() && --at->second == 0)
        m_widgetsAt.erase(at);
    m_scaleOf.erase(entry);
}

bool ClipWidgetScales::isPlacedAt(MediaWidget const* widget, double pixelsPerTick) const {
    auto const entry = m_scaleOf.find(widget);
    return entry != m_scaleOf.end() && entry->second == pixelsPerTick;
}

std::vector<double> ClipWidgetScales::otherScales(double pixelsPerTick) const {
    std::vector<double> scales;
    for (auto const& [scale, widgets] : m_widgetsAt) {
        if (scale != pixelsPerTick)
            scales.push_back(scale);
    }
    return scales;
}

std::vector<MediaWidget*> ClipWidgetScales::sortedWidgets(std::vector<MediaWidget*> widgets) {
    if (!std::is_sorted(widgets.begin(), widgets.end(), std::less<MediaWidget*>()))
        std::sort(widgets.begin(), widgets.end(), std::less<MediaWidget*>());
    widgets.erase(std::unique(widgets.begin(), widgets.end()), widgets.end());
    return widgets;
}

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
