/*
 * Turns timed rectangles into crop keyframes through nested commands. executeCommands checks the
 * clip and the engine, resets the four crops, fills a Params from the clip, asks the engine, and
 * passes each rectangle through the four trim calculations to changeCrop, which writes two
 * keyframes by way of setKeyFrame. The clearing must come first, because each move takes its
 * starting value from the keyframes already in the crop, including those just written for the
 * rectangle before.
 */
#include "autoframecmds/AutoframeCmd.h"

#include "autoframe/Autoframe.h"
#include "autoframe/Params.h"
#include "autoframecmds/AutoframeCmdUtil.h"
#include "autoframecmds/ResetParameterCmd.h"
#include "autoframecmds/detail/ClipFacts.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/parser/KeyFrameCmdInstances.h"
#include "medialib/timeline/VisualMedia.h"

#include <utility>

namespace AutoframeNS {

using namespace VtMediaLib;

namespace {

// The entries are left, top, right and bottom, in that order; the indices passed to changeCrop
// below rely on it.
constexpr int kCropEntries = 4;

std::shared_ptr<InterpolatingParam<double> const> cropOf(VisualMedia const& clip, int index) {
    return clip.sourceCropParam()->at(index);
}

} // namespace

std::shared_ptr<AutoframeCmd> AutoframeCmd::create(std::shared_ptr<VisualMedia const> clip,
                                                   std::shared_ptr<Autoframe> engine,
                                                   std::int64_t fadeDuration) {
    return std::make_shared<AutoframeCmd>(std::move(clip), std::move(engine), fadeDuration);
}

std::shared_ptr<AutoframeCmd> AutoframeCmd::create(std::shared_ptr<VisualMedia const> clip,
                                                   std::shared_ptr<Autoframe> engine) {
    return create(std::move(clip), std::move(engine), 1);
}

AutoframeCmd::AutoframeCmd(std::shared_ptr<VisualMedia const> clip, std::shared_ptr<Autoframe> engine,
                           std::int64_t fadeDuration)
    : m_clip(std::move(clip)), m_engine(std::move(engine)), m_fadeDuration(fadeDuration) {}

// m_engine stays null in a copy, and executeCommands throws on that before it reads the fade, so
// the 0 here never reaches a keyframe.
AutoframeCmd::AutoframeCmd(AutoframeCmd const& other)
    : MultiCommand(other), m_clip(other.m_clip), m_fadeDuration(0) {}

AutoframeCmd::~AutoframeCmd() = default;

std::string AutoframeCmd::description() const {
    return "AutoframeCmd";
}

AutoframeCmd* AutoframeCmd::clone() const {
    return new AutoframeCmd(*this);
}

void AutoframeCmd::xmlName(XMLOptions& options) const {
    options << "AutoframeCmd";
}

void AutoframeCmd::xmlAttributes(XMLOptions&) const {}

void AutoframeCmd::xmlBody(XMLOptions&, int) const {}

void AutoframeCmd::executeCommands(CommandHandler const*) {
    // Both checks come before the first execute, so a refusal leaves no step recorded. The first
    // also rejects a null clip, which the code below dereferences.
    AutoframeCmdUtil::assertAutoframePossible(m_clip);
    if (!m_engine)
        throw VtMediaLibException("AutoframeCmd: a copy without an engine can only be undone and redone");

    for (int i = 0; i < kCropEntries; ++i)
        execute(
            std::make_shared<ResetParameterCmd<InterpolatingParam<double>>>(m_clip, cropOf(*m_clip, i), 0.0));

    Params params;
    AutoframeCmdUtil::genAutoframeParams(m_clip, &params, m_fadeDuration);
    AF_TIME_RECT_LIST const rects = m_engine->rectsForClip(&params, nullptr);
    // A null list ends the command like an empty one: the crops stay cleared to 0.
    if (!rects)
        return;
    for (AF_TIME_RECT const& rect : *rects) {
        detail::PictureSize const size = detail::pictureSizeAtStart(*m_clip);
        double const width = size.width;
        double const height = size.height;
        // On a 64 x 48 picture, a rectangle with left 4, right 60, top 2 and bottom 44 gives the
        // trims 4, 2, 4 and 4.
        changeCrop(0, rect.time, AutoframeCmdUtil::calcLeftTrim(rect, width, height));
        changeCrop(1, rect.time, AutoframeCmdUtil::calcTopTrim(rect, width, height));
        changeCrop(2, rect.time, AutoframeCmdUtil::calcRightTrim(rect, width, height));
        changeCrop(3, rect.time, AutoframeCmdUtil::calcBottomTrim(rect, width, height));
    }
}

void AutoframeCmd::changeCrop(int index, std::int64_t time, double value) {
    std::int64_t const moveStart = time - m_fadeDuration;
    auto const crop = cropOf(*m_clip, index);
    // Reads the value at the keyframe before the move, not at moveStart itself. With a keyframe of
    // 4 at 90 and a next rectangle at 150, a fade of 15 gives moveStart 135; the 4 is written
    // there too, so the crop stands still from 90 to 135.
    double const hold = crop->valueAtTime(crop->previousKeyFrameTime(RationalTime(moveStart)));
    // The hold goes in before the arrival: with a fade of 0 both name the same time, and the
    // second call then replaces the hold with the new value.
    setKeyFrame(index, moveStart, hold);
    setKeyFrame(index, time, value);
}

// The engine's times are the recording's, which are the crop's own times; the keyframe steps take the
// clip's time, which differs for a clip that starts later in its recording or plays at another speed.
void AutoframeCmd::setKeyFrame(int index, std::int64_t time, double value) {
    auto const crop = cropOf(*m_clip, index);
    SafeRational const clipTime = m_clip->fromParameterTime(crop, RationalTime(time));
    // The crop is asked in its own time, while both commands get clipTime. Choosing between change
    // and add keeps a single keyframe at that time.
    if (crop->hasKeyFrameAtTime(RationalTime(time)))
        execute(ChangeParameterKeyFrameCmd<InterpolatingParam<double>>::create(ParametricHolder(m_clip), crop,
                                                                               clipTime, value));
    else
        execute(
            AddParameterKeyFrameCmd<InterpolatingParam<double>>::create(m_clip, crop, clipTime, value, 0));
}

} // namespace AutoframeNS
