/*
 * Turns rectangles from the zoom-and-pan engine into actions on a clip. The commands check the
 * clip, obtain rectangles for one time or the whole clip, or take a ready list, and pass them to
 * the utility functions. Those convert a rectangle into parameter values, describe them as an
 * action and run an AddActionCmd as a step of the calling compound command. A rectangle's time is
 * where its action ends, so the action starts one fade duration earlier. Replacing an action
 * removes it and then runs the single-time command over the same span.
 */
#include "actionlib/commands/AutoframeActionCmds.h"

#include "actionlib/Action.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/Modifier.h"
#include "actionlib/Transform.h"
#include "actionlib/ZuException.h"
#include "actionlib/commands/AddActionCmd.h"
#include "actionlib/commands/RemoveActionCmd.h"
#include "autoframe/Autoframe.h"
#include "autoframe/Params.h"
#include "autoframecmds/AutoframeCmdUtil.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/VisualMediaGeometrySource.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/AbstractIMFile.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VMFile.h"
#include "medialib/timeline/VisualMedia.h"

#include <string>
#include <utility>
#include <vector>

namespace ZuMediaLib {

using AutoframeNS::AutoframeCmdUtil;
using VtMediaLib::SafeRational;
using VtMediaLib::RationalUtil::toVtTime;

namespace {

// Builds a description based on Center with one range per pair, in the given order. A pair such as
// scale0 and 1.5 becomes a range on scale0 that uses OrigToModified and SetTransform with 1.5.
// Both setters below rely on it, so their ranges differ only in name and value.
ActionDescription setting(std::vector<std::pair<char const*, double>> const& targets) {
    ActionDescription description(ActionDescription::Center);
    for (auto const& [name, value] : targets)
        description.addParameterRange(
            ActionDescription::RangeDescription(name, OrigToModified(), SetTransform(), value));
    return description;
}

// Takes a pointer so that a failed dynamic_cast can be passed straight in. A missing clip,
// attribute or value each gives false, and isValid is asked only when all three are there.
template <class Clip> bool validIn(Clip const* clip) {
    if (!clip)
        return false;
    auto const attribute = clip->screenMetaData();
    auto const data = attribute ? attribute->value() : nullptr;
    return data && data->isValid();
}

bool hasValidScreenMetaData(VtMediaLib::VisualMedia const& clip) {
    // A recording joined with its sound is judged by its picture part.
    if (auto const* joined = dynamic_cast<VtMediaLib::UnifiedMedia const*>(&clip)) {
        // The callback reports through this variable. It starts as false so that a joined clip
        // with no picture part counts as having no valid data; a picture part is judged by the
        // same function again.
        bool valid = false;
        joined->accessInternals([&valid](std::shared_ptr<VtMediaLib::AudioMedia const> const&,
                                         std::shared_ptr<VtMediaLib::VisualMedia const> const& visual) {
            valid = visual && hasValidScreenMetaData(*visual);
        });
        return valid;
    }
    // Two unrelated clip types can carry the data, so both are tried. A clip of neither type gives
    // two null casts and so false.
    return validIn(dynamic_cast<VtMediaLib::VMFile const*>(&clip)) ||
           validIn(dynamic_cast<VtMediaLib::AbstractIMFile const*>(&clip));
}

} // namespace

// --- one rectangle, a list of rectangles -----------------------------------------------------------------

void AutoframeAddActionUtil::setScaleTranslateZoomWithRect(ZuMultiCommand* command, BinPtr const& bin,
                                                           AutoframeNS::Rectangle const& rect,
                                                           std::int64_t start, ClipPtr const& clip,
                                                           std::int64_t duration, float targetWidth,
                                                           float targetHeight) {
    // Start and duration are whole ticks. The arrays are filled by
    // calculateScaleTranslateWithRectangle from the rectangle, the target size and the clip; of
    // the scale only the first two entries go into the action, while the translation uses all
    // three.
    double scale[3] = {};
    double translation[3] = {};
    AutoframeCmdUtil::calculateScaleTranslateWithRectangle(rect, targetWidth, targetHeight, clip, scale,
                                                           translation);
    // Rotation and geometry crop are set to 0 along with the computed values, so the action
    // defines all twelve parameters and does not depend on a rotation or crop left by something
    // earlier.
    ActionDescription const description = setting({{"scale0", scale[0]},
                                                   {"scale1", scale[1]},
                                                   {"translation0", translation[0]},
                                                   {"translation1", translation[1]},
                                                   {"translation2", translation[2]},
                                                   {"rotation0", 0},
                                                   {"rotation1", 0},
                                                   {"rotation2", 0},
                                                   {"geometryCrop0", 0},
                                                   {"geometryCrop1", 0},
                                                   {"geometryCrop2", 0},
                                                   {"geometryCrop3", 0}});
    // Run through the caller's command rather than a handler, so the new action becomes one of its
    // steps.
    command->zuExecute(
        AddActionCmd::create(clip, bin, description, SafeRational(start), SafeRational(duration)));
}

void AutoframeAddActionUtil::setScaleTranslateZoomWithAutoframeKeyframes(
    ZuMultiCommand* command, BinPtr const& bin, AutoframeNS::AF_TIME_RECT_LIST rects, ClipPtr const& clip,
    std::int64_t fadeDuration, float targetWidth, float targetHeight) {
    // A null list is accepted and adds nothing, just like an empty one.
    if (!rects)
        return;
    for (AutoframeNS::AF_TIME_RECT const& rect : *rects) {
        // The zoom has to be finished when the rectangle's time comes. For time 1000 and a fade of
        // 300 the action starts at parameter time 700, which is converted to the clip's own time
        // before it is used.
        SafeRational const start =
            clip->fromParameterTime(nullptr, VtMediaLib::RationalTime(rect.time - fadeDuration));
        setScaleTranslateZoomWithRect(command, bin, rect.rect, toVtTime(start), clip, fadeDuration,
                                      targetWidth, targetHeight);
    }
}

void AutoframeAddActionUtil::setSrcCropWithRect(ZuMultiCommand* command, BinPtr const& bin,
                                                AutoframeNS::AF_TIME_RECT const& rect, std::int64_t time,
                                                ClipPtr const& clip, std::int64_t fadeDuration) {
    // The cast is to a reference, so a clip that is not a VisualMediaGeometrySource throws
    // std::bad_cast before any action is added.
    auto const& geometry = dynamic_cast<VtMediaLib::VisualMediaGeometrySource const&>(*clip);
    // The size is taken at time 0 whatever the rectangle's time is; the trims are measured against
    // it.
    double const width = geometry.width(SafeRational(0));
    double const height = geometry.height(SafeRational(0));
    // The four trims are set in the order left, top, right, bottom for sourceCrop0 to sourceCrop3.
    ActionDescription const description =
        setting({{"sourceCrop0", AutoframeCmdUtil::calcLeftTrim(rect, width, height)},
                 {"sourceCrop1", AutoframeCmdUtil::calcTopTrim(rect, width, height)},
                 {"sourceCrop2", AutoframeCmdUtil::calcRightTrim(rect, width, height)},
                 {"sourceCrop3", AutoframeCmdUtil::calcBottomTrim(rect, width, height)}});
    // The given time is the end of the crop change: time 900 with a fade of 200 gives an action
    // from 700 that lasts 200.
    command->zuExecute(AddActionCmd::create(clip, bin, description, SafeRational(time - fadeDuration),
                                            SafeRational(fadeDuration)));
}

void AutoframeAddActionUtil::setSrcCropWithAutoframeKeyframes(ZuMultiCommand* command, BinPtr const& bin,
                                                              AutoframeNS::AF_TIME_RECT_LIST rects,
                                                              ClipPtr const& clip,
                                                              std::int64_t fadeDuration) {
    if (!rects)
        return;
    // Each rectangle supplies its own time as the end of its action, so a list of three rectangles
    // adds three actions.
    for (AutoframeNS::AF_TIME_RECT const& rect : *rects)
        setSrcCropWithRect(command, bin, rect, rect.time, clip, fadeDuration);
}

// --- at one time ---------------------------------------------------------------------------------------

AutoframeAddActionAtTimeCmd::AutoframeAddActionAtTimeCmd(AutoframeAddActionUtil::ClipPtr clip,
                                                         std::shared_ptr<AutoframeNS::Autoframe> engine,
                                                         SafeRational start, SafeRational duration,
                                                         AutoframeAddActionUtil::BinPtr bin,
                                                         std::int32_t targetWidth, std::int32_t targetHeight)
    : m_clip(std::move(clip)), m_engine(std::move(engine)), m_start(start), m_duration(duration),
      m_bin(std::move(bin)), m_targetWidth(targetWidth), m_targetHeight(targetHeight) {}

std::shared_ptr<AutoframeAddActionAtTimeCmd>
AutoframeAddActionAtTimeCmd::create(AutoframeAddActionUtil::ClipPtr clip,
                                    std::shared_ptr<AutoframeNS::Autoframe> engine, SafeRational start,
                                    SafeRational duration, AutoframeAddActionUtil::BinPtr bin,
                                    std::int32_t targetWidth, std::int32_t targetHeight) {
    return std::make_shared<AutoframeAddActionAtTimeCmd>(std::move(clip), std::move(engine), start, duration,
                                                         std::move(bin), targetWidth, targetHeight);
}

// Asks the engine for one moment and adds one action that leads up to it. The checks and the query
// come before the only step that changes the clip, so a failure in them leaves this command with
// no step run.
void AutoframeAddActionAtTimeCmd::executeCommands(VtMediaLib::CommandHandler const* /*handler*/) {
    AutoframeCmdUtil::assertAutoframePossible(m_clip);
    AutoframeNS::Params params;
    AutoframeCmdUtil::genAutoframeParams(m_clip, &params, toVtTime(m_duration));
    // The target size is set after genAutoframeParams has filled the parameters, so that the
    // command's own size is the one the engine sees. The same two values are used again below to
    // compute the scale.
    params.setTargetWidth(m_targetWidth);
    params.setTargetHeight(m_targetHeight);
    // The rectangle is asked for at the end of the action, when the zoom is complete: a start of
    // 1000 and a duration of 300 query the engine at 1300.
    AutoframeNS::AF_TIME_RECT_LIST const rects =
        m_engine->rectsAtTime(&params, toVtTime(m_start + m_duration));
    // The first rectangle is the answer; an answer without one has nothing to zoom to.
    if (!rects || rects->empty())
        throw ZuException("the zoom-and-pan engine gave no rectangle at the time");
    // The action runs from m_start, not from the queried time; later rectangles in the list are
    // ignored.
    AutoframeAddActionUtil::setScaleTranslateZoomWithRect(
        this, m_bin, rects->front().rect, toVtTime(m_start), m_clip, toVtTime(m_duration),
        static_cast<float>(m_targetWidth), static_cast<float>(m_targetHeight));
}

void AutoframeAddActionAtTimeCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "AutoframeAddActionAtTimeCmd";
}

