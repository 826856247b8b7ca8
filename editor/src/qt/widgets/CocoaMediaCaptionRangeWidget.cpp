/*
 * Paints one clip's caption lane and keeps its waveform in step with the lane's size, time scale
 * and visible range. A paint runs from the view to the widget: the waveform is started first, then
 * the clip, range, selection and time scale are read from the widget and painted in layers, later
 * ones over earlier ones. View and widget point at each other, and the widget sets the view's
 * plain pointer on construction and clears it on destruction. Because the coordinator exists only
 * after a first paint of a clip with sound, the methods that forward to it test for null.
 */
#include "editor/qt/widgets/CocoaMediaCaptionRangeWidget.h"

#include "editor/core/captions/CaptionTimes.h"
#include "editor/core/dispatchers/MediaNameDispatcher.h"
#include "editor/core/dispatchers/NullConstMediaDispatcher.h"
#include "editor/core/util/RTFUtils.h"
#include "editor/core/widgets/TimeScaleControllerInterface.h"
#include "editor/qt/widgets/CocoaDecoratorProtocol.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "rendering/text/RtfReader.h"
#include "vtlog/Log.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <exception>

namespace VtEditor {

namespace {

namespace RationalUtil = VtMediaLib::RationalUtil;

// Finds the sound file of a clip: the clip itself, or a joined clip's sound part.
class AMFileForMediaDispatcher : public NullConstMediaDispatcher {
public:
    void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) override { file = std::move(media); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override {
        // The sound part is sent back through this same dispatcher, so a sound file inside a
        // joined clip ends in the overload above; the picture part is ignored.
        media->accessInternals([this](std::shared_ptr<VtMediaLib::AudioMedia const> const& audio,
                                      std::shared_ptr<VtMediaLib::VisualMedia const> const&) {
            if (audio)
                audio->receiveDispatcher(this);
        });
    }
    using NullConstMediaDispatcher::dispatchMedia;

    // Stays null when the dispatch reaches no sound file.
    std::shared_ptr<VtMediaLib::AMFile const> file;
};

struct Gradient {
    QColor top;
    QColor bottom;
};

QColor rgba(double red, double green, double blue, double alpha) {
    return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
                            static_cast<float>(alpha));
}

Gradient const& nameContainerGradient() {
    static Gradient const gradient{rgba(0.19, 0.19, 0.19, 1.0), rgba(0.08, 0.08, 0.08, 1.0)};
    return gradient;
}
Gradient const& normalGradient() {
    static Gradient const gradient{rgba(0.35, 0.35, 0.35, 0.8), rgba(0.0235, 0.0627, 0.106, 0.8)};
    return gradient;
}
Gradient const& selectedGradient() {
    static Gradient const gradient{rgba(0.84, 0.57, 0.95, 0.9), rgba(0.33, 0.07, 0.53, 0.9)};
    return gradient;
}
Gradient const& violationGradient() {
    static Gradient const gradient{rgba(1.0, 0.0, 0.0, 0.4), rgba(0.33, 0.03, 0.03, 0.4)};
    return gradient;
}

// Angle 90: the first colour along the top edge.
void fillGradient(QPainter& painter, Gradient const& colors, QRectF const& rect) {
    // The line runs down the left edge, so the two stops fall on the rectangle's top and bottom
    // whatever its height.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.0, colors.top);
    gradient.setColorAt(1.0, colors.bottom);
    painter.fillRect(rect, gradient);
}

QFont const& nameFont() {
    static QFont const font = [] {
        QFont made;
        // A pixel size, unlike a point size, does not grow with the screen's DPI, so the name
        // keeps fitting the fixed strip.
        made.setPixelSize(10);
        return made;
    }();
    return font;
}

// RTF carries markup even when it shows no text, so it has to be parsed before it can count as
// empty. RTF that cannot be read counts as empty too; text of spaces alone does not.
bool isEmptyCaption(VtMediaLib::CaptionData const& caption) {
    std::string const& text = caption.text();
    if (!RTFUtils::isRTF(text))
        return text.empty();
    auto const document = VtRenderLib::RtfReader::read(text);
    return !document || document->text.empty();
}

QColor const kLineColor = rgba(0.4, 0.4, 0.4, 1.0);

} // namespace

