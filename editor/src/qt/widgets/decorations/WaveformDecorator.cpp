/*
 * Turns loaded peaks into a white mask and paints that mask in the clip's colour.
 * createWaveformImage copies the strategy and the known columns under the mutex, works out the
 * missing columns without it, and returns the bitmap with its range and progress.
 * setWaveformCachedImage then makes that result the one the drawing sees. drawnRows and
 * drawDecoratorInBounds read it back, and remember inked rows and the tint by the image's
 * cacheKey, so unchanged bitmaps are not scanned or tinted again. The remembered rows, tint and
 * visibility are not under the mutex and must stay on the thread that draws.
 */
#include "editor/qt/widgets/decorations/WaveformDecorator.h"

#include "editor/qt/application/TimelineViewFlags.h"
#include "editor/qt/waveforms/WaveformDrawStrategy.h"
#include "editor/qt/waveforms/WaveformProviders.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/AudioMedia.h"
#include "waveform/PeakBuffer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace VtEditor {

namespace {

// Louder peaks stand out less than their plain share would make them.
constexpr double kLoudnessPower = 0.8;
constexpr float kSmallestWidth = 2.0F;

} // namespace

WaveformDecorator::WaveformDecorator(std::shared_ptr<VtMediaLib::AudioMedia const> media,
                                     WaveformColorProvider* colors, WaveformMediaRangeProvider* mediaRange)
    : m_media(std::move(media)), m_colorProvider(colors), m_mediaRangeProvider(mediaRange) {}

void WaveformDecorator::setStrategy(std::shared_ptr<WaveformDrawStrategy> strategy) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_drawStrategy = std::move(strategy);
}

// Clearing the flag is enough: the next build empties the shares, and a build already running
// finds the flag down and does not store its columns.
void WaveformDecorator::invalidatePointCache() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cache.valid = false;
}

// Takes the larger swing from zero after the volume, held to 1. A peak of -0.5 to 0.25 at volume 1
// gives 0.5 to the power 0.8, about 0.57; at volume 4 it is held to 1 and fills the height.
double WaveformDecorator::columnShare(float minimum, float maximum, double volume) {
    double const high = std::min(static_cast<double>(maximum) * volume, 1.0);
    double const low = std::abs(std::max(static_cast<double>(minimum) * volume, -1.0));
    return std::pow(std::max(high, low), kLoudnessPower);
}

