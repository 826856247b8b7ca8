/*
 * Turns changes around a clip into work for the waveform drawing thread. Zoom and scroll go to the
 * strategy, which has the loader fetch peaks; new peaks, volume, visibility and source changes end
 * in createNewWaveformImage, which writes the wanted figures into a shared record and queues a
 * task. The task reads the record only when it runs, so it works with the newest figures, and it
 * sends the finished bitmap to the decorator through the main thread. Loader, decorator, strategy
 * and record are replaced together, since each set belongs to one source.
 */
#include "editor/qt/waveforms/MediaWaveformDrawingCoordinator.h"

#include "editor/core/application/UpdateResponder.h"
#include "editor/core/waveforms/WaveformLoader.h"
#include "editor/core/widgets/TimeScaleControllerInterface.h"
#include "editor/core/widgets/Widget.h"
#include "editor/qt/application/TimelineViewFlags.h"
#include "editor/qt/util/DefaultNotificationCenter.h"
#include "editor/qt/waveforms/WaveformDrawQueue.h"
#include "editor/qt/waveforms/WaveformDrawStrategy.h"
#include "editor/qt/widgets/CocoaMediaView.h"
#include "editor/qt/widgets/decorations/WaveformDecorator.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/AudioMedia.h"
#include "vtlog/Log.h"

#include <QCoreApplication>
#include <cmath>
#include <exception>

