// Selecting by dragging on the timeline: a plain drag on the empty track area draws a rubber band
// that selects the clips it touches; a drag begun with Shift draws a region, a time range over whole
// tracks whose moving edge snaps. A double click selects the gap under the pointer, a triple click
// stretches the selected region over all tracks, a Shift-drag on the ruler selects a time range over
// all tracks. The committed region is an entry of the selection, shown by one area widget that this
// controller makes and deletes; dragging that widget's edges or body edits the region. One per
// timeline, made and owned by the timeline controller; main thread only.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/PlayheadTrackWidget.h"
#include "editor/core/widgets/RegionSelectionControllerInterface.h"
#include "editor/core/widgets/ResizeEventHandler.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Range.h"

#include <list>
#include <memory>
#include <vector>

namespace VtMediaLib {
class CommandHistory;
class Media;
class Track;
} // namespace VtMediaLib

namespace VtEditor {

class AbstractWidgetFactory;
class Rect;
class SelectedRegion;
class TimelineControllerInterface;
class ZuSelectedObjects;

class RegionSelectionController : public RegionSelectionControllerInterface,
                                  public MouseHandler<DecoratedWidget>,
                                  public MouseHandler<PlayheadTrackWidget>,
                                  public VtMediaLib::Observer,
                                  public ResizeEventHandler {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using MediaList = std::list<MediaPtr>;
    using TrackPtr = std::shared_ptr<VtMediaLib::Track const>;

    // Attaches to the timeline's selection, when it has one, until destroyed.
    RegionSelectionController(TimelineControllerInterface* timeline,
                              std::shared_ptr<VtMediaLib::CommandHistory const> commandHistory);
    ~RegionSelectionController() override;
    RegionSelectionController(RegionSelectionController const&) = delete;
    RegionSelectionController& operator=(RegionSelectionController const&) = delete;

    // --- the committed region's area widget: grabbing an edge within 4 pixels resizes, else moves ----
    bool mousePressEvent(AreaSelectionWidget* widget, MouseEvent* event) override;
    void mouseDragEvent(AreaSelectionWidget* widget, MouseEvent* event) override;
    void mouseReleaseEvent(AreaSelectionWidget* widget, MouseEvent* event) override;
    Cursor* cursorWithName(std::string const& name) override;
    bool isSelectedRegionEmpty() const override;
    // The area widget's "Delete Range" and "Ripple Delete Range".
    void deleteRegion(bool ripple) override;

    // --- the empty track area (the track region widget's handler) ------------------------------------
    bool mousePressEvent(DecoratedWidget* widget, MouseEvent* event) override;
    void mouseDragEvent(DecoratedWidget* widget, MouseEvent* event) override;
    void mouseReleaseEvent(DecoratedWidget* widget, MouseEvent* event) override;

    // --- the ruler, forwarded by the timeline controller for Shift-drags ------------------------------
    bool mousePressEvent(PlayheadTrackWidget* widget, MouseEvent* event) override;
    void mouseDragEvent(PlayheadTrackWidget* widget, MouseEvent* event) override;
    void mouseReleaseEvent(PlayheadTrackWidget* widget, MouseEvent* event) override;

    // The selection changed, or the timeline zoomed or scrolled: the area widget follows the region.
    void observerUpdate() override;
    void resizeEvent(Widget* widget, Size const& newSize) override;
    void update() { observerUpdate(); }
    void updateAllWidgets() { observerUpdate(); }

    // Shift at the press draws regions; without it the drag selects clips.
    virtual bool selectionMode(MouseEvent* event) const;
    virtual bool regionMode(MouseEvent* event) const;

    // The track region widget, which holds the area widget.
    void setParentWidget(Widget* parent) { m_parentWidget = parent; }

    // Selects exactly these clips unless they are those selected last; needs the area widget.
    void updateMediaSelection(MediaList const& clips);
    // Stretches the rubber band vertically over whole tracks (coordinates of the area widget's parent).
    Rect updateZonepicking(Rect const& local, Rect const& global);
    // Commits the current range as a region over the tracks, or drops the area widget.
    void selectTrackRegion(std::vector<TrackPtr> const& tracks, bool aboveTopTrack);
    // Places the area widget over the current region's time and tracks.
    void resizeAreaSelectionWidget();
    bool isRegionSelected() const { return m_areaWidget != nullptr; }

    // --- setting the region from the ruler, the keyboard and the edit menu -----------------------------
    // The time of the edge the last drag moved; the argument is not used.
    long long leadingEdgeTime(long long time) const;
    // A region from the anchor to t over all tracks, added to the selection.
    void selectTimes(long long anchor, long long t);
    // Moves the edge of the current region away from its anchor (or the nearer edge) to t.
    void updateRegionToTime(long long t);
    // Grows or shrinks the region at the edge that lies one step from `to`, or starts afresh.
    void adjustRegionSelection(long long from, long long to, long long step);
    // The region [start, end) over tracks tracks.start() to tracks.start() + tracks.duration() of the
    // project's mixer of joined clips, both ends included.
    void selectRegionOnTrackRange(long long start, long long end, VtMediaLib::Range<int> const& tracks);

    // What the gestures left behind, for the timeline controller and tests.
    AreaSelectionWidget* areaSelectionWidget() const { return m_areaWidget; }
    std::shared_ptr<SelectedRegion const> currentRegion() const { return m_currentRegion; }
    VtMediaLib::Range<long long> currentRange() const { return m_currentRange; }

private:
    using RectUpdate = Rect (RegionSelectionController::*)(Rect const& local, Rect const& global);

    void pressAt(Point const& global, MouseEvent* event);
    void dragFrom(Widget* widget, MouseEvent* event, RectUpdate update);
    Rect updateRegionAndSelectionForTrackRegionDrag(Rect const& local, Rect const& global);
    Rect updateRegionAndSelectionForPlayheadTrackDrag(Rect const& local, Rect const& global);
    std::shared_ptr<SelectedRegion const> gapRegionAt(Point const& global) const;
    // The top of a widget and its height in the coordinates of the area widget's parent.
    double topInAreaParent(Widget const* widget) const;
    std::vector<TrackPtr> allTracksOfMixer() const;
    // Makes the region current and the selection's only entry.
    void selectOnly(std::shared_ptr<SelectedRegion const> const& region);
    void createAreaWidget(Widget* parent);
    void deleteAreaWidget();
    long long snap(VtMediaLib::Range<long long> const& range, long long time, long modifiers,
                   bool ignorePlayhead) const;
    long long timelineEndTime() const;

    std::shared_ptr<ZuSelectedObjects> selection() const;

    AreaSelectionWidget* m_areaWidget = nullptr;
    Point m_pressPoint;
    long long m_pressTime = 0;
    VtMediaLib::Range<long long> m_currentRange{0, 0};
    TimelineControllerInterface* m_timeline;
    AbstractWidgetFactory* m_widgetFactory;
    bool m_dragArmed = false;
    Widget* m_parentWidget = nullptr;
    std::shared_ptr<VtMediaLib::CommandHistory const> m_commandHistory;
    bool m_regionMode = false;
    std::shared_ptr<SelectedRegion const> m_currentRegion;
    bool m_resizeStart = false;
    bool m_resizeEnd = false;
    VtMediaLib::Range<long long> m_pressRegionRange{0, 0};
    bool m_multiClick = false;
    long long m_leadingEdgeTime = 0;
    MediaList m_lastMedia;
    // The selection attached to at construction, detached from at destruction.
    std::shared_ptr<ZuSelectedObjects> m_observedSelection;
};

} // namespace VtEditor
