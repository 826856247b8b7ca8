/*
 * Turns each caption edit into keyframe steps, where a caption lasts from its keyframe to the next
 * one or, for the last, to the end of the clip. Clearing a mixer passes its clips one by one to
 * the command that clears a single clip. captionEnd gives the merge test and the split their end
 * point, and splitCaptionRange serves both canSplit and the split itself, so that test and edit
 * agree on the middle. Keyframes hold parameter times while the step commands take clip times,
 * hence the calls to fromParameterTime.
 */
#include "editor/core/commands/CaptionCommands.h"

#include "editor/core/captions/CaptionTimes.h"
#include "editor/core/util/RTFUtils.h"
#include "engine/graph/ActiveMediaCaptionRangeFinder.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/commands/RemoveParameterKeyFrameCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"

namespace VtEditor {

using namespace VtMediaLib;
using CaptionParameter = LeftParameter<CaptionData>;

// ----- ClearCaptionsOnMixerCmd -------------------------------------------------------------------------

ClearCaptionsOnMixerCmd::ClearCaptionsOnMixerCmd(std::shared_ptr<Mixer const> mixer) : m_mixer(std::move(mixer)) {}

std::shared_ptr<ClearCaptionsOnMixerCmd> ClearCaptionsOnMixerCmd::create(std::shared_ptr<Mixer const> mixer) {
    return std::make_shared<ClearCaptionsOnMixerCmd>(std::move(mixer));
}

std::string ClearCaptionsOnMixerCmd::description() const { return "ClearCaptionsOnMixerCmd"; }
// The caller owns the returned pointer. Copying the shared pointer means that the copy clears the
// same mixer.
ClearCaptionsOnMixerCmd* ClearCaptionsOnMixerCmd::clone() const { return new ClearCaptionsOnMixerCmd(*this); }
void ClearCaptionsOnMixerCmd::xmlName(XMLOptions& options) const { options << "ClearCaptionsOnMixerCmd"; }
// The XML holds the command's name and nothing about its mixer, so the output does not tell which
// one was cleared.
void ClearCaptionsOnMixerCmd::xmlAttributes(XMLOptions&) const {}
void ClearCaptionsOnMixerCmd::xmlBody(XMLOptions&, int) const {}

// Walks the tracks by index and runs one nested command per clip. What to do with a clip is
// decided there, by its type. A null mixer gives a command without steps.
void ClearCaptionsOnMixerCmd::executeCommands(CommandHandler const*) {
    if (!m_mixer)
        return;
    for (int i = 0; i < m_mixer->numTracks(); ++i)
        for (auto const& clip : m_mixer->trackAtIndex(static_cast<unsigned>(i))->allMedias())
            execute(ClearCaptionsOnMediaCmd::create(clip));
}

// ----- ClearCaptionsOnMediaCmd -------------------------------------------------------------------------

ClearCaptionsOnMediaCmd::ClearCaptionsOnMediaCmd(std::shared_ptr<Media const> clip) : m_clip(std::move(clip)) {}

std::shared_ptr<ClearCaptionsOnMediaCmd> ClearCaptionsOnMediaCmd::create(std::shared_ptr<Media const> clip) {
    return std::make_shared<ClearCaptionsOnMediaCmd>(std::move(clip));
}

std::string ClearCaptionsOnMediaCmd::description() const { return "ClearCaptionsOnMediaCmd"; }
ClearCaptionsOnMediaCmd* ClearCaptionsOnMediaCmd::clone() const { return new ClearCaptionsOnMediaCmd(*this); }
void ClearCaptionsOnMediaCmd::xmlName(XMLOptions& options) const { options << "ClearCaptionsOnMediaCmd"; }
void ClearCaptionsOnMediaCmd::xmlAttributes(XMLOptions&) const {}
void ClearCaptionsOnMediaCmd::xmlBody(XMLOptions&, int) const {}

// The test for a caption clip comes first because such a clip is removed whole, whereas other
// captionable clips stay on their track and lose their keyframes.
void ClearCaptionsOnMediaCmd::executeCommands(CommandHandler const*) {
    if (std::dynamic_pointer_cast<Caption const>(m_clip)) {
        // The clip must still lie on a track here, since the track to remove it from is asked of
        // the clip itself.
        execute(RemoveMediaCmd<Media>::create(m_clip->parentTrack().lock(), m_clip));
        return;
    }
    // A null clip fails this cast just as it failed the one above, so it ends here without steps,
    // like a clip that cannot hold captions.
    auto const clip = std::dynamic_pointer_cast<CaptionableMedia const>(m_clip);
    if (!clip)
        return;
    auto const captions = clip->captions();
    auto const times = captions->keyframeTimes();
    for (RationalTime const& time : *times)
        execute(RemoveParameterKeyFrameCmd<CaptionParameter>::create(clip, captions,
                                                                      clip->fromParameterTime(captions, time)));
}

// ----- MergeCaptionCmd ---------------------------------------------------------------------------------

MergeCaptionCmd::MergeCaptionCmd(std::shared_ptr<CaptionableMedia const> clip, CaptionKeyFrame keyFrame)
    : m_clip(std::move(clip)), m_keyFrame(std::move(keyFrame)) {}

std::shared_ptr<MergeCaptionCmd> MergeCaptionCmd::create(std::shared_ptr<CaptionableMedia const> clip,
                                                         CaptionKeyFrame keyFrame) {
    return std::make_shared<MergeCaptionCmd>(std::move(clip), std::move(keyFrame));
}

std::string MergeCaptionCmd::description() const { return "MergeCaptionCmd"; }
MergeCaptionCmd* MergeCaptionCmd::clone() const { return new MergeCaptionCmd(*this); }
void MergeCaptionCmd::xmlName(XMLOptions& options) const { options << "MergeCaptionCmd"; }
void MergeCaptionCmd::xmlAttributes(XMLOptions&) const {}
void MergeCaptionCmd::xmlBody(XMLOptions&, int) const {}

// The last caption is known by its time being the end of the keyframe range, and has no next
// keyframe to ask for. With keyframes at ticks 0 and 120 in a clip 300 ticks long, the first
// caption ends at 120 and the second at 300. The keyframe must not be null and must belong to this
// clip.
long long MergeCaptionCmd::captionEnd(CaptionableMedia const& clip, CaptionKeyFrame const& keyFrame) {
    auto const captions = clip.captions();
    if (keyFrame->time() == captions->keyframeRange().end())
        return clip.trackRange().duration();
    return RationalUtil::toVtTime(
        clip.fromParameterTime(captions, captions->nextKeyFrameTime(keyFrame->time())));
}

// Looks at the moment where the caption ends, in global time. The last caption of a clip is
// refused by the final comparison: on a clip from tick 100 to 400 its end is 300 in the clip and
// 400 globally, and the end of the track range does not count as inside.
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
    // upper_bound gives the first range ordered after an empty one at this time, so the candidate
    // is the range before it. If there is none before, the first range is taken; the test for an
    // empty map above ensures that there is one.
    auto found = ranges->upper_bound(Range<long long>(global, 0));
    if (found != ranges->begin())
        --found;
    Range<long long> const track = clip->trackRange();
    return found->second == clip && clip->hasCaptions() && clip->captions()->numKeyFrames() > 0 &&
           global >= track.start() && global < track.end();
}