// --- replacing an action -------------------------------------------------------------------------------

ReplaceActionWithAutoframeAtTimeCmd::ReplaceActionWithAutoframeAtTimeCmd(
    std::shared_ptr<Action const> action, AutoframeAddActionUtil::ClipPtr clip,
    std::shared_ptr<AutoframeNS::Autoframe> engine, AutoframeAddActionUtil::BinPtr bin,
    std::int32_t targetWidth, std::int32_t targetHeight)
    : m_action(std::move(action)), m_clip(std::move(clip)), m_engine(std::move(engine)),
      m_bin(std::move(bin)), m_targetWidth(targetWidth), m_targetHeight(targetHeight) {}

std::shared_ptr<ReplaceActionWithAutoframeAtTimeCmd> ReplaceActionWithAutoframeAtTimeCmd::create(
    std::shared_ptr<Action const> action, AutoframeAddActionUtil::ClipPtr clip,
    std::shared_ptr<AutoframeNS::Autoframe> engine, AutoframeAddActionUtil::BinPtr bin,
    std::int32_t targetWidth, std::int32_t targetHeight) {
    return std::make_shared<ReplaceActionWithAutoframeAtTimeCmd>(
        std::move(action), std::move(clip), std::move(engine), std::move(bin), targetWidth, targetHeight);
}

