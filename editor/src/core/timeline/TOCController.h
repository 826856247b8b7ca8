// The marker rail: the table-of-contents entries of the timeline and of the clips of the editor's
// mixer, each shown as an entry (title and thumbnail) in the band above the tracks, a marker on the
// band's marker rail (or on its clip's rail) and a line down across the tracks. The controller
// builds, lays out and releases these widgets as the model, the zoom, the scroll and the window
// change (the widgets themselves belong to the widget tree), moves the markers while the band opens
// and closes, widens the entry under the pointer, hides the entries of dragged clips and answers
// the marker times the jump commands go to. Made by the timeline controller; main thread only.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "editor/core/project/TimelineRangeChangeNotifier.h"
#include "editor/core/selection/SelectionTester.h"
#include "editor/core/widgets/MainEditorWindowInterfaces.h"
#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/core/widgets/WidgetObserver.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/timeline/MixerAddObserver.h"

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace VtMediaLib {
class Media;
class Mixer;
class Parametric;
class Track;
template <class T> class KeyFrame;
template <class T> class Parameter;
} // namespace VtMediaLib

namespace VtRenderLib {
class SharedPlayheadData;
class SharedPlayState;
template <class Owner, class SubjectT> class SubObserver;
} // namespace VtRenderLib

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class AbstractWidgetFactory;
class DecoratedWidget;
class MediaController;
class SnapControllerInterface;
class TimeScaleControllerInterface;
class TOCEntryWidget;
class TOCMarkerRailWidget;
class TOCMarkerWidget;
class Widget;
class ZuSelectedObjects;
template <typename T> class SharedValue;

