/*
 * Merges two neighbouring captions by rewriting keyframes: the joined text goes into the earlier
 * keyframe and the later one is removed. A caption stores no length of its own here; its end is
 * worked out from the keyframe that follows, or from the clip. The check and the end calculation
 * are static and need no command object, while the edit runs as two nested steps. Keyframe times
 * are in the parameter's own time, so the clip converts them before they serve as ticks or go to a
 * step.
 */
#include "editor/core/commands/MergeCaptionCmd.h"

#include "editor/core/util/RTFUtils.h"
#include "engine/graph/ActiveMediaCaptionRangeFinder.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/commands/RemoveParameterKeyFrameCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/timeline/CaptionableMedia.h"

namespace VtEditor {

using namespace VtMediaLib;
using CaptionParameter = LeftParameter<CaptionData>;

MergeCaptionCmd::MergeCaptionCmd(std::shared_ptr<CaptionableMedia const> clip, CaptionKeyFrame keyFrame)
    : EditorMultiCommand("MergeCaptionCmd"), m_clip(std::move(clip)), m_keyFrame(std::move(keyFrame)) {}

std::shared_ptr<MergeCaptionCmd> MergeCaptionCmd::create(std::shared_ptr<CaptionableMedia const> clip,
                                                         CaptionKeyFrame keyFrame) {
    return std::make_shared<MergeCaptionCmd>(std::move(clip), std::move(keyFrame));
}

MergeCaptionCmd* MergeCaptionCmd::clone() const {
    return new MergeCaptionCmd(*this);
}

long long MergeCaptionCmd::captionEnd(CaptionableMedia const& clip, CaptionKeyFrame const& keyFrame) {
    auto const captions = clip.captions();
    // The last keyframe has no successor to ask for, so its caption ends with the clip.
    if (keyFrame->time() == captions->keyframeRange().end())
        return clip.trackRange().duration();
    return RationalUtil::toVtTime(
        clip.fromParameterTime(captions, captions->nextKeyFrameTime(keyFrame->time())));
}

bool MergeCaptionCmd::canMergeCaptions(std::shared_ptr<CaptionableMedia const> const& clip,
                                       CaptionKeyFrame const& keyFrame,
                                       std::shared_ptr<ActiveMediaCaptionRangeFinder> const& finder) {
    if (!clip || !keyFrame || !finder)
        return false;
    long long const end = captionEnd(*clip, keyFrame);
    long long const global = RationalUtil::toVtTime(clip->fromParametricToGlobalTime(SafeRational(end)));
    auto const ranges = finder->activeMediaCaptionRanges();
    if (!ranges || ranges->empty())
        return false;
    // Stepping back from the first range past the probe gives the last one that does not sort
    // after it. When no range comes before, the first one is taken and the tests below decide.
    auto found = ranges->upper_bound(Range<long long>(global, 0));
    if (found != ranges->begin())
        --found;
    Range<long long> const track = clip->trackRange();
    // The end bound is exclusive: with a track range from 100 to 150, a caption end at 150 is
    // refused and one at 149 passes this test.
    return found->second == clip && clip->hasCaptions() && clip->captions()->numKeyFrames() > 0 &&
           global >= track.start() && global < track.end();
}

void MergeCaptionCmd::executeCommands(CommandHandler const*) {
    if (!m_clip || !m_keyFrame)
        return;
    auto const captions = m_clip->captions();
    // A copy of the first caption's data, of which only the text is replaced.
    CaptionData joined = m_keyFrame->value();
    RationalTime const next = captions->nextKeyFrameTime(m_keyFrame->time());
    if (!captions->hasKeyFrameAtTime(next))
        return;
    joined.setText(
        RTFUtils::concatenate(m_keyFrame->value().text(), captions->keyframeAtTime(next)->value().text()));
    // The joined text is complete by now, because this step takes away the keyframe that the
    // second half was read from.
    execute(RemoveParameterKeyFrameCmd<CaptionParameter>::create(m_clip, captions,
                                                                 m_clip->fromParameterTime(captions, next)));
    execute(ChangeParameterKeyFrameCmd<CaptionParameter>::create(
        ParametricHolder(m_clip), captions, m_clip->fromParameterTime(captions, m_keyFrame->time()), joined));
}

} // namespace VtEditor
