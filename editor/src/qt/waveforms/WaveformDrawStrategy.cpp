/*
 * Remembers the range and resolution last requested from the loader and compares each new view
 * with them. The loader is not owned and has to outlive the calls made here.
 */
#include "editor/qt/waveforms/WaveformDrawStrategy.h"

#include "editor/core/waveforms/WaveformLoader.h"
#include "editor/qt/application/TimelineViewFlags.h"
#include "editor/qt/widgets/decorations/WaveformDecorator.h"
#include "medialib/timeline/AudioMedia.h"
#include "waveform/PeakBuffer.h"

#include <cmath>

namespace VtEditor {

std::shared_ptr<WaveformDrawStrategy>
WaveformDrawStrategy::create(std::shared_ptr<VtMediaLib::AudioMedia const> media, WaveformLoader* loader,
                             std::shared_ptr<WaveformDecorator> const& decorator) {
    auto strategy = std::make_shared<FocusedDrawer>(std::move(media), loader);
    if (decorator)
        decorator->setStrategy(strategy);
    return strategy;
}

FocusedDrawer::FocusedDrawer(std::shared_ptr<VtMediaLib::AudioMedia const> media, WaveformLoader* loader)
    : m_media(std::move(media)), m_loader(loader) {}

void FocusedDrawer::visibleRangeChanged(VtMediaLib::Range<VtMediaLib::RationalTime> const& range, double,
                                        double pixelsPerTick) {
    // Returns before anything is stored, so a view reported while waveforms are hidden still
    // counts as new when it is reported again.
    if (!(VtMediaLib::RationalTime(0) < range.duration()) || m_media->trackRange().duration() == 0 ||
        !WaveformHider::areWaveformsVisible())
        return;
    // At 0.5 pixels a tick and a scalar of 2 the resolution is 1.0.
    double const resolution = pixelsPerTick * m_media->scalar();
    // After a request for 0 to 1000, a view of 200 to 600 at the same zoom loads nothing; 600 to
    // 1100 is requested and replaces the stored range.
    bool const inside = m_visibleRange.start() <= range.start() && range.start() <= m_visibleRange.end() &&
                        m_visibleRange.start() <= range.end() && range.end() <= m_visibleRange.end();
    if (inside && std::abs(resolution - m_lastResolution) <= resolutionTolerance)
        return;
    m_visibleRange = range;
    m_lastResolution = resolution;
    if (m_loader)
        m_loader->startRange(range, resolution);
}

std::shared_ptr<VtWaveformLib::PeakBuffer> FocusedDrawer::grabWaveform() {
    return m_loader ? m_loader->grabWaveform() : nullptr;
}

} // namespace VtEditor
