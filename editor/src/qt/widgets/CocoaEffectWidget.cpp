/*
 * Draws the bars of an effect drawer for two kinds of object, media effects and clip speed, from
 * one template whose drawSubWidget() and drawAdditions() are specialised per kind. Both kinds find
 * their visible part with visibleBarRect(), pick images by selection and leave the bar and name to
 * CocoaEffectDrawUtil. An effect bar then also gets click marks, if a scaler is at hand to turn
 * ticks into pixels. The marks are placed with the clip's tick 0 at x 0.
 */
#include "editor/qt/widgets/CocoaEffectWidget.h"

#include "editor/core/mediafilters/ScreenRecordingFilter.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/TimeScaleControllerInterface.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/ScreenMetaDataProvider.h"
#include "rendering/core/CursorActionUtil.h"
#include "vtlog/Log.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace VtEditor {

namespace {

// The clip widget the bar lies in.
MediaWidget const* clipWidgetOf(Widget const* widget) {
    for (Widget const* up = widget ? widget->parent() : nullptr; up; up = up->parent())
        if (auto const* clip = dynamic_cast<MediaWidget const*>(up))
            return clip;
    return nullptr;
}

} // namespace

// A null image set becomes an empty one, so m_images can be dereferenced without a test; lookups
// in it give null images.
template <typename T>
CocoaEffectWidget<T>::CocoaEffectWidget(Rect const& geometry, Widget* parent, std::shared_ptr<T const> object,
                                        std::shared_ptr<EffectImageSet const> images)
    : CocoaSubWidget(parent), EffectBarKind<T>::type(std::move(object)),
      m_images(images ? std::move(images) : std::make_shared<EffectImageSet const>()) {
    CocoaSubWidget::setGeometry(geometry);
}

template <typename T> CocoaEffectWidget<T>::~CocoaEffectWidget() = default;

// Moves the visible part from the bar's own coordinates to the parent's: if the first 30 of a bar
// at 100 are scrolled away, the result starts at 130. It is at least 4 wide, so a sliver can still
// be seen.
template <typename T> QRectF CocoaEffectWidget<T>::visibleBarRect() const {
    Rect const visible = CocoaSubWidget::visibleRect();
    Point const origin = CocoaSubWidget::mapToParent(visible.topLeft());
    return QRectF(origin.x(), origin.y(), std::max(4.0, visible.width()), visible.height());
}

template <typename T> bool CocoaEffectWidget<T>::hidesLeftGripper() const {
    return this->effectRange().start() < 0;
}

template <typename T> bool CocoaEffectWidget<T>::hidesRightGripper() const {
    // A negative duration stands for an effect without an end of its own; drawAdditions() lets it
    // run to the clip's end.
    if (this->effectParameterRange().duration() < VtMediaLib::RationalTime(0))
        return true;
    MediaWidget const* clip = clipWidgetOf(this);
    // Ends are counted from the clip's start: in a clip of 300 ticks, an end at 301 hides the
    // gripper and 300 keeps it. Without a clip or its media the gripper is shown.
    return clip && clip->media() && this->effectRange().end() > clip->media()->trackRange().duration();
}

template <> void CocoaEffectWidget<VtMediaLib::Effect>::drawSubWidget(QPainter& painter, Rect const& dirty) {
    QRectF const vr = visibleBarRect();
    bool const selected = isSelected();
    // The reference stays valid after the returned pointer goes, because a static in
    // colorsForSelectedEffect() holds the set too.
    EffectImageSet const& images = selected ? *CocoaEffectDrawUtil::colorsForSelectedEffect() : *m_images;
    CocoaEffectDrawUtil::drawEffect(
        painter, vr, CocoaSubWidget::geometry(), name(), selected, hidesLeftGripper(), hidesRightGripper(),
        CocoaEffectDrawUtil::image(images, "left"), CocoaEffectDrawUtil::image(images, "repeat"),
        CocoaEffectDrawUtil::image(images, "right"));
    if (TimeScaleControllerInterface const* scaler = this->scaler())
        drawAdditions(painter, dirty, scaler->lengthForDuration(1, 0));
}

