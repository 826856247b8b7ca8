// Decides which part of a clip's audio its loader fetches at which zoom, and hands the loaded
// peaks to the bitmap builder. `FocusedDrawer` loads the part in view, one peak per pixel, and asks
// again only when the view leaves what it asked for or the zoom really changed. Made and called on
// the main thread; grabWaveform also runs on the waveform drawing thread.
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"

#include <memory>

namespace VtMediaLib {
class AudioMedia;
}

namespace VtWaveformLib {
class PeakBuffer;
}

namespace VtEditor {

class WaveformDecorator;
class WaveformLoader;

class WaveformDrawStrategy {
public:
    virtual ~WaveformDrawStrategy() = default;
    virtual void setup(int width) = 0;
    virtual void resize(int width) = 0;
    // The second argument is not used.
    virtual void visibleRangeChanged(VtMediaLib::Range<VtMediaLib::RationalTime> const& range, double,
                                     double pixelsPerTick) = 0;
    virtual std::shared_ptr<VtWaveformLib::PeakBuffer> grabWaveform() = 0;
    virtual VtMediaLib::Range<VtMediaLib::RationalTime> visibleRange() const = 0;

    // A focused drawer, also handed to the decorator.
    static std::shared_ptr<WaveformDrawStrategy> create(std::shared_ptr<VtMediaLib::AudioMedia const> media,
                                                        WaveformLoader* loader,
                                                        std::shared_ptr<WaveformDecorator> const& decorator);
};

class FocusedDrawer : public WaveformDrawStrategy {
public:
    // Zoom changes up to this many pixels a tick load nothing new.
    static constexpr double resolutionTolerance = 5e-5;

    FocusedDrawer(std::shared_ptr<VtMediaLib::AudioMedia const> media, WaveformLoader* loader);

    void setup(int) override {}
    void resize(int) override {}
    void visibleRangeChanged(VtMediaLib::Range<VtMediaLib::RationalTime> const& range, double,
                             double pixelsPerTick) override;
    std::shared_ptr<VtWaveformLib::PeakBuffer> grabWaveform() override;
    VtMediaLib::Range<VtMediaLib::RationalTime> visibleRange() const override { return m_visibleRange; }
    double lastResolution() const { return m_lastResolution; }

private:
    std::shared_ptr<VtMediaLib::AudioMedia const> m_media;
    WaveformLoader* m_loader;
    VtMediaLib::Range<VtMediaLib::RationalTime> m_visibleRange;
    double m_lastResolution = 0.0;
};

} // namespace VtEditor