// Swaps an action for a zoom over the same time, as two steps of one command. The clip test comes
// first so that an unsuitable clip does not lose its action.
void ReplaceActionWithAutoframeAtTimeCmd::executeCommands(VtMediaLib::CommandHandler const* /*handler*/) {
    // A clip without valid screen-recording data keeps its action; nothing is reported.
    if (!m_clip || !hasValidScreenMetaData(*m_clip))
        return;
    // Read before the removal, while the action is still in place; the new action takes its span
    // from here.
    VtMediaLib::Range<SafeRational> const span = m_action->parametricTimeRange();
    // Start and duration go through toVtTime here, the same conversion the nested command applies,
    // so both work with the same tick values.
    SafeRational const start(toVtTime(span.start()));
    SafeRational const duration(toVtTime(span.duration()));
    // Removed first, so that the new action is not added over a stretch the old one still holds.
    zuExecute(RemoveActionCmd::create(m_action));
    zuExecute(AutoframeAddActionAtTimeCmd::create(m_clip, m_engine, start, duration, m_bin, m_targetWidth,
                                                  m_targetHeight));
}

void ReplaceActionWithAutoframeAtTimeCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "ReplaceActionWithAutoframeAtTimeCmd";
}

// --- whole clip ----------------------------------------------------------------------------------------