// A mark at each click of the recording under a click effect, within the effect's time: primary
// clicks for every click effect but the right-click ones, which mark secondary clicks; clicks whose
// cursor lay outside the recorded region are left out. The recording's data are in its own time
// (the one effects of the clip keep their times in); the marks stand at the clip's time of each
// click.
template <>
void CocoaEffectWidget<VtMediaLib::Effect>::drawAdditions(QPainter& painter, Rect const& dirty,
                                                          double pixelsPerTick) {
    using VtMediaLib::RationalTime;
    using VtMediaLib::SafeRational;
    std::shared_ptr<VtMediaLib::Effect const> const effect = object();
    if (!effect || !VtMediaLib::EffectLibrary::instance().isClickEffectName(effect->name()) ||
        pixelsPerTick <= 0)
        return;
    // The effect may have lost its parent, or belong to something that is not a Media; clip is
    // then null and the provider stays null. Past the provider test below, clip is therefore set.
    auto const clip = std::dynamic_pointer_cast<VtMediaLib::Media const>(effect->parentEffectable().lock());
    ScreenRecordingFilter recordings;
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> provider;
    if (clip && recordings.acceptsMedia(clip))
        provider = recordings.screenMetaDataProvider();
    auto const* times = dynamic_cast<VtMediaLib::Parametric const*>(provider.get());
    if (!provider || !times) {
        VtLog::error("In CocoaEffectWidget<...>::drawAdditions(...) ", "screenMetaDataProvider is NULL!");
        return;
    }
    auto const actions = provider->cursorAction();
    if (!actions || actions->numKeyFrames() < 1)
        return;
    auto const locations = provider->cursorLocation();
    auto const region = provider->recordingRegion();
    QImage const& mark = namedImage("CursorEffectClickImage");
    double const iw = mark.width();
    double const ih = mark.height();
    Rect const g = CocoaSubWidget::geometry();
    bool const rightClicks = effect->name().find("Right") != std::string::npos;

    VtMediaLib::Range<RationalTime> const range = effect->parameterRange();
    // Skips clicks well left of the dirty area: x 250 at 0.5 pixels per tick is tick 500,
    // converted to recording time before it is compared with the effect's start.
    auto const dirtyStart = static_cast<long long>(dirty.x() / pixelsPerTick);
    RationalTime const t0 =
        std::max(range.start(), times->toParameterTime(actions, SafeRational(dirtyStart, 1)));
    RationalTime const end =
        range.duration() < RationalTime(0)
            ? times->toParameterTime(actions, SafeRational(clip->trackRange().duration(), 1))
            : range.start() + range.duration();
    // Begins one key frame before t0, because a click left of the dirty area can have a mark that
    // reaches into it.
    auto keyframe = actions->previousKeyFrameBeforeTime(t0);
    if (!keyframe)
        keyframe = actions->firstKeyFrame();
    for (; keyframe && keyframe->time() < end; keyframe = actions->nextKeyFrame(keyframe)) {
        // x is the mark's left edge: a click at tick 200 with 0.5 pixels per tick and a mark 16
        // wide gives 92, centring the mark on 100.
        double const x =
            times->fromParameterTime(actions, keyframe->time()).asDouble() * pixelsPerTick - iw / 2;
        // Key frames are taken in time order, so later marks lie further right still and the loop
        // can end.
        if (x > dirty.x() + dirty.width())
            break;
        int const action = keyframe->value();
        bool const counted = rightClicks ? VtMediaLib::CursorActionUtil::cursorActionIsSecondaryClick(action)
                                         : VtMediaLib::CursorActionUtil::cursorActionIsPrimaryClick(action);
        if (!counted || x < g.x() || x > g.x() + g.width())
            continue;
        // Without location or region data no click is left out here. Both are read at the click's
        // own time, as either may change during the recording.
        if (locations && region) {
            VtMediaLib::Point const at = locations->valueAtTime(keyframe->time());
            if (!region->valueAtTime(keyframe->time())
                     .containsPoint(static_cast<float>(at.x()), static_cast<float>(at.y())))
                continue;
        }
        painter.drawImage(QPointF(x, g.y() + (g.height() - ih) / 2), mark);
    }
}

template <> void CocoaEffectWidget<ClipSpeedEffect>::drawAdditions(QPainter&, Rect const&, double) {}

// Always the whole bar with its caps; the name 26 in while the bar's visible part starts at or left
// of the clip view's left edge.
template <> void CocoaEffectWidget<ClipSpeedEffect>::drawSubWidget(QPainter& painter, Rect const&) {
    QRectF const vr = visibleBarRect();
    bool const selected = isSelected();
    EffectImageSet const& own = *m_images;
    // The caps come from the bar's own set in both states; only the middle switches to the shared
    // selection image.
    QImage const& start = CocoaEffectDrawUtil::image(own, selected ? "left_selected" : "left");
    QImage const& end = CocoaEffectDrawUtil::image(own, selected ? "right_selected" : "right");
    QImage const& centre =
        selected ? CocoaEffectDrawUtil::image(*CocoaEffectDrawUtil::colorsForSelectedEffect(), "repeat")
                 : CocoaEffectDrawUtil::image(own, "repeat");
    Rect const g = CocoaSubWidget::geometry();
    double const h = CocoaEffectDrawUtil::barHeight(vr, start);
    // Spans the full geometry, so the caps keep to the real ends when part is scrolled away; just
    // the height follows the visible part.
    CocoaEffectDrawUtil::drawThreePart(painter, QRectF(g.x(), g.y(), g.width(), h), start, centre, end);
    CocoaEffectDrawUtil::drawEffectName(painter, vr, vr.x() > 0 ? 8 : 26, 3, name(), selected);
}

// The member bodies are in this source file, so other code can link only to the kinds instantiated
// here; a new kind needs its own drawSubWidget() and a line like these.
template class CocoaEffectWidget<VtMediaLib::Effect>;
template class CocoaEffectWidget<ClipSpeedEffect>;

} // namespace VtEditor