// ---- the view

CocoaMediaCaptionRangeView::CocoaMediaCaptionRangeView(QRect const& frame) : CocoaMediaView(frame) {}

bool CocoaMediaCaptionRangeView::isCompliantDuration(long long ticks,
                                                     VtMediaLib::ProjectEditRate::EditRate const& rate) {
    // Both limits are inclusive: at 25 ticks per second, 50 and 175 ticks comply, 49 and 176 do
    // not.
    return ticks >= CaptionTimes::ticksForSeconds(shortestSeconds, rate) &&
           ticks <= CaptionTimes::ticksForSeconds(longestSeconds, rate);
}

void CocoaMediaCaptionRangeView::paintEvent(QPaintEvent* event) {
    if (!widget() || !m_rangeWidget)
        return;
    // Called on every paint, but returns at once when the clip has no sound or the coordinator is
    // already made.
    m_rangeWidget->startWaveform();
    QPainter painter(this);
    painter.setClipRect(event->rect());
    // Qt does not support exceptions leaving an event handler, so a failed draw is logged here and
    // the child widgets are still drawn.
    try {
        draw(painter, QRectF(event->rect()));
    } catch (std::exception const& e) {
        VtLog::error("CocoaMediaCaptionRangeView drawRect: exception: ", e.what());
    }
    drawSubWidgets(painter, event->rect());
}

