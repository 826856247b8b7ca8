// The widget of one track in the timeline's track region: it holds the track's clip widgets, keeps
// their height in step with its own, and decides where a clip of a given length may be dropped on
// its track. Made through the widget factory and owned by its track widget group; it observes its
// track. Main thread only.
#pragma once

#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/core/widgets/VtMediaLibWidget.h"

#include <list>
#include <memory>

namespace VtMediaLib {
class Media;
class Track;
} // namespace VtMediaLib

namespace VtEditor {

class MixerController;

class TrackWidget : public VtMediaLibWidget, public ResizeEventHandler {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using MediaList = std::list<MediaPtr>;

    explicit TrackWidget(MixerController* mixer);
    ~TrackWidget() override;

    // The track changes nothing here: its clip widgets follow their clips themselves.
    void observerUpdate() override {}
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

private:
    std::shared_ptr<VtMediaLib::Track const> m_track;
    MixerController* m_mixer;
};

} // namespace VtEditor
