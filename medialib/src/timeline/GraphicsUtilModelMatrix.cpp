// The model-matrix half of GraphicsUtil: it walks a clip's containers, so it
// lives with the timeline while the pure matrix arithmetic stays in datatypes.
#include "medialib/datatypes/GraphicsUtil.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/timeline/VisualMixer.h"

namespace VtMediaLib {

// Combines the clip's own transform with that of the timeline; the track plays no part. The two
// are evaluated at different times: a clip that starts at 100, asked at tick 130, is evaluated at
// its local time 30, while the timeline is evaluated at 130.
TransformMatrix GraphicsUtil::calcModelMatrix(std::shared_ptr<Timeline const> const& timeline,
                                              std::shared_ptr<Track const> const& /*track*/,
                                              std::shared_ptr<VisualMedia const> const& media,
                                              long long timeTicks) {
    Parametric const* mediaParametric = media.get();
    TransformMatrix const mediaMatrix =
        media->calcTransformAtTime(mediaParametric, SafeRational(timeTicks - media->startTime()));
    Parametric const* timelineParametric = timeline.get();
    TransformMatrix const timelineMatrix =
        timeline->calcTransformAtTime(timelineParametric, SafeRational(timeTicks));
    return timelineMatrix * mediaMatrix;
}

// Like the overload above, but the track and the mixer contribute and the timeline does not. Only
// the clip's transform uses clip-local time; track and mixer take timeTicks as it is.
TransformMatrix GraphicsUtil::calcModelMatrix(std::shared_ptr<VisualMixer const> const& mixer,
                                              std::shared_ptr<AbstractVisualTrack const> const& track,
                                              std::shared_ptr<VisualMedia const> const& media,
                                              long long timeTicks) {
    Parametric const* mediaParametric = media.get();
    TransformMatrix result =
        media->calcTransformAtTime(mediaParametric, SafeRational(timeTicks - media->startTime()));
    Parametric const* trackParametric = track.get();
    Parametric const* mixerParametric = mixer.get();
    // Matrix products do not commute, so the order matters: the track goes directly around the
    // clip's matrix, and the mixer goes around both.
    result.prepend(track->calcTransformAtTime(trackParametric, SafeRational(timeTicks)));
    result.prepend(mixer->calcTransformAtTime(mixerParametric, SafeRational(timeTicks)));
    return result;
}

} // namespace VtMediaLib