void CocoaMediaCaptionRangeView::draw(QPainter& painter, QRectF const& dirty) {
    // The part of the lane not hidden by its parents, in lane coordinates; it bounds the caption
    // loops below.
    QRect const visible = visibleRegion().boundingRect();
    if (visible.width() == 0 || visible.height() == 0)
        return;
    QRectF const bounds(rect());
    double const right = visible.x() + visible.width();
    double const areaTop = nameStripHeight;
    double const areaHeight = bounds.height() - nameStripHeight;

    // 1. Texture, name strip, border.
    QImage const& pattern = namedImage("TOCPattern");
    if (!pattern.isNull())
        painter.fillRect(bounds, QBrush(pattern));
    fillGradient(painter, nameContainerGradient(), QRectF(0, 0, bounds.width(), nameStripHeight));
    painter.fillRect(QRectF(0, nameStripHeight - 1, bounds.width(), 1), rgba(0.29, 0.29, 0.29, 1.0));
    auto const& clip = m_rangeWidget->media();
    MediaNameDispatcher names;
    clip->receiveDispatcher(&names);
    painter.setFont(nameFont());
    painter.setPen(Qt::white);
    QFontMetricsF const metrics(nameFont());
    // drawText takes the baseline, so the ascent is added to put the top of the text one pixel
    // below the lane's edge.
    painter.drawText(QPointF(6, 1 + metrics.ascent()), QString::fromStdString(names.label()));
    painter.setPen(QPen(QColor(85, 85, 85), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5));

    // 2. One block per caption; the positions need the time scale.
    TimeScaleControllerInterface* const timeScale = m_rangeWidget->timeScaleController();
    auto const captions = clip->captions();
    auto const times = captions->keyframeTimes();
    VtMediaLib::Range<long long> const range = m_rangeWidget->mediaCaptionRange();
    // Keyframe times are in the captions' own parameter time; the clip maps them to its media
    // time, the scale on which the range is given.
    auto const ticksOf = [&](VtMediaLib::RationalTime const& time) {
        return RationalUtil::toVtTime(clip->fromParameterTime(captions, time));
    };
    auto const xOf = [&](long long ticks) { return timeScale->lengthForDuration(ticks - range.start(), 0); };
    // The walk starts at the caption under the view's left edge, not at the first caption.
    std::size_t first = 0;
    if (timeScale && visible.x() > 0) {
        // The reverse of xOf: from a pixel to media ticks, then to parameter time, so that it can
        // be compared with the keyframe times.
        VtMediaLib::RationalTime const left = clip->toParameterTime(
            captions, VtMediaLib::SafeRational(range.start() + timeScale->durationForLength(visible.x())));
        // upper_bound finds the first keyframe after the edge, and the one before it is the
        // caption showing there. With times 0, 10, 20 and an edge at 12 it finds index 2, so the
        // walk starts at 1. The maximum with 0 covers an edge before the first keyframe. The times
        // must be ascending.
        auto const after = std::upper_bound(times->begin(), times->end(), left);
        first = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, (after - times->begin()) - 1));
    }
    if (timeScale) {
        auto const selected = m_rangeWidget->selectedCaption();
        auto const rate = CaptionTimes::editRateOf(*clip);
        for (std::size_t i = first; i < times->size(); ++i) {
            long long const t0 = ticksOf((*times)[i]);
            double const x0 = xOf(t0);
            bool const last = i + 1 == times->size();
            // The last caption has no next keyframe: its duration is measured to the end of the
            // range, while its block is painted to the visible right edge.
            long long const t1 = last ? range.start() + range.duration() : ticksOf((*times)[i + 1]);
            double const x1 = last ? right : xOf(t1);
            // Times ascend, so no later caption can be in view either.
            if (x0 >= right)
                break;
            if (x1 <= 0)
                continue;
            auto const keyFrame = captions->keyframeAtTime((*times)[i]);
            Gradient const* gradient = &normalGradient();
            // Tested before emptiness, so a selected caption shows its block even when it has no
            // text.
            if (keyFrame && selected.keyFrame() && keyFrame == selected.keyFrame()) {
                gradient = &selectedGradient();
            } else if (keyFrame && isEmptyCaption(keyFrame->value())) {
                continue;
            } else if (m_rangeWidget->showsCompliance() &&
                       !isCompliantDuration(t1 - std::max(t0, 0LL), rate)) {
                // Time before media tick 0 does not count towards the duration. At 25 ticks per
                // second, a caption from -20 to 40 counts as 40 ticks and is marked, although its
                // full 60 would comply.
                gradient = &violationGradient();
            }
            fillGradient(painter, *gradient, QRectF(x0, areaTop, x1 - x0, areaHeight));
        }
    }

    // 3. The waveform over the blocks, in the caption area.
    for (auto const& decorator : decorators())
        decorator->drawDecoratorInBounds(painter, QRectF(0, areaTop, bounds.width(), areaHeight), dirty, 1.0);

    // 4. Boundaries and side lines.
    painter.setPen(QPen(kLineColor, 1.0));
    if (timeScale) {
        // Starts at 1 at the earliest, because the first keyframe has no caption before it to be
        // divided from.
        for (std::size_t i = std::max<std::size_t>(first, 1); i < times->size(); ++i) {
            double const x = xOf(ticksOf((*times)[i]));
            if (x >= right)
                break;
            if (x > 0)
                painter.drawLine(QPointF(x, areaTop), QPointF(x, areaTop + areaHeight));
        }
    }
    painter.drawLine(QPointF(0, 0), QPointF(0, bounds.height()));
    painter.drawLine(QPointF(bounds.width() - 0.5, 0), QPointF(bounds.width() - 0.5, bounds.height()));
}

// ---- the widget

