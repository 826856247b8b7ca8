// What the track widgets ask of the mixer controller, which shows the tracks of the timeline's mixer:
// where the track widgets, headers and splitters live, the limits of a track's height, laying the
// track rows out, deleting a track, and handling the mouse on headers and splitters. The timeline's
// view model implements it; the track widgets hold it without owning it. Main thread only.
//
// Its track resizers carry the heights of one layout pass: `repositionTrackWidgets` asks a resizer
// each group's height and has it apply the computed rectangle, at once or animated.
#pragma once

#include "editor/core/widgets/MouseHandler.h"

#include <functional>
#include <map>
#include <memory>

namespace VtMediaLib {
class Mixer;
class Track;
} // namespace VtMediaLib

namespace VtEditor {

class Rect;
class TrackHeaderWidget;
class TrackSplitterWidget;
class TrackWidget;
class TrackWidgetGroup;
class Widget;

class MixerController : public MouseHandler<TrackSplitterWidget>, public MouseHandler<TrackHeaderWidget> {
public:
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

    // The height the marker rail adds to every row while it is visible.
    static constexpr int markerRailHeight = 15;

    ~MixerController() override = default;

    virtual std::shared_ptr<VtMediaLib::Mixer const> mixer() const = 0;
    // Binds the widget to the track (the widget's setTrack).
    virtual void setTrack(TrackWidget* widget, std::shared_ptr<VtMediaLib::Track const> track) = 0;
    // Holds the track widgets.
    virtual Widget* trackRegionWidget() const = 0;
    // Holds the headers and splitters.
    virtual Widget* sideBarWidget() const = 0;
    // The background of the track region; new track widgets take its width.
    virtual Widget* backgroundWidget() const = 0;
    virtual bool isShowingTrackParameters() const = 0;
    virtual int numberOfTrackGroups() const = 0;
    // Deletes the track through a command.
    virtual void deleteTrackAtIndex(int index) = 0;
    // Whether the marker rail is shown.
    virtual bool isTOCVisible() const = 0;
    virtual int minimumHeightForTrack(std::shared_ptr<VtMediaLib::Track const> track) const = 0;
    virtual int maximumHeightForTrack(std::shared_ptr<VtMediaLib::Track const> track) const = 0;
    // Lays every group out with the resizer's heights.
    virtual void repositionTrackWidgets(TrackResizer const& resizer) = 0;
    virtual void updateParameterMenu(TrackWidget* widget) = 0;
    virtual Orientation orientation() const = 0;
};

} // namespace VtEditor