WaveformDecorator::BuiltImage WaveformDecorator::createWaveformImage(double height, double sampleRate,
                                                                     double ticksPerSecond) {
    std::shared_ptr<WaveformDrawStrategy> strategy;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The copied pointer keeps the strategy alive while its peaks are read without the lock,
        // even if setStrategy replaces it meanwhile.
        strategy = m_drawStrategy;
    }
    if (!strategy)
        return {};
    std::shared_ptr<VtWaveformLib::PeakBuffer> const peaks = strategy->grabWaveform();
    if (!peaks || peaks->numChannels() <= 0 || peaks->resolution() <= 0.0 || ticksPerSecond <= 0.0)
        return {};

    // The span drawn, in the project's ticks, in single precision as the bitmap's geometry is.
    auto const start =
        static_cast<float>(std::floor(static_cast<float>(peaks->startTime() * ticksPerSecond)));
    // A span under one tick floors to 0, which makes the width 0, so the width test returns before
    // anything divides by the duration.
    auto const duration = static_cast<float>(
        std::floor(static_cast<float>((peaks->stopTime() - peaks->startTime()) * ticksPerSecond)));
    // With a sample rate of 48000, a peak resolution of 400 and 30 ticks per second this is 48000
    // / (400 * 30) = 4 pixels per tick, so 300 ticks take 1200 columns.
    double const resolution = sampleRate / (peaks->resolution() * ticksPerSecond);
    auto const width = static_cast<float>(resolution * duration);
    // Written as a negated comparison so that a width that is not a number is turned away too,
    // before the cast to int.
    if (!(width >= kSmallestWidth) || height < 1.0)
        return {};
    int const columns = static_cast<int>(width);
    int const rows = static_cast<int>(height);
    VtMediaLib::Range<double> const drawn(start, duration);

    std::vector<float> shares;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A share depends on the tick its column falls on, hence on start, duration and column
        // count; a change in one of them makes the kept shares useless.
        if (!m_cache.valid || m_cache.rangeTicks.start() != drawn.start() ||
            m_cache.rangeTicks.duration() != drawn.duration() || m_cache.width != columns) {
            m_cache.shares.clear();
            m_cache.rangeTicks = drawn;
            m_cache.width = columns;
            m_cache.valid = true;
        }
        shares = m_cache.shares;
    }
    auto const volume = m_media ? m_media->volume() : nullptr;
    int const count = peaks->size();
    // Starts at the first peak without a share, so the kept ones are not worked out again.
    for (auto index = static_cast<int>(shares.size()); index < count; ++index) {
        // The channels are joined to their widest swing: -0.2 to 0.3 and -0.5 to 0.1 become -0.5
        // to 0.3.
        VtWaveformLib::Peak joined = peaks->at(0, index);
        for (int channel = 1; channel < peaks->numChannels(); ++channel) {
            VtWaveformLib::Peak const& other = peaks->at(channel, index);
            joined =
                VtWaveformLib::Peak(std::min(joined.min(), other.min()), std::max(joined.max(), other.max()));
        }
        // A peak not loaded yet ends what can be drawn now; the next update goes on from it.
        if (joined.isNull())
            break;
        // The column's place in the span picks the volume: with start 90, 300 ticks and 1200
        // columns, index 600 falls on tick 240.
        auto const tick = static_cast<long long>(start + index * duration / columns);
        double const level = volume ? volume->valueAtTime(VtMediaLib::RationalTime(tick)) : 1.0;
        shares.push_back(static_cast<float>(columnShare(joined.min(), joined.max(), level)));
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // If the cache was invalidated during the loop, these shares may hold the old volume and
        // must not be put back.
        if (m_cache.valid && m_cache.width == columns)
            m_cache.shares = shares;
    }

    QImage mask(columns, rows, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    // There can be fewer shares than columns while peaks load, or more when the width was cut to a
    // whole number; neither may run past its end.
    int const drawnColumns = std::min<int>(columns, static_cast<int>(shares.size()));
    for (int column = 0; column < drawnColumns; ++column) {
        int const length = std::min(rows, static_cast<int>(std::lround(shares[column] * rows)));
        for (int row = 0; row < length; ++row)
            reinterpret_cast<QRgb*>(mask.scanLine(row))[column] = 0xFFFFFFFFU;
    }
    BuiltImage built;
    built.mask = mask;
    built.resolution = resolution;
    built.rangeTicks = drawn;
    // The part of the span that has shares: 300 of 1200 columns over 300 ticks is 75 ticks, so
    // 0.25.
    built.progress =
        static_cast<double>(static_cast<float>(static_cast<double>(shares.size()) / columns * duration)) /
        duration;
    return built;
}

void WaveformDecorator::setWaveformCachedImage(BuiltImage const& image) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_waveformCachedImage = image.mask;
    m_waveformCachedImageEffectiveRange = image.rangeTicks;
    m_waveformCachedImageProgress = image.progress;
    m_waveformCachedImageResolution = image.resolution;
}

VtMediaLib::Range<double> WaveformDecorator::cachedWaveformImageEffectiveRange() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waveformCachedImageEffectiveRange;
}

double WaveformDecorator::cachedWaveformImageProgress() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waveformCachedImageProgress;
}

double WaveformDecorator::cachedWaveformImageResolution() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waveformCachedImageResolution;
}

bool WaveformDecorator::hasCachedImage() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_waveformCachedImage.isNull();
}

// The returned copy shares the stored image's pixels and cacheKey, which the remembered rows and
// tint rely on.
QImage WaveformDecorator::cachedImage() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waveformCachedImage;
}

// Worked out per pixel: Qt's composition at an opacity below 1 would keep part of the unmasked
// colour.
QImage WaveformDecorator::tint(QImage const& mask, QColor const& color) {
    QImage const source = mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage tinted(source.size(), QImage::Format_ARGB32_Premultiplied);
    int const fraction = color.alpha();
    for (int y = 0; y < source.height(); ++y) {
        auto const* in = reinterpret_cast<QRgb const*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            int const alpha = qAlpha(in[x]) * fraction / 255;
            out[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), alpha));
        }
    }
    return tinted;
}

