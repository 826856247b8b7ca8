/*
 * Converts between a clip's recorded data and the engine's integer records. genAutoframeParams
 * walks the keyframed side data with forEachKeyFrame and appends time-stamped entries to the lists
 * in Params; the trim functions go the other way, from an engine rectangle to distances from the
 * picture's edges. calculateScaleTranslateWithRectangle is a separate route from a rectangle to a
 * uniform scale and a shift. Nothing is kept between calls, and rectangles have y pointing down
 * except inside that last function.
 */
#include "autoframecmds/AutoframeCmdUtil.h"

#include "autoframe/Params.h"
#include "autoframecmds/detail/ClipFacts.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/KeyFrameMapUtil.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/parameters/ParameterIterator.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/VisualMedia.h"

#include <algorithm>
#include <string>

namespace AutoframeNS {

using namespace VtMediaLib;

namespace {

// The engine's mouse event for each bit of a recorded cursor action.
constexpr std::int32_t AUTOFRAME_EVENT_MAP[8] = {0, 1, 2, 3, 4, 5, 6, 7};

// Time scale of the engine's time stamps, whatever the project's edit rate.
constexpr double kEngineTimeScale = 30.0;

std::int64_t timeStamp(RationalTime const& time) {
    return RationalUtil::toVtTime(time.asRational());
}

// Calls `visit` with the time stamp and value of every keyframe, in increasing time.
template <class T, class Visit> void forEachKeyFrame(Parameter<T> const& parameter, Visit visit) {
    ParameterIterator<T> const end(&parameter, endOfTimeSentinel());
    for (ParameterIterator<T> it(&parameter, parameter.firstKeyFrameTime()); it != end; ++it)
        visit(timeStamp(it->first), it->second);
}

// The recorded rectangle with its corners in order; the sums are single precision, as recorded.
void addAFRect(std::vector<AF_TIME_RECT>& list, std::int64_t time, Rect<float> const& r) {
    // The casts drop the fraction of each edge, not of the width: x 10.6 with width 20.7 gives
    // edges 10 and 31. A negative width puts the second edge first, as x 50 with width -20 gives
    // 50 and 30, which min and max turn into left 30, right 50.
    auto const x0 = static_cast<std::int32_t>(r.x());
    auto const x1 = static_cast<std::int32_t>(r.x() + r.width());
    auto const y0 = static_cast<std::int32_t>(r.y());
    auto const y1 = static_cast<std::int32_t>(r.y() + r.height());
    // Rectangle is filled in the order left, right, top, bottom; the four share a type, so a
    // swapped pair would still compile.
    list.push_back({time, Rectangle{std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1)}});
}

void addRects(std::vector<AF_TIME_RECT>& list, Parameter<Rect<float>> const& parameter) {
    forEachKeyFrame(parameter, [&](std::int64_t time, Rect<float> const& r) { addAFRect(list, time, r); });
}

} // namespace

void AutoframeCmdUtil::assertAutoframePossible(std::shared_ptr<VisualMedia const> const& clip) {
    if (!clip || !detail::screenMetaDataOf(*clip))
        throw VtMediaLibException("attempting to apply autoframe to a media without screen meta data");
}