CocoaMediaCaptionRangeWidget::CocoaMediaCaptionRangeWidget(
    Rect const& geometry, Widget* parent, std::shared_ptr<VtMediaLib::CaptionableMedia const> clip,
    VtMediaLib::Range<long long> const& range, AbstractWidgetFactory* factory,
    std::shared_ptr<VtMediaLib::CommandHistory const> history)
    : CocoaWidget(geometry, parent, [](QRect const& frame) { return new CocoaMediaCaptionRangeView(frame); }),
      MediaCaptionRangeWidget(std::move(clip), range, factory, std::move(history)) {
    rangeView()->setMediaCaptionRangeWidget(this);
    // The clip pointer was moved into the base class above, so it is read back through media().
    m_audio = amFileForCaptionableMedia(*media());
}

void CocoaMediaCaptionRangeWidget::startWaveform() {
    if (!m_audio || m_coordinator)
        return;
    // The coordinator is handed this widget in several roles, so it must not outlive the widget.
    // It gets the time scale of this moment; later ones arrive through setImpTimeScaleController.
    m_coordinator = std::make_unique<MediaWaveformDrawingCoordinator>(m_audio, rangeView(), this, this, this,
                                                                      timeScaleController(), this);
    // Range changes before this point found no coordinator, so the visible range is refreshed now.
    updateVisibleRange(true);
}

CocoaMediaCaptionRangeWidget::~CocoaMediaCaptionRangeWidget() {
    // Released first, while the view and the widget it refers to are still whole.
    m_coordinator.reset();
    // A view still alive after this skips its painting instead of following a dangling pointer.
    if (rangeView())
        rangeView()->setMediaCaptionRangeWidget(nullptr);
}

std::shared_ptr<VtMediaLib::AMFile const>
CocoaMediaCaptionRangeWidget::amFileForCaptionableMedia(VtMediaLib::Media const& clip) {
    AMFileForMediaDispatcher finder;
    clip.receiveDispatcher(&finder);
    return finder.file;
}

VtMediaLib::Color CocoaMediaCaptionRangeWidget::waveformColor() const {
    return VtMediaLib::Color(181, 181, 181, 255);
}

VtMediaLib::Range<double> CocoaMediaCaptionRangeWidget::waveformMediaRange() const {
    if (!m_audio)
        return VtMediaLib::Range<double>(0.0, 0.0);
    double const scalar = m_audio->scalar();
    VtMediaLib::Range<double> const media = m_audio->mediaRange();
    auto const& range = mediaCaptionRange();
    // Ticks are divided by the scalar to get file units. With a media start of 10, a scalar of 4
    // and a range of 40 ticks from 20, the result starts at 15 and lasts 10.
    return VtMediaLib::Range<double>(media.start() + static_cast<double>(range.start()) / scalar,
                                     static_cast<double>(range.duration()) / scalar);
}

VtMediaLib::Range<VtMediaLib::RationalTime> CocoaMediaCaptionRangeWidget::visibleMediaRange() const {
    return visibleRange();
}

void CocoaMediaCaptionRangeWidget::widgetResizeEvent(Size const& size) {
    if (m_coordinator)
        m_coordinator->widgetResizeEvent(size);
    MediaCaptionRangeWidget::widgetResizeEvent(size);
}

void CocoaMediaCaptionRangeWidget::setImpTimeScaleController(TimeScaleControllerInterface* timeScale) {
    // The coordinator gets the new scale before the range update below, so a range passed on to it
    // is met with the right scale.
    if (m_coordinator)
        m_coordinator->setTimeScaleController(timeScale);
    updateVisibleRange(true);
    if (rangeView())
        rangeView()->update();
}

void CocoaMediaCaptionRangeWidget::visibleRangeChanged(
    VtMediaLib::Range<VtMediaLib::RationalTime> const& range) {
    // A change that comes before the first paint is dropped here; startWaveform makes up for it.
    if (m_coordinator)
        m_coordinator->rangeBasedContentsNeedsUpdating(range);
}

void CocoaMediaCaptionRangeWidget::updateSourceDependentContent() {
    if (m_coordinator)
        m_coordinator->updateSourceDependentContent();
}

} // namespace VtEditor
