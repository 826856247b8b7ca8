// The widget of one track in the timeline's track region: it holds the track's clip widgets, keeps
// their height in step with its own, and decides where a clip of a given length may be dropped on
// its track. Made through the widget factory and owned by its track widget group; it observes its
// track. Main thread only.
#pragma once

#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/core/widgets/VtMediaLibWidget.h"

#include <functional>
#include <list>
#include <memory>

namespace VtMediaLib {
class Media;
class Track;
} // namespace VtMediaLib

namespace VtEditor {

class MediaWidget;
class MixerController;

class TrackWidget : public VtMediaLibWidget, public ResizeEventHandler {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using MediaList = std::list<MediaPtr>;

    explicit TrackWidget(MixerController* mixer);
    ~TrackWidget() override;

    // Its clip widgets follow their clips themselves; the boxes the lane draws are drawn again.
    void observerUpdate() override;
    // Its clip widgets take the track's height less the margins, when the height changed.
    void resizeEvent(Widget* widget, Size const& newSize) override;
    std::string widgetType() override;
    TrackWidget* asTrackWidget() override { return this; }
    // A right press on the empty track is taken (its menu opens, nothing else happens).
    bool rightMouseDown(MouseEvent* event) override;
    // Clip widgets sit this far below the track's top.
    virtual int mediaYPositionInTrack() const { return 2; }
    virtual void setImpIsTentative(bool tentative) = 0;

    // Observes the track from now on.
    void setTrack(std::shared_ptr<VtMediaLib::Track const> track);
    std::shared_ptr<VtMediaLib::Track const> const& track() const { return m_track; }
    MixerController* mixerController() const { return m_mixer; }

    // Whether a clip of `durationTicks` may be dropped at `startTicks`: clips overlapping the range
    // may push it to one side by at most `maxShiftTicks`. `adjustedStart` is where it goes then.
    bool validDropLocation(long long startTicks, long long durationTicks, long long maxShiftTicks) const;
    bool validDropLocation(long long startTicks, long long durationTicks, long long maxShiftTicks,
                           long long& adjustedStart) const;
    // The same, the clips in `ignored` left out (the dragged clips themselves).
    bool validLocation(long long startTicks, long long durationTicks, long long maxShiftTicks,
                       long long& adjustedStart, MediaList const& ignored) const;
    // Appends the clip of every clip widget whose screen rectangle meets `globalRect`, in child order.
    void mediaIntersectingGlobalRect(Rect const& globalRect, MediaList& clips) const;

    // The track's position in the mixer.
    int index() const;
    int trackHeight() const { return static_cast<int>(height()); }
    // Room for clips: the track's height less the margins.
    int mediaHeight() const { return static_cast<int>(height() - 4); }
    Rect trackGeometry() const { return geometry(); }
    int trackHeightForMediaHeight(int mediaHeight) const { return mediaHeight; }
    // The clip widget's smallest height.
    static int minimumHeight() { return 40; }

    void setIsTentative(bool tentative) { setImpIsTentative(tentative); }
    void updateParameterMenu();
    void toggleParameter(std::string const& name) {}

    // The boxes of the clips the lane draws itself: where a timeline seen from afar packs short clips
    // at a widget's least width, each lies under the next one's box but for its first few columns,
    // and thousands of widgets would only show those columns. Their columns [left, right) are in the
    // track widget's coordinates, rounded as a widget's frame is; later clips come after, drawn over.
    struct LaneBox {
        MediaPtr clip;
        long left = 0;
        long right = 0;
    };
    using LaneBoxVisit = std::function<void(LaneBox const&)>;
    // Given by the clip controller: the boxes that meet the columns [left, right], whether a box's
    // clip is drawn selected (asked only of the boxes drawn), and the widget of the clip whose box is
    // drawn on top at a point (made then if it has none).
    struct LaneBoxSource {
        std::function<void(double left, double right, LaneBoxVisit const& visit)> within;
        std::function<bool(MediaPtr const& clip)> selected;
        std::function<MediaWidget*(Point const& point)> widgetAt;
    };
    void setLaneBoxSource(LaneBoxSource source) { m_laneBoxes = std::move(source); }
    bool hasLaneBoxSource() const { return static_cast<bool>(m_laneBoxes.within); }
    void forEachLaneBox(double left, double right, LaneBoxVisit const& visit) const;
    bool isLaneBoxSelected(LaneBox const& box) const;
    // The widget of the lane's box on top at the point, to take a press there.
    Widget* childDrawnAt(Point const& point) override;

private:
    std::shared_ptr<VtMediaLib::Track const> m_track;
    MixerController* m_mixer;
    LaneBoxSource m_laneBoxes;
};

} // namespace VtEditor
