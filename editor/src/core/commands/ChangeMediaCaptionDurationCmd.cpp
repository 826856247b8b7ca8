/*
 * Moves the end of one caption and keeps the captions after it consistent. Execution first drops
 * outdated merge records, then merges captions that the new end covers, then restores recorded
 * ones that reach beyond it, and last moves the keyframe that ends the edited caption. Both
 * helpers return where that keyframe now sits, so each step starts from the result of the one
 * before. The record map belongs to the caller and carries the merges from one command to the
 * next.
 */
#include "editor/core/commands/ChangeMediaCaptionDurationCmd.h"

#include "editor/core/commands/MergeCaptionCmd.h"
#include "editor/core/commands/MoveParameterKeyFrameCmd.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/timeline/CaptionableMedia.h"

namespace VtEditor {

using namespace VtMediaLib;
using CaptionParameter = LeftParameter<CaptionData>;

// The map is kept by reference, so it must outlive this command and its clones, which all work on
// the same map.
ChangeMediaCaptionDurationCmd::ChangeMediaCaptionDurationCmd(std::shared_ptr<CaptionList> captions, int index,
                                                             SafeRational newDuration, MergedCaptions& merged)
    : EditorMultiCommand("ChangeMediaCaptionDurationCmd"), m_captions(std::move(captions)), m_index(index),
      m_newDuration(newDuration), m_merged(merged) {}

std::shared_ptr<ChangeMediaCaptionDurationCmd>
ChangeMediaCaptionDurationCmd::create(std::shared_ptr<CaptionList> captions, int index,
                                      SafeRational newDuration, MergedCaptions& merged) {
    return std::make_shared<ChangeMediaCaptionDurationCmd>(std::move(captions), index, newDuration, merged);
}

ChangeMediaCaptionDurationCmd* ChangeMediaCaptionDurationCmd::clone() const {
    return new ChangeMediaCaptionDurationCmd(*this);
}

ChangeMediaCaptionDurationCmd::CaptionsState
ChangeMediaCaptionDurationCmd::stateOf(CaptionableMedia const& clip) {
    CaptionsState state;
    auto const captions = clip.captions();
    auto const times = captions->keyframeTimes();
    for (RationalTime const& time : *times)
        state.emplace_back(time, captions->keyframeAtTime(time)->value());
    return state;
}

void ChangeMediaCaptionDurationCmd::executeCommands(CommandHandler const*) {
    Entry const& entry = m_captions->at(static_cast<std::size_t>(m_index));
    m_captionDataChanged = false;
    SafeRational end = entry.start + entry.duration;
    // Comes to start plus new duration: a caption at 30 that goes from 60 to 90 ticks has its end
    // moved from 90 to 120.
    SafeRational const newEnd = end + (m_newDuration - entry.duration);
    if (newEnd == end)
        return;
    // Records from before an undo or another edit describe captions that are no longer there.
    CaptionsState const before = stateOf(*entry.media);
    // erase returns the next iterator, which keeps the loop valid while records are dropped. A
    // record whose state was never filled in is dropped too.
    for (auto it = m_merged.begin(); it != m_merged.end();) {
        if (!it->second.recordedState || *it->second.recordedState != before)
            it = m_merged.erase(it);
        else
            ++it;
    }
    if (end < entry.range.end())
        end = mergeCaptionsIfNecessary(end, newEnd, entry);
    end = unmergeCaptionsIfNecessary(end, newEnd, entry);
    auto const captions = entry.media->captions();
    // There is no keyframe at the end when the edited caption is the last one, and then nothing
    // has to be moved.
    if (captions->hasKeyFrameAtTime(entry.media->toParameterTime(captions, end)) && newEnd != end)
        execute(MoveParameterKeyFrameCmd<CaptionParameter>::create(entry.media, captions, end, newEnd));
    // Taken after all steps, so that the next command finds the same state if nothing else touched
    // the captions. The records share this one copy.
    auto const after = std::make_shared<CaptionsState const>(stateOf(*entry.media));
    for (auto& record : m_merged)
        record.second.recordedState = after;
}

// Merges one following caption per round for as long as the new end reaches that caption's end.
// With captions at 0, 60 and 90 in a range to 120, moving the first end from 60 to 100 merges the
// one at 60 (90 is reached) but not the one at 90 (120 is not), and returns 90.
SafeRational ChangeMediaCaptionDurationCmd::mergeCaptionsIfNecessary(SafeRational end, SafeRational newEnd,
                                                                     Entry const& entry) {
    auto const& clip = entry.media;
    auto const captions = clip->captions();
    SafeRational const rangeEnd = entry.range.end();
    // The caption F that follows the edited one begins at `end`; G is the keyframe after it.
    RationalTime time = clip->toParameterTime(captions, end);
    if (!captions->hasKeyFrameAtTime(time))
        return end;
    RationalTime next = captions->nextKeyFrameTime(time);
    bool last = time == captions->keyframeRange().end();
    auto clipTimeOf = [&](RationalTime const& t) {
        return captions->hasKeyFrameAtTime(t) ? clip->fromParameterTime(captions, t) : rangeEnd;
    };
    SafeRational nextStart = last ? rangeEnd : clipTimeOf(next);
    bool endsAtRange = last || !(nextStart < rangeEnd);
    while (true) {
        SafeRational const followingEnd = endsAtRange ? rangeEnd : nextStart;
        if (newEnd < followingEnd)
            return end;
        // Fetched anew in each round, because the previous merge changed the edited caption's text
        // and the record needs the text as it is just before this merge.
        auto const edited = captions->keyframeAtTime(entry.keyFrame->time());
        m_merged[followingEnd] =
            MergedCaptionRecord{end, edited->value(), captions->valueAtTime(time), nullptr};
        execute(MergeCaptionCmd::create(clip, edited));
        m_captionDataChanged = true;
        end = nextStart;
        if (endsAtRange)
            return end;
        time = clip->toParameterTime(captions, end);
        last = captions->keyframeRange().end() == next;
        next = captions->nextKeyFrameTime(next);
        nextStart = last ? rangeEnd : clipTimeOf(next);
        endsAtRange = last;
    }
}

// Goes from the latest merge back to the earliest, so the edited caption sheds its texts in
// reverse order. Continuing the example above, shortening from 100 to 70 moves the following
// caption back to 90, adds the merged one at 60 and returns 60, which the caller then moves to 70.
SafeRational ChangeMediaCaptionDurationCmd::unmergeCaptionsIfNecessary(SafeRational end, SafeRational newEnd,
                                                                       Entry const& entry) {
    auto const& clip = entry.media;
    auto const captions = clip->captions();
    SafeRational result = end;
    SafeRational const editedStart = clip->fromParameterTime(captions, entry.keyFrame->time());
    if (m_merged.empty())
        return result;
    SafeRational const largest = m_merged.rbegin()->first;
    for (auto it = m_merged.rbegin(); it != m_merged.rend() && newEnd < it->first; ++it) {
        MergedCaptionRecord const& record = it->second;
        m_captionDataChanged = true;
        execute(ChangeParameterKeyFrameCmd<CaptionParameter>::create(ParametricHolder(clip), captions,
                                                                     editedStart, record.captionBefore));
        // Needed just for the latest record: the caption after it was shifted by the lengthening
        // and goes back to where the merged caption ended.
        if (it->first == largest && captions->hasKeyFrameAtTime(clip->toParameterTime(captions, end)) &&
            it->first != end)
            execute(MoveParameterKeyFrameCmd<CaptionParameter>::create(clip, captions, end, it->first));
        execute(AddParameterKeyFrameCmd<CaptionParameter>::create(clip, captions, record.mergedStart,
                                                                  record.mergedCaption, 0));
        result = record.mergedStart;
    }
    // Drops exactly the records restored above, so that none is applied twice.
    m_merged.erase(m_merged.upper_bound(newEnd), m_merged.end());
    return result;
}

} // namespace VtEditor