void MergeCaptionCmd::executeCommands(CommandHandler const*) {
    if (!m_clip || !m_keyFrame)
        return;
    auto const captions = m_clip->captions();
    // Starting from the first caption's value keeps everything but the text from it; the second
    // caption contributes its text alone.
    CaptionData joined = m_keyFrame->value();
    RationalTime const next = captions->nextKeyFrameTime(m_keyFrame->time());
    // Covers the last caption, which has nothing after it to join.
    if (!captions->hasKeyFrameAtTime(next))
        return;
    // Both texts are read before any step runs, because the first step takes the second keyframe
    // away.
    joined.setText(RTFUtils::concatenate(m_keyFrame->value().text(), captions->keyframeAtTime(next)->value().text()));
    // Removing the second keyframe is what lengthens the first caption: of keyframes at 0, 60 and
    // 90, those at 0 and 90 remain, and the joined caption lasts from 0 to 90.
    execute(RemoveParameterKeyFrameCmd<CaptionParameter>::create(m_clip, captions,
                                                                  m_clip->fromParameterTime(captions, next)));
    execute(ChangeParameterKeyFrameCmd<CaptionParameter>::create(
        ParametricHolder(m_clip), captions, m_clip->fromParameterTime(captions, m_keyFrame->time()), joined));
}

