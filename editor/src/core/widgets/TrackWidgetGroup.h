// The three widgets that show one track and move together: the track widget in the track region,
// its header in the side bar and the splitter at the header's edge. The group makes them through the
// widget factory, owns them, lays them out, gives them their context menus and answers the mixer
// controller's geometry questions. The mixer controller owns the groups. Main thread only.
#pragma once

#include "editor/core/datatypes/Rect.h"
#include "editor/core/widgets/WidgetObserver.h"

#include <functional>
#include <memory>

namespace VtMediaLib {
class Track;
}

namespace VtEditor {

class AbstractWidgetFactory;
class MediaControllerInterface;
class MixerController;
class TrackHeaderWidget;
class TrackSplitterWidget;
class TrackWidget;
class ZuSelectedObjects;

class TrackWidgetGroup : public WidgetObserver {
public:
    static double defaultTrackHeight() { return 54.0; }

    TrackWidgetGroup(std::shared_ptr<VtMediaLib::Track const> track, MixerController* mixer,
                     MediaControllerInterface* mediaController, std::shared_ptr<ZuSelectedObjects> selection,
                     AbstractWidgetFactory& factory);
    // Gives up the three widgets.
    ~TrackWidgetGroup() override;
    TrackWidgetGroup(TrackWidgetGroup const&) = delete;
    TrackWidgetGroup& operator=(TrackWidgetGroup const&) = delete;

    // The track widget went: forget it.
    void widgetDeleted(Widget* widget) override;

    TrackWidget* trackWidget() const { return m_trackWidget; }
    // Null when the factory made none, as is the splitter.
    TrackHeaderWidget* trackHeaderWidget() const { return m_header; }
    TrackSplitterWidget* trackSplitterWidget() const { return m_splitter; }
    std::shared_ptr<VtMediaLib::Track const> track() const;

    // Geometry, from the track widget.
    int height() const;
    int bottom() const;
    int mediaHeight() const;
    Rect trackGeometry() const;
    Rect trackGlobalGeometry() const;
    Rect trackMediaGlobalGeometry() const;
    // From the header's left to the track's right edge; needs a header.
    Rect geometry() const;

    // Layout. Each keeps the header (when there is one) beside the track and the splitter at its edge.
    void setGeometry(Rect const& rect);
    void setTrackGeometry(Rect const& rect);
    void setTrackGeometryWithAnimation(Rect const& rect, std::function<void()> onDone);
    void setHeight(double height);
    void setHeightForMediaHeight(int mediaHeight);
    int trackHeightForMediaHeight(int mediaHeight) const;
    void moveTop(double y);
    void moveTrack(double y);
    void moveHeader(double y);
    void moveSplitter();
    // At the header's top (orientation BottomUp) or its bottom (any other orientation).
    void moveSplitterToYPosition(int y, bool animate);
    void offset(double dy);
    void resizeWidth(double totalWidth, double headerWidth);
    // Horizontal scrolling by x pixels.
    void scroll(double x);

    // A track shown only while a drag offers it to a clip.
    void setIsTentative(bool tentative);
    bool isTentative() const { return m_isTentative; }
    void setShowTrackParameters(bool show) {}
    void updateParameterMenu() {}

    // The context menus' actions and their enabled tests.
    void selectAll();
    bool trackMediaSelectable() const;
    void deleteTrack();
    bool trackDeletable() const;
    void minimizeTrack();
    void maximizeTrack();
    bool trackIsMinimizable() const;
    bool trackIsMaximizable() const;

private:
    void addMenuItems();
    // Animates this group's track to `height` through the mixer controller's layout.
    void resizeTrackTo(int height);

    TrackWidget* m_trackWidget = nullptr;
    TrackHeaderWidget* m_header = nullptr;
    TrackSplitterWidget* m_splitter = nullptr;
    MixerController* m_mixer;
    bool m_isTentative = false;
    std::shared_ptr<ZuSelectedObjects> m_selection;
};

} // namespace VtEditor