void AutoframeCmdUtil::genAutoframeParams(std::shared_ptr<VisualMedia const> const& clip, Params* params,
                                          std::int64_t fadeDuration) {
    // Missing input returns quietly and leaves params untouched. A caller that needs an error
    // calls assertAutoframePossible first, as AutoframeCmd does.
    if (!clip || !params)
        return;
    std::shared_ptr<ScreenMetaData const> const m = detail::screenMetaDataOf(*clip);
    if (!m)
        return;

    detail::PictureSize const size = detail::pictureSizeAtStart(*clip);
    auto const scale = clip->scale();
    // Only the scale at time 0 counts, so a later scale animation does not alter the target. A 64
    // x 48 picture at scale 0.5 gives 32 x 24; fractions are cut off.
    params->setTargetWidth(static_cast<int>(double(size.width) * scale->at(0)->valueAtTime(RationalTime(0))));
    params->setTargetHeight(
        static_cast<int>(double(size.height) * scale->at(1)->valueAtTime(RationalTime(0))));
    params->setTimeScale(kEngineTimeScale);

    addRects(params->foreWindows(), *m->topmostWindowCoordinates());

    // One recorded value can hold several actions. The value 5 has bits 0 and 2 set and adds two
    // events with the same time stamp, in rising bit order; the value 0 adds none.
    forEachKeyFrame(*m->cursorAction(), [&](std::int64_t time, int action) {
        for (int bit = 0; bit < 8; ++bit)
            if (action & (1 << bit))
                params->cursorActions().push_back({time, AUTOFRAME_EVENT_MAP[bit]});
    });

    forEachKeyFrame(*m->cursorLocation(), [&](std::int64_t time, Point const& p) {
        params->cursorLocations().push_back(
            {time, static_cast<std::int32_t>(p.x()), static_cast<std::int32_t>(p.y())});
    });

    // The caret track may be absent, in which case no caret rectangles are added.
    if (auto const caret = m->caretLocation())
        addRects(params->caretRects(), *caret);

    // Each keyframe holds a whole list, so several entries can share one time stamp, and an empty
    // list adds nothing.
    forEachKeyFrame(*m->dirtyRects(), [&](std::int64_t time, ScreenMetaData::RectList const& rects) {
        for (Rect<float> const& r : rects)
            addAFRect(params->dirtyRects(), time, r);
    });

    // Exactly one region is added, at time 0: the recorded one as it stands at that time, or the
    // whole picture when none was recorded.
    Rect<float> region(0.0f, 0.0f, size.width, size.height);
    if (auto const recorded = m->recordingRegion())
        region = recorded->valueAtTime(RationalTime(0));
    addAFRect(params->recordingRegions(), 0, region);

    params->setFadeDuration(fadeDuration);

    // The end is summed before the fraction is cut: start 30.5 and duration 100.5 give 30 and 131,
    // where cutting each part first would give 130.
    Range<double> const range = clip->visualMediaRange();
    params->setClipInterval(static_cast<std::int64_t>(range.start()),
                            static_cast<std::int64_t>(range.start() + range.duration()));
}

double AutoframeCmdUtil::calcLeftTrim(AF_TIME_RECT const& rect, double width, double height) {
    return rect.rect.left;
}

double AutoframeCmdUtil::calcTopTrim(AF_TIME_RECT const& rect, double width, double height) {
    return rect.rect.top;
}

// Measured inwards from the right edge: 0 when the rectangle reaches the picture's full width,
// negative when it extends past it.
double AutoframeCmdUtil::calcRightTrim(AF_TIME_RECT const& rect, double width, double height) {
    return width - rect.rect.right;
}

double AutoframeCmdUtil::calcBottomTrim(AF_TIME_RECT const& rect, double width, double height) {
    return height - rect.rect.bottom;
}

// Both output arrays need room for three doubles. They are written only after the last check, so
// an exception leaves them unchanged.
void AutoframeCmdUtil::calculateScaleTranslateWithRectangle(Rectangle const& rect, float targetWidth,
                                                            float targetHeight,
                                                            std::shared_ptr<VisualMedia const> const& clip,
                                                            double* scale, double* translation) {
    if (!clip)
        throw VtMediaLibException("calculateScaleTranslateWithRectangle: no clip");
    detail::PictureSize const size = detail::pictureSizeAtStart(*clip);
    // The model's vertical axis points up, the recording's down.
    int const x = rect.left;
    // Flips the axis: with picture height 48 and bottom 44, the rectangle's lower edge lies 4
    // above the picture's bottom.
    int const y = static_cast<int>(size.height) - rect.bottom;
    int const width = rect.right - rect.left;
    int const height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        throw VtMediaLibException("calculateScaleTranslateWithRectangle: the rectangle " +
                                  std::to_string(width) + " x " + std::to_string(height) + " has no area");
    // The smaller ratio keeps the whole rectangle inside the target. For a 56 x 42 rectangle and a
    // 112 x 63 target the ratios are 2 and 1.5, so 1.5 is used and the width comes to 84.
    double const s = std::min(double(targetWidth) / width, double(targetHeight) / height);
    // Integer halves: a width of 57 puts the centre 28 from the left edge.
    int const centreX = x + width / 2;
    int const centreY = y + height / 2;
    float const clipCentreX = size.width * 0.5f;
    float const clipCentreY = size.height * 0.5f;
    scale[0] = s;
    scale[1] = s;
    scale[2] = 1.0;
    // The offset is multiplied by the scale because it is measured in unscaled pixels. With clip
    // centre 32, rectangle centre 26 and scale 2, the shift is 12.
    translation[0] = (clipCentreX - float(centreX)) * s;
    translation[1] = (clipCentreY - float(centreY)) * s;
    translation[2] = 0.0;
}

} // namespace AutoframeNS