// ----- SplitCaptionCmd ---------------------------------------------------------------------------------

SplitCaptionCmd::SplitCaptionCmd(std::shared_ptr<CaptionableMedia const> clip, CaptionKeyFrame keyFrame)
    : m_clip(std::move(clip)), m_keyFrame(std::move(keyFrame)) {}

std::shared_ptr<SplitCaptionCmd> SplitCaptionCmd::create(std::shared_ptr<CaptionableMedia const> clip,
                                                         CaptionKeyFrame keyFrame) {
    return std::make_shared<SplitCaptionCmd>(std::move(clip), std::move(keyFrame));
}

std::string SplitCaptionCmd::description() const { return "SplitCaptionCmd"; }
SplitCaptionCmd* SplitCaptionCmd::clone() const { return new SplitCaptionCmd(*this); }
void SplitCaptionCmd::xmlName(XMLOptions& options) const { options << "SplitCaptionCmd"; }
void SplitCaptionCmd::xmlAttributes(XMLOptions&) const {}
void SplitCaptionCmd::xmlBody(XMLOptions&, int) const {}

// The integer division rounds the middle down: a caption from 30 to 91 gives 60, so the first half
// starts at 30 and lasts 30 ticks. One that runs from -20 to 60 is counted from 0 and cut at 30.
Range<long long> SplitCaptionCmd::splitCaptionRange(CaptionableMedia const& clip, CaptionKeyFrame const& keyFrame) {
    long long const start =
        std::max(0LL, RationalUtil::toVtTime(clip.fromParameterTime(clip.captions(), keyFrame->time())));
    long long const end = MergeCaptionCmd::captionEnd(clip, keyFrame);
    long long const middle = (start + end) / 2;
    return Range<long long>(start, middle - start);
}

// Measuring the first half is enough, as rounding down makes it the shorter one. At 30 ticks a
// second a caption from 30 to 60 passes with 45 - 30 = 15 ticks, while one from 30 to 59 fails
// with 44 - 30 = 14.
bool SplitCaptionCmd::canSplit(std::shared_ptr<CaptionableMedia const> const& clip, CaptionKeyFrame const& keyFrame) {
    if (!clip || !keyFrame)
        return false;
    return splitCaptionRange(*clip, keyFrame).duration() >= CaptionTimes::ticksForHalfSecond(CaptionTimes::editRateOf(*clip));
}

void SplitCaptionCmd::executeCommands(CommandHandler const*) {
    if (!m_clip || !m_keyFrame)
        return;
    // half.end() is the middle. The existing keyframe is left as it is, and its caption ends there
    // because the new one begins. The length is not tested here; that is for the caller to ask of
    // canSplit first.
    Range<long long> const half = splitCaptionRange(*m_clip, m_keyFrame);
    execute(AddParameterKeyFrameCmd<CaptionParameter>::create(m_clip, m_clip->captions(), SafeRational(half.end()),
                                                               m_keyFrame->value(), 0));
}

} // namespace VtEditor