// The second number is one past the last inked row: ink in rows 0 to 28 gives {0, 29}. An image
// without ink, or without rows, gives {0, 0}.
std::pair<int, int> WaveformDecorator::inkedRows(QImage const& image) {
    QImage const source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto const inked = [&source](int y) {
        auto const* row = reinterpret_cast<QRgb const*>(source.constScanLine(y));
        return std::any_of(row, row + source.width(), [](QRgb pixel) { return qAlpha(pixel) != 0; });
    };
    int first = 0;
    while (first < source.height() && !inked(first))
        ++first;
    if (first == source.height())
        return {0, 0};
    int end = source.height();
    while (end > first && !inked(end - 1))
        --end;
    return {first, end};
}

std::pair<int, int> WaveformDecorator::maskRows(QImage const& mask) {
    if (m_maskKey != mask.cacheKey()) {
        m_maskRows = inkedRows(mask);
        m_maskKey = mask.cacheKey();
    }
    return m_maskRows;
}

// A bitmap without lines draws nothing whatever its colour; one as high as the bounds only its rows
// with lines (give or take a row of placing), any other all the rows of the bounds.
std::pair<double, double> WaveformDecorator::drawnRows(QRectF const& bounds) {
    // Stored before the early returns, so the drawing that follows acts on the same answer even if
    // the flag changes in between.
    m_visibleForDrawing = WaveformHider::areWaveformsVisible();
    if (!*m_visibleForDrawing || !m_mediaRangeProvider)
        return {0.0, 0.0};
    QImage const mask = cachedImage();
    if (mask.isNull())
        return {0.0, 0.0};
    auto const [first, end] = maskRows(mask);
    if (first >= end)
        return {0.0, 0.0};
    // At another height the bitmap is stretched, so its row numbers no longer match rows of the
    // bounds.
    if (bounds.height() != mask.height())
        return {bounds.top() - 1.0, bounds.bottom() + 1.0};
    return {bounds.top() + first - 1.0, bounds.top() + end + 1.0};
}

void WaveformDecorator::drawDecoratorInBounds(QPainter& painter, QRectF const& bounds, QRectF const&,
                                              double) {
    bool const visible =
        std::exchange(m_visibleForDrawing, std::nullopt).value_or(WaveformHider::areWaveformsVisible());
    if (!visible || !m_mediaRangeProvider)
        return;
    QImage const mask = cachedImage();
    if (mask.isNull())
        return;
    // Without lines the tint is wholly transparent: the clip's colour is not even asked for.
    if (auto const [first, end] = maskRows(mask); first >= end)
        return;
    QColor color(255, 255, 255, 255);
    if (m_colorProvider) {
        VtMediaLib::Color const c = m_colorProvider->waveformColor();
        color = QColor(c.red(), c.green(), c.blue(), c.alpha());
    }
    if (m_tinted.isNull() || m_tintedKey != mask.cacheKey() || m_tintedColor != color.rgba()) {
        m_tinted = tint(mask, color);
        // Counted again on the tint, since a colour with little or no alpha can leave inked mask
        // rows wholly transparent.
        m_tintedRows = inkedRows(m_tinted);
        m_tintedKey = mask.cacheKey();
        m_tintedColor = color.rgba();
    }
    VtMediaLib::Range<double> const media = m_mediaRangeProvider->waveformMediaRange();
    // An empty media range has no scale to place the bitmap by, and the lines below divide by its
    // duration.
    if (media.duration() <= 0.0)
        return;
    VtMediaLib::Range<double> const drawn = cachedWaveformImageEffectiveRange();
    // Maps ticks to the view: for media of 600 ticks from 0 in bounds 1200 wide at x 0, a bitmap
    // of 300 ticks from 90 lands at x 180, 600 wide.
    double const x = bounds.x() + (drawn.start() - media.start()) / media.duration() * bounds.width();
    double const width = drawn.duration() / media.duration() * bounds.width();
    QRectF const target(x, bounds.y(), width, bounds.height());
    if (bounds.height() != m_tinted.height()) {
        painter.drawImage(target, m_tinted);
        return;
    }
    // Row for row, only the inked rows are drawn: the others are transparent.
    auto const [first, end] = m_tintedRows;
    // Target and source are cut by the same rows, so nothing is stretched in height: rows {0, 29}
    // of 50 move the target's bottom up by 21, leaving 29.
    if (first < end)
        painter.drawImage(target.adjusted(0.0, first, 0.0, end - m_tinted.height()), m_tinted,
                          QRectF(0, first, m_tinted.width(), end - first));
}

} // namespace VtEditor