class TOCController : public MouseHandler<DecoratedWidget>,
                      public MouseHandler<TOCEntryWidget>,
                      public MouseHandler<TOCMarkerRailWidget>,
                      public MouseHandler<TOCMarkerWidget>,
                      public SelectionTester<std::shared_ptr<VtMediaLib::KeyFrame<std::string> const>>,
                      public ResizeEventHandler,
                      public TimelineRangeChangeObserver,
                      public DragObserver,
                      public WidgetObserver,
                      public VtMediaLib::MixerAddObserver {
public:
    using KeyFramePtr = std::shared_ptr<VtMediaLib::KeyFrame<std::string> const>;
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using OpenFlag = std::shared_ptr<SharedValue<bool> const>;

    // One entry's widgets (each may be missing), its title as last shown, its parameter and owner.
    // It watches its marker, which may go with a clip widget before the group does.
    class TOCEntryWidgetGroup : public WidgetObserver {
    public:
        TOCEntryWidgetGroup(TOCEntryWidget* entry, TOCMarkerWidget* marker, DecoratedWidget* line,
                            std::string title,
                            std::shared_ptr<VtMediaLib::Parameter<std::string> const> parameter,
                            std::shared_ptr<VtMediaLib::Parametric const> owner);
        ~TOCEntryWidgetGroup() override;
        TOCEntryWidgetGroup(TOCEntryWidgetGroup const&) = delete;
        TOCEntryWidgetGroup& operator=(TOCEntryWidgetGroup const&) = delete;
        void widgetDeleted(Widget* widget) override;

        TOCEntryWidget* entry;
        TOCMarkerWidget* marker;
        DecoratedWidget* line;
        std::string title;
        std::shared_ptr<VtMediaLib::Parameter<std::string> const> parameter;
        std::shared_ptr<VtMediaLib::Parametric const> owner;
    };
    using GroupMap = std::map<KeyFramePtr, std::shared_ptr<TOCEntryWidgetGroup>>;

    // The rail's widget tree goes into `parent` (none: a detached tree 1000 wide); the playhead
    // track widget, the opener and the entry controller may be null.
    TOCController(std::shared_ptr<ZuMediaLib::ZuProject> project, TimeScaleControllerInterface* timeScale,
                  SnapControllerInterface* snapController, MediaController* mediaController, OpenFlag tocOpen,
                  TOCEditorOpener* tocEditorOpener, Widget* parent, Widget* playheadTrack,
                  std::shared_ptr<ZuSelectedObjects> selection,
                  std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData,
                  std::shared_ptr<VtRenderLib::SharedPlayState> playState, AbstractWidgetFactory* factory,
                  int headerWidth, TOCEntryController* tocEntryController);
    ~TOCController() override;
    TOCController(TOCController const&) = delete;
    TOCController& operator=(TOCController const&) = delete;

    // --- what the timeline view model calls -----------------------------------------------------------
    Widget* tocWidget() const;
    void resize(double width);
    void scroll(double offset);
    // After a zoom.
    void repositionTOCWidgets();
    // Puts every marker on the parent it has while the rail is open or closed.
    void relocateMarkerWidgets();
    // One step of the open or close animation: the share done, 0 to 1.
    void animateTOCMarkers(double fraction, Widget* timelineWidget);
    long long firstTOCEntryTime() const;
    long long lastTOCEntryTime() const;
    long long nextTOCEntryTime(long long const& time) const;
    long long previousTOCEntryTime(long long const& time) const;

    // --- the widgets' handlers ------------------------------------------------------------------------
    // The bases' empty handlers stay in view beside the ones overridden here.
    using MouseHandler<TOCEntryWidget>::mouseMoveEvent;
    using MouseHandler<TOCMarkerWidget>::mouseMoveEvent;
    using MouseHandler<DecoratedWidget>::mouseExitEvent;
    using MouseHandler<TOCEntryWidget>::mouseExitEvent;
    using MouseHandler<TOCMarkerWidget>::mouseExitEvent;
    bool mousePressEvent(DecoratedWidget* widget, MouseEvent* event) override;
    void mouseDragEvent(DecoratedWidget* widget, MouseEvent* event) override;
    void mouseReleaseEvent(DecoratedWidget* widget, MouseEvent* event) override;
    // Over the entries area: the hovered entry.
    void mouseMoveEvent(DecoratedWidget* widget, MouseEvent* event) override;
    bool mousePressEvent(TOCEntryWidget* widget, MouseEvent* event) override;
    void mouseDragEvent(TOCEntryWidget* widget, MouseEvent* event) override;
    void mouseReleaseEvent(TOCEntryWidget* widget, MouseEvent* event) override;
    bool mousePressEvent(TOCMarkerRailWidget* widget, MouseEvent* event) override;
    void mouseDragEvent(TOCMarkerRailWidget* widget, MouseEvent* event) override;
    void mouseReleaseEvent(TOCMarkerRailWidget* widget, MouseEvent* event) override;
    void mouseMoveEvent(TOCMarkerRailWidget* widget, MouseEvent* event) override;
    void mouseExitEvent(TOCMarkerRailWidget* widget, MouseEvent* event) override;
    bool mousePressEvent(TOCMarkerWidget* widget, MouseEvent* event) override;
    void mouseDragEvent(TOCMarkerWidget* widget, MouseEvent* event) override;
    void mouseReleaseEvent(TOCMarkerWidget* widget, MouseEvent* event) override;

    // The entries' selection, as selected marker keyframes of the project's selection.
    bool isSelected(KeyFramePtr keyFrame) const override;
    void select(KeyFramePtr keyFrame) override;
    void deselectAll() override;
    void deselectAllObjectsOfDifferentType(KeyFramePtr keyFrame) override;

    // --- notifications ------------------------------------------------------------------------------
    void resizeEvent(Widget* widget, Size const& newSize) override;
    void rangeChanged(VtMediaLib::Range<long long> const& range) override;
    // While some entry shows a thumbnail that an edit can outdate.
    bool needsRanges() const override;
    void dragStarted(std::shared_ptr<DragObject> object) override;
    void dragEnded(std::shared_ptr<DragObject> object, DragSource* source, bool dropped) override;
    void dragEntered(DragDestination* destination, DragSource* source,
                     std::shared_ptr<DragObject> object) override;
    void dragExited(DragDestination* destination, std::shared_ptr<DragObject> object) override;
    void widgetDeleted(Widget* widget) override;
    void onMixerAddMedia(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                         std::shared_ptr<VtMediaLib::Track const> track,
                         std::shared_ptr<VtMediaLib::Media const> media) override;
    void onMixerAddTrack(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                         std::shared_ptr<VtMediaLib::Track const> track) override;
    void onMixerRemoveMedia(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                            std::shared_ptr<VtMediaLib::Track const> track,
                            std::shared_ptr<VtMediaLib::Media const> media) override;
    void onMixerRemoveTrack(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                            std::shared_ptr<VtMediaLib::Track const> track) override;

    // --- editing entries on the rail ------------------------------------------------------------------
    // Moves the selected entries by the offset (global ticks), as far as their owners' limits and the
    // unselected entries let them; `first` for the first moving step of a press.
    void moveSelectedTOCEntries(VtMediaLib::SafeRational const& offset, bool first);
    void tocDragEnded();
    void removeTentativeMarkerWidgets();
    TOCMarkerWidget* tentativeMarker() const { return m_tentativeMarker; }
    DecoratedWidget* tentativeLine() const { return m_tentativeLine; }

    // --- the entries' context menu ----------------------------------------------------------------------
    void renameTOCEntry(KeyFramePtr const& keyFrame);
    void deleteTOCEntry(KeyFramePtr const& keyFrame);

    // --- what the tests look at ----------------------------------------------------------------------
    GroupMap const& allEntryGroups() const { return m_allEntryGroups; }
    GroupMap const& timelineEntryGroups() const { return m_timelineEntryGroups; }
    DecoratedWidget* railArea() const { return m_railArea; }
    // The layer over the tracks that holds the markers' lines (null without a parent).
    DecoratedWidget* linesLayer() const { return m_linesLayer; }
    DecoratedWidget* entriesArea() const { return m_entriesArea; }
    TOCMarkerRailWidget* markerRail() const { return m_markerRail; }
    TOCEntryWidget* hoveredEntry() const { return m_hoveredEntry; }
    // How often the clip's entries were rebuilt.
    int rebuildsOf(MediaPtr const& clip) const;

private:
    class MediaTOCObserver;

    // Seconds an entry or its line takes to fade in or out.
    static constexpr double kFade = 0.2;

    void TOCStateChanged(std::shared_ptr<SharedValue<bool> const> const& open);
    void selectionChanged(std::shared_ptr<ZuSelectedObjects> const& selection);
    void timelineTOCChanged(std::shared_ptr<VtMediaLib::Parameter<std::string> const> const& toc);
    void playStateChanged(std::shared_ptr<VtRenderLib::SharedPlayState> const& state);
    void showTOC();
    void hideTOC();
    bool isOpen() const;
    void mediaTOCChanged(MediaPtr const& clip);
    void deleteMediaTOCEntries(MediaPtr const& clip);
    void fadeMediaTOCIfNecessary(MediaPtr const& clip);
    void repositionMediaTOCWidgets(MediaPtr const& clip);
    void repositionTimelineTOCWidgets();
    void resizeTOCEntries();
    void createMediaTOCObserversForMixer(std::shared_ptr<VtMediaLib::Mixer const> const& mixer);
    void createMediaTOCObserversForTrack(std::shared_ptr<VtMediaLib::Track const> const& track);
    void addMediaObserver(MediaPtr const& clip);

    struct Placement;
    void addNewTOCEntryWidgets(Placement const& placement);
    void
    removeUnmatchedTOCEntryWidgets(std::shared_ptr<VtMediaLib::Parameter<std::string> const> const& parameter,
                                   GroupMap& ownerGroups,
                                   VtMediaLib::Range<VtMediaLib::RationalTime> const& range);
    void repositionTOCEntryAndMarkerWidgets(GroupMap const& groups, Widget* reference, long long offset);
    void repositionTOCLines(GroupMap const& groups, Widget* lineParent);
    void setTOCLineClipRect(DecoratedWidget* line, Widget* lineParent) const;
    void setMarkerClipRect(TOCMarkerWidget* marker, Widget* parent) const;
    Widget* markerParentForMedia(MediaPtr const& clip) const;
    Widget* clipMarkerRail(MediaPtr const& clip) const;
    // The x of a time in ticks: never negative.
    double positionOf(long long ticks) const;
    static long long ownerTime(TOCEntryWidgetGroup const& group, KeyFramePtr const& keyFrame);
    std::map<long long, TOCEntryWidget*> mapOfTOCTimes() const;
    // An entry with its global time, worked out once.
    struct TimedEntry {
        TOCEntryWidget* entry;
        long long time;
    };
    std::vector<TimedEntry> sortByTime() const;
    void setTextOpacityOfOverlappingEntries(TOCEntryWidget* entry, double opacity);
    double restingWidthOf(TOCEntryWidget* entry) const;
    void releaseGroupWidgets(TOCEntryWidgetGroup& group);
    bool commonPress(Widget* widget, MouseEvent* event, KeyFramePtr const& keyFrame, bool onTitle);
    void dragStep(Widget* widget, MouseEvent* event, KeyFramePtr const& keyFrame);
    // The first group whose entry lies within 4 pixels of the global time, or none.
    TOCEntryWidgetGroup const* tocEntryNearTime(long long globalTime, KeyFramePtr* keyFrame) const;
    long long globalTimeOf(KeyFramePtr const& keyFrame) const;

    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    AbstractWidgetFactory* m_factory;
    TimeScaleControllerInterface* m_timeScale;
    SnapControllerInterface* m_snapController;
    MediaController* m_mediaController;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playheadData;
    std::shared_ptr<VtRenderLib::SharedPlayState> m_playState;
    OpenFlag m_tocOpen;
    TOCEditorOpener* m_tocEditorOpener;
    TOCEntryController* m_tocEntryController;
    double m_headerWidth;

    DecoratedWidget* m_tocWidget = nullptr;
    DecoratedWidget* m_railArea = nullptr;
    DecoratedWidget* m_entriesArea = nullptr;
    TOCMarkerRailWidget* m_markerRail = nullptr;
    Widget* m_markerRailWidget = nullptr;
    Widget* m_entriesAreaWidget = nullptr;
    DecoratedWidget* m_linesLayer = nullptr;
    Widget* m_playheadTrack;

    GroupMap m_allEntryGroups;
    GroupMap m_timelineEntryGroups;
    std::map<MediaPtr, GroupMap> m_mediaEntryGroups;

    std::unique_ptr<VtRenderLib::SubObserver<TOCController, SharedValue<bool> const>> m_openObserver;
    std::unique_ptr<VtRenderLib::SubObserver<TOCController, ZuSelectedObjects>> m_selectionObserver;
    std::unique_ptr<VtRenderLib::SubObserver<TOCController, VtMediaLib::Parameter<std::string> const>>
        m_tocObserver;
    std::unique_ptr<VtRenderLib::SubObserver<TOCController, VtRenderLib::SharedPlayState>>
        m_playStateObserver;
    std::unique_ptr<TimelineRangeChangeNotifier> m_rangeChangeNotifier;
    std::shared_ptr<VtMediaLib::Mixer const> m_mixer;
    // One of each for every clip of the mixer: hashed, as a long timeline holds thousands.
    std::unordered_map<MediaPtr, std::unique_ptr<MediaTOCObserver>> m_mediaObservers;
    std::unordered_map<MediaPtr, unsigned> m_mediaRevisions;
    std::map<MediaPtr, int> m_rebuilds;
    std::set<Widget*> m_observedWidgets;

    TOCEntryWidget* m_hoveredEntry = nullptr;
    bool m_mediaDragInProgress = false;
    std::set<TOCEntryWidget*> m_hiddenEntries;
    std::set<MediaPtr> m_fadedMedia;
    std::list<TOCEntryWidget*> m_deferredThumbnailRefreshes;
    std::map<TOCMarkerWidget*, double> m_markerStartY;
    bool m_entryDragInProgress = false;
    // While the entries of all clips are made at construction: widths wait for the last clip.
    bool m_batching = false;

    Point m_pressPoint;
    long long m_pressGlobalTime = 0;
    bool m_firstMoveOfPress = false;
    std::vector<KeyFramePtr> m_draggedKeyFrames;
    TOCMarkerWidget* m_tentativeMarker = nullptr;
    DecoratedWidget* m_tentativeLine = nullptr;
};

} // namespace VtEditor
