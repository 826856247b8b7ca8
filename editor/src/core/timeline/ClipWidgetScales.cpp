#include "editor/core/timeline/ClipWidgetScales.h"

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
    m_near.erase(const_cast<MediaWidget*>(widget));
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

} // namespace VtEditor