AutoframeAddActionsCmd::AutoframeAddActionsCmd(AutoframeAddActionUtil::ClipPtr clip,
                                               std::shared_ptr<AutoframeNS::Autoframe> engine,
                                               std::int64_t fadeDuration, AutoframeAddActionUtil::BinPtr bin,
                                               std::int32_t targetWidth, std::int32_t targetHeight)
    : m_clip(std::move(clip)), m_engine(std::move(engine)), m_fadeDuration(fadeDuration),
      m_bin(std::move(bin)), m_targetWidth(targetWidth), m_targetHeight(targetHeight) {}

std::shared_ptr<AutoframeAddActionsCmd>
AutoframeAddActionsCmd::create(AutoframeAddActionUtil::ClipPtr clip,
                               std::shared_ptr<AutoframeNS::Autoframe> engine, std::int64_t fadeDuration,
                               AutoframeAddActionUtil::BinPtr bin, std::int32_t targetWidth,
                               std::int32_t targetHeight) {
    return std::make_shared<AutoframeAddActionsCmd>(std::move(clip), std::move(engine), fadeDuration,
                                                    std::move(bin), targetWidth, targetHeight);
}

// Adds one action per rectangle the engine finds for the whole clip. Unlike the command for a
// single time, a null or empty answer is no error here: the command then ends without a step.
void AutoframeAddActionsCmd::executeCommands(VtMediaLib::CommandHandler const* /*handler*/) {
    AutoframeCmdUtil::assertAutoframePossible(m_clip);
    AutoframeNS::Params params;
    // The fade duration serves twice: it shapes the engine's parameters here and is the length of
    // every action below.
    AutoframeCmdUtil::genAutoframeParams(m_clip, &params, m_fadeDuration);
    params.setTargetWidth(m_targetWidth);
    params.setTargetHeight(m_targetHeight);
    AutoframeAddActionUtil::setScaleTranslateZoomWithAutoframeKeyframes(
        this, m_bin, m_engine->rectsForClip(&params, nullptr), m_clip, m_fadeDuration,
        static_cast<float>(m_targetWidth), static_cast<float>(m_targetHeight));
}

void AutoframeAddActionsCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "AutoframeAddActionsCmd";
}

// Takes rectangles worked out beforehand, so it needs no engine; their times have to be in the
// parameter time of this clip, because the utility converts them from there.
AutoframeAddActionsWithKeyFramesCmd::AutoframeAddActionsWithKeyFramesCmd(
    AutoframeAddActionUtil::ClipPtr clip, AutoframeNS::AF_TIME_RECT_LIST rects, std::int64_t fadeDuration,
    AutoframeAddActionUtil::BinPtr bin, std::int32_t targetWidth, std::int32_t targetHeight)
    : m_clip(std::move(clip)), m_rects(std::move(rects)), m_fadeDuration(fadeDuration), m_bin(std::move(bin)),
      m_targetWidth(targetWidth), m_targetHeight(targetHeight) {}

std::shared_ptr<AutoframeAddActionsWithKeyFramesCmd> AutoframeAddActionsWithKeyFramesCmd::create(
    AutoframeAddActionUtil::ClipPtr clip, AutoframeNS::AF_TIME_RECT_LIST rects, std::int64_t fadeDuration,
    AutoframeAddActionUtil::BinPtr bin, std::int32_t targetWidth, std::int32_t targetHeight) {
    return std::make_shared<AutoframeAddActionsWithKeyFramesCmd>(
        std::move(clip), std::move(rects), fadeDuration, std::move(bin), targetWidth, targetHeight);
}

// Skips the engine and its parameters but keeps the check that the clip can be framed at all. The
// target size matters only for the scale and translation here, as the rectangles are already
// fixed.
void AutoframeAddActionsWithKeyFramesCmd::executeCommands(VtMediaLib::CommandHandler const* /*handler*/) {
    AutoframeCmdUtil::assertAutoframePossible(m_clip);
    AutoframeAddActionUtil::setScaleTranslateZoomWithAutoframeKeyframes(
        this, m_bin, std::move(m_rects), m_clip, m_fadeDuration, static_cast<float>(m_targetWidth),
        static_cast<float>(m_targetHeight));
}

void AutoframeAddActionsWithKeyFramesCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "AutoframeAddActionsWithKeyFramesCmd";
}

} // namespace ZuMediaLib
