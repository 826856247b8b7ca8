// Shows the waveform of one audio clip (a sound clip or the sound of a joined clip) in its clip view.
// It owns the clip's peak loader, the waveform decorator and the drawing strategy; it follows zoom,
// scroll, resize, volume changes and the "hideWaveform"/"showWaveform" preference, and queues bitmap
// rebuilds on the one waveform drawing thread, which hands each bitmap back to the main thread by a
// queued call. Owned by its clip widget; main thread only.
#pragma once

#include "editor/core/datatypes/Size.h"
#include "editor/core/waveforms/WaveformUpdateObserver.h"
#include "editor/qt/waveforms/WaveformProviders.h"

#include <QPointer>
#include <atomic>
#include <memory>
#include <vector>

namespace VtMediaLib {
class AudioMedia;
}

namespace VtEditor {

class CocoaMediaView;
class TimeScaleControllerInterface;
class UpdateResponder;
class WaveformDecorator;
class WaveformDrawStrategy;
class WaveformLoader;
class Widget;

// The most recent rebuild asked for, read by the drawing thread; a record whose drawing should
// stop (its loader replaced, its coordinator gone) says so.
struct LastRequestedWaveformInfo {
    std::atomic<double> startTime{0.0};
    std::atomic<double> duration{0.0};
    // Pixels per tick.
    std::atomic<double> resolution{0.0};
    std::atomic<double> widgetHeight{0.0};
    std::atomic<bool> continueDrawing{true};
};

class MediaWaveformDrawingCoordinator final : public WaveformUpdateObserver, public WaveformColorProvider {
public:
    // A cached bitmap is kept when it is this complete and covers the request within these ticks.
    static constexpr double keptProgress = 0.99;
    static constexpr double keptStartTicks = 1.0;
    static constexpr double keptEndTicks = 2.0;
    static constexpr double keptResolution = 1e-7;

    MediaWaveformDrawingCoordinator(std::shared_ptr<VtMediaLib::AudioMedia const> media, CocoaMediaView* view,
                                    Widget* widget, VisibleMediaRangeProvider* visibleRange,
                                    WaveformMediaRangeProvider* mediaRange,
                                    TimeScaleControllerInterface* timeScale, WaveformColorProvider* colors);
    ~MediaWaveformDrawingCoordinator();

    // WaveformUpdateObserver: new peaks arrived; a rebuild that keeps a bitmap still good.
    void waveformDataUpdated(Rect const& strip) override;
    Rect waveformRect() override;
    VtMediaLib::Color waveformColor() const override;

    // A rebuild that is never skipped.
    void forceWaveformUpdate();
    void toggleWaveforms();
    void rangeBasedContentsNeedsUpdating(VtMediaLib::Range<VtMediaLib::RationalTime> const& range);
    void widgetResizeEvent(Size const& size);
    // The clip's source changed: loader, decorator and strategy are made anew.
    void updateSourceDependentContent();
    void setTimeScaleController(TimeScaleControllerInterface* timeScale) { m_timeScale = timeScale; }

    WaveformDecorator* decorator() const { return m_decorator.get(); }
    WaveformLoader* loader() const { return m_loader.get(); }
    WaveformDrawStrategy* strategy() const { return m_strategy.get(); }
    // Whether a rebuild with these figures would keep the bitmap it has.
    static bool keepsCachedImage(WaveformDecorator const& decorator, double startTicks, double durationTicks,
                                 double resolution);

private:
    void setupLoaderAndDrawing();
    void createNewWaveformImage(bool force);
    double pixelsPerTick() const;
    void releaseLoader();
    void detachDecorator();

    std::vector<int> m_notifications;
    std::unique_ptr<UpdateResponder> m_volumeResponder;
    std::unique_ptr<WaveformLoader> m_loader;
    std::shared_ptr<WaveformDecorator> m_decorator;
    std::shared_ptr<WaveformDrawStrategy> m_strategy;
    std::shared_ptr<VtMediaLib::AudioMedia const> m_media;
    Widget* m_widget;
    QPointer<CocoaMediaView> m_view;
    TimeScaleControllerInterface* m_timeScale;
    WaveformColorProvider* m_colorProvider;
    VisibleMediaRangeProvider* m_visibleRangeProvider;
    WaveformMediaRangeProvider* m_mediaRangeProvider;
    std::shared_ptr<LastRequestedWaveformInfo> m_request;
};

} // namespace VtEditor
