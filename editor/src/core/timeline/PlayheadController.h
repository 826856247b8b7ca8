// Builds and drives the playhead of one timeline: the ruler above the tracks, the handle on it with
// the time code beside it, the line that runs down across the tracks, and the handle's context menu
// (splits at the playhead, markers). A press or drag on the ruler or a drag of the handle moves the
// playhead and stops playback; while the button is held, a timer scrolls to the right when the
// pointer is at the ruler's right edge. The time itself lives in the shared playhead data, which
// playback writes too; the timeline controller calls `movePlayheadWidget` when it changes. Owned by
// the timeline controller. Main thread only.
#pragma once

#include "editor/core/datatypes/Point.h"
#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/PlayheadBarWidget.h"
#include "editor/core/widgets/WeakWidgetPtr.h"

#include <memory>

namespace VtEditor {

class AbstractWidgetFactory;
class DecoratedWidget;
class LabelWidget;
class PlayheadBarWidget;
class PlayheadTrackWidget;
class PlayheadWidget;
class TimelineControllerInterface;
class Timer;
class TOCEntryController;
class Widget;
template <typename T> class LimitedSharedValue;

class PlayheadController : public MouseHandler<PlayheadWidget>, public MouseHandler<PlayheadTrackWidget> {
public:
    // The ruler's height and the autoscroll timer's interval.
    static constexpr double rulerHeight = 40.0;
    static constexpr double autoscrollIntervalSeconds = 1.0 / 30.0;

    // Ruler events go to `rulerHandler` (this controller when null); the entry controller may be null.
    PlayheadController(TimelineControllerInterface* timeline, MouseHandler<PlayheadTrackWidget>* rulerHandler,
                       TOCEntryController* entryController, std::shared_ptr<LimitedSharedValue<double>> zoom,
                       Widget* parent, AbstractWidgetFactory* factory);
    ~PlayheadController() override;
    PlayheadController(PlayheadController const&) = delete;
    PlayheadController& operator=(PlayheadController const&) = delete;

    // --- the handle ----------------------------------------------------------------------------------------
    bool mousePressEvent(PlayheadWidget* handle, MouseEvent* event) override;
    // Takes the ruler's road with the handle's centre moved by the pointer's travel.
    void mouseDragEvent(PlayheadWidget* handle, MouseEvent* event) override;
    void mouseReleaseEvent(PlayheadWidget* handle, MouseEvent* event) override;

    // --- the ruler -----------------------------------------------------------------------------------------
    bool mousePressEvent(PlayheadTrackWidget* ruler, MouseEvent* event) override;
    void mouseDragEvent(PlayheadTrackWidget* ruler, MouseEvent* event) override;
    void mouseReleaseEvent(PlayheadTrackWidget* ruler, MouseEvent* event) override;

    // --- the handle's menu
    // ------------------------------------------------------------------------------------
    void splitSelectedMediaAtPlayhead();
    bool splittableSelectedMediaAtPlayhead() const;
    void splitMediaAtPlayhead();
    bool splittableMediaAtPlayhead() const;
    // Markers need the marker controller; without one they do nothing.
    void addTOCEntry();
    void addTOCEntryToMedia();
    bool canAddTOCEntry() const;
    bool canAddTOCEntryToMedia() const;

    // --- following the playhead ----------------------------------------------------------------------------
    // Moves the handle and the line to the shared playhead time and shows it as time code.
    void movePlayheadWidget();
    // x in ruler coordinates: sets the playhead there (within 0 and the last allowed time), playback stopped.
    void movePlayheadToPosition(double x);
    void updateTimeCodeWidget(long long ticks);
    // The autoscroll timer's step.
    void scrollRight(Timer* timer);

    // --- layout
    // ---------------------------------------------------------------------------------------------
    // Horizontally, in pixels.
    void scroll(int offset);
    // The line from `top` to `bottom`, in the timeline widget's coordinates.
    void resize(Point const& top, Point const& bottom);
    void resize(int width);
    void setClipRect();
    void update();
    void movePlayheadTrackToYPosition(double y);
    void setTickMarkStepSize(int pixels);
    void setTimeStampStepSize(int pixels);
    void addObscuringWidget(Widget* widget);
    void removeObscuringWidget(Widget* widget);

    // --- what it shows
    // ------------------------------------------------------------------------------------------ May be null,
    // as the handle, strip and label are, when the platform makes no ruler.
    PlayheadTrackWidget* playheadTrackWidget() const { return m_ruler; }
    PlayheadWidget* playheadWidget() const { return m_handle; }
    PlayheadBarWidget* playheadBarWidget() const { return m_line; }
    LabelWidget* timeLabel() const { return m_timeLabel; }
    Timer* autoscrollTimer() const { return m_autoscrollTimer.get(); }
    Point playheadPosition() const;
    int playheadWidth() const;
    int playheadHeight() const;

private:
    void startAutoscroll();
    void stopAutoscroll();

    PlayheadWidget* m_handle = nullptr;
    PlayheadBarWidget* m_line = nullptr;
    PlayheadTrackWidget* m_ruler = nullptr;
    DecoratedWidget* m_strip = nullptr;
    LabelWidget* m_timeLabel = nullptr;
    TimelineControllerInterface* m_timeline;
    TOCEntryController* m_entryController;
    std::unique_ptr<Timer> m_autoscrollTimer;
    std::shared_ptr<LimitedSharedValue<double>> m_zoom;
    double m_grabOffset = 0.0;
    // The timeline widget may go first in a closing window, taking the line with it.
    WeakWidgetPtr<PlayheadBarWidget> m_lineAlive;
};

} // namespace VtEditor
