/*
 * Fills a timing snapshot with zeros or with the three values read from a clip, which must not be
 * null.
 */
#include "medialib/timeline/MediaState.h"

#include "medialib/timeline/Media.h"

namespace VtMediaLib {

MediaState::MediaState() : trackRange(0, 0), mediaRange(SafeRational(0), SafeRational(0)), scalar(0) {}

MediaState::MediaState(Media const* media)
    : trackRange(media->trackRange()), mediaRange(media->rationalMediaRange()),
      scalar(media->rationalScalar()) {}

} // namespace VtMediaLib
