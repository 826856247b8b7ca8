/*
 * Extends the static start trim by moving the first keyframe of the listed parameters to where the
 * trimmed clip now begins.
 */
#include "medialib/timeline/StaticFirstKeyFrameSyncingEditor.h"

#include "medialib/parameters/ParameterInterface.h"
#include "medialib/timeline/Media.h"

#include <limits>

namespace VtMediaLib {

void StaticFirstKeyFrameSyncingEditor::trimStart(long long offset, TrackRange& trackRange,
                                                 MediaRange& mediaRange) {
    // The clip is trimmed first, so that toParameterTime below answers for the new start and not
    // the old one.
    StaticEditor::trimStart(offset, trackRange, mediaRange);
    for (auto const& parameter : m_parametersToSync) {
        RationalTime const first =
            parameter->nextKeyFrameTime(RationalTime(std::numeric_limits<long long>::min(), 1));
        RationalTime const second = parameter->nextKeyFrameTime(first);
        // One tick before the second keyframe is the furthest allowed: with the second at 30, a
        // start of 40 gives 29, while a start of 10 is taken as it is.
        RationalTime const latest = second - RationalTime(1);
        RationalTime const start = media->toParameterTime(parameter, SafeRational(0));
        RationalTime const target = start < latest ? start : latest;
        if (first != target)
            parameter->moveKeyFrame(first, target);
    }
}

void StaticFirstKeyFrameSyncingEditor::setParametersToSync(
    std::list<std::shared_ptr<ParameterInterface>> const& parameters) {
    m_parametersToSync = parameters;
}

} // namespace VtMediaLib