namespace VtEditor {

MediaWaveformDrawingCoordinator::MediaWaveformDrawingCoordinator(
    std::shared_ptr<VtMediaLib::AudioMedia const> media, CocoaMediaView* view, Widget* widget,
    VisibleMediaRangeProvider* visibleRange, WaveformMediaRangeProvider* mediaRange,
    TimeScaleControllerInterface* timeScale, WaveformColorProvider* colors)
    : m_media(std::move(media)), m_widget(widget), m_view(view), m_timeScale(timeScale),
      m_colorProvider(colors), m_visibleRangeProvider(visibleRange), m_mediaRangeProvider(mediaRange) {
    auto& centre = DefaultNotificationCenter::instance();
    // Both names run the same handler, which asks WaveformHider for the state instead of relying
    // on the name. The registrations are kept because the handler captures this object and has to
    // be removed before it goes.
    for (char const* name : {"hideWaveform", "showWaveform"})
        m_notifications.push_back(centre.addObserver(QString::fromLatin1(name), nullptr,
                                                     [this](void const*) { toggleWaveforms(); }));
    if (m_media && m_media->volume()) {
        // The point cache is invalidated before the rebuild is queued, because the drawing thread
        // may start on the task at once.
        m_volumeResponder = std::make_unique<UpdateResponder>(m_media->volume().get(), [this] {
            if (m_decorator)
                m_decorator->invalidatePointCache();
            forceWaveformUpdate();
        });
    }
    // Comes last, as it passes this object and the providers set above to the new loader and
    // decorator.
    setupLoaderAndDrawing();
}

MediaWaveformDrawingCoordinator::~MediaWaveformDrawingCoordinator() {
    for (int registration : m_notifications)
        DefaultNotificationCenter::instance().removeObserver(registration);
    detachDecorator();
    m_volumeResponder.reset();
    releaseLoader();
    // Queued tasks share the record and return when they find this flag cleared; one already past
    // that test finishes on the decorator it holds.
    if (m_request)
        m_request->continueDrawing = false;
}

// Drawing still queued for the decorator keeps it, without providers, out of the view.
void MediaWaveformDrawingCoordinator::detachDecorator() {
    if (!m_decorator)
        return;
    // The providers are plain pointers to this object and to the clip widget's side, and a queued
    // task can keep the decorator alive longer than either.
    m_decorator->setColorProvider(nullptr);
    m_decorator->setMediaRangeProvider(nullptr);
    if (m_view)
        m_view->removeDecorator(m_decorator.get());
    m_decorator.reset();
}

// The loader goes on the drawing thread, after the drawing already queued for it.
void MediaWaveformDrawingCoordinator::releaseLoader() {
    if (!m_loader)
        return;
    // The loader can outlive this object by a few tasks, so it must no longer report to it.
    m_loader->setWaveformUpdateObserver(nullptr);
    // A std::function needs a copyable callable, which a lambda holding a unique_ptr is not; hence
    // the shared_ptr. Tasks queued earlier may still read peaks through the strategy's plain
    // pointer to this loader, so it has to last until they have run.
    std::shared_ptr<WaveformLoader> loader(m_loader.release());
    WaveformDrawQueue::instance().async([loader]() mutable { loader.reset(); });
}

void MediaWaveformDrawingCoordinator::setupLoaderAndDrawing() {
    // The old record is stopped and a new one made, not reset, so that tasks queued for the old
    // source stay cancelled while new ones run.
    if (m_request)
        m_request->continueDrawing = false;
    m_request = std::make_shared<LastRequestedWaveformInfo>();
    detachDecorator();
    releaseLoader();
    m_strategy.reset();
    // The order matters: the strategy keeps a plain pointer to the loader and is handed to the
    // decorator, so both exist first. When the loader cannot be made, the decorator stays null
    // too, and createNewWaveformImage then does nothing.
    try {
        m_loader = WaveformLoader::create(m_media, this);
        m_decorator = std::make_shared<WaveformDecorator>(m_media, this, m_mediaRangeProvider);
        m_strategy = WaveformDrawStrategy::create(m_media, m_loader.get(), m_decorator);
        if (m_view)
            m_view->addDecorator(m_decorator);
        m_strategy->setup(static_cast<int>(m_widget->width()));
    } catch (std::exception const& e) {
        VtLog::error("In MediaWaveformDrawingCoordinator(): ", e.what());
    }
}

Rect MediaWaveformDrawingCoordinator::waveformRect() {
    return m_widget->visibleRect();
}

VtMediaLib::Color MediaWaveformDrawingCoordinator::waveformColor() const {
    return m_colorProvider ? m_colorProvider->waveformColor() : VtMediaLib::Color::white();
}

double MediaWaveformDrawingCoordinator::pixelsPerTick() const {
    return m_timeScale ? m_timeScale->lengthForDuration(1, 0) : 0.0;
}

// The changed strip is not looked at; the task compares the whole visible range with the cached
// bitmap.
void MediaWaveformDrawingCoordinator::waveformDataUpdated(Rect const&) {
    createNewWaveformImage(false);
}

void MediaWaveformDrawingCoordinator::forceWaveformUpdate() {
    createNewWaveformImage(true);
}

// The strategy ignores range changes while waveforms are hidden, so the present range is sent
// again for the case that they have just been shown. The final update repaints the widget when
// they are hidden as well, where no bitmap is queued.
void MediaWaveformDrawingCoordinator::toggleWaveforms() {
    if (m_strategy && m_visibleRangeProvider)
        m_strategy->visibleRangeChanged(m_visibleRangeProvider->visibleMediaRange(), m_widget->width(),
                                        pixelsPerTick());
    forceWaveformUpdate();
    m_widget->update();
}

// Only steers the loading and queues no bitmap; an empty range or a widget without width is
// ignored.
void MediaWaveformDrawingCoordinator::rangeBasedContentsNeedsUpdating(
    VtMediaLib::Range<VtMediaLib::RationalTime> const& range) {
    if (m_widget->width() > 0 && VtMediaLib::RationalTime(0) < range.duration() && m_strategy)
        m_strategy->visibleRangeChanged(range, m_widget->width(), pixelsPerTick());
}

// The given size serves only to detect a change of width; the strategy gets the widget's present
// width.
void MediaWaveformDrawingCoordinator::widgetResizeEvent(Size const& size) {
    if (size.width() != m_widget->width() && m_strategy)
        m_strategy->resize(static_cast<int>(m_widget->width()));
}

void MediaWaveformDrawingCoordinator::updateSourceDependentContent() {
    setupLoaderAndDrawing();
    forceWaveformUpdate();
}

bool MediaWaveformDrawingCoordinator::keepsCachedImage(WaveformDecorator const& decorator, double startTicks,
                                                       double durationTicks, double resolution) {
    // With a cached range of 100 to 500 ticks, a request from 99 to 502 is still covered, while
    // one starting at 98.5 is not.
    VtMediaLib::Range<double> const cached = decorator.cachedWaveformImageEffectiveRange();
    return decorator.cachedWaveformImageProgress() >= keptProgress &&
           cached.start() - keptStartTicks <= startTicks &&
           startTicks + durationTicks <= cached.start() + cached.duration() + keptEndTicks &&
           std::abs(decorator.cachedWaveformImageResolution() - resolution) <= keptResolution;
}

void MediaWaveformDrawingCoordinator::createNewWaveformImage(bool force) {
    if (!m_widget || !WaveformHider::areWaveformsVisible() || !m_decorator)
        return;
    std::shared_ptr<LastRequestedWaveformInfo> const request = m_request;
    // Without a provider the record keeps its earlier range, which is zero at first.
    if (m_visibleRangeProvider) {
        VtMediaLib::Range<VtMediaLib::RationalTime> const visible =
            m_visibleRangeProvider->visibleMediaRange();
        request->startTime = visible.start().asDouble();
        request->duration = visible.duration().asDouble();
    }
    // The bitmap's resolution is one peak a pixel at the clip's speed; the request's must match it.
    request->resolution = pixelsPerTick() * m_media->scalar();
    request->widgetHeight = m_widget->height();

    std::shared_ptr<WaveformDecorator> const decorator = m_decorator;
    double const sampleRate = m_loader ? m_loader->sampleRate() : 0.0;
    double const ticksPerSecond = m_loader ? m_loader->ticksPerSecond() : 0.0;
    QPointer<CocoaMediaView> const view = m_view;
    // The task captures copies and shared pointers, never this object, which may be gone by the
    // time it runs.
    WaveformDrawQueue::instance().async([request, decorator, force, sampleRate, ticksPerSecond, view] {
        if (!request->continueDrawing)
            return;
        if (!force &&
            keepsCachedImage(*decorator, request->startTime, request->duration, request->resolution))
            return;
        if (request->widgetHeight == 0.0)
            return;
        WaveformDecorator::BuiltImage built =
            decorator->createWaveformImage(request->widgetHeight, sampleRate, ticksPerSecond);
        QCoreApplication* application = QCoreApplication::instance();
        if (built.mask.isNull() || !application)
            return;
        // The application is the receiver because it outlasts the clip's objects; the view may
        // have closed meanwhile, so its guarded pointer is tested on the main thread, just before
        // use.
        QMetaObject::invokeMethod(
            application,
            [decorator, built = std::move(built), view] {
                decorator->setWaveformCachedImage(built);
                if (view)
                    view->update();
            },
            Qt::QueuedConnection);
    });
}

} // namespace VtEditor
