// Draws a clip's waveform into its view. The bitmap is built on the waveform drawing thread from the
// loaded peaks: one white column per peak, hanging from the top by the peak's loudness (scaled by
// the clip's volume, raised to the power 0.8), a mask that the drawing tints with the clip's
// waveform colour. The columns already worked out are kept, so a bitmap grows as peaks arrive
// without starting over. Shared by the clip's waveform coordinator and the tasks it queues; the
// bitmap builder runs on the drawing thread, everything else on the main thread.
#pragma once

#include "editor/qt/widgets/CocoaDecoratorProtocol.h"
#include "medialib/datatypes/Range.h"

#include <QColor>
#include <QImage>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace VtMediaLib {
class AudioMedia;
}

namespace VtEditor {

class WaveformColorProvider;
class WaveformDrawStrategy;
class WaveformMediaRangeProvider;

class WaveformDecorator : public CocoaDecoratorProtocol {
public:
    // What one bitmap was built from.
    struct BuiltImage {
        QImage mask;
        double progress = 0.0;
        // Pixels per tick.
        double resolution = 0.0;
        VtMediaLib::Range<double> rangeTicks;
    };

    WaveformDecorator(std::shared_ptr<VtMediaLib::AudioMedia const> media, WaveformColorProvider* colors,
                      WaveformMediaRangeProvider* mediaRange);

    // --- the drawing thread
    // A bitmap of the peaks loaded so far (a null mask: nothing to build: no strategy or peaks, or
    // narrower than 2 pixels). Ticks per second turn the peaks' seconds into the project's ticks.
    BuiltImage createWaveformImage(double height, double sampleRate, double ticksPerSecond);

    // --- the main thread
    void setWaveformCachedImage(BuiltImage const& image);
    VtMediaLib::Range<double> cachedWaveformImageEffectiveRange() const;
    double cachedWaveformImageProgress() const;
    double cachedWaveformImageResolution() const;
    bool hasCachedImage() const;
    QImage cachedImage() const;

    void drawDecoratorInBounds(QPainter& painter, QRectF const& bounds, QRectF const& dirty,
                               double opacity) override;
    std::pair<double, double> drawnRows(QRectF const& bounds) override;

    void setStrategy(std::shared_ptr<WaveformDrawStrategy> strategy);
    void setColorProvider(WaveformColorProvider* colors) { m_colorProvider = colors; }
    void setMediaRangeProvider(WaveformMediaRangeProvider* mediaRange) { m_mediaRangeProvider = mediaRange; }
    // The volume changed: the next bitmap starts its columns over.
    void invalidatePointCache();

    // The mask tinted: the colour with its alpha taken away, where the mask is, at that alpha.
    static QImage tint(QImage const& mask, QColor const& color);
    // The rows of an image that hold a pixel that is not wholly transparent, from the first to the
    // last (empty: none).
    static std::pair<int, int> inkedRows(QImage const& image);
    // Loudness of a peak as the column's share of the height.
    static double columnShare(float minimum, float maximum, double volume);

private:
    // The rows of the bitmap with lines, worked out once for each bitmap.
    std::pair<int, int> maskRows(QImage const& mask);

    struct PointCache {
        VtMediaLib::Range<double> rangeTicks;
        bool valid = false;
        int width = 0;
        // One share of the height per peak index.
        std::vector<float> shares;
    };

    std::shared_ptr<VtMediaLib::AudioMedia const> m_media;
    WaveformColorProvider* m_colorProvider;
    WaveformMediaRangeProvider* m_mediaRangeProvider;

    // Guards the strategy, the point cache and the cached bitmap's figures across the two threads.
    mutable std::mutex m_mutex;
    std::shared_ptr<WaveformDrawStrategy> m_drawStrategy;
    PointCache m_cache;
    QImage m_waveformCachedImage;
    VtMediaLib::Range<double> m_waveformCachedImageEffectiveRange;
    double m_waveformCachedImageProgress = 0.0;
    double m_waveformCachedImageResolution = 0.0;

    // The last tint, kept while neither the bitmap nor the colour changes.
    QImage m_tinted;
    qint64 m_tintedKey = 0;
    QRgb m_tintedColor = 0;
    // The tint's inked rows: the rows around them, all transparent, are not drawn.
    std::pair<int, int> m_tintedRows{0, 0};
    qint64 m_maskKey = 0;
    std::pair<int, int> m_maskRows{0, 0};
    // Whether waveforms show, as the rows found it, for the drawing that comes right after them.
    std::optional<bool> m_visibleForDrawing;
};

} // namespace VtEditor
