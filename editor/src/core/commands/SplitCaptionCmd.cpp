/*
 * Splits a caption by adding a single keyframe at its middle; the existing keyframe is left alone
 * and becomes the first half. The length check and the cut both take their numbers from
 * splitCaptionRange, so what canSplit measures is exactly what executeCommands cuts.
 */
#include "editor/core/commands/SplitCaptionCmd.h"

#include "editor/core/captions/CaptionTimes.h"
#include "editor/core/commands/MergeCaptionCmd.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/CaptionableMedia.h"

namespace VtEditor {

using namespace VtMediaLib;
using CaptionParameter = LeftParameter<CaptionData>;

SplitCaptionCmd::SplitCaptionCmd(std::shared_ptr<CaptionableMedia const> clip, CaptionKeyFrame keyFrame)
    : EditorMultiCommand("SplitCaptionCmd"), m_clip(std::move(clip)), m_keyFrame(std::move(keyFrame)) {}

std::shared_ptr<SplitCaptionCmd> SplitCaptionCmd::create(std::shared_ptr<CaptionableMedia const> clip,
                                                         CaptionKeyFrame keyFrame) {
    return std::make_shared<SplitCaptionCmd>(std::move(clip), std::move(keyFrame));
}

SplitCaptionCmd* SplitCaptionCmd::clone() const {
    return new SplitCaptionCmd(*this);
}

// Integer division gives an odd tick to the second half: a caption from 10 to 71 has its middle at
// 40, so the halves last 30 and 31. One from -20 to 40 is taken from 0 and cut at 20.
Range<long long> SplitCaptionCmd::splitCaptionRange(CaptionableMedia const& clip,
                                                    CaptionKeyFrame const& keyFrame) {
    long long const start =
        std::max(0LL, RationalUtil::toVtTime(clip.fromParameterTime(clip.captions(), keyFrame->time())));
    long long const end = MergeCaptionCmd::captionEnd(clip, keyFrame);
    long long const middle = (start + end) / 2;
    return Range<long long>(start, middle - start);
}

bool SplitCaptionCmd::canSplit(std::shared_ptr<CaptionableMedia const> const& clip,
                               CaptionKeyFrame const& keyFrame) {
    if (!clip || !keyFrame)
        return false;
    // Only the first half is measured, as it is never the longer one. At 30 ticks a second a
    // caption of 29 ticks yields 14 and is refused, one of 30 yields 15 and passes.
    return splitCaptionRange(*clip, keyFrame).duration() >=
           CaptionTimes::ticksForHalfSecond(CaptionTimes::editRateOf(*clip));
}

void SplitCaptionCmd::executeCommands(CommandHandler const*) {
    // Without a clip or keyframe the command runs with no steps.
    if (!m_clip || !m_keyFrame)
        return;
    Range<long long> const half = splitCaptionRange(*m_clip, m_keyFrame);
    execute(AddParameterKeyFrameCmd<CaptionParameter>::create(
        m_clip, m_clip->captions(), SafeRational(half.end()), m_keyFrame->value(), 0));
}

} // namespace VtEditor
