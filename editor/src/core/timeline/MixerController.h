// Shows the tracks of one mixer on the timeline and keeps that view in step with the model: one track
// widget group (header, track widget, splitter) per track, in the mixer's order, stacked inside a
// vertical scroll area. It answers the rest of the timeline's questions about tracks (which widget,
// where on screen, which clips under a time), creates and deletes tracks through the timeline
// controller's commands, keeps each row's height (40 to 150 pixels, stored on the track as
// "trackHeight") and handles the mouse on the splitters and headers. The timeline controller owns the
// one mixer controller of a window; the track widgets and groups hold it without owning it. Main
// thread only.
//
// Its track resizers carry the heights of one layout pass: `repositionTrackWidgets` asks a resizer
// each group's height and has it apply the computed rectangle, at once or animated.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/core/widgets/ScrollAreaWidget.h"
#include "editor/core/widgets/WeakWidgetPtr.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Range.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace VtMediaLib {
class Command;
class Media;
class Mixer;
class Project;
class Track;
} // namespace VtMediaLib

namespace VtRenderLib {
template <class Owner, class SubjectT> class SubObserver;
}

namespace VtEditor {

class AbstractWidgetFactory;
class AutoscrollObserver;
class DecoratedWidget;
class EditorViewData;
class MediaControllerInterface;
class MixerObserver;
class MouseEvent;
class Rect;
class Size;
class TimelineControllerInterface;
class TrackHeaderWidget;
class TrackSplitterWidget;
class TrackWidget;
class TrackWidgetGroup;
class UniversalEffectCounter;
class Widget;
class ZuSelectedObjects;
template <typename T> class SharedValue;

class MixerController : public VtMediaLib::Observer,
                        public ResizeEventHandler,
                        public MouseHandler<TrackSplitterWidget>,
                        public MouseHandler<TrackHeaderWidget>,
                        public ScrollAreaObserver {
public:
    using TrackPtr = std::shared_ptr<VtMediaLib::Track const>;
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using MediaList = std::list<MediaPtr>;
    using MediaFilter = std::function<bool(MediaPtr const&)>;
    using GroupMap = std::map<TrackPtr, TrackWidgetGroup*>;

    enum Orientation : int {
        // The first track at the top.
        TopDown = 0,
        // The first track at the bottom, as the layers of a video are stacked.
        BottomUp = 1,
    };

    // The pending heights of one layout pass.
    class TrackResizer {
    public:
        explicit TrackResizer(bool markerRailVisible) : m_markerRailVisible(markerRailVisible) {}
        virtual ~TrackResizer() = default;

        // The stored height, or the group's track widget's current height when none is stored.
        virtual double heightOfTrack(TrackWidgetGroup* group) const;
        virtual void resizeTrack(TrackWidgetGroup* group, Rect const& rect) const = 0;
        void setTrackHeight(TrackWidgetGroup* group, double height) { m_heights[group] = height; }

    protected:
        // The height kept in the track's "trackHeight" metadata: without the marker rail's.
        void storeTrackHeight(TrackWidgetGroup* group, Rect const& rect) const;

    private:
        std::map<TrackWidgetGroup*, double> m_heights;
        bool m_markerRailVisible;
    };

    // Sets each group's geometry at once.
    class ImmediateTrackResizer : public TrackResizer {
    public:
        using TrackResizer::TrackResizer;
        void resizeTrack(TrackWidgetGroup* group, Rect const& rect) const override;
    };

    // Animates each group to its geometry. The group animations end without telling anyone, so a
    // completion and an animation count given here are not used.
    class AnimatingTrackResizer : public TrackResizer {
    public:
        AnimatingTrackResizer(bool markerRailVisible, std::function<void()> /*onDone*/, int /*animations*/)
            : TrackResizer(markerRailVisible) {}
        void resizeTrack(TrackWidgetGroup* group, Rect const& rect) const override;
    };

    // Row heights, in pixels.
    static constexpr int minimumMediaHeight = 40;
    static constexpr int maximumMediaHeight = 150;
    // The height the marker rail adds to every row while it is visible.
    static constexpr int s_TOCMarkerRailHeight = 15;
    static constexpr int markerRailHeight = s_TOCMarkerRailHeight;
    // The side bar's width and the scroll area's left autoscroll margin.
    static constexpr int sideBarColumnWidth = 24;

    // The controller adds itself to the parent's resize handlers; no widget is made before
    // `configure`. `markerRailVisible` is the window's shared flag; `effectCounter` is not read.
    MixerController(DecoratedWidget* parent, std::shared_ptr<ZuSelectedObjects> selection,
                    std::shared_ptr<SharedValue<bool>> markerRailVisible,
                    std::shared_ptr<EditorViewData const> viewData, TimelineControllerInterface* timeline,
                    UniversalEffectCounter* effectCounter);
    ~MixerController() override;
    MixerController(MixerController const&) = delete;
    MixerController& operator=(MixerController const&) = delete;

    // Makes the scroll area, the side bar and the track region through the factory.
    void configure(AbstractWidgetFactory* factory);
    // Drops every group and builds them anew for the mixer.
    void setMixer(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                  std::shared_ptr<EditorViewData const> viewData, Orientation orientation);
    void setOrientation(Orientation orientation) { m_orientation = orientation; }
    Orientation orientation() const { return m_orientation; }
    void setFirstResize(bool firstResize) { m_firstResize = firstResize; }

    // The model notification: rebuilds the groups unless updates are ignored.
    void observerUpdate() override;

    // --- tracks and their widgets ------------------------------------------------------------------
    std::shared_ptr<VtMediaLib::Mixer const> mixer() const { return m_mixer; }
    // Null outside 0 .. number of groups - 1.
    TrackWidget* trackWidget(int index) const;
    TrackWidget* trackWidget(TrackPtr const& track) const;
    // Empty outside the mixer's tracks.
    TrackPtr trackAtIndex(int index) const;
    // -1 when the track is not on the mixer.
    int indexForTrack(TrackPtr const& track) const;
    bool trackIsTentative(int index) const;
    int numberOfTrackGroups() const { return static_cast<int>(m_groups.size()); }
    TrackWidgetGroup* trackWidgetGroup(int index) const;
    // The first group whose header it is; null when none.
    TrackWidgetGroup* trackWidgetGroupForHeader(TrackHeaderWidget* header) const;
    // Binds the widget to the track while its group builds it.
    void setTrack(TrackWidget* widget, TrackPtr const& track);
    void attachTrack(TrackPtr const& track);
    bool trackNotOnMixer(TrackPtr const& track) const;

    // --- the widgets --------------------------------------------------------------------------------
    // Each null before `configure`.
    Widget* trackRegionWidget() const;
    Widget* sideBarWidget() const;
    // The background of the track region; new track widgets take its width.
    Widget* backgroundWidget() const;
    ScrollAreaWidget* scrollArea() const { return m_scrollArea; }
    Widget* contentWidget() const;
    DecoratedWidget* parentWidget() const { return m_parent; }
    int headerWidth() const { return sideBarColumnWidth; }
    int sideBarWidth() const;
    int scrollBarWidth() const;
    int mixerWidth() const;

    // --- geometry (screen rectangles are the core's global coordinates) -----------------------------
    Rect trackGlobalGeometry(int index) const;
    Rect trackGlobalGeometry(TrackPtr const& track) const;
    Rect lastTrackGlobalGeometry() const;
    // Also for a row that does not exist yet, above or below the present ones.
    Rect trackMediaGlobalGeometry(int index) const;
    Rect globalRect() const;
    Rect tracksRect() const;
    Rect globalAllTracksRect() const;

    // --- time conversions, through the timeline's scale --------------------------------------------
    double lengthForDuration(long long durationTicks, int minimumLength) const;
    double positionForTime(long long ticks) const;
    long long timeForPosition(double x) const;
    long long durationForLength(double length) const;
    double globalPositionForTime(long long ticks) const;
    long long timeForGlobalPosition(double x) const;

    // --- clip queries -------------------------------------------------------------------------------
    // The clip under the time on each track, in track order, that the filter (when set) accepts.
    std::shared_ptr<MediaList> mediasAtTime(long long ticks, MediaFilter const& filter) const;
    // The same, only clips the time lies inside (not on their start).
    std::shared_ptr<MediaList> splittableMediaAtTime(long long ticks, MediaFilter const& filter) const;
    bool isLastTrackOccupied(VtMediaLib::Range<long long> const& ticks, MediaList const& ignored) const;
    bool isLastTrackOccupied() const;
    // Appends the clips whose widgets meet the screen rectangle.
    void mediaIntersectingGlobalRect(Rect const& globalRect, MediaList& clips) const;

    // --- track operations ----------------------------------------------------------------------------
    // A new track on top, merged into the open undo step; its track widget (null without a group yet).
    TrackWidget* createNewTrack();
    // Removes track i inside the open undo step, its clips deselected.
    void removeTrackAtIndex(int index);
    // The user's delete: asks first when the track holds clips; one undo step.
    void deleteTrackAtIndex(int index);
    void setAreNewTracksTentative(bool tentative) { m_newTracksTentative = tentative; }
    void setTrackIsTentative(int index, bool tentative);
    void setTrackIsTentative(TrackPtr const& track, bool tentative);
    void setShowTrackParameters(bool show);
    bool isShowingTrackParameters() const { return m_showTrackParameters; }
    void updateParameterMenu(TrackWidget* widget);
    // The rows' heights as the document's view data keeps them.
    void writeViewDataXML(std::ostream& out, int indentation) const;

    // --- updates and layout ----------------------------------------------------------------------------
    // While set, model notifications are ignored; clearing it rebuilds at once.
    void setIgnoreUpdates(bool ignore);
    void updateWidgets();
    void repositionTrackWidgets();
    // Lays every group out with the resizer's heights.
    void repositionTrackWidgets(TrackResizer const& resizer);
    void resizeEvent(Widget* widget, Size const& newSize) override;
    void setContentHeight(int height);
    int adjustedTotalHeight();
    void adjustScrollArea();
    void adjustScrollArea(int position);
    int padding() const { return static_cast<int>(m_padding); }
    void addToPadding(int pixels);

    // --- observers and handlers ------------------------------------------------------------------------
    void addMixerObserver(MixerObserver* observer) { m_mixerObservers.push_back(observer); }
    void setMouseHandler(MouseHandler<DecoratedWidget>* handler);
    void setTrackResizeEventHandler(ResizeEventHandler* handler);
    void addResizeEventHandler(ResizeEventHandler* handler);
    void addScrollObserver(ScrollAreaObserver* observer);
    void setScrollAreaObserver(ScrollAreaObserver* observer);
    void setScrollBarBottomPadding(int padding);
    void scrollAreaVerticalChanged(double value) override;
    // The ruler and the scroll bar under the tracks stop where the tracks do: beside the vertical
    // scroll bar while it shows, at the region's edge when it goes.
    void scrollAreaScrollBarShown(bool shown) override;

    // --- scrolling -------------------------------------------------------------------------------------
    // Horizontally, handed to every group.
    void scroll(int offset);
    void scrollVertically(double delta);
    void scrollVerticallyToShowMedia(MediaPtr const& clip);
    void scrollToMakeLastTrackVisible();

    // --- heights ---------------------------------------------------------------------------------------
    // A track's first height: its stored "trackHeight" (54 without one), plus the rail's when shown.
    static int initialTrackHeight(bool markerRailVisible, TrackPtr const& track);
    int minimumHeightForTrack(TrackPtr const& track) const;
    int maximumHeightForTrack(TrackPtr const& track) const;
    bool isTOCVisible() const;
    void tocStateChanged(std::shared_ptr<SharedValue<bool>> const& flag);
    int totalTrackHeight() const;
    int totalTrackHeight(TrackResizer const& resizer) const;
    int trackHeight(TrackPtr const& track) const;
    int trackHeight(int index) const;
    int trackMediaHeight(int index) const;
    void setTrackHeight(TrackPtr const& track, int height);
    void setTrackHeightForMediaHeight(TrackPtr const& track, int height);
    void setTrackHeight(int index, int height);
    void setTrackHeightForMediaHeight(int index, int height);
    void increaseTrackHeights();
    void decreaseTrackHeights();
    bool canIncreaseTrackHeights() const;
    bool canDecreaseTrackHeights() const;
    void resizeSelectedTracksByDelta(std::vector<std::pair<TrackPtr, int>> const& deltas,
                                     std::function<void()> onDone);
    void offsetTrackWidgets(int dy, int from);
    // Whether the pointer lies within 2 pixels of a row edge a splitter drag can move.
    bool mouseOverSplitter(MouseEvent* event);

    // --- the splitter drag -------------------------------------------------------------------------------
    bool mousePressEvent(TrackSplitterWidget* splitter, MouseEvent* event) override;
    void mouseDragEvent(TrackSplitterWidget* splitter, MouseEvent* event) override;
    void mouseReleaseEvent(TrackSplitterWidget* splitter, MouseEvent* event) override;

    // --- the header drag ---------------------------------------------------------------------------------
    // A double click selects the track's clips; a press starts a drag of the header along the rows.
    bool mousePressEvent(TrackHeaderWidget* header, MouseEvent* event) override;
    void mouseDragEvent(TrackHeaderWidget* header, MouseEvent* event) override;
    // Over another row the two tracks swap, as one undo step; else the header goes back.
    void mouseReleaseEvent(TrackHeaderWidget* header, MouseEvent* event) override;
    void moveTrackHeader(TrackHeaderWidget* header, MouseEvent* event);
    void moveTrackHeader(TrackWidgetGroup* group, MouseEvent* event);
    void saveTrackPositions();
    // Exchanges the two tracks in the model as an undo step of its own.
    void swapTracks(TrackWidgetGroup* a, TrackWidgetGroup* b);

private:
    // Keeps the height on the track as "trackHeight", under the track's write lock.
    static void updateTrackMetaData(TrackPtr const& track, int height);
    void appendClipsInOpenEffectDrawers(Rect const& globalRect, MediaList& clips) const;
    void createSubWidgets();
    TrackWidgetGroup* createNewTrackWidgetGroup(TrackPtr const& track);
    void updateTrackWidgetGroupForTrack(TrackPtr const& track, TrackWidgetGroup* group);
    void removeTrackFromTrackWidgetGroupForTrack(GroupMap::iterator entry);
    void removeTrackWidgetGroupFromTrackWidgetGroupForTrack(TrackWidgetGroup* group);
    void deleteAllGroups();
    int groupIndex(TrackWidgetGroup* group) const;
    double firstTrackGlobalTop() const;
    void moveSlider(int delta);
    // Every row animated to the height the function gives for its present one.
    void animateEveryRow(std::function<double(double)> const& newHeight);
    void resizeTrackHeight(int y, MouseEvent* event);
    void adjustScrollAfterTrackResize(int top, MouseEvent* event);
    void adjustNegativePosition(int top);
    Point screenPoint(Widget* through, MouseEvent* event) const;
    int railHeight() const { return isTOCVisible() ? s_TOCMarkerRailHeight : 0; }

    // What the controller asks of the timeline controller.
    AutoscrollObserver* timelineAutoscrollObserver() const;
    MediaControllerInterface* timelineMediaController() const;
    void updateTimelineMediaWidgets() const;
    void executeCommand(std::shared_ptr<VtMediaLib::Command> const& command) const;
    void executeAndCombineCommand(std::shared_ptr<VtMediaLib::Command> const& command) const;
    std::shared_ptr<VtMediaLib::Project> timelineProject() const;
    // Throws std::logic_error without one.
    TimelineControllerInterface& requireTimeline() const;

    std::shared_ptr<VtMediaLib::Mixer const> m_mixer;
    DecoratedWidget* m_parent;
    DecoratedWidget* m_sideBar = nullptr;
    ScrollAreaWidget* m_scrollArea = nullptr;
    DecoratedWidget* m_content = nullptr;
    DecoratedWidget* m_trackRegion = nullptr;
    std::vector<TrackWidgetGroup*> m_groups;
    Orientation m_orientation = TopDown;
    int m_splitterIndex = 0;
    int m_grabOffset = 0;
    bool m_splitterDragActive = false;
    bool m_firstResize = false;
    TimelineControllerInterface* m_timeline;
    Point m_lastSplitterPoint;
    Point m_headerPressPoint;
    Point m_lastHeaderPoint;
    Point m_headerTopAtPress;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    TrackPtr m_anchorTrack;
    std::shared_ptr<EditorViewData const> m_viewData;
    GroupMap m_groupForTrack;
    std::vector<std::pair<int, int>> m_savedTrackPositions;
    std::vector<MixerObserver*> m_mixerObservers;
    bool m_ignoreUpdates = false;
    bool m_showTrackParameters = false;
    bool m_newTracksTentative = false;
    int m_horizontalScroll = 0;
    AbstractWidgetFactory* m_factory = nullptr;
    double m_padding = 0.0;
    std::unique_ptr<VtRenderLib::SubObserver<MixerController, SharedValue<bool>>> m_tocObserver;
    ResizeEventHandler* m_trackResizeHandler = nullptr;
    std::vector<ResizeEventHandler*> m_pendingResizeHandlers;
    // The tracks this controller observes besides its mixer.
    std::vector<std::weak_ptr<VtMediaLib::Track const>> m_attachedTracks;
    // A closing window may take the parent, and the widgets in it, down before the controller.
    WeakWidgetPtr<Widget> m_parentAlive;
    WeakWidgetPtr<Widget> m_sideBarAlive;
    WeakWidgetPtr<Widget> m_scrollAreaAlive;
    // A header drag under way: the group whose header moves.
    TrackWidgetGroup* m_draggedHeaderGroup = nullptr;
};

} // namespace VtEditor
