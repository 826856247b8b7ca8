// Which scale (pixels per tick) each clip widget of a timeline was last laid out at, and which widgets
// stood near what the timeline shows at the last look. With it a zoom lays out only the widgets near
// the view: the others keep the place an earlier scale gave them, far from the view, until a scroll
// or another zoom brings either that place or their true one near it. Each widget holds its own scale
// (read with the widget a zoom lays out anyway); this counts the widgets at each. Owned by the clip
// controller, which forgets every widget it lets go of; main thread only.
#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace VtEditor {

class MediaWidget;

class ClipWidgetScales {
public:
    // The widget stands where its clip's times put it at this scale.
    void placed(MediaWidget* widget, double pixelsPerTick);
    // The widget is gone, or no longer this controller's.
    void forget(MediaWidget* widget);
    // Whether the widget was last laid out at exactly this scale (false for one never laid out).
    static bool isPlacedAt(MediaWidget const* widget, double pixelsPerTick);
    // The scales other than this one that some widget still stands at, smallest first.
    std::vector<double> otherScales(double pixelsPerTick) const;
    // Of the scales other than this one, all but the `kept` that the most widgets stand at.
    std::vector<double> scarcestOtherScales(double pixelsPerTick, std::size_t kept) const;
    // Changes with every placing and forgetting.
    std::size_t revision() const { return m_revision; }

    // The widgets found near the view at the last look, sorted by address without repeats; a widget
    // that leaves the view is told so at the next look, so these are kept until then. Sorted
    // vectors, not hash sets: a zoom hands over hundreds, and a set's nodes cost an allocation each.
    std::vector<MediaWidget*> const& nearWidgets() const { return m_near; }
    void setNearWidgets(std::vector<MediaWidget*> near);
    void addNearWidgets(std::vector<MediaWidget*> const& widgets);
    // The widgets sorted by address without repeats, as nearWidgets holds them.
    static std::vector<MediaWidget*> sortedWidgets(std::vector<MediaWidget*> widgets);
    static bool holds(std::vector<MediaWidget*> const& sorted, MediaWidget const* widget);

private:
    // How many widgets stand at each scale.
    std::map<double, std::size_t> m_widgetsAt;
    std::vector<MediaWidget*> m_near;
    std::size_t m_revision = 0;
};

} // namespace VtEditor
